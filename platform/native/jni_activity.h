#pragma once
#include <memory>

#include "platform/native/activity_game.h"

namespace eng {

// The game's library as the phone loads it: JNI_OnLoad registers the native methods of the
// activity class (kActivityClass) and the game installed here answers them. The activity calls
//   static native boolean nativeStart(Object activity, String[] args)  false: over at once, see nativeStop
//   static native boolean nativeFrame()                               false: the game is over
//   static native void nativePause(), nativeResume(), nativeBackPressed()
//   static native void nativeSurfaceChanged(int width, int height)
//   static native void nativeTouch(int action, int pointerId, float x, float y)
//   static native int nativeStop()                                     the exit code
// No C++ exception crosses back into the JVM: one that reaches a native method is logged and the
// method answers as though the game had ended.
class JniActivity {
 public:
  static constexpr const char* kActivityClass = "com.paletteparlor.host.ParlorActivity";

  // Before the JVM loads the library (a static initializer of the library's game).
  static void Install(std::unique_ptr<ActivityGame> game);
};

}  // namespace eng
