/*
 * Plays the Java host in plain C++, with handles that are positions in a table of entries and
 * components found by class name. FindClass gives a class handle, CallStatic turns it into an
 * instance handle or a static call, and Call serves instances, the activity and the context. Calls
 * meant for a component meet in Dispatch, which asks it, logs the answer and checks its kind.
 * Calls and field reads that nothing answers end in Unknown, which gives the empty value of the
 * asked kind.
 */
#include "platform/native/java_bridge_desktop.h"

#include "platform/base/log.h"

namespace eng {

JavaBridgeDesktop::JavaBridgeDesktop(std::string eventLogPath, std::shared_ptr<NativeMessageRouter> router)
    : router_(std::move(router)), eventLog_(std::move(eventLogPath)) {}

JavaBridgeDesktop::~JavaBridgeDesktop() = default;

void JavaBridgeDesktop::AddComponent(std::string className, std::unique_ptr<DesktopComponent> component) {
  components_[std::move(className)] = std::move(component);
}

DesktopComponent* JavaBridgeDesktop::Component(std::string_view className) const {
  auto found = components_.find(className);
  return found == components_.end() ? nullptr : found->second.get();
}

JavaObject JavaBridgeDesktop::Add(Kind kind, std::string className) {
  objects_.push_back({kind, std::move(className)});
  // The size after the push is the id, so the first entry gets 1 and 0 stays the null handle.
  return JavaObject{static_cast<std::uint32_t>(objects_.size())};
}

JavaObject JavaBridgeDesktop::Shared(const std::string& key, Kind kind, std::string className) {
  auto [found, added] = shared_.try_emplace(key);
  // An existing live handle is given out again. After a release Find fails for the old id, so a
  // new entry takes its place under the same key and the old id stays dead.
  if (added || !Find(found->second)) found->second = Add(kind, std::move(className));
  return found->second;
}

const JavaBridgeDesktop::Entry* JavaBridgeDesktop::Find(JavaObject object) const {
  // Valid ids run from 1 to the table's size; id 3 reads objects_[2].
  if (!object || object.id > objects_.size()) return nullptr;
  const Entry& entry = objects_[object.id - 1];
  return entry.alive ? &entry : nullptr;
}

std::string JavaBridgeDesktop::ObjectName(JavaObject object) const {
  const Entry* entry = Find(object);
  if (!entry) return "null";
  switch (entry->kind) {
    case Kind::Activity:
      return "activity";
    case Kind::Context:
      return "context";
    case Kind::Instance:
      return entry->className + " instance";
    case Kind::Class:
    case Kind::Player:
      return entry->className;
  }
  return "null";
}

JavaObject JavaBridgeDesktop::FindClass(std::string_view className) {
  const bool isPlayer = className == kHostPlayerClass;
  if (!isPlayer && !components_.contains(className)) {
    Log::Info("desktop host: no stand-in for class " + std::string(className));
    return {};
  }
  // The prefix keeps the class handle's key apart from the instance's key, which is the bare class
  // name.
  return Shared("class " + std::string(className), isPlayer ? Kind::Player : Kind::Class, std::string(className));
}

JavaValue JavaBridgeDesktop::CallStatic(JavaObject javaClass, std::string_view method, JavaType result,
                                        const JavaArgs& args) {
  const Entry* entry = Find(javaClass);
  if (!entry || (entry->kind != Kind::Class && entry->kind != Kind::Player)) {
    return Unknown("null class", method, result);
  }
  auto component = components_.find(entry->className);
  if (component == components_.end()) return Unknown(entry->className, method, result);
  // Answered here without asking the component, so this call leaves no line in the events log.
  if (method == "instance" && args.empty() && result == JavaType::Object && component->second->HasInstance()) {
    // Shared may grow objects_ and leave entry dangling, so nothing may read entry after this.
    return Shared(entry->className, Kind::Instance, entry->className);
  }
  return Dispatch(*entry, method, result, args, false);
}

JavaValue JavaBridgeDesktop::Call(JavaObject object, std::string_view method, JavaType result, const JavaArgs& args) {
  const Entry* entry = Find(object);
  if (!entry) return Unknown("null object", method, result);
  const bool asksContext = method == "getApplicationContext" && args.empty() && result == JavaType::Object;
  // A context is its own application context, so asking again gives the same handle.
  if (entry->kind == Kind::Context && asksContext) return object;
  if (entry->kind == Kind::Activity && asksContext) {
    return Shared("context", Kind::Context, "context");
  }
  if (entry->kind != Kind::Instance) return Unknown(ObjectName(object), method, result);
  return Dispatch(*entry, method, result, args, true);
}

JavaValue JavaBridgeDesktop::GetStaticField(JavaObject javaClass, std::string_view field, JavaType type) {
  const Entry* entry = Find(javaClass);
  if (entry && entry->kind == Kind::Player && field == kHostActivityField && type == JavaType::Object) {
    return Shared("activity", Kind::Activity, "activity");
  }
  return Unknown(entry ? entry->className : "null class", field, type);
}

void JavaBridgeDesktop::Release(JavaObject object) {
  // The slot is kept and only marked dead, so the ids of later entries do not shift and this id is
  // not given out again.
  if (Find(object)) objects_[object.id - 1].alive = false;
}

JavaValue JavaBridgeDesktop::Dispatch(const Entry& target, std::string_view method, JavaType result,
                                      const JavaArgs& args, bool onInstance) {
  // at() finds the class because both callers hold an entry made while its component was
  // registered, and components are replaced but not removed.
  DesktopComponent& component = *components_.at(target.className);
  // Copied because target lies in objects_, which would move if a handle were made during Invoke.
  const std::string className = target.className;
  std::optional<JavaValue> answer = component.Invoke(DesktopCall{method, args, result, onInstance});
  if (!answer) return Unknown(className, method, result);
  if (component.RecordsCalls()) {
    Json recorded = Json::array();
    for (std::size_t i = 0; i < args.size(); ++i) {
      // IsSecret decides before the value is converted, so a hidden argument keeps its place in
      // the list but not its content.
      recorded.push_back(component.IsSecret(method, i)
                             ? Json("(hidden)")
                             : DesktopEventLog::ArgumentToJson(args[i], ObjectName(args[i].AsObject())));
    }
    eventLog_.Append(className, method, recorded);
  }
  // Checked after logging, so an answer of the wrong kind is recorded although the caller gets the
  // empty value. An Int given where Long was asked counts as wrong.
  if (answer->Type() != result) return Unknown(className, method, result);
  return *answer;
}

JavaValue JavaBridgeDesktop::Unknown(const std::string& className, std::string_view method, JavaType result) {
  const std::string key = className + "." + std::string(method);
  // The key holds no argument or result kinds, so a name is warned about once however it is
  // called.
  if (reportedUnknown_.insert(key).second) {
    Log::Warning("desktop host: " + className + " has no method or field \"" + std::string(method) +
                 "\" of these kinds");
  }
  return JavaValue::EmptyOf(result);
}

}  // namespace eng
