package com.vostra.analytics;

import com.paletteparlor.host.EventLog;
import com.paletteparlor.host.LauncherContext;
import com.paletteparlor.host.ParlorActivity;

// The analytics manager as the launcher's stand-in: every call is written to the events log (the
// services' app keys hidden); the questions get a launcher's answers.
public final class Analytics {
  private static final Analytics INSTANCE = new Analytics();

  public static Analytics instance() { return INSTANCE; }

  public void uploadAdjustUserDataToServer(String receiverObject, String receiverMethod) {
    EventLog.call(receiverObject, receiverMethod);
  }
  public void logAdjustEvent(String eventToken) { EventLog.call(eventToken); }
  public void initReyun(ParlorActivity activity, String appKey, String channelId) {
    EventLog.call(activity, EventLog.HIDDEN, channelId);
  }
  public String getRenYunId() { EventLog.call(); return ""; }
  public void setTrackingEvent(String eventToken) { EventLog.call(eventToken); }
  public void setReYunEvent(String eventName, String revenue) { EventLog.call(eventName, revenue); }
  public void logAdjustRevenueEvent(String eventToken, double prices, String currency) {
    EventLog.call(eventToken, prices, currency);
  }
  public void logReYunRevenue(String transitionId, String payType, String currency, double prices) {
    EventLog.call(transitionId, payType, currency, prices);
  }
  public void logReYunRegister(String account) { EventLog.call(account); }
  public void logPeloraAction(String eventName) { EventLog.call(eventName); }
  public void initThinkingData(LauncherContext context, String appId) { EventLog.call(context, EventLog.HIDDEN); }
  public void logThinkingDataEvent(String eventName, String properties) { EventLog.call(eventName, properties); }
  public String getThinkingDataDistinctId() { EventLog.call(); return "distinctId"; }
  public void setThinkingDataVisitorID(String visitorId) { EventLog.call(visitorId); }
  public void setThinkingDataUserID(String loginId) { EventLog.call(loginId); }
  public void setThinkingDataLogout() { EventLog.call(); }
  public void setThinkingDataUserSuperProperty(String properties) { EventLog.call(properties); }
  public void unSetThinkingDataUserSuperProperty(String name) { EventLog.call(name); }
  public void logThinkingDataTimeEvent(String eventName) { EventLog.call(eventName); }
  public void setThinkingDataUserProperty(String properties) { EventLog.call(properties); }
  public void setThinkingDataUserOnce(String properties) { EventLog.call(properties); }
  public void setThinkingDataUserAdd(String properties) { EventLog.call(properties); }
  public void deleteThinkingDataUser() { EventLog.call(); }
  public void setAdjustNetwork(String network) { EventLog.call(network); }
  public String getAndroidOAID(LauncherContext context) { EventLog.call(context); return ""; }
  public String getAndroidIMEI(LauncherContext context) { EventLog.call(context); return ""; }
  public String getAndroidId(LauncherContext context) { EventLog.call(context); return ""; }
}
