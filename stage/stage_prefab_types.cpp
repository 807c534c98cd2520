#include "stage/stage_prefab_types.h"

#include <string>

#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "stage/canvas_controller.h"
#include "stage/character_rig_builder.h"
#include "stage/dot_line.h"
#include "stage/drawable_ext.h"
#include "stage/eye_follow.h"
#include "stage/kou_hong_tool.h"
#include "stage/yan_ying_tool.h"
#include "stage/role_bg_control.h"

namespace parlor {
namespace {

constexpr const char* kDrawModes[] = {"Draw", "Erase"};

eng::Vec3 ReadVec3(const Json& f, const char* key, eng::Vec3 fallback) {
  auto it = f.find(key);
  if (it == f.end()) return fallback;
  if (!it->is_array() || it->size() < 2) throw std::runtime_error(std::string("\"") + key + "\" is not two or three numbers");
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() > 2 ? (*it)[2].get<float>() : 0.f};
}

eng::AudioClipPtr ReadSound(const std::string& path) {
  if (!eng::Resources::Exists(path, ".wav")) throw std::runtime_error("sound \"" + path + "\" not found");
  return eng::Resources::LoadAudio(path);
}

// A paint surface of the tool by path: a node below the tool holding a DrawableExt.
void BindSurface(eng::PrefabLinker& linker, eng::GameObject& node, const Json& f, const char* key,
                 eng::Handle<DrawableExt>& field) {
  if (!f.contains(key)) throw std::runtime_error(std::string("needs the paint surface \"") + key + "\"");
  linker.Later(&node, f[key].get<std::string>(), [&field](eng::GameObject* o) { field = o->GetComponent<DrawableExt>(); });
}

void ReadToolBase(ToolBase& tool, const Json& f) {
  tool.startPos = ReadVec3(f, "startPos", tool.startPos);
  tool.endPos = ReadVec3(f, "endPos", tool.endPos);
  tool.focusOnLayerOffset = ReadVec3(f, "focusOnLayerOffset", tool.focusOnLayerOffset);
}

void RegisterTools() {
  eng::Prefab::RegisterComponent("YanYingTool", [](eng::GameObject& node, const Json& f, eng::PrefabLinker& linker) {
    auto* tool = node.AddComponent<YanYingTool>();
    ReadToolBase(*tool, f);
    tool->offset = ReadVec2(f, "offset", tool->offset);
    tool->rightEyeFocusOffset = ReadVec3(f, "rightEyeFocusOffset", tool->rightEyeFocusOffset);
    if (f.contains("sound")) tool->sound = ReadSound(f["sound"].get<std::string>());
    BindSurface(linker, node, f, "drawable_BeiJing", tool->drawable_BeiJing);
    BindSurface(linker, node, f, "drawable_YinYing", tool->drawable_YinYing);
    BindSurface(linker, node, f, "drawable_GaoGuang", tool->drawable_GaoGuang);
    BindSurface(linker, node, f, "drawable_LiangPian", tool->drawable_LiangPian);
  });
  eng::Prefab::RegisterComponent("KouHongTool", [](eng::GameObject& node, const Json& f, eng::PrefabLinker& linker) {
    auto* tool = node.AddComponent<KouHongTool>();
    ReadToolBase(*tool, f);
    tool->DragOffset = ReadVec3(f, "DragOffset", tool->DragOffset);
    for (const auto& path : f.value("sounds", Json::array())) tool->sounds.push_back(ReadSound(path.get<std::string>()));
    if (tool->sounds.size() < 3) throw std::runtime_error("\"sounds\" needs three clips: arriving, painting, gone");
    BindSurface(linker, node, f, "drawable_BeiJing", tool->drawable_BeiJing);
    BindSurface(linker, node, f, "drawable_YinYing", tool->drawable_YinYing);
    BindSurface(linker, node, f, "drawable_GaoGuang", tool->drawable_GaoGuang);
  });
}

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
  RegisterTools();
}

}  // namespace parlor
