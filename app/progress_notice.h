#pragma once
#include <string>

namespace parlor {

// Tells the player once, in the one-button popup, that progress cannot be kept in the data folder:
// when the store could not be opened, or later when the file stops taking writes.
class ProgressNotice {
 public:
  explicit ProgressNotice(std::string dataDir) : dataDir_(std::move(dataDir)) {}

  // Once a frame: shows the notice once progress is not kept and the game's screens are up.
  void Update();
  bool Shown() const { return shown_; }

  // "Progress cannot be saved in {0}. …"
  static constexpr const char* kTextKey = "ID_279";

 private:
  std::string dataDir_;
  bool shown_ = false;
};

}  // namespace parlor
