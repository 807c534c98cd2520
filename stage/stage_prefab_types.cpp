#include "stage/stage_prefab_types.h"

#include <stdexcept>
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

using Json = eng::Prefab::Json;

eng::Vec2 ReadVec2(const Json& f, const char* key, eng::Vec2 fallback) {
  auto it = f.find(key);
  if (it == f.end()) return fallback;
  if (!it->is_array() || it->size() < 2) throw std::runtime_error(std::string("\"") + key + "\" is not two numbers");
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void RegisterDrawableExt() {
  eng::Prefab::RegisterComponent("DrawableExt", [](eng::GameObject& node, const Json& f, eng::PrefabLinker&) {
    auto* surface = node.AddComponent<DrawableExt>();
    surface->brushSize = ReadVec2(f, "brushSize", surface->brushSize);
    surface->brushOffset = ReadVec2(f, "brushOffset", surface->brushOffset);
    surface->finishPercent = f.value("finishPercent", surface->finishPercent);
    surface->alphaValue = f.value("alphaValue", surface->alphaValue);
    const std::string mode = f.value("drawMode", std::string("Erase"));
    if (mode != "Draw" && mode != "Erase") throw std::runtime_error("\"drawMode\" is Draw or Erase, not \"" + mode + "\"");
    surface->drawMode = mode == "Draw" ? DrawMode::Draw : DrawMode::Erase;
    if (f.contains("brushTex")) {
      const std::string path = f["brushTex"].get<std::string>();
      if (!eng::Resources::Exists(path, ".png")) throw std::runtime_error("brush picture \"" + path + "\" not found");
      surface->brushTex = eng::Resources::LoadTexture(path);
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
