package com.vostra.ads;

import com.paletteparlor.host.ParlorPlayer;
import parlortest.HostActivity;

public final class AdsManager {
  private static final AdsManager INSTANCE = new AdsManager();

  public static AdsManager instance() { return INSTANCE; }

  public void initAds(HostActivity activity) { ParlorPlayer.sendMessage("AdsManager", "Callback", "INIT_SUCCEED"); }
  public boolean hasRewardVideo(HostActivity activity) { return true; }
  public void loadNativeAd(HostActivity activity, double width, double height) {
    parlortest.Recorder.record("loadNativeAd", activity, width, height);
  }
}
