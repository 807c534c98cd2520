#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace parlor {

class LevelConfigData;
class TargetLayer;

// How the character scene shows her on top of a level's starting look: as left by finished painting
// tools ("painted"), with closed eyes ("closed"), both, or neither ("bare").
class CharacterLook {
 public:
  bool painted = false;
  bool closed = false;

  // From look names, e.g. {"painted", "closed"}; an unknown name gives nothing and an error naming it.
  static std::optional<CharacterLook> FromNames(const std::vector<std::string>& names, std::string& error);
  static const char* NamesHelp() { return "bare, painted or closed"; }

  // Puts the look on a rig already set up for `level`; the level's target and shading colours are the tints.
  void Apply(const TargetLayer& layers, const LevelConfigData& level) const;

  // The eyes closed the way the painting tools close them.
  static void CloseEyes(const TargetLayer& layers);
  // Every lipstick paint layer shown over a hidden bare mouth, the painted cheeks, and the eyeshadow
  // quartets of the open (or closed) eyes, tinted as the tools leave them; the level's preset lipstick,
  // blush and eyeshadow give way.
  static void ShowPaint(const TargetLayer& layers, eng::Color mixed, eng::Color shading, bool closedEyes);
};

}  // namespace parlor
