#include "play/player_options.h"

#include "play/progress.h"

namespace parlor {

bool PlayerOptions::ColorBlindAid() { return Progress::Main().ColorBlindAid(); }
void PlayerOptions::SetColorBlindAid(bool on) { Progress::Main().SetColorBlindAid(on); }
bool PlayerOptions::LargeText() { return Progress::Main().LargeText(); }
void PlayerOptions::SetLargeText(bool on) { Progress::Main().SetLargeText(on); }
float PlayerOptions::TextScale() { return LargeText() ? kLargeTextScale : 1.f; }

}  // namespace parlor
