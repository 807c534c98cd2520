#pragma once
#include <string>

#include "platform/scene/component.h"

namespace parlor {

// Rides on a screen template: the screen is built from this prefab instead of copying the template,
// so its pictures, texts and buttons come with it.
class ScreenPrefab : public eng::Cloneable<ScreenPrefab> {
 public:
  std::string path;
};

}  // namespace parlor
