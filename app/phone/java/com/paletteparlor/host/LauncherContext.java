package com.paletteparlor.host;

// Stands in for the phone's context: the native components take one (or the activity, which is one).
public class LauncherContext {
  // How the events log writes it.
  public String describe() { return "context"; }
}
