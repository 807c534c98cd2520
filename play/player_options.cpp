#include "play/player_options.h"

#include "play/progress.h"

namespace parlor {

bool PlayerOptions::ColorBlindAid() { return Progress::Main().ColorBlindAid(); }
void PlayerOptions::SetColorBlindAid(bool on) { Progress::Main().SetColorBlindAid(on); }
bool PlayerOptions::LargeText() { return Progress::Main().LargeText(); }
void PlayerOptions::SetLargeText(bool on) { Progress::Main().SetLargeText(on); }
bool PlayerOptions::ReduceMotion() { return Progress::Main().ReduceMotion(); }
void PlayerOptions::SetReduceMotion(bool on) { Progress::Main().SetReduceMotion(on); }
float PlayerOptions::TextScale() { return LargeText() ? kLargeTextScale : 1.f; }
std::pair<int, int> PlayerOptions::WindowSize() { return Progress::Main().WindowSize(); }
void PlayerOptions::SetWindowSize(int width, int height) { Progress::Main().SetWindowSize(width, height); }
bool PlayerOptions::Fullscreen() { return Progress::Main().Fullscreen(); }
void PlayerOptions::SetFullscreen(bool on) { Progress::Main().SetFullscreen(on); }

}  // namespace parlor
