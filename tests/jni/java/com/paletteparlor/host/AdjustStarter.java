package com.paletteparlor.host;

import parlortest.HostContext;
import parlortest.Recorder;

// The host's starter of the attribution package: records the start (the app secret left out) and hands
// back a deferred deep link, as Adjust does once it has one.
public final class AdjustStarter {
  private static final AdjustStarter INSTANCE = new AdjustStarter();

  public static AdjustStarter instance() { return INSTANCE; }

  public void start(HostContext context, String appToken, String appSecret, String environment,
                    String receiverObject, String receiverMethod) {
    Recorder.record("start", context, appToken, environment, receiverObject, receiverMethod);
    ParlorPlayer.sendMessage(receiverObject, receiverMethod, "deeplink://parlor/test");
  }
}
