package com.vostra.analytics.thinking;

import parlortest.Recorder;

public final class ThinkingManager {
  private static final ThinkingManager INSTANCE = new ThinkingManager();

  public static ThinkingManager instance() { return INSTANCE; }

  public void logTaskEventWithPage(String page, String container, String action, boolean status, String args) {
    Recorder.record("logTaskEventWithPage", page, container, action, status, args);
  }
  public String getDistinctId() { return "device-7"; }
}
