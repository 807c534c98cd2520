#include "stage/character_look.h"

#include <initializer_list>

#include "data/level_config_data.h"
#include "stage/target_layer.h"

namespace parlor {

namespace {

void Show(std::initializer_list<const LayerRef*> layers, bool shown) {
  for (const LayerRef* layer : layers) SetShown(*layer, shown);
}

// An empty layer reference is skipped, so a rig that lacks a layer can still be tinted.
void Tint(const LayerRef& layer, eng::Color color) {
  if (layer) layer->SetColor(color);
}

// A sample pink for a level record whose colour is not three channels.
eng::Color LevelColor(const std::vector<int>& rgb, eng::Color fallback) {
  if (rgb.size() != 3) return fallback;
  return eng::Color::FromBytes(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]));
}

}  // namespace

// "bare" is accepted but sets no flag, so {"bare", "closed"} equals {"closed"}, and an empty list
// gives the bare look. Repeated names do no harm.
std::optional<CharacterLook> CharacterLook::FromNames(const std::vector<std::string>& names, std::string& error) {
  CharacterLook look;
  for (const std::string& name : names) {
    if (name == "painted") look.painted = true;
    else if (name == "closed") look.closed = true;
    else if (name != "bare") {
      error = "no look named \"" + name + "\" (looks: " + NamesHelp() + ")";
      return std::nullopt;
    }
  }
  return look;
}

// A false flag leaves the rig as it is: it neither reopens closed eyes nor removes paint.
void CharacterLook::Apply(const TargetLayer& layers, const LevelConfigData& level) const {
  if (closed) CloseEyes(layers);
  if (painted)
    ShowPaint(layers, LevelColor(level.TargetColor, {0.91f, 0.54f, 0.65f, 1}),
              LevelColor(level.YinYingColor, {0.66f, 0.31f, 0.43f, 1}), closed);
}

void CharacterLook::CloseEyes(const TargetLayer& l) {
  Show({&l.biyanRight, &l.biyanLeft}, true);
  Show({&l.yanpiRight, &l.yanpiLeft, &l.shuangyanpiRight, &l.shuangyanpiLeft, &l.zhengdayanxianRight,
        &l.zhengdayanxianLeft, &l.zhengdayanyingRight, &l.zhengdayanyingLeft},
       false);
  Show({&l.biyanyingRight, &l.biyanyingLeft}, true);
  Show({&l.shangzhengdajmRight, &l.shangzhengdajmLeft}, false);
  Show({&l.xiajmRight, &l.xiajmLeft}, true);
}

void CharacterLook::ShowPaint(const TargetLayer& l, eng::Color mixed, eng::Color shading, bool closedEyes) {
  // The lipstick tool tints the base with the mixed colour and the shadow with the shading colour.
  Show({&l.kouhong, &l.zuiba}, false);
  Show({&l.kouhongBeiJing, &l.kouhongYinYing, &l.kouhongGaoGuang}, true);
  Tint(l.kouhongBeiJing, mixed);
  Tint(l.kouhongYinYing, shading);

  // The blush brush paints the cheeks in the mixed colour, where the printed blush was.
  Show({&l.saihong}, false);
  Show({&l.saihongBeiJing}, true);
  Tint(l.saihongBeiJing, mixed);

  // The eyeshadow tool does it the other way round: the base colour layer takes the shading colour.
  Show({&l.zhengdayanyingRight, &l.zhengdayanyingLeft}, false);
  const bool open = !closedEyes;
  Show({&l.zhengdayanyingDiSeRight, &l.zhengdayanyingYinYingSeRight, &l.zhengdayanyingZhuGuangRight,
        &l.zhengdayanyingLiangPianRight, &l.zhengdayanyingDiSeLeft, &l.zhengdayanyingYinYingSeLeft,
        &l.zhengdayanyingZhuGuangLeft, &l.zhengdayanyingLiangPianLeft},
       open);
  Show({&l.biyanyingDiSeRight, &l.biyanyingYinYingSeRight, &l.biyanyingZhuGuangRight, &l.biyanyingLiangPianRight,
        &l.biyanyingDiSeLeft, &l.biyanyingYinYingSeLeft, &l.biyanyingZhuGuangLeft, &l.biyanyingLiangPianLeft},
       closedEyes);
  for (const LayerRef* base :
       {&l.biyanyingDiSeRight, &l.biyanyingDiSeLeft, &l.zhengdayanyingDiSeRight, &l.zhengdayanyingDiSeLeft})
    Tint(*base, shading);
  for (const LayerRef* shadow : {&l.biyanyingYinYingSeRight, &l.biyanyingYinYingSeLeft, &l.zhengdayanyingYinYingSeRight,
                                 &l.zhengdayanyingYinYingSeLeft})
    Tint(*shadow, mixed);
}

}  // namespace parlor
