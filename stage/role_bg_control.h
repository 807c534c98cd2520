#pragma once
#include <string>
#include <vector>

#include "kit/arg_tuple.h"
#include "kit/ya_single_mono.h"
#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"
#include "platform/scene/tween_service.h"
#include "platform/world2d/particle_effect.h"
#include "platform/world2d/sprite_renderer.h"

namespace parlor {

// The full-screen picture behind the character: its tint between levels, a light grey while a level
// is unlocked, a random pastel when painting starts, and an optional backdrop picture. Screen controls
// are drawn over the world, so the background is a world sprite behind everything the camera shows.
class RoleBGControl : public YaSingleMono<RoleBGControl> {
 public:
  static constexpr const char* kUnlockColor = "e8e8e8";
  static inline const std::vector<std::string> kPastels{"dad098", "d39b9b", "b69fc8", "87b0cb"};

  eng::Handle<eng::SpriteRenderer> imgRoleBG;
  eng::Handle<eng::ParticleEffect> bgSnowflakeParticle;

  void OnInit();
  eng::Color CurBgColor() const { return curBgColor; }
  void SetCurBgColor(eng::Color color);
  void RandomRoleBGColor();
  void CancelBGImage();
  void ChangeBGByIndex(int imgIndex);
  // The photo screen's background buttons: a picture (its index) or none.
  void OnBGBtnSelected(ArgTuplePtr msg);
  void OnBGBtnCancel(ArgTuplePtr msg);

  static void RegisterPrefabType();

 private:
  void RemovePicture();
  void Tint(eng::Color color);

  eng::Color curBgColor{1, 1, 1, 1};
  eng::Tween pastel_;
};

}  // namespace parlor
