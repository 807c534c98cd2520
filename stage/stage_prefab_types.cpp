#include "stage/stage_prefab_types.h"

#include <string>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "stage/canvas_controller.h"
#include "stage/character_rig_builder.h"
#include "stage/dot_line.h"
#include "stage/drawable_ext.h"
#include "stage/eye_follow.h"
#include "stage/role_bg_control.h"

namespace parlor {
namespace {

constexpr const char* kDrawModes[] = {"Draw", "Erase"};

void RegisterDrawableExt() {
  eng::Prefab::RegisterComponent("DrawableExt", [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker&) {
    auto* surface = node.AddComponent<DrawableExt>();
    f.Read("brushSize", surface->brushSize);
    f.Read("brushOffset", surface->brushOffset);
    f.Read("finishPercent", surface->finishPercent);
    f.Read("alphaValue", surface->alphaValue);
    f.ReadChoice("drawMode", kDrawModes, surface->drawMode);
    std::string brush;
    f.Read("brushTex", brush);
    if (f.Has("brushTex")) {
      if (eng::Resources::Exists(brush, ".png")) surface->brushTex = eng::Resources::LoadTexture(brush);
      else f.AddFault(f.PathOf("brushTex"), "brush picture \"" + brush + "\" not found");
    }
  });
}

}  // namespace

void StagePrefabTypes::RegisterAll() {
  CanvasController::RegisterPrefabType();
  RoleBGControl::RegisterPrefabType();
  EyeFollow::RegisterPrefabType();
  DotLine::RegisterPrefabType();
  CharacterRigBuilder::RegisterPrefabType();
  RegisterDrawableExt();
}

}  // namespace parlor
