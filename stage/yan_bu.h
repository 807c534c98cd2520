#pragma once
#include "stage/desc_names.h"

namespace parlor {

// Eye-area layer lists; the contact lenses are chosen per level.
struct YanBu {
  DescNameList shuangyanpi, meitongRight, meitongLeft, xiumei;
};

}  // namespace parlor
