package parlortest;

import com.paletteparlor.host.ParlorPlayer;

// Keeps the last call a stand-in received, as "method(arg, arg)", for the tests to read back.
public final class Recorder {
  private static String last = "";
  private static int lastTextLength = -1;
  private static int count = 0;

  public static synchronized void record(String method, Object... args) {
    StringBuilder text = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; i++) {
      if (i > 0) text.append(", ");
      Object arg = args[i];
      text.append(arg instanceof HostContext ? ((HostContext) arg).describe() : String.valueOf(arg));
      if (arg instanceof String) lastTextLength = ((String) arg).length();
    }
    last = text.append(')').toString();
    count++;
  }

  public static synchronized String last() { return last; }
  public static synchronized int lastTextLength() { return lastTextLength; }
  public static synchronized int count() { return count; }

  // Lets a test make the Java side send any message, null parts included.
  public static void send(String receiver, String method, String message) {
    ParlorPlayer.sendMessage(receiver, method, message);
  }

  // Sends from a Java thread of its own and waits for it, as SDK callbacks often arrive.
  public static void sendFromThread(String receiver, String method, String message) throws InterruptedException {
    Thread thread = new Thread(() -> ParlorPlayer.sendMessage(receiver, method, message));
    thread.start();
    thread.join();
  }
}
