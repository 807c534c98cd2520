/*
 * Plain data without behaviour: three pairs of name lists, right side before left.
 */
#pragma once
#include "stage/desc_names.h"

namespace parlor {

// Eyeliner variant lists.
struct YanXian {
  DescNameList banzhengyanxianRight, banzhengyanxianLeft;
  DescNameList zhengdayanxianRight, zhengdayanxianLeft;
  DescNameList biyanxianRight, biyanxianLeft;
};

}  // namespace parlor
