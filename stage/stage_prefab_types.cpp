#include "stage/stage_prefab_types.h"

#include <string>

#include "kit/empty_raycast.h"
#include "platform/content/prefab.h"
#include "platform/content/resources.h"
#include "stage/canvas_controller.h"
#include "stage/capture_still_image.h"
#include "stage/character_rig_builder.h"
#include "stage/dot_line.h"
#include "stage/drawable_ext.h"
#include "stage/eye_follow.h"
#include "stage/kou_hong_tool.h"
#include "stage/role_bg_control.h"
#include "stage/sai_hong_tool.h"
#include "stage/yan_ying_tool.h"
#include "stage/zhuang_shi_tool.h"

namespace parlor {
namespace {

// The texts a prefab may give for a surface's drawMode.
constexpr const char* kDrawModes[] = {"Draw", "Erase"};

// A sound of the tool's template; a missing one is a fault of the field.
eng::AudioClipPtr ReadSound(eng::JsonFieldReader& f, const char* field, const std::string& path) {
  // After a fault the caller still gets a null clip, which it can store like a loaded one.
  if (eng::Resources::Exists(path, ".wav")) return eng::Resources::LoadAudio(path);
  f.AddFault(f.PathOf(field), "sound \"" + path + "\" not found");
  return nullptr;
}

// A paint surface of the tool by path: a node below the tool holding a DrawableExt.
void BindSurface(eng::PrefabLinker& linker, eng::GameObject& node, eng::JsonFieldReader& f, const char* key,
                 eng::Handle<DrawableExt>& field) {
  // An absent key is reported here, and the reference is still requested afterwards.
  if (!f.Has(key)) f.AddFault(f.PathOf(key), "the tool needs this paint surface");
  // The callback holds `field` by reference, so callers must pass a member of the component, as
  // the tools below do, and not a local handle.
  linker.Reference(&node, f, key, [&field](eng::GameObject* o) { field = o->GetComponent<DrawableExt>(); });
}

// The placement fields shared by the three tools. For KouHongTool, startPos and endPos are the two
// ends of its slide in and back out.
void ReadToolBase(ToolBase& tool, eng::JsonFieldReader& f) {
  f.Read("startPos", tool.startPos);
  f.Read("endPos", tool.endPos);
  f.Read("focusOnLayerOffset", tool.focusOnLayerOffset);
}

// A brush dragged from its rest to the face (lipstick, blush): where it is held, and its three clips.
template <typename Tool>
void ReadDraggedBrush(Tool& tool, eng::JsonFieldReader& f) {
  ReadToolBase(tool, f);
  f.Read("DragOffset", tool.DragOffset);
  std::vector<std::string> sounds;
  f.Read("sounds", sounds);
  for (const std::string& path : sounds) tool.sounds.push_back(ReadSound(f, "sounds", path));
  if (tool.sounds.size() < 3) f.AddFault(f.PathOf("sounds"), "needs three clips: arriving, painting, gone");
}

void RegisterTools() {
  eng::Prefab::RegisterComponent("YanYingTool",
                                 [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker& linker) {
                                   auto* tool = node.AddComponent<YanYingTool>();
                                   ReadToolBase(*tool, f);
                                   f.Read("offset", tool->offset);
                                   f.Read("rightEyeFocusOffset", tool->rightEyeFocusOffset);
                                   std::string sound;
                                   f.Read("sound", sound);
                                   if (!sound.empty()) tool->sound = ReadSound(f, "sound", sound);
                                   BindSurface(linker, node, f, "drawable_BeiJing", tool->drawable_BeiJing);
                                   BindSurface(linker, node, f, "drawable_YinYing", tool->drawable_YinYing);
                                   BindSurface(linker, node, f, "drawable_GaoGuang", tool->drawable_GaoGuang);
                                   BindSurface(linker, node, f, "drawable_LiangPian", tool->drawable_LiangPian);
                                 });
  eng::Prefab::RegisterComponent("KouHongTool",
                                 [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker& linker) {
                                   auto* tool = node.AddComponent<KouHongTool>();
                                   ReadDraggedBrush(*tool, f);
                                   BindSurface(linker, node, f, "drawable_BeiJing", tool->drawable_BeiJing);
                                   BindSurface(linker, node, f, "drawable_YinYing", tool->drawable_YinYing);
                                   BindSurface(linker, node, f, "drawable_GaoGuang", tool->drawable_GaoGuang);
                                 });
  eng::Prefab::RegisterComponent("SaiHongTool",
                                 [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker& linker) {
                                   auto* tool = node.AddComponent<SaiHongTool>();
                                   ReadDraggedBrush(*tool, f);
                                   BindSurface(linker, node, f, "drawable_BeiJing", tool->drawable_BeiJing);
                                 });
  eng::Prefab::RegisterComponent("ZhuangShiTool",
                                 [](eng::GameObject& node, eng::JsonFieldReader& f, eng::PrefabLinker&) {
                                   ReadToolBase(*node.AddComponent<ZhuangShiTool>(), f);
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
    // Without the key, brushTex stays as the component made it; with the key, the picture must
    // exist or the field gets a fault.
    if (f.Has("brushTex")) {
      if (eng::Resources::Exists(brush, ".png")) surface->brushTex = eng::Resources::LoadTexture(brush);
      else f.AddFault(f.PathOf("brushTex"), "brush picture \"" + brush + "\" not found");
    }
  });
}

}  // namespace

// A component with its own RegisterPrefabType needs a line here to be usable in prefabs; a new
// tool gets its reader in RegisterTools.
void StagePrefabTypes::RegisterAll() {
  // The stage's input blocker is an invisible touch target.
  EmptyRaycast::RegisterPrefabType();
  CanvasController::RegisterPrefabType();
  RoleBGControl::RegisterPrefabType();
  CaptureStillImage::RegisterPrefabType();
  EyeFollow::RegisterPrefabType();
  DotLine::RegisterPrefabType();
  CharacterRigBuilder::RegisterPrefabType();
  RegisterDrawableExt();
  RegisterTools();
}

}  // namespace parlor
