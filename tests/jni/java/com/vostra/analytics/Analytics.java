package com.vostra.analytics;

import parlortest.HostActivity;
import parlortest.HostContext;
import parlortest.Recorder;

public final class Analytics {
  private static final Analytics INSTANCE = new Analytics();

  public static Analytics instance() { return INSTANCE; }

  public void initReyun(HostActivity activity, String appKey, String channelId) {
    Recorder.record("initReyun", activity, appKey, channelId);
  }
  public void initThinkingData(HostContext context, String appId) { Recorder.record("initThinkingData", context, appId); }
  public void logThinkingDataEvent(String name, String json) { Recorder.record("logThinkingDataEvent", name, json); }
  public void logReYunRevenue(String id, String payType, String currency, double price) {
    Recorder.record("logReYunRevenue", id, payType, currency, price);
  }
  public String getThinkingDataDistinctId() { return "distinct-玩家-1"; }
  public String getRenYunId() { return null; }
  public void setAdjustNetwork(String network) {
    if (network.equals("fail")) throw new IllegalStateException("network rejected");
    Recorder.record("setAdjustNetwork", network);
  }
}
