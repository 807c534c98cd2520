#include "stage/target_layer.h"

#include "config/level_config_data.h"
#include "platform/base/log.h"
#include "stage/str_const.h"

namespace parlor {

namespace {

void HideAll(const LayerList& layers) {
  for (const LayerRef& layer : layers) SetShown(layer, false);
}

// Wears accessory `index` of `variants` (−1 or past the end: none), taking off `own` when one is worn.
void WearPreset(const LayerList& variants, int index, const LayerRef* own) {
  if (index < 0 || static_cast<size_t>(index) >= variants.size()) return;
  if (own) SetShown(*own, false);
  SetShown(variants[index], true);
}

}  // namespace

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
  for (const std::string& name : *names) layers.push_back(LoadSpriteFromName(name));
  return layers;
}

void TargetLayer::ResetAllLayer() {
  CharacterDescModel desc = std::move(desc_);
  eng::Handle<eng::GameObject> root = root_;
  *this = TargetLayer{};
  desc_ = std::move(desc);
  root_ = root;
}

void TargetLayer::InitTargetLayers() {
  ResetAllLayer();
  const CharacterDescModel& d = desc_;
  zuiba = LoadSpriteFromName(d.zuiba);
  fenbing = LoadSpriteFromName(d.fenbing);
  liangaoguang = LoadSpriteFromName(d.liangaoguang);
  yanQiuRight = LoadSpriteFromName(d.yanQiuRight);
  yanQiuLeft = LoadSpriteFromName(d.yanQiuLeft);
  yanBaiRight = LoadSpriteFromName(d.yanBaiRight);
  yanBaiLeft = LoadSpriteFromName(d.yanBaiLeft);
  yanpiRight = LoadSpriteFromName(d.yanpiRight);
  yanpiLeft = LoadSpriteFromName(d.yanpiLeft);
  shuangyanpiRight = LoadSpriteFromName(d.shuangyanpiRight);
  shuangyanpiLeft = LoadSpriteFromName(d.shuangyanpiLeft);
  biyanRight = LoadSpriteFromName(d.biyanRight);
  biyanLeft = LoadSpriteFromName(d.biyanLeft);
  toufaoriginal = LoadSpriteFromName(d.toufaoriginal);
  yifuoriginal = LoadSpriteFromName(d.yifuoriginal);

  // The face blender list is required content; without it the face tools have nothing to work on.
  if (!d.mianbu.zhexiablender) eng::Log::Error("character: the description has no mianbu.zhexiablender");
  zhexiablender = ResolveList(d.mianbu.zhexiablender);
  shuangyanpi = ResolveList(d.yanbu.shuangyanpi);
  xiumei = ResolveList(d.yanbu.xiumei);
  toufa = ResolveList(d.toufa);
  toushi = ResolveList(d.toushi);
  erhuan = ResolveList(d.erhuan);
  yanjing = ResolveList(d.yanjing);
  xianglian = ResolveList(d.xianglian);
  yifu = ResolveList(d.yifu);

  kouhongBeiJing = LoadSpriteFromName(d.kouhongBeiJing);
  kouhongYinYing = LoadSpriteFromName(d.kouhongYinYing);
  kouhongGaoGuang = LoadSpriteFromName(d.kouhongGaoGuang);
  const YanYing& y = d.yanying;
  biyanyingDiSeRight = LoadSpriteFromName(y.biyanyingDiSeRight);
  biyanyingYinYingSeRight = LoadSpriteFromName(y.biyanyingYinYingSeRight);
  biyanyingZhuGuangRight = LoadSpriteFromName(y.biyanyingZhuGuangRight);
  biyanyingLiangPianRight = LoadSpriteFromName(y.biyanyingLiangPianRight);
  biyanyingDiSeLeft = LoadSpriteFromName(y.biyanyingDiSeLeft);
  biyanyingYinYingSeLeft = LoadSpriteFromName(y.biyanyingYinYingSeLeft);
  biyanyingZhuGuangLeft = LoadSpriteFromName(y.biyanyingZhuGuangLeft);
  biyanyingLiangPianLeft = LoadSpriteFromName(y.biyanyingLiangPianLeft);
  zhengdayanyingDiSeRight = LoadSpriteFromName(y.zhengdayanyingDiSeRight);
  zhengdayanyingYinYingSeRight = LoadSpriteFromName(y.zhengdayanyingYinYingSeRight);
  zhengdayanyingZhuGuangRight = LoadSpriteFromName(y.zhengdayanyingZhuGuangRight);
  zhengdayanyingLiangPianRight = LoadSpriteFromName(y.zhengdayanyingLiangPianRight);
  zhengdayanyingDiSeLeft = LoadSpriteFromName(y.zhengdayanyingDiSeLeft);
  zhengdayanyingYinYingSeLeft = LoadSpriteFromName(y.zhengdayanyingYinYingSeLeft);
  zhengdayanyingZhuGuangLeft = LoadSpriteFromName(y.zhengdayanyingZhuGuangLeft);
  zhengdayanyingLiangPianLeft = LoadSpriteFromName(y.zhengdayanyingLiangPianLeft);
}

