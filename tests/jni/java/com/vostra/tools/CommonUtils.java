package com.vostra.tools;

import com.paletteparlor.host.ParlorPlayer;
import parlortest.HostActivity;
import parlortest.HostContext;
import parlortest.Recorder;

public final class CommonUtils {
  public static void vibrator(HostContext context, long millisecond) { Recorder.record("vibrator", context, millisecond); }
  public static boolean checkPermission(HostContext context, String permission) {
    return permission.equals("android.permission.VIBRATE");
  }
  public static int getVersionCode(HostContext context) { return 231; }
  public static String getVerName(HostContext context) { return "2.3.1"; }
  public static void copyStringToClipboard(HostContext context, String text) {
    Recorder.record("copyStringToClipboard", context, text);
  }
  public static void showToast(HostActivity activity, String msg) { Recorder.record("showToast", activity, msg); }
  public static void saveToAlbum(String receiver, String method, HostContext context, String path, int mediaType) {
    Recorder.record("saveToAlbum", receiver, method, context, path, mediaType);
    ParlorPlayer.sendMessage(receiver, method, path.isEmpty() ? "2" : "0");
  }
}
