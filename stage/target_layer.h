#pragma once
#include <span>
#include <string>
#include <vector>

#include "platform/base/handle.h"
#include "platform/scene/game_object.h"
#include "platform/world2d/sprite_renderer.h"
#include "stage/character_desc_model.h"
#include "stage/layer_role.h"

namespace parlor {

class LevelConfigData;

using LayerRef = eng::Handle<eng::SpriteRenderer>;
using LayerList = std::vector<LayerRef>;

// Shows or hides a layer of the rig; a layer the description does not name is left alone.
inline void SetShown(const LayerRef& layer, bool shown) {
  if (eng::SpriteRenderer* sprite = layer.Get()) sprite->gameObject()->SetActive(shown);
}

// The character's layers resolved from the description: one reference (or list) per role. The stage
// keeps one of these; the tools and the blink routine work on it.
class TargetLayer {
 public:
  // Layers found once at start-up.
  LayerRef zuiba, fenbing, liangaoguang;
  LayerRef yanQiuRight, yanQiuLeft, yanBaiRight, yanBaiLeft, yanpiRight, yanpiLeft;
  LayerRef biyanRight, biyanLeft, shuangyanpiRight, shuangyanpiLeft, toufaoriginal, yifuoriginal;
  LayerRef kouhongBeiJing, kouhongYinYing, kouhongGaoGuang, saihongBeiJing;
  LayerRef biyanyingDiSeRight, biyanyingYinYingSeRight, biyanyingZhuGuangRight, biyanyingLiangPianRight;
  LayerRef biyanyingDiSeLeft, biyanyingYinYingSeLeft, biyanyingZhuGuangLeft, biyanyingLiangPianLeft;
  LayerRef zhengdayanyingDiSeRight, zhengdayanyingYinYingSeRight, zhengdayanyingZhuGuangRight,
      zhengdayanyingLiangPianRight;
  LayerRef zhengdayanyingDiSeLeft, zhengdayanyingYinYingSeLeft, zhengdayanyingZhuGuangLeft, zhengdayanyingLiangPianLeft;
  LayerList toufa, toushi, erhuan, yanjing, xianglian, yifu;
  LayerList zhexiablender, shuangyanpi, xiumei;

  // Layers each level chooses.
  LayerRef saihong, meitongRight, meitongLeft, zhengdayanxianRight, zhengdayanxianLeft;
  LayerRef shangzhengdajmRight, shangzhengdajmLeft, xiajmRight, xiajmLeft, huameiRight, huameiLeft;
  LayerRef zhengdayanyingRight, zhengdayanyingLeft, kouhong;

  // Roles this character has no layer for; they stay empty.
  LayerRef weipanglian, biziyinying, bizigaoguang, biyanyingRight, biyanyingLeft;
  LayerRef banzhengyanyingRight, banzhengyanyingLeft, banzhengyanxianRight, banzhengyanxianLeft;
  LayerRef biyanxianRight, biyanxianleft, heiyanquanRight, youguanglian, heiyanquanLeft, zuibuxiaci;
  LayerRef zangtoufa, heitou;
  eng::Handle<eng::GameObject> heitoutie;
  LayerRef srZaLuanMeiMao_Left, srZaLuanMeiMao_Right;
  LayerRef shangbanzhengjmRight, shangbanzhengjmLeft, sbijmRight, sbijmLeft;
  LayerList doukeng, wugou;
  LayerRef kouhongzhang, shenghucha, qianhucha;
  std::vector<eng::Handle<eng::GameObject>> bimao;

  // Every role with a layer in this character, with where its layer comes from and what a level start
  // does with it; resolving, hiding and showing all follow this table.
  static std::span<const LayerRole> Roles();

  // The description and the character root (`curCharacterT`) the lookups work on.
  void Bind(CharacterDescModel desc, eng::Handle<eng::GameObject> characterRoot);
  const CharacterDescModel& Desc() const { return desc_; }

  // The sprite layer at `targetStr` (a child name or an "a/b" path) under the character root; none when
  // the name is empty, nothing is there, or what is there has no sprite.
  LayerRef LoadSpriteFromName(const std::string& targetStr) const;
  // The lookup above for targetArray[index]; none for an absent list. An index out of range is logged
  // as a content fault and gives none.
  LayerRef LoadSpriteRenderer(const DescNameList& targetArray, int index) const;
  // The scene object at `targetStr` under the character root, or none.
  eng::Handle<eng::GameObject> LoadGameObject(const std::string& targetStr) const;

  void ResetAllLayer();
  // Resolves the layers that stay the same in every level.
  void InitTargetLayers();
  // Resolves the level's chosen layers and puts the rig into its starting look for that level.
  // False (with the fault logged) when one of the level's indices lies outside its list.
  bool InitLayerShowState(const LevelConfigData& level);

 private:
  LayerList ResolveList(const DescNameList& names) const;
  static void ReportOnce(const std::string& fault);
  // The level's variant of a level role; none (and `ok` false, logged) for an index outside its list.
  LayerRef Pick(const LayerRole& role, const LevelConfigData& level, bool& ok) const;

  CharacterDescModel desc_;
  eng::Handle<eng::GameObject> root_;
};

}  // namespace parlor
