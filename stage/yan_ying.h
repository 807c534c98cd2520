#pragma once
#include <string>

#include "stage/desc_names.h"

namespace parlor {

// Eyeshadow: variant lists and the paint layers of the closed and the open eye.
struct YanYing {
  DescNameList biyanyingRight, biyanyingLeft;
  DescNameList banzhengyanyingRight, banzhengyanyingLeft;
  DescNameList zhengdayanyingRight, zhengdayanyingLeft;
  std::string biyanyingDiSeRight, biyanyingYinYingSeRight, biyanyingZhuGuangRight, biyanyingLiangPianRight;
  std::string biyanyingDiSeLeft, biyanyingYinYingSeLeft, biyanyingZhuGuangLeft, biyanyingLiangPianLeft;
  std::string zhengdayanyingDiSeRight, zhengdayanyingYinYingSeRight, zhengdayanyingZhuGuangRight,
      zhengdayanyingLiangPianRight;
  std::string zhengdayanyingDiSeLeft, zhengdayanyingYinYingSeLeft, zhengdayanyingZhuGuangLeft,
      zhengdayanyingLiangPianLeft;
};

}  // namespace parlor
