package com.paletteparlor.host;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.time.LocalDateTime;
import java.time.format.DateTimeFormatter;

// The launcher's events log: one JSON object per line for every call that crosses the bridge into a
// Java stand-in (or from the activity into the game), with the class and method as Java saw them:
//   {"time":"2025-05-01 10:00:00.123","class":"com.vostra.ads.AdsManager","method":"showBanner","args":["activity",false]}
// A text holding a JSON object or array is written as that JSON; the activity and contexts by name.
public final class EventLog {
  private static final DateTimeFormatter TIME = DateTimeFormatter.ofPattern("yyyy-MM-dd HH:mm:ss.SSS");
  // Keys handed to the services are not written down.
  public static final Object HIDDEN = new Object();
  private static OutputStream out;
  private static boolean failed;

  private EventLog() {}

  public static synchronized void open(String path) {
    try {
      out = new FileOutputStream(path);
    } catch (IOException e) {
      System.err.println("launcher: the events log " + path + " cannot be written: " + e.getMessage());
    }
  }

  // Records a call of the method that called this one, on its own class.
  public static void call(Object... args) {
    StackWalker.StackFrame caller =
        StackWalker.getInstance().walk(frames -> frames.skip(1).findFirst()).orElseThrow();
    write(caller.getClassName(), caller.getMethodName(), args);
  }

  public static synchronized void write(String className, String method, Object... args) {
    if (out == null) return;
    StringBuilder line = new StringBuilder("{\"time\":");
    text(line, LocalDateTime.now().format(TIME));
    line.append(",\"class\":");
    text(line, className);
    line.append(",\"method\":");
    text(line, method);
    line.append(",\"args\":[");
    for (int i = 0; i < args.length; i++) {
      if (i > 0) line.append(',');
      value(line, args[i]);
    }
    line.append("]}\n");
    try {
      out.write(line.toString().getBytes(StandardCharsets.UTF_8));
      out.flush();
    } catch (IOException e) {
      if (!failed) System.err.println("launcher: the events log cannot be written: " + e.getMessage());
      failed = true;
    }
  }

  private static void value(StringBuilder line, Object arg) {
    if (arg == HIDDEN) {
      text(line, "(hidden)");
    } else if (arg instanceof LauncherContext) {
      text(line, ((LauncherContext) arg).describe());
    } else if (arg instanceof Boolean || arg instanceof Integer || arg instanceof Long) {
      line.append(arg);
    } else if (arg instanceof Double) {
      double d = (Double) arg;
      if (Double.isFinite(d)) line.append(d);
      else text(line, String.valueOf(d));
    } else if (arg instanceof String && looksLikeJson((String) arg)) {
      line.append(((String) arg).trim());
    } else {
      text(line, String.valueOf(arg));
    }
  }

  // The game's property maps and argument lists arrive as JSON texts.
  private static boolean looksLikeJson(String s) {
    String t = s.trim();
    return (t.startsWith("{") && t.endsWith("}")) || (t.startsWith("[") && t.endsWith("]"));
  }

  private static void text(StringBuilder line, String s) {
    line.append('"');
    for (int i = 0; i < s.length(); i++) {
      char c = s.charAt(i);
      switch (c) {
        case '"': line.append("\\\""); break;
        case '\\': line.append("\\\\"); break;
        case '\n': line.append("\\n"); break;
        case '\r': line.append("\\r"); break;
        case '\t': line.append("\\t"); break;
        default:
          if (c < 0x20) line.append(String.format("\\u%04x", (int) c));
          else line.append(c);
      }
    }
    line.append('"');
  }
}
