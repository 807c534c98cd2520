#pragma once

namespace parlor {

// The player's own choices beside the sound switches, kept in the preference store (read there on every
// call): the colour-blind aid (symbols, names and numbers beside colours) and the text size.
class PlayerOptions {
 public:
  // Preference keys: 1 on, 0 or absent off.
  static constexpr const char* kColorBlindAidKey = "ColorBlindAid";
  static constexpr const char* kLargeTextKey = "LargeText";
  // How much larger the large text size is than the normal one.
  static constexpr float kLargeTextScale = 1.25f;

  static bool ColorBlindAid();
  static void SetColorBlindAid(bool on);
  static bool LargeText();
  // Stores the choice and scales every text on screen at once.
  static void SetLargeText(bool on);
  // Puts the stored text size into effect (at start).
  static void ApplyTextSize();
};

}  // namespace parlor
