package com.vostra.ads;

import com.paletteparlor.host.ParlorPlayer;
import parlortest.HostActivity;
import parlortest.Recorder;

// The native ad manager's methods with the parameter kinds the phone's SDK declares; each records its call.
public final class AdsManager {
  private static final AdsManager INSTANCE = new AdsManager();

  public static AdsManager instance() { return INSTANCE; }

  public void initAds(HostActivity activity) {
    Recorder.record("initAds", activity);
    ParlorPlayer.sendMessage("AdsManager", "Callback", "INIT_SUCCEED");
  }
  public String getRealCountry() { Recorder.record("getRealCountry"); return "中国"; }
  public boolean getGDPRStatus() { Recorder.record("getGDPRStatus"); return true; }
  public void loadSplash(HostActivity activity, boolean isTop) { Recorder.record("loadSplash", activity, isTop); }
  public void showSplash(HostActivity activity) { Recorder.record("showSplash", activity); }
  public void showBanner(HostActivity activity, boolean isTop) { Recorder.record("showBanner", activity, isTop); }
  public void hideBanner() { Recorder.record("hideBanner"); }
  public boolean hasInterstitial(HostActivity activity) { Recorder.record("hasInterstitial", activity); return true; }
  public void showInterstitial(HostActivity activity, String scenes) { Recorder.record("showInterstitial", activity, scenes); }
  public boolean hasIntersPage(HostActivity activity) { Recorder.record("hasIntersPage", activity); return false; }
  public void showIntersPage(HostActivity activity, String scenes) { Recorder.record("showIntersPage", activity, scenes); }
  public boolean hasRewardVideo(HostActivity activity) { Recorder.record("hasRewardVideo", activity); return true; }
  public void showRewardVideo(HostActivity activity, String scenes) { Recorder.record("showRewardVideo", activity, scenes); }
  public void agreeGDPR(boolean isAuthorization) { Recorder.record("agreeGDPR", isAuthorization); }
  public void agreeCOPPA(boolean state) { Recorder.record("agreeCOPPA", state); }
  public void loadInterstitialAd(HostActivity activity) { Recorder.record("loadInterstitialAd", activity); }
  public void loadRewardedAd(HostActivity activity) { Recorder.record("loadRewardedAd", activity); }
  public void loadNativeAd(HostActivity activity, double width, double height) {
    Recorder.record("loadNativeAd", activity, width, height);
  }
  public boolean hasNative() { Recorder.record("hasNative"); return true; }
  public void showNativeAd(HostActivity activity, double x, double y) { Recorder.record("showNativeAd", activity, x, y); }
  public void hideNative() { Recorder.record("hideNative"); }
  public void setAdSoundEnable(boolean isEnable) { Recorder.record("setAdSoundEnable", isEnable); }
  public void setChannel(String channel) { Recorder.record("setChannel", channel); }
  public void setSubChannel(String channel) { Recorder.record("setSubChannel", channel); }
  public void showOpenOrInstallAppDialog() { Recorder.record("showOpenOrInstallAppDialog"); }
  public void showAppDialog(boolean isShow) { Recorder.record("showAppDialog", isShow); }
}
