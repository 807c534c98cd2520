#pragma once

namespace parlor {

// How many variants the character's art holds for each part the level table picks by index, and
// how many accessory steps a level with accessories has. docs/content.md lists the same numbers.
struct VariantCounts {
  int kouHong = 4;  // lipstick
  int yanYing = 4;  // open-eye eyeshadow
  int saiHong = 3;  // blush
  int meiTong = 3;  // contact lenses
  int yanXian = 3;  // eyeliner
  int jiaJieMao = 3;
  int meiMao = 3;  // brows
  int touFa = 5;   // hair
  int touShi = 4;  // headwear
  int erHuan = 4;  // earrings
  int xiangLian = 4;
  int yiFu = 5;  // clothes
  int accessorySteps = 5;
};

}  // namespace parlor
