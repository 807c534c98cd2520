#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/native/java_bridge.h"
#include "platform/native/native_message_router.h"

namespace eng {

// The host on Android (and wherever a JVM runs): classes and methods are found by name through
// reflection, so an activity passes where a context is asked for; texts cross as UTF-16, so any
// Unicode text survives; Java exceptions are caught, logged and answered as EmptyOf(result). Java
// sends messages back through the player class's static native method
// sendMessage(String receiver, String method, String message), which posts to the router.
// Built only when a JDK is present (PARLOR_HAS_JNI); calls are made on the main thread.
class JavaBridgeJni : public JavaBridge {
 public:
  struct VmOptions {
    std::string classPath;
    // Further JVM options such as "-Xcheck:jni".
    std::vector<std::string> options;
  };

  // Starts a JVM in this process, or joins the one already running; null (logged) when none can start.
  static std::unique_ptr<JavaBridgeJni> StartVm(const VmOptions& vm, std::shared_ptr<NativeMessageRouter> router);
  // Joins the JavaVM* the Android host hands to the game's library.
  static std::unique_ptr<JavaBridgeJni> Attach(void* javaVm, std::shared_ptr<NativeMessageRouter> router);
  ~JavaBridgeJni() override;

  JavaObject FindClass(std::string_view className) override;
  JavaValue CallStatic(JavaObject javaClass, std::string_view method, JavaType result,
                       const JavaArgs& args = {}) override;
  JavaValue Call(JavaObject object, std::string_view method, JavaType result, const JavaArgs& args = {}) override;
  JavaValue GetStaticField(JavaObject javaClass, std::string_view field, JavaType type) override;
  void Release(JavaObject object) override;

  struct Impl;

 private:
  explicit JavaBridgeJni(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
