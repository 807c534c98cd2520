#pragma once
#include "stage/desc_names.h"

namespace parlor {

// Accessory lists kept with the description; the game reads the top-level ones instead.
struct ZhuangShi {
  DescNameList toufa, toushi, erhuan, xianglian, yifu;
};

}  // namespace parlor
