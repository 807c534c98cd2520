package com.paletteparlor.host;

// The host's starter of the attribution package. The launcher has none: the start is written down
// (the app secret hidden) and no deep link comes back.
public final class AdjustStarter {
  private static final AdjustStarter INSTANCE = new AdjustStarter();

  public static AdjustStarter instance() { return INSTANCE; }

  public void start(LauncherContext context, String appToken, String appSecret, String environment,
                    String receiverObject, String receiverMethod) {
    EventLog.call(context, appToken, EventLog.HIDDEN, environment, receiverObject, receiverMethod);
  }
}
