#include "app/parlor_app.h"

#include "platform/log.h"

namespace parlor {

int RunParlor(int, char**) {
  eng::Log::Info("Palette Parlor");
  return 0;
}

}  // namespace parlor
