#pragma once
#include "platform/base/handle.h"
#include "platform/base/math.h"

namespace eng {
class GameObject;
}

namespace parlor {

// The first level's hands: one bobs towards colour button 1 until it is pressed (state 1), the other
// sweeps over the board until the first drop (state 2); state 0 shows neither.
class BoardTutorial {
 public:
  int mTutorialState = 0;
  eng::Handle<eng::GameObject> mTutorialImage;
  eng::Handle<eng::GameObject> mTutorialImage2;
  eng::Vec3 lastVec;
  eng::Vec3 mTutorialLastPosition;
  int pointerNum = 0;

  void StartButtonTutorialImage();
  void StartDrawingBoardTutorialImage();
  // The button hint's move repeated without condition, counting its cycles.
  void StartPointerImageAnim();
  // Ends every hint move at once and puts the hands back, hidden (the board is going).
  void Stop();

 private:
  // Moves `hand` by `by` over `seconds`; at the end it is hidden, put back at `home` and `then` runs.
  void Cycle(eng::GameObject* hand, eng::Vec3 home, eng::Vec3 by, float seconds, void (BoardTutorial::*then)());
  void AfterButtonCycle();
  void AfterBoardCycle();
  void AfterPointerCycle();
};

}  // namespace parlor
