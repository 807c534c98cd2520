#include "stage/zhuang_shi_tool.h"

#include "data/gp_localize_mgr.h"
#include "kit/fun.h"
#include "play/level_run.h"
#include "play/progress.h"
#include "stage/canvas_controller.h"
#include "stage/wink_mgr.h"

namespace parlor {
namespace {

const AccessoryCategory kCategories[] = {
    {"TouFa", &CharacterDescModel::toufa, &TargetLayer::toufa, &TargetLayer::toufaoriginal, "ID_142", "toufa"},
    {"TouShi", &CharacterDescModel::toushi, &TargetLayer::toushi, nullptr, "ID_144", "toushi"},
    {"ErHuan", &CharacterDescModel::erhuan, &TargetLayer::erhuan, nullptr, "ID_144", "erhuan"},
    {"XiangLian", &CharacterDescModel::xianglian, &TargetLayer::xianglian, nullptr, "ID_144", "xianglian"},
    {"YiFu", &CharacterDescModel::yifu, &TargetLayer::yifu, &TargetLayer::yifuoriginal, "ID_143", "yifu"},
};

// A layer whose sprite is gone counts as not shown, so its card is never treated as the worn one.
bool Shown(const LayerRef& layer) {
  eng::SpriteRenderer* sprite = layer.Get();
  return sprite && sprite->gameObject()->ActiveSelf();
}

std::string Localized(const std::string& key) {
  GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
  return texts ? texts->GetLocalizedValue(key) : key;
}

}  // namespace

const AccessoryCategory* ZhuangShiTool::CategoryOf(const std::string& toolName) {
  for (const AccessoryCategory& category : kCategories)
    if (toolName == category.toolName) return &category;
  return nullptr;
}

std::string ZhuangShiTool::CharacterRoot() const {
  CanvasController* stage = CanvasController::Ins.Get();
  eng::GameObject* root = stage ? stage->curCharacterT.Get() : nullptr;
  return root ? root->Name() : std::string();
}

void ZhuangShiTool::InitTool(ArgTuplePtr tuple) {
  ToolBase::InitTool(std::move(tuple));
  CanvasController* stage = CanvasController::Ins.Get();
  if (eng::GameObject* base = stage ? stage->curLevelBase.Get() : nullptr) {
    const eng::Vec3 at = base->Position();
    if (at.x != 0 || at.y != 0 || at.z != 0) Track(stage->MoveLevelBase({0, 0, 0}, 0.5f));
  }
  LevelRun::Main().ShowAccessoryTool();
  FocusResize(0.7f, 1, nullptr);
  InitObjSprite();
  WinkMgr::Ins().StartWink();
}

void ZhuangShiTool::InitObjSprite() {
  CanvasController* stage = CanvasController::Ins.Get();
  if (!stage) return;
  toolNames.clear();
  const std::string name = gameObject()->Name();
  if (const AccessoryCategory* category = CategoryOf(name)) {
    const DescNameList& variants = stage->charDescModel.*(category->variants);
    if (variants) toolNames = *variants;
    stage->Screens().OpenStepsDescription(Localized(category->descriptionKey));
  } else {
    Fun::LogWarning("ZhuangShiTool: \"" + name + "\" is no accessory category; the row stays empty");
  }
  // The callback keeps a handle instead of this: a card tapped after the tool is gone finds null
  // and does nothing.
  eng::Handle<ZhuangShiTool> self(this);
  stage->Screens().OpenToolSelectPanel(toolNames, name, [self](int index) {
    if (ZhuangShiTool* tool = self.Get()) tool->OnSelectCallback(index);
  });
}

void ZhuangShiTool::OnSelectCallback(int index) {
  LevelRun& run = LevelRun::Main();
  Progress::Main().Save();
  ToolBase::InitTool(nullptr);
  const AccessoryCategory* category = CategoryOf(gameObject()->Name());
  if (!category || !layer) return;
  const LayerList& variants = layer->*(category->layers);
  const std::string character = CharacterRoot();
  // A card index past the layer list (the lists disagree) changes nothing rather than wear a neighbour.
  if (index < 0 || index >= static_cast<int>(variants.size())) {
    Fun::LogWarning("ZhuangShiTool: " + std::string(category->toolName) + " has no variant " + std::to_string(index));
    return;
  }
  const LayerRef picked = variants[index];
  const LayerRef own = category->ownLayer ? layer->*(category->ownLayer) : LayerRef();
  if (category->ownLayer) SetShown(own, false);
  if (Shown(picked)) {
    // The worn card tapped again: the variant comes off and the character's own one, if any, returns.
    SetShown(own, true);
    SetShown(picked, false);
    run.ChooseAccessory(character, category->prefix, -1);
    return;
  }
  ObjectsDeActive();
  for (const LayerRef& variant : variants) SetShown(variant, false);
  SetShown(picked, true);
  run.ChooseAccessory(character, category->prefix, index);
  if (picked.Get()) OpenedSprites.push_back(picked);
}

void ZhuangShiTool::ObjectsDeActive() {
  for (const LayerRef& sprite : OpenedSprites) SetShown(sprite, false);
  // Emptied after hiding, so that the list holds only what is put on from here.
  OpenedSprites.clear();
}

}  // namespace parlor
