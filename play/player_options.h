#pragma once
#include "play/progress.h"

namespace parlor {

// The player's own choices beside the sound switches, kept in the progress (read there on every call):
// the colour-blind aid (symbols, names and numbers beside colours) and the text size.
class PlayerOptions {
 public:
  // Preference keys: 1 on, 0 or absent off.
  static constexpr const char* kColorBlindAidKey = Progress::kColorBlindAidKey;
  static constexpr const char* kLargeTextKey = Progress::kLargeTextKey;
  static constexpr const char* kReduceMotionKey = Progress::kReduceMotionKey;
  // How much larger the large text size is than the normal one.
  static constexpr float kLargeTextScale = 1.25f;

  static bool ColorBlindAid();
  static void SetColorBlindAid(bool on);
  static bool LargeText();
  // Stores the choice; the screens put TextScale() into effect.
  static void SetLargeText(bool on);
  // Fewer moving things: the celebrations keep their sound and a glow, and lose their pieces and bounce.
  static bool ReduceMotion();
  static void SetReduceMotion(bool on);
  // The scale of every text for the stored text size.
  static float TextScale();
  // The desktop window as it was left: its size in screen units (0 x 0 while none is kept) and the full screen.
  static std::pair<int, int> WindowSize();
  static void SetWindowSize(int width, int height);
  static bool Fullscreen();
  static void SetFullscreen(bool on);
};

}  // namespace parlor
