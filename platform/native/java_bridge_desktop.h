#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/native/desktop_component.h"
#include "platform/native/desktop_event_log.h"
#include "platform/native/java_bridge.h"
#include "platform/native/native_message_router.h"

namespace eng {

// The host off the phone: it answers the host player class, the activity and its application context;
// every other class is a stand-in component written in C++ that the game adds with AddComponent.
// Calls that stand-ins answer go to the events log (docs/native-hosts.md).
class JavaBridgeDesktop : public JavaBridge {
 public:
  // An empty eventLogPath keeps the events log in memory only.
  JavaBridgeDesktop(std::string eventLogPath, std::shared_ptr<NativeMessageRouter> router);
  ~JavaBridgeDesktop() override;

  // Serves className with a stand-in (replacing an earlier one of that name).
  void AddComponent(std::string className, std::unique_ptr<DesktopComponent> component);
  // The stand-in serving className, or null. Owned by the host: use it at once, keep no pointer.
  DesktopComponent* Component(std::string_view className) const;

  JavaObject FindClass(std::string_view className) override;
  JavaValue CallStatic(JavaObject javaClass, std::string_view method, JavaType result,
                       const JavaArgs& args = {}) override;
  JavaValue Call(JavaObject object, std::string_view method, JavaType result, const JavaArgs& args = {}) override;
  JavaValue GetStaticField(JavaObject javaClass, std::string_view field, JavaType type) override;
  void Release(JavaObject object) override;

  DesktopEventLog& EventLog() { return eventLog_; }
  const std::shared_ptr<NativeMessageRouter>& Router() const { return router_; }

 private:
  enum class Kind { Class, Instance, Activity, Context, Player };
  struct Entry {
    Kind kind;
    std::string className;
    bool alive = true;
  };

  JavaObject Add(Kind kind, std::string className);
  // The one handle of a class, instance, activity or context, made again after a release.
  JavaObject Shared(const std::string& key, Kind kind, std::string className);
  const Entry* Find(JavaObject object) const;
  std::string ObjectName(JavaObject object) const;
  JavaValue Dispatch(const Entry& target, std::string_view method, JavaType result, const JavaArgs& args,
                     bool onInstance);
  JavaValue Unknown(const std::string& className, std::string_view method, JavaType result);

  std::shared_ptr<NativeMessageRouter> router_;
  DesktopEventLog eventLog_;
  std::map<std::string, std::unique_ptr<DesktopComponent>, std::less<>> components_;
  std::vector<Entry> objects_;
  std::map<std::string, JavaObject, std::less<>> shared_;
  std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace eng
