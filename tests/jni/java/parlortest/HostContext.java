package parlortest;

// Stands in for the application context the host passes to the native components.
public class HostContext {
  public String describe() { return "context"; }
}
