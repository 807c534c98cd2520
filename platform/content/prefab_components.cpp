/*
 * Connects the engine's components to prefab data: RegisterAll makes their type names known and
 * installs the functions through which they load sprites and text. LoadSpriteRef is the sprite
 * loader it installs, and it tells a single picture from a sprite in an atlas by the '#' in the
 * reference.
 */
#include "platform/content/prefab_components.h"

#include "platform/base/log.h"
#include "platform/content/resources.h"
#include "platform/render/asset_refs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/world2d/box_collider_2d.h"
#include "platform/world2d/camera.h"
#include "platform/world2d/line_renderer.h"
#include "platform/world2d/particle_effect.h"
#include "platform/world2d/skeleton_animation.h"
#include "platform/world2d/sprite_renderer.h"

namespace eng {

SpritePtr PrefabComponents::LoadSpriteRef(const std::string& ref) {
  size_t hash = ref.find('#');
  if (hash == std::string::npos) return Resources::LoadSprite(ref);
  // The first '#' divides the reference, so "a#b#c" means sprite "b#c" of atlas "a".
  SpritePtr s = Resources::LoadAtlas(ref.substr(0, hash))->GetSprite(ref.substr(hash + 1));
  if (!s) {
    Log::Error("sprite atlas \"" + ref.substr(0, hash) + "\" has no sprite \"" + ref.substr(hash + 1) + "\"");
    // The placeholder carries the full reference, and the caller gets something to draw instead of
    // null.
    return Sprite::Placeholder(ref);
  }
  return s;
}

void PrefabComponents::RegisterAll() {
  // Installed ahead of the types, so the loaders are in place before any component can be built
  // from a prefab.
  AssetRefs::Install(&PrefabComponents::LoadSpriteRef, &Resources::LoadText);
  RectTransform::RegisterPrefabType();
  Canvas::RegisterPrefabType();
  CanvasGroup::RegisterPrefabType();
  RectMask::RegisterPrefabType();
  UiImage::RegisterPrefabType();
  UiText::RegisterPrefabType();
  Button::RegisterPrefabType();
  Toggle::RegisterPrefabType();
  InputField::RegisterPrefabType();
  SpriteRenderer::RegisterPrefabType();
  Camera::RegisterPrefabType();
  LineRenderer::RegisterPrefabType();
  BoxCollider2D::RegisterPrefabType();
  ParticleEffect::RegisterPrefabType();
  SkeletonAnimation::RegisterPrefabType();
}

}  // namespace eng
