#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_session.h"
#include "app/run_options.h"

namespace parlor {

struct GameSettings;

// One run of the game as its host drives it: main's loop on the desktop, the activity's frames on
// the phone. Start reads the command line, opens the data folder and the native host and builds the
// scene; Frame runs one frame; Stop shuts the run down and gives its exit code.
class ParlorRun {
 public:
  // Installs the native host the run talks to, once its settings and folders are known; the desktop
  // stand-ins when none is given.
  using HostInstaller = std::function<void(const RunOptions&, const GameSettings&, const std::string& eventLog,
                                           const std::string& dataDir)>;

  ParlorRun();
  ~ParlorRun();
  ParlorRun(const ParlorRun&) = delete;
  ParlorRun& operator=(const ParlorRun&) = delete;

  // An exit code when the run ends there (help, version, bad input, the data check).
  std::optional<int> Start(int argc, char** argv, const HostInstaller& installHost = {});
  // False once the run is over (frame limit, quit, the script's or the autoplay's end).
  bool Frame();
  int Stop();
  // The session while the run is under way, else null.
  GameSession* Session() { return session_.get(); }
  const RunOptions& Options() const { return options_; }

 private:
  RunOptions options_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace parlor
