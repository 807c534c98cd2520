package com.paletteparlor.host;

import parlortest.HostActivity;

// The host's player class: the current activity and the way back into the game.
public final class ParlorPlayer {
  public static HostActivity currentActivity = new HostActivity();

  public static native void sendMessage(String receiver, String method, String message);
}
