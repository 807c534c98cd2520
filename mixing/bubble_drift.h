#pragma once
#include <functional>
#include <vector>

#include "platform/base/handle.h"

namespace eng {
class GameObject;
}

namespace parlor {

// The hint bubble's drift: 3 s legs to each way-point in turn, round and round, while the offer holds;
// after the leg in which it ends, the bubble is hidden and stays still.
class BubbleDrift {
 public:
  eng::Handle<eng::GameObject> mBubbleButton;
  std::vector<eng::Handle<eng::GameObject>> mBubblePos;
  int posIndex = 0;
  // Whether the bubble is still on offer.
  std::function<bool()> isOpen;

  void StartBubbleAnim();
  void Stop();
};

}  // namespace parlor
