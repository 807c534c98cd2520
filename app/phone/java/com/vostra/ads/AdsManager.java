package com.vostra.ads;

import com.paletteparlor.host.EventLog;
import com.paletteparlor.host.FrameClock;
import com.paletteparlor.host.ParlorActivity;
import com.paletteparlor.host.ParlorPlayer;
import java.util.Random;

// The ad manager as the launcher's stand-in: it answers as the game's pretend ads do, with the
// lifecycle messages sent back to the game's "AdsManager" receiver, and plays the player's part in
// front of a full-screen ad: the ad covers the activity (paused), the player looks at an interstitial
// for a moment and watches a rewarded video to its end, then closes it (the activity resumes).
// --ads fail makes every load fail, slow makes loads take 10 s, silent never answers.
public final class AdsManager {
  private static final AdsManager INSTANCE = new AdsManager();
  private static final double SHORT_LOAD_SECONDS = 1, SLOW_LOAD_SECONDS = 10;
  private static final double INTERSTITIAL_SECONDS = 2, VIDEO_SECONDS = 5;
  private static String mode = "fill";
  private static boolean consentNeeded;

  // The next ad arrives a random 0 to 9 whole seconds after one is closed; the same every run.
  private final Random random = new Random(31);
  private boolean interstitialReady, interstitialLoading, rewardReady, rewardLoading, fullScreenShown;
  private int bannerRequest;

  public static AdsManager instance() { return INSTANCE; }

  public static void setMode(String adsMode) { mode = adsMode; }
  public static void setConsentNeeded(boolean needed) { consentNeeded = needed; }

  private static void send(String message) { ParlorPlayer.send("AdsManager", "Callback", message); }
  private static boolean silent() { return mode.equals("silent"); }
  private static boolean failing() { return mode.equals("fail"); }
  private static double loadSeconds() { return mode.equals("slow") ? SLOW_LOAD_SECONDS : SHORT_LOAD_SECONDS; }
  private double reloadSeconds() { return mode.equals("slow") ? SLOW_LOAD_SECONDS : random.nextInt(10); }

  public void initAds(ParlorActivity activity) {
    EventLog.call(activity);
    if (silent()) return;
    send("INIT_SUCCEED");
    loadInterstitial(loadSeconds());
    loadReward(loadSeconds());
  }

  private void loadInterstitial(double seconds) {
    if (interstitialLoading || interstitialReady || silent()) return;
    interstitialLoading = true;
    send("INTERSTITIAL_REQUESTING");
    FrameClock.after(seconds, () -> {
      interstitialLoading = false;
      interstitialReady = !failing();
      send(failing() ? "INTERSTITIAL_FAILED" : "INTERSTITIAL_LOADED");
    });
  }

  private void loadReward(double seconds) {
    if (rewardLoading || rewardReady || silent()) return;
    rewardLoading = true;
    send("REWARD_REQUESTING");
    FrameClock.after(seconds, () -> {
      rewardLoading = false;
      rewardReady = !failing();
      send(failing() ? "REWARD_FAILED" : "REWARD_LOADED");
    });
  }

  // The ad's own activity comes in front of the game's, and goes.
  private void cover(ParlorActivity activity, double seconds, String closed, Runnable afterwards) {
    fullScreenShown = true;
    FrameClock.after(0, activity::onPause);
    FrameClock.after(seconds, () -> {
      fullScreenShown = false;
      send(closed);
      activity.onResume();
      afterwards.run();
    });
  }

  public String getRealCountry() { EventLog.call(); return ""; }
  public boolean getGDPRStatus() { EventLog.call(); return !consentNeeded; }

  public void loadSplash(ParlorActivity activity, boolean isTop) {
    EventLog.call(activity, isTop);
    if (silent()) return;
    FrameClock.after(loadSeconds(), () -> send(failing() ? "SPLASH_FAILED" : "SPLASH_LOADED"));
  }

  public void showSplash(ParlorActivity activity) {
    EventLog.call(activity);
    send("SPLASH_IMPRESSION");
  }

  public void showBanner(ParlorActivity activity, boolean isTop) {
    EventLog.call(activity, isTop);
    final int request = ++bannerRequest;
    Runnable show = () -> {
      if (request != bannerRequest) return;
      send(failing() ? "BANNER_FAILED" : "BANNER_IMPRESSION");
    };
    if (mode.equals("slow")) FrameClock.after(SLOW_LOAD_SECONDS, show);
    else show.run();
  }

  public void hideBanner() {
    EventLog.call();
    ++bannerRequest;
  }

  public boolean hasInterstitial(ParlorActivity activity) {
    EventLog.call(activity);
    return interstitialReady && !fullScreenShown;
  }

  public void showInterstitial(ParlorActivity activity, String scenes) {
    EventLog.call(activity, scenes);
    if (!interstitialReady || fullScreenShown) return;
    interstitialReady = false;
    send("INTERSTITIAL_OPEN");
    cover(activity, INTERSTITIAL_SECONDS, "INTERSTITIAL_CLOSE", () -> loadInterstitial(reloadSeconds()));
  }

  public boolean hasIntersPage(ParlorActivity activity) { EventLog.call(activity); return false; }
  public void showIntersPage(ParlorActivity activity, String scenes) { EventLog.call(activity, scenes); }

  public boolean hasRewardVideo(ParlorActivity activity) {
    EventLog.call(activity);
    return rewardReady && !fullScreenShown;
  }

  public void showRewardVideo(ParlorActivity activity, String scenes) {
    EventLog.call(activity, scenes);
    if (fullScreenShown) return;
    if (!rewardReady) {
      send("REWARD_PLAY_ERROR");
      return;
    }
    rewardReady = false;
    send("REWARD_OPEN");
    // Watched to its end, then closed.
    cover(activity, VIDEO_SECONDS, "REWARD_COMPLETE", () -> loadReward(reloadSeconds()));
  }

  public void agreeGDPR(boolean isAuthorization) { EventLog.call(isAuthorization); }
  public void agreeCOPPA(boolean state) { EventLog.call(state); }
  public void loadInterstitialAd(ParlorActivity activity) { EventLog.call(activity); loadInterstitial(loadSeconds()); }
  public void loadRewardedAd(ParlorActivity activity) { EventLog.call(activity); loadReward(loadSeconds()); }

  public void loadNativeAd(ParlorActivity activity, double width, double height) {
    EventLog.call(activity, width, height);
    send("NATIVE_FAILED");
  }

  public boolean hasNative() { EventLog.call(); return false; }
  public void showNativeAd(ParlorActivity activity, double x, double y) { EventLog.call(activity, x, y); }
  public void hideNative() { EventLog.call(); }
  public void setAdSoundEnable(boolean isEnable) { EventLog.call(isEnable); }
  public void setChannel(String channel) { EventLog.call(channel); }
  public void setSubChannel(String channel) { EventLog.call(channel); }
  public void showOpenOrInstallAppDialog() { EventLog.call(); }
  public void showAppDialog(boolean isShow) { EventLog.call(isShow); }
}
