package parlortest;

// Stands in for the host activity; like the real one it is a context and gives the application context.
public class HostActivity extends HostContext {
  private static final HostContext APPLICATION = new HostContext();

  @Override
  public String describe() { return "activity"; }

  public HostContext getApplicationContext() { return APPLICATION; }
}
