#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/native/activity_events.h"

namespace eng {

// The game as the phone's activity drives it through the library's native methods: started once
// with the activity's command line, then one frame per call until it says it is over, then stopped.
// Start, Frame and Stop come on one thread; the events may come from any.
class ActivityGame {
 public:
  virtual ~ActivityGame() = default;

  // `javaVm` is the JavaVM* that loaded the library. An exit code when the game does not go on.
  virtual std::optional<int> Start(void* javaVm, const std::vector<std::string>& args) = 0;
  // False once the game is over.
  virtual bool Frame() = 0;
  virtual int Stop() = 0;

  ActivityEvents& Events() { return events_; }

 private:
  ActivityEvents events_;
};

}  // namespace eng
