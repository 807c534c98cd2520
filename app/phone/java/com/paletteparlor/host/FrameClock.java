package com.paletteparlor.host;

import java.util.ArrayList;
import java.util.List;

// The launcher's clock, counted in the frames the activity runs: headless each frame is the game's
// fixed step, in a window the wall clock runs. The stand-ins' delayed answers (an ad that loads, a
// video that plays) are run between frames, on the activity's thread, once their time has come.
public final class FrameClock {
  private static final class Due {
    final double at;
    final Runnable action;
    Due(double at, Runnable action) { this.at = at; this.action = action; }
  }

  private static double secondsPerFrame = 1.0 / 60;
  private static boolean wall;
  private static final long START = System.nanoTime();
  private static long frames;
  private static final List<Due> due = new ArrayList<>();

  private FrameClock() {}

  static void useFixedStep(double seconds) { secondsPerFrame = seconds; wall = false; }
  static void useWallClock() { wall = true; }

  public static double now() { return wall ? (System.nanoTime() - START) / 1e9 : frames * secondsPerFrame; }
  public static long frames() { return frames; }

  public static synchronized void after(double seconds, Runnable action) { due.add(new Due(now() + seconds, action)); }

  // One frame has run: whatever is due now runs, earliest first (a tie in the order it was asked for).
  static void tick() {
    frames++;
    while (true) {
      Due next = null;
      synchronized (FrameClock.class) {
        for (Due d : due) if (d.at <= now() && (next == null || d.at < next.at)) next = d;
        if (next == null) return;
        due.remove(next);
      }
      next.action.run();
    }
  }
}
