#include "platform/native/jni_activity.h"

#include <jni.h>

#include <exception>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/utf16.h"

namespace eng {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_8;
// What nativeStop answers when the game never started or stopped with an error.
constexpr int kExitFailed = 1;

JavaVM* loadedBy = nullptr;
// The activity the game runs in, held from start to stop.
jobject runningActivity = nullptr;
bool started = false;
std::optional<int> endedAtStart;

std::unique_ptr<ActivityGame>& Game() {
  static std::unique_ptr<ActivityGame> game;
  return game;
}

std::string FromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
  env->GetStringRegion(text, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return Utf16::ToUtf8(units);
}

// Runs one native method's work; an exception is logged and `fallback` answered instead.
template <typename T, typename F>
T Guarded(const char* method, T fallback, F&& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    Log::Error(std::string("activity: ") + method + " stopped by an unexpected error: " + e.what());
  } catch (...) {
    Log::Error(std::string("activity: ") + method + " stopped by an unexpected error");
  }
  return fallback;
}

template <typename F>
void GuardedEvent(const char* method, F&& post) {
  Guarded(method, 0, [&] {
    if (ActivityGame* game = Game().get()) post(game->Events());
    return 0;
  });
}

jboolean JNICALL NativeStart(JNIEnv* env, jclass, jobject activity, jobjectArray args) {
  return Guarded("nativeStart", JNI_FALSE, [&]() -> jboolean {
    if (started || endedAtStart) {
      Log::Error("activity: nativeStart called twice; the game runs once per process");
      return JNI_FALSE;
    }
    std::vector<std::string> texts;
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
      auto text = static_cast<jstring>(env->GetObjectArrayElement(args, i));
      texts.push_back(FromJava(env, text));
      env->DeleteLocalRef(text);
    }
    if (activity) runningActivity = env->NewGlobalRef(activity);
    ActivityGame* game = Game().get();
    if (!game) {
      Log::Error("activity: the library holds no game");
      endedAtStart = kExitFailed;
      return JNI_FALSE;
    }
    endedAtStart = game->Start(loadedBy, texts);
    started = !endedAtStart;
    return started ? JNI_TRUE : JNI_FALSE;
  });
}

jboolean JNICALL NativeFrame(JNIEnv*, jclass) {
  return Guarded("nativeFrame", JNI_FALSE, [] { return started && Game()->Frame() ? JNI_TRUE : JNI_FALSE; });
}

jint JNICALL NativeStop(JNIEnv* env, jclass) {
  const int exit = Guarded("nativeStop", kExitFailed, [] {
    if (!started) return endedAtStart.value_or(kExitFailed);
    started = false;
    endedAtStart = Game()->Stop();
    return *endedAtStart;
  });
  if (runningActivity) env->DeleteGlobalRef(runningActivity);
  runningActivity = nullptr;
  return exit;
}

void JNICALL NativePause(JNIEnv*, jclass) {
  GuardedEvent("nativePause", [](ActivityEvents& events) { events.Pause(); });
}
void JNICALL NativeResume(JNIEnv*, jclass) {
  GuardedEvent("nativeResume", [](ActivityEvents& events) { events.Resume(); });
}
void JNICALL NativeBackPressed(JNIEnv*, jclass) {
  GuardedEvent("nativeBackPressed", [](ActivityEvents& events) { events.Back(); });
}
void JNICALL NativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
  GuardedEvent("nativeSurfaceChanged", [=](ActivityEvents& events) { events.SurfaceSize(width, height); });
}
void JNICALL NativeTouch(JNIEnv*, jclass, jint action, jint pointerId, jfloat x, jfloat y) {
  GuardedEvent("nativeTouch", [=](ActivityEvents& events) { events.Touch(action, pointerId, x, y); });
}

template <typename F>
JNINativeMethod Native(const char* name, const char* signature, F* function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

void JniActivity::Install(std::unique_ptr<ActivityGame> game) { Game() = std::move(game); }

}  // namespace eng

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  using namespace eng;
  loadedBy = vm;
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return JNI_ERR;
  std::string path = JniActivity::kActivityClass;
  for (char& c : path) c = c == '.' ? '/' : c;
  jclass activity = env->FindClass(path.c_str());
  if (!activity) {
    env->ExceptionClear();
    Log::Error(std::string("activity: no class ") + JniActivity::kActivityClass + "; the game cannot be started");
    return kJniVersion;
  }
  const JNINativeMethod methods[] = {
      Native("nativeStart", "(Ljava/lang/Object;[Ljava/lang/String;)Z", &NativeStart),
      Native("nativeFrame", "()Z", &NativeFrame),
      Native("nativeStop", "()I", &NativeStop),
      Native("nativePause", "()V", &NativePause),
      Native("nativeResume", "()V", &NativeResume),
      Native("nativeBackPressed", "()V", &NativeBackPressed),
      Native("nativeSurfaceChanged", "(II)V", &NativeSurfaceChanged),
      Native("nativeTouch", "(IIFF)V", &NativeTouch),
  };
  if (env->RegisterNatives(activity, methods, static_cast<jint>(std::size(methods))) != JNI_OK) {
    env->ExceptionClear();
    Log::Error(std::string("activity: ") + JniActivity::kActivityClass + " lacks the game's native methods");
  }
  env->DeleteLocalRef(activity);
  return kJniVersion;
}
