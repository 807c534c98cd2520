package com.vostra.analytics.thinking;

import com.paletteparlor.host.EventLog;
import com.paletteparlor.host.LauncherContext;

// The page-and-task analytics as the launcher's stand-in: every call is written to the events log.
public final class ThinkingManager {
  private static final ThinkingManager INSTANCE = new ThinkingManager();

  public static ThinkingManager instance() { return INSTANCE; }

  public void initThinkingData(LauncherContext context, String appName, String appId, String url) {
    EventLog.call(context, appName, EventLog.HIDDEN, url);
  }
  public void logLaunchEventWithType(String type, String reason, String args) { EventLog.call(type, reason, args); }
  public void logPageViewBeginEventWithPage(String page, String args) { EventLog.call(page, args); }
  public void logPageViewEndEventWithPage(String page, String args) { EventLog.call(page, args); }
  public void logClickEventWithPage(String page, String container, String action, String args) {
    EventLog.call(page, container, action, args);
  }
  public void logTaskEventWithPage(String page, String container, String action, boolean status, String args) {
    EventLog.call(page, container, action, status, args);
  }
  public void logTaskEventWithPageAds(String page, String container, String action, boolean status, String args) {
    EventLog.call(page, container, action, status, args);
  }
  public void logShowEventWithPage(String page, String container, String action, String args) {
    EventLog.call(page, container, action, args);
  }
  public void setUserProperty(String userProperty, boolean once) { EventLog.call(userProperty, once); }
  public void addUserProperty(String userProperty) { EventLog.call(userProperty); }
  public void updateUserProperty() { EventLog.call(); }
  public void resetSession() { EventLog.call(); }
  public void IncreaseRewardShowCount() { EventLog.call(); }
  public void increaseInterstitialShowCount() { EventLog.call(); }
  public void IncreaseNativeShowCount() { EventLog.call(); }
  public void IncreaseBannerShowCount() { EventLog.call(); }
  public void IncreaseSplashShowCount() { EventLog.call(); }
  public void updateTrackerNetwork(String network, String campaign, String adGroup, String creative) {
    EventLog.call(network, campaign, adGroup, creative);
  }
  public String getDistinctId() { EventLog.call(); return "distinctId"; }
}
