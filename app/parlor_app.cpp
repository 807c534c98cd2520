#include "app/parlor_app.h"

#include <memory>
#include <string>

#include "app/parlor_run.h"
#include "platform/host/frame_loop.h"
#include "platform/host/web_page.h"

namespace parlor {

int RunParlor(int argc, char** argv) {
  auto run = std::make_shared<ParlorRun>();
  if (std::optional<int> exit = run->Start(argc, argv)) return *exit;
  const int autoplay = run->Options().autoplay;
  // A browser runs the frames after this returns: the run lives until the last one.
  auto exitCode = std::make_shared<int>(0);
  eng::FrameLoop::Run([run] { return run->Frame(); },
                      [run, exitCode, autoplay]() mutable {
                        *exitCode = run->Stop();
                        if (autoplay > 0 && *exitCode == 0)
                          eng::WebPage::SetTitle("Palette Parlor: " + std::to_string(autoplay) + " levels played");
                        else eng::WebPage::ShowEnded();
                        run.reset();
                      });
  return *exitCode;
}

}  // namespace parlor
