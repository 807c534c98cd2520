package com.paletteparlor.host;

// The host's player class: the current activity and the way back into the game.
public final class ParlorPlayer {
  public static ParlorActivity currentActivity;

  private ParlorPlayer() {}

  // Registered by the game's JNI host when it joins the JVM.
  public static native void sendMessage(String receiver, String method, String message);

  // A message to a receiver of the game, written in the events log as it goes.
  public static void send(String receiver, String method, String message) {
    EventLog.write(ParlorPlayer.class.getName(), "sendMessage", receiver, method, message);
    sendMessage(receiver, method, message);
  }
}
