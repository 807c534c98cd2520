#pragma once
#include "stage/desc_names.h"

namespace parlor {

// Face-care layer lists.
struct MianBu {
  DescNameList zhexia, zhexiablender;
};

}  // namespace parlor
