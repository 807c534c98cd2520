#include "app/parlor_app.h"

#include "app/parlor_run.h"

namespace parlor {

int RunParlor(int argc, char** argv) {
  ParlorRun run;
  if (std::optional<int> exit = run.Start(argc, argv)) return *exit;
  while (run.Frame()) {}
  return run.Stop();
}

}  // namespace parlor
