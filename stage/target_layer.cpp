#include "stage/target_layer.h"

#include <set>

#include "data/level_config_data.h"
#include "platform/base/log.h"
#include "stage/str_const.h"

namespace parlor {

namespace {

using G = LayerGroup;
using L = LevelConfigData;
using T = TargetLayer;

// A description member as a function of the description, e.g. DESC(yanying.zhengdayanyingRight).
#define DESC(member) \
  [](const CharacterDescModel& d) -> const auto& { return d.member; }
// A role whose layer member and description member share their name.
#define START(name, group) \
  LayerRole { #name, group, &T::name, nullptr, DESC(name) }
// Differs from START only in that the description entry sits inside a nested part, while the layer
// member is named without it.
#define PAINT(part, name) \
  LayerRole { #name, G::Paint, &T::name, nullptr, DESC(part.name) }
// The single-layer and text slots are null, which sends InitTargetLayers to its list branch.
#define LIST(name, from, group) \
  LayerRole { #name, group, nullptr, &T::name, nullptr, DESC(from) }
// Text and list are both null, so InitTargetLayers passes over the role; Pick fills the layer at
// each level start from the level's index. `what` is the wording used in fault messages.
#define CHOSEN(name, from, index, what, group) \
  LayerRole { #name, group, &T::name, nullptr, nullptr, DESC(from), &L::index, what }
// The whole list is resolved once and the level's index picks from it later. `own` is the layer
// that gives way while a preset is worn, or null when there is none.
#define ACCESSORY(name, index, own) \
  LayerRole { #name, G::Accessory, nullptr, &T::name, nullptr, DESC(name), &L::index, nullptr, own }

const LayerRole kRoles[] = {
    START(zuiba, G::ShownAtLevel),
    START(fenbing, G::Start),
    START(liangaoguang, G::Start),
    START(yanQiuRight, G::Start),
    START(yanQiuLeft, G::Start),
    START(yanBaiRight, G::Start),
    START(yanBaiLeft, G::Start),
    START(yanpiRight, G::Start),
    START(yanpiLeft, G::Start),
    START(shuangyanpiRight, G::Start),
    START(shuangyanpiLeft, G::Start),
    START(biyanRight, G::Start),
    START(biyanLeft, G::Start),
    START(toufaoriginal, G::Start),
    START(yifuoriginal, G::Start),
    LIST(zhexiablender, mianbu.zhexiablender, G::StartList),
    LIST(shuangyanpi, yanbu.shuangyanpi, G::StartList),
    LIST(xiumei, yanbu.xiumei, G::StartList),
    LIST(yanjing, yanjing, G::StartList),
    ACCESSORY(erhuan, OriginErHuan, nullptr),
    ACCESSORY(toufa, OriginTouFa, &T::toufaoriginal),
    ACCESSORY(yifu, OriginYiFu, &T::yifuoriginal),
    ACCESSORY(toushi, OriginTouShi, nullptr),
    ACCESSORY(xianglian, OriginXiangLian, nullptr),
    START(kouhongBeiJing, G::Paint),
    START(kouhongYinYing, G::Paint),
    START(kouhongGaoGuang, G::Paint),
    START(saihongBeiJing, G::Paint),
    PAINT(yanying, biyanyingDiSeRight),
    PAINT(yanying, biyanyingYinYingSeRight),
    PAINT(yanying, biyanyingZhuGuangRight),
    PAINT(yanying, biyanyingLiangPianRight),
    PAINT(yanying, biyanyingDiSeLeft),
    PAINT(yanying, biyanyingYinYingSeLeft),
    PAINT(yanying, biyanyingZhuGuangLeft),
    PAINT(yanying, biyanyingLiangPianLeft),
    PAINT(yanying, zhengdayanyingDiSeRight),
    PAINT(yanying, zhengdayanyingYinYingSeRight),
    PAINT(yanying, zhengdayanyingZhuGuangRight),
    PAINT(yanying, zhengdayanyingLiangPianRight),
    PAINT(yanying, zhengdayanyingDiSeLeft),
    PAINT(yanying, zhengdayanyingYinYingSeLeft),
    PAINT(yanying, zhengdayanyingZhuGuangLeft),
    PAINT(yanying, zhengdayanyingLiangPianLeft),
    CHOSEN(saihong, saihong, OriginSaiHong, "blush", G::Level),
    CHOSEN(meitongLeft, yanbu.meitongLeft, OriginMeiTong, "contact lens", G::Level),
    CHOSEN(meitongRight, yanbu.meitongRight, OriginMeiTong, "contact lens", G::Level),
    CHOSEN(zhengdayanxianLeft, yanxian.zhengdayanxianLeft, OriginYanXian, "eyeliner", G::Level),
    CHOSEN(zhengdayanxianRight, yanxian.zhengdayanxianRight, OriginYanXian, "eyeliner", G::Level),
    CHOSEN(shangzhengdajmLeft, jiajiemao.shangzhengLeft, OriginJiaJieMao, "upper lash", G::Level),
    CHOSEN(shangzhengdajmRight, jiajiemao.shangzhengRight, OriginJiaJieMao, "upper lash", G::Level),
    CHOSEN(xiajmLeft, jiajiemao.xiaLeft, OriginJiaJieMao, "lower lash", G::Level),
    CHOSEN(xiajmRight, jiajiemao.xiaRight, OriginJiaJieMao, "lower lash", G::Level),
    CHOSEN(huameiLeft, huameiLeft, OriginMeiMao, "brow", G::Level),
    CHOSEN(huameiRight, huameiRight, OriginMeiMao, "brow", G::Level),
    CHOSEN(zhengdayanyingLeft, yanying.zhengdayanyingLeft, OriginYanYing, "eyeshadow", G::LipstickLevel),
    CHOSEN(zhengdayanyingRight, yanying.zhengdayanyingRight, OriginYanYing, "eyeshadow", G::LipstickLevel),
    CHOSEN(kouhong, kouhong, OriginKouHong, "lipstick", G::EyeshadowLevel),
};

#undef DESC
#undef START
#undef PAINT
#undef LIST
#undef CHOSEN
#undef ACCESSORY

// True for the groups whose layer reference is replaced at every level start.
bool IsLevelChoice(LayerGroup group) {
  return group == G::Level || group == G::LipstickLevel || group == G::EyeshadowLevel;
}

void HideAll(const LayerList& layers) {
  for (const LayerRef& layer : layers) SetShown(layer, false);
}

// Wears accessory `index` of `variants` (−1 or past the end: none), taking off `own` when one is worn.
void WearPreset(const LayerList& variants, int index, const LayerRef* own) {
  // The sign is tested before the cast, since −1 as size_t would be a huge number. Returning here
  // also keeps `own` on: with three variants, index 2 swaps it for the last one, while index 3
  // changes nothing.
  if (index < 0 || static_cast<size_t>(index) >= variants.size()) return;
  if (own) SetShown(*own, false);
  SetShown(variants[index], true);
}

}  // namespace

std::span<const LayerRole> TargetLayer::Roles() { return kRoles; }

// Only stores the inputs; layers resolved earlier keep their old references until InitTargetLayers
// runs.
void TargetLayer::Bind(CharacterDescModel desc, eng::Handle<eng::GameObject> characterRoot) {
  desc_ = std::move(desc);
  root_ = characterRoot;
}

eng::Handle<eng::GameObject> TargetLayer::LoadGameObject(const std::string& targetStr) const {
  eng::GameObject* root = root_.Get();
  if (!root || targetStr.empty()) return {};
  return root->Find(targetStr);
}

LayerRef TargetLayer::LoadSpriteFromName(const std::string& targetStr) const {
  eng::GameObject* found = LoadGameObject(targetStr).Get();
  return found ? found->GetComponent<eng::SpriteRenderer>() : nullptr;
}

LayerRef TargetLayer::LoadSpriteRenderer(const DescNameList& targetArray, int index) const {
  if (!targetArray) return {};
  if (index < 0 || static_cast<size_t>(index) >= targetArray->size()) {
    eng::Log::Error("character: variant " + std::to_string(index) + " asked of a list of " +
                    std::to_string(targetArray->size()));
    return {};
  }
  return LoadSpriteFromName((*targetArray)[index]);
}

LayerList TargetLayer::ResolveList(const DescNameList& names) const {
  LayerList layers;
  if (!names) return layers;
  layers.reserve(names->size());
  // A name that resolves to nothing still takes a slot, so positions match the description and a
  // level's index means the same variant in both.
  for (const std::string& name : *names) layers.push_back(LoadSpriteFromName(name));
  return layers;
}

void TargetLayer::ResetAllLayer() {
  // The description is moved out first because the assignment below resets every member, including
  // the two that Bind set.
  CharacterDescModel desc = std::move(desc_);
  eng::Handle<eng::GameObject> root = root_;
  *this = TargetLayer{};
  desc_ = std::move(desc);
  root_ = root;
}

void TargetLayer::InitTargetLayers() {
  ResetAllLayer();
  // The face blender list is required content; without it the face tools have nothing to work on.
  if (!desc_.mianbu.zhexiablender) eng::Log::Error("character: the description has no mianbu.zhexiablender");
  // Roles with neither text nor list are the level's choices; they stay empty until
  // InitLayerShowState.
  for (const LayerRole& role : kRoles) {
    if (role.text) this->*role.layer = LoadSpriteFromName(role.text(desc_));
    else if (role.list) this->*role.list = ResolveList(role.names(desc_));
  }
}

// A level set up again and again reports the same fault once.
void TargetLayer::ReportOnce(const std::string& fault) {
  // The set lasts as long as the program and is keyed by the full message, so the same bad index
  // in two levels is reported once for each level.
  static std::set<std::string> reported;
  if (reported.insert(fault).second) eng::Log::Error(fault);
}

// An absent list is not a fault: both checks are skipped and LoadSpriteRenderer returns none, with
// `ok` untouched.
LayerRef TargetLayer::Pick(const LayerRole& role, const LevelConfigData& level, bool& ok) const {
  const DescNameList& names = role.names(desc_);
  const int index = level.*role.index;
  // Valid indices run from 0 to size − 1, so index 3 of three variants is reported here and clears
  // `ok`.
  if (names && (index < 0 || static_cast<size_t>(index) >= names->size())) {
    ReportOnce("level " + std::to_string(level.LevelIndex) + ": " + role.what + " variant " + std::to_string(index) +
               " is outside the character's " + std::to_string(names->size()) + " variants");
    ok = false;
    return {};
  }
  // An empty entry is logged too, but `ok` keeps its value because the index itself is in range.
  if (names && (*names)[index].empty()) {
    ReportOnce("level " + std::to_string(level.LevelIndex) + ": " + role.what + " variant " + std::to_string(index) +
               " is an empty entry of the character description");
    return {};
  }
  return LoadSpriteRenderer(names, index);
}

bool TargetLayer::InitLayerShowState(const LevelConfigData& level) {
  // Hiding must come before picking: the members still refer to the previous level's variants, and
  // once overwritten those layers could no longer be reached to switch them off.
  for (const LayerRole& role : kRoles) {
    if (IsLevelChoice(role.group) || role.group == G::Paint) SetShown(this->*role.layer, false);
    if (role.group == G::Accessory) HideAll(this->*role.list);
  }
  // An earlier level's preset may have hidden these, so they come back on before WearPreset
  // decides again.
  for (const LayerRole& role : kRoles)
    if (role.own) SetShown(this->*role.own, true);

  const bool lipstickLevel = level.Type == StrConst::KouHong;
  bool ok = true;
  for (const LayerRole& role : kRoles) {
    if (!IsLevelChoice(role.group)) continue;
    // Level roles are picked in every level; the other two groups exclude each other. In a
    // lipstick level a LipstickLevel role gives true == true and is picked, while an
    // EyeshadowLevel role gives false == true and is left empty. In other levels the results swap.
    const bool chosenHere = role.group == G::Level || (role.group == G::LipstickLevel) == lipstickLevel;
    this->*role.layer = chosenHere ? Pick(role, level, ok) : LayerRef{};
  }

  // With any other value the presets stay hidden and the character's own layers stay on.
  if (level.IsOpenZhuangShi == 0) {
    for (const LayerRole& role : kRoles)
      if (role.group == G::Accessory)
        WearPreset(this->*role.list, level.*role.index, role.own ? &(this->*role.own) : nullptr);
  }

  // Paint layers are left out and so remain hidden. Roles that were not picked are empty, and
  // SetShown ignores them.
  for (const LayerRole& role : kRoles)
    if (role.group == G::ShownAtLevel || IsLevelChoice(role.group)) SetShown(this->*role.layer, true);
  return ok;
}

}  // namespace parlor
