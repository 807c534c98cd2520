#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/parse_result.h"
#include "stage/desc_names.h"
#include "stage/jia_jie_mao.h"
#include "stage/mian_bu.h"
#include "stage/yan_bu.h"
#include "stage/yan_xian.h"
#include "stage/yan_ying.h"
#include "stage/zhuang_shi.h"

namespace parlor {

// The character description: for each role a layer can play, the name or "a/b" path of its layer under
// the character root, or the list of its variant layers (level records index these lists from 0).
class CharacterDescModel {
 public:
  // The text resource the stage reads at start-up.
  static constexpr const char* kResource = "juese_03/juese_03";

  DescNameList steps;
  std::string zuiba, fenbing, liangaoguang;
  DescNameList bizigaoguang, biziyinying;
  DescNameList saihong, kouhong;
  std::string kouhongBeiJing, kouhongYinYing, kouhongGaoGuang;
  // The blush tool's paint layer: both cheeks in plain white, tinted with the mixed colour.
  std::string saihongBeiJing;
  DescNameList toufa, toushi, erhuan, yanjing, xianglian, yifu;
  DescNameList huameiRight, huameiLeft;
  std::string yanQiuRight, yanQiuLeft;
  std::string meitongoriginal;
  std::string yanBaiRight, yanBaiLeft;
  std::string yanpiRight, yanpiLeft;
  std::string biyanRight, biyanLeft;
  std::string shuangyanpiRight, shuangyanpiLeft;
  std::string toufaoriginal, yifuoriginal;
  JiaJieMao jiajiemao;
  YanYing yanying;
  YanXian yanxian;
  ZhuangShi zhuangshi;
  MianBu mianbu;
  YanBu yanbu;
  DescNameList StepList;

  // Never throws; a fault names the member that is of the wrong kind.
  static ParseResult<CharacterDescModel> Parse(std::string_view text, std::string_view file = kResource);
  // Reads the packed resource (Resources/<kResource>.json under the assets folder); faults are logged.
  static ParseResult<CharacterDescModel> LoadPacked();
};

}  // namespace parlor