LayerRef TargetLayer::Pick(const DescNameList& names, int index, const char* what, const LevelConfigData& level,
                           bool& ok) const {
  if (names && (index < 0 || static_cast<size_t>(index) >= names->size())) {
    eng::Log::Error("level " + std::to_string(level.LevelIndex) + ": " + what + " variant " + std::to_string(index) +
                    " is outside the character's " + std::to_string(names->size()) + " variants");
    ok = false;
    return {};
  }
  return LoadSpriteRenderer(names, index);
}

bool TargetLayer::InitLayerShowState(const LevelConfigData& level) {
  for (const LayerRef* previous : {&saihong, &meitongLeft, &meitongRight, &zhengdayanxianLeft, &zhengdayanxianRight,
                                   &shangzhengdajmLeft, &shangzhengdajmRight, &xiajmLeft, &xiajmRight, &huameiLeft,
                                   &huameiRight, &zhengdayanyingLeft, &zhengdayanyingRight, &kouhong})
    SetShown(*previous, false);
  for (const LayerRef* paint :
       {&kouhongBeiJing, &kouhongGaoGuang, &kouhongYinYing, &biyanyingDiSeRight, &biyanyingYinYingSeRight,
        &biyanyingZhuGuangRight, &biyanyingLiangPianRight, &biyanyingDiSeLeft, &biyanyingYinYingSeLeft,
        &biyanyingZhuGuangLeft, &biyanyingLiangPianLeft, &zhengdayanyingDiSeRight, &zhengdayanyingYinYingSeRight,
        &zhengdayanyingZhuGuangRight, &zhengdayanyingLiangPianRight, &zhengdayanyingDiSeLeft,
        &zhengdayanyingYinYingSeLeft, &zhengdayanyingZhuGuangLeft, &zhengdayanyingLiangPianLeft})
    SetShown(*paint, false);
  for (const LayerList* accessories : {&erhuan, &toufa, &yifu, &toushi, &xianglian}) HideAll(*accessories);
  SetShown(toufaoriginal, true);
  SetShown(yifuoriginal, true);
  kouhong = {};
  zhengdayanyingRight = {};
  zhengdayanyingLeft = {};

  const CharacterDescModel& d = desc_;
  bool ok = true;
  saihong = Pick(d.saihong, level.OriginSaiHong, "blush", level, ok);
  meitongLeft = Pick(d.yanbu.meitongLeft, level.OriginMeiTong, "contact lens", level, ok);
  meitongRight = Pick(d.yanbu.meitongRight, level.OriginMeiTong, "contact lens", level, ok);
  zhengdayanxianLeft = Pick(d.yanxian.zhengdayanxianLeft, level.OriginYanXian, "eyeliner", level, ok);
  zhengdayanxianRight = Pick(d.yanxian.zhengdayanxianRight, level.OriginYanXian, "eyeliner", level, ok);
  shangzhengdajmLeft = Pick(d.jiajiemao.shangzhengLeft, level.OriginJiaJieMao, "upper lash", level, ok);
  shangzhengdajmRight = Pick(d.jiajiemao.shangzhengRight, level.OriginJiaJieMao, "upper lash", level, ok);
  xiajmLeft = Pick(d.jiajiemao.xiaLeft, level.OriginJiaJieMao, "lower lash", level, ok);
  xiajmRight = Pick(d.jiajiemao.xiaRight, level.OriginJiaJieMao, "lower lash", level, ok);
  huameiLeft = Pick(d.huameiLeft, level.OriginMeiMao, "brow", level, ok);
  huameiRight = Pick(d.huameiRight, level.OriginMeiMao, "brow", level, ok);
  if (level.Type == StrConst::KouHong) {
    zhengdayanyingLeft = Pick(d.yanying.zhengdayanyingLeft, level.OriginYanYing, "eyeshadow", level, ok);
    zhengdayanyingRight = Pick(d.yanying.zhengdayanyingRight, level.OriginYanYing, "eyeshadow", level, ok);
  } else {
    kouhong = Pick(d.kouhong, level.OriginKouHong, "lipstick", level, ok);
  }

  if (level.IsOpenZhuangShi == 0) {
    WearPreset(yifu, level.OriginYiFu, &yifuoriginal);
    WearPreset(toufa, level.OriginTouFa, &toufaoriginal);
    WearPreset(toushi, level.OriginTouShi, nullptr);
    WearPreset(xianglian, level.OriginXiangLian, nullptr);
    WearPreset(erhuan, level.OriginErHuan, nullptr);
  }

  for (const LayerRef* shown : {&zuiba, &saihong, &meitongLeft, &meitongRight, &zhengdayanxianLeft,
                                &zhengdayanxianRight, &shangzhengdajmLeft, &shangzhengdajmRight, &xiajmLeft,
                                &xiajmRight, &huameiLeft, &huameiRight, &zhengdayanyingLeft, &zhengdayanyingRight,
                                &kouhong})
    SetShown(*shown, true);
  return ok;
}

}  // namespace parlor
