package com.paletteparlor.host;

import com.vostra.ads.AdsManager;
import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.TreeMap;

// Plays the part of the phone's activity on the desktop: loads the game's library, starts it with
// the command line, hands it the surface's size, resumes it, runs its frames (as the phone's display
// asks for them) and stops it, exiting with its exit code. The native components the game calls are
// the Java stand-ins beside this class; every call is written to the events log (--event-log FILE, by
// default where the game keeps its own).
//
// The launcher's own options, taken off the command line before the game sees it:
//   --activity-at FRAME:ACTION   before frame FRAME (1 is the first): pause, resume, back, or tap:X:Y
//                                (a touch down and up at X, Y surface pixels from the top left)
public final class ParlorActivity extends LauncherContext {
  // The surface of a common phone, the game's own shape.
  static final int SURFACE_WIDTH = 1080, SURFACE_HEIGHT = 1920;
  private static final LauncherContext APPLICATION = new LauncherContext();

  private static native boolean nativeStart(Object activity, String[] args);
  private static native boolean nativeFrame();
  private static native int nativeStop();
  private static native void nativePause();
  private static native void nativeResume();
  private static native void nativeBackPressed();
  private static native void nativeSurfaceChanged(int width, int height);
  private static native void nativeTouch(int action, int pointerId, float x, float y);

  private static final int ACTION_DOWN = 0, ACTION_UP = 1;

  private final TreeMap<Long, List<String>> steps = new TreeMap<>();
  private final List<String> gameArgs = new ArrayList<>();
  private boolean paused;

  @Override
  public String describe() { return "activity"; }

  public LauncherContext getApplicationContext() { return APPLICATION; }

  public static void main(String[] args) {
    ParlorActivity activity = new ParlorActivity();
    String wrong = activity.readCommandLine(args);
    if (wrong != null) {
      System.err.println("launcher: " + wrong);
      System.exit(2);
    }
    System.exit(activity.run());
  }

  // Takes the launcher's own options and looks at those of the game it needs too; null when all is well.
  private String readCommandLine(String[] args) {
    boolean headless = false;
    double dt = 1.0 / 60;
    String eventLog = null, dataDir = null;
    for (int i = 0; i < args.length; i++) {
      String arg = args[i];
      String next = i + 1 < args.length ? args[i + 1] : null;
      if (arg.equals("--activity-at")) {
        if (next == null) return "--activity-at needs FRAME:ACTION";
        String wrong = addStep(next);
        if (wrong != null) return wrong;
        i++;
        continue;
      }
      gameArgs.add(arg);
      if (arg.equals("--headless")) headless = true;
      if (arg.equals("--event-log") && next != null) eventLog = next;
      if (arg.startsWith("--event-log=")) eventLog = arg.substring("--event-log=".length());
      if (arg.equals("--data-dir") && next != null) dataDir = next;
      if (arg.startsWith("--data-dir=")) dataDir = arg.substring("--data-dir=".length());
      if (arg.equals("--dt") && next != null) {
        try {
          dt = Double.parseDouble(next);
        } catch (NumberFormatException e) {
          // The game says what is wrong with it.
        }
      }
      if (arg.equals("--ads") && next != null) AdsManager.setMode(next);
      if (arg.equals("--consent") && next != null) AdsManager.setConsentNeeded(next.equals("needed"));
    }
    EventLog.open(eventLog != null ? eventLog : defaultEventLog(dataDir));
    if (headless) FrameClock.useFixedStep(dt);
    else FrameClock.useWallClock();
    return null;
  }

  // Where the game keeps its own events log on the desktop: in the data folder it is given, else in
  // the player's state folder.
  private static String defaultEventLog(String dataDir) {
    String folder = dataDir;
    if (folder == null) {
      String state = System.getenv("XDG_STATE_HOME");
      folder = state != null && state.startsWith("/") ? state + "/palette-parlor"
                                                      : System.getProperty("user.home") + "/.local/state/palette-parlor";
    }
    new File(folder).mkdirs();
    return new File(folder, "events.log").getPath();
  }

  private String addStep(String step) {
    int colon = step.indexOf(':');
    long frame;
    try {
      frame = Long.parseLong(colon < 0 ? step : step.substring(0, colon));
    } catch (NumberFormatException e) {
      return "--activity-at " + step + ": FRAME is not a whole number";
    }
    if (frame < 1) return "--activity-at " + step + ": frames count from 1";
    String action = colon < 0 ? "" : step.substring(colon + 1);
    boolean known = action.equals("pause") || action.equals("resume") || action.equals("back")
        || action.matches("tap:[0-9]+(\\.[0-9]+)?:[0-9]+(\\.[0-9]+)?");
    if (!known) return "--activity-at " + step + ": ACTION is pause, resume, back or tap:X:Y";
    steps.computeIfAbsent(frame, f -> new ArrayList<>()).add(action);
    return null;
  }

  private int run() {
    System.loadLibrary("parlor");
    ParlorPlayer.currentActivity = this;
    // onCreate
    EventLog.write(getClass().getName(), "nativeStart", this, String.join(" ", gameArgs));
    boolean running = nativeStart(this, gameArgs.toArray(new String[0]));
    if (running) {
      // The surface is there, the activity in front.
      EventLog.write(getClass().getName(), "nativeSurfaceChanged", SURFACE_WIDTH, SURFACE_HEIGHT);
      nativeSurfaceChanged(SURFACE_WIDTH, SURFACE_HEIGHT);
      EventLog.write(getClass().getName(), "nativeResume");
      nativeResume();
      while (running) {
        List<String> now = steps.remove(FrameClock.frames() + 1);
        if (now != null) for (String action : now) act(action);
        running = nativeFrame();
        FrameClock.tick();
      }
      // onPause, then onStop.
      if (!paused) onPause();
    }
    int exit = nativeStop();
    EventLog.write(getClass().getName(), "nativeStop", exit);
    return exit;
  }

  private void act(String action) {
    if (action.equals("pause")) {
      onPause();
    } else if (action.equals("resume")) {
      onResume();
    } else if (action.equals("back")) {
      // onBackPressed
      EventLog.write(getClass().getName(), "nativeBackPressed");
      nativeBackPressed();
    } else if (action.startsWith("tap:")) {
      String[] at = action.split(":");
      float x = Float.parseFloat(at[1]), y = Float.parseFloat(at[2]);
      EventLog.write(getClass().getName(), "nativeTouch", ACTION_DOWN, 0, (double) x, (double) y);
      nativeTouch(ACTION_DOWN, 0, x, y);
      EventLog.write(getClass().getName(), "nativeTouch", ACTION_UP, 0, (double) x, (double) y);
      nativeTouch(ACTION_UP, 0, x, y);
    }
  }

  // onPause: another activity (an ad's, say) covers this one, or the player left.
  public void onPause() {
    paused = true;
    EventLog.write(getClass().getName(), "nativePause");
    nativePause();
  }

  // onResume
  public void onResume() {
    paused = false;
    EventLog.write(getClass().getName(), "nativeResume");
    nativeResume();
  }
}
