#pragma once
#include "stage/desc_names.h"

namespace parlor {

// False lashes: variant lists, in level-record order.
struct JiaJieMao {
  DescNameList shangbanzhengRight, shangbanzhengLeft;
  DescNameList shangzhengRight, shangzhengLeft;
  DescNameList sbiRight, sbiLeft;
  DescNameList xiaRight, xiaLeft;
};

}  // namespace parlor
