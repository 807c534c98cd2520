package com.vostra.tools;

import com.paletteparlor.host.EventLog;
import com.paletteparlor.host.LauncherContext;
import com.paletteparlor.host.ParlorActivity;
import com.paletteparlor.host.ParlorPlayer;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;

// The device utilities as the launcher's stand-in: every call is written to the events log. The
// version is the build's (the system properties parlor.versionName and parlor.versionCode), every
// permission is granted, no other app is installed, links are not opened, and an album save or a
// native share answers as the desktop's stand-ins do: "0" for a file that is there, "2" otherwise.
public final class CommonUtils {
  private CommonUtils() {}

  private static String answerFor(String path) { return new File(path).isFile() ? "0" : "2"; }

  public static void shareInstagram(String receiverObject, String receiverMethod, LauncherContext context,
                                    String path) {
    EventLog.call(receiverObject, receiverMethod, context, path);
    // Not installed.
    ParlorPlayer.send(receiverObject, receiverMethod, "1");
  }
  public static void shareNative(String receiverObject, String receiverMethod, LauncherContext context, String path,
                                 String title) {
    EventLog.call(receiverObject, receiverMethod, context, path, title);
    ParlorPlayer.send(receiverObject, receiverMethod, answerFor(path));
  }
  public static void copyStringToClipboard(LauncherContext context, String text) { EventLog.call(context, text); }
  public static void vibrator(LauncherContext context, long millisecond) { EventLog.call(context, millisecond); }
  public static boolean checkPermission(LauncherContext context, String permission) {
    EventLog.call(context, permission);
    return true;
  }
  public static void requestPermission(ParlorActivity activity, String permission) {
    EventLog.call(activity, permission);
  }
  public static void saveToAlbum(String receiverObject, String receiverMethod, LauncherContext context, String path,
                                 int mediaType) {
    EventLog.call(receiverObject, receiverMethod, context, path, mediaType);
    ParlorPlayer.send(receiverObject, receiverMethod, answerFor(path));
  }
  public static void copyFile(LauncherContext context, String fromFile, String toFile) {
    EventLog.call(context, fromFile, toFile);
    try {
      Files.copy(Paths.get(fromFile), Paths.get(toFile), StandardCopyOption.REPLACE_EXISTING);
    } catch (IOException e) {
      System.err.println("launcher: copyFile " + fromFile + " to " + toFile + " failed: " + e.getMessage());
    }
  }
  public static boolean isAppInstall(ParlorActivity activity, String packageNameOrUrlSchemes) {
    EventLog.call(activity, packageNameOrUrlSchemes);
    return false;
  }
  public static String getChannelName(ParlorActivity activity, String channelKey) {
    EventLog.call(activity, channelKey);
    return "";
  }
  public static String getVerName(LauncherContext context) {
    EventLog.call(context);
    return System.getProperty("parlor.versionName", "");
  }
  public static int getVersionCode(LauncherContext context) {
    EventLog.call(context);
    return Integer.getInteger("parlor.versionCode", 0);
  }
  public static void registerDownloadApk(ParlorActivity activity) { EventLog.call(activity); }
  public static void downloadApk(String downloadUrl) { EventLog.call(downloadUrl); }
  public static void openChinaShop(LauncherContext context, String targetAppBundleId, String downloadUrl) {
    EventLog.call(context, targetAppBundleId, downloadUrl);
  }
  public static void showToast(ParlorActivity activity, String msg) { EventLog.call(activity, msg); }
}
