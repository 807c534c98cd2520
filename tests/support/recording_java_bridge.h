/*
 * Stands in for the Java side, so that code calling native components can be tested without a
 * device. Objects are handles into a table of names: FindClass and the `instance` call hand them
 * out, and Call and CallStatic turn them back into a class name for the record. Finding things
 * only raises `lookups`, while real method calls go to `calls`, so a test can tell the two apart,
 * for example to see whether handles are reused.
 */
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/native/java_bridge.h"

namespace parlor::testing {

// A host that records every call made on its native components and answers with canned values.
// Classes named at construction are present; every other class is absent.
class RecordingJavaBridge : public eng::JavaBridge {
 public:
  struct NativeCall {
    std::string className;
    std::string method;
    eng::JavaType result;
    eng::JavaArgs args;
    bool isStatic;
  };

  // These ids lie far above the table's own, which count up from 1, so they do not meet until a
  // thousand names are stored.
  static constexpr eng::JavaObject kActivity{1001};
  static constexpr eng::JavaObject kContext{1002};

  // The transparent comparator lets FindClass search with a string_view without building a string.
  explicit RecordingJavaBridge(std::set<std::string, std::less<>> classes) : classes_(std::move(classes)) {}

  std::vector<NativeCall> calls;
  // How many classes, instances, activities and contexts were looked up.
  int lookups = 0;

  // The answer a method gives: true, 7, "answer:<method>" or nothing, by result kind.
  static eng::JavaValue AnswerOf(const std::string& method, eng::JavaType result) {
    switch (result) {
      case eng::JavaType::Bool:
        return true;
      case eng::JavaType::Int:
        return std::int32_t{7};
      case eng::JavaType::String:
        return "answer:" + method;
      default:
        return eng::JavaValue::EmptyOf(result);
    }
  }

  eng::JavaObject FindClass(std::string_view className) override {
    ++lookups;
    // The host player class is present even when it was not named. An absent class gives an empty
    // handle, and the attempt is counted all the same.
    if (!classes_.contains(className) && className != eng::kHostPlayerClass) return {};
    return Handle(std::string(className));
  }

  eng::JavaValue CallStatic(eng::JavaObject javaClass, std::string_view method, eng::JavaType result,
                            const eng::JavaArgs& args) override {
    const std::string className = NameOf(javaClass);
    if (method == "instance") {
      ++lookups;
      // The suffix gives the instance a handle different from its class; Call strips it again.
      return Handle(className + " instance");
    }
    calls.push_back({className, std::string(method), result, args, true});
    return AnswerOf(std::string(method), result);
  }

  eng::JavaValue Call(eng::JavaObject object, std::string_view method, eng::JavaType result,
                      const eng::JavaArgs& args) override {
    if (object == kActivity && method == "getApplicationContext") {
      ++lookups;
      return kContext;
    }
    std::string className = NameOf(object);
    // Cuts at the first space, so "Foo instance" is recorded as "Foo", the same name a static call
    // gives. A name without a space stays whole.
    className = className.substr(0, className.find(' '));
    calls.push_back({className, std::string(method), result, args, false});
    return AnswerOf(std::string(method), result);
  }

  eng::JavaValue GetStaticField(eng::JavaObject javaClass, std::string_view field, eng::JavaType type) override {
    ++lookups;
    if (NameOf(javaClass) == eng::kHostPlayerClass && field == eng::kHostActivityField) return kActivity;
    return eng::JavaValue::EmptyOf(type);
  }

  // Handles are just positions in the table, so there is nothing to free and a released one still
  // resolves.
  void Release(eng::JavaObject) override {}

 private:
  // The same name always yields the same handle. Ids are the position plus one, which keeps 0 out
  // of use for real objects.
  eng::JavaObject Handle(const std::string& name) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) return eng::JavaObject{static_cast<std::uint32_t>(i + 1)};
    }
    names_.push_back(name);
    return eng::JavaObject{static_cast<std::uint32_t>(names_.size())};
  }
  std::string NameOf(eng::JavaObject object) const {
    // The empty handle is tested first, because subtracting 1 from an id of 0 would wrap around.
    return object && object.id <= names_.size() ? names_[object.id - 1] : std::string("null");
  }

  std::set<std::string, std::less<>> classes_;
  std::vector<std::string> names_;
};

}  // namespace parlor::testing
