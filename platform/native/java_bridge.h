#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

// The Android host's player class: it holds the host activity in the static field "currentActivity" and
// carries the native method through which Java sends text messages to the game's receivers.
inline constexpr std::string_view kHostPlayerClass = "com.paletteparlor.host.ParlorPlayer";
inline constexpr std::string_view kHostActivityField = "currentActivity";

// A Java class or object held by a host; the null handle stands for an absent one.
struct JavaObject {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const JavaObject&) const = default;
};

enum class JavaType { Void, Bool, Int, Long, Double, String, Object };

// One argument or result of a Java call. A void result, or a call that could not be made, is Void.
class JavaValue {
 public:
  JavaValue() = default;
  JavaValue(bool value) : value_(value) {}
  JavaValue(std::int32_t value) : value_(value) {}
  JavaValue(std::int64_t value) : value_(value) {}
  JavaValue(double value) : value_(value) {}
  JavaValue(std::string value) : value_(std::move(value)) {}
  JavaValue(std::string_view value) : value_(std::string(value)) {}
  JavaValue(const char* value) : value_(std::string(value)) {}
  JavaValue(JavaObject value) : value_(value) {}

  // The answer a host gives for a call that could not be made: false, 0, the empty text or null.
  static JavaValue EmptyOf(JavaType type);

  JavaType Type() const;
  bool AsBool() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  double AsDouble() const;
  std::string AsString() const;
  JavaObject AsObject() const;
  // A short form for logs and records: texts quoted, objects as "object#N".
  std::string Describe() const;

  bool operator==(const JavaValue&) const = default;

 private:
  std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string, JavaObject> value_;
};

using JavaArgs = std::vector<JavaValue>;

// The game's door to the host's Java objects. Class names are written with dots
// ("com.example.tools.Utils"). Every call is synchronous and made on the main thread; a call on a
// null handle, an unknown method or a Java failure is logged by the host and answers EmptyOf(result).
// Java answers back with text messages posted to the NativeMessageRouter the host was given.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // The class by name, or null when the host has no such class.
  virtual JavaObject FindClass(std::string_view className) = 0;
  virtual JavaValue CallStatic(JavaObject javaClass, std::string_view method, JavaType result,
                               const JavaArgs& args = {}) = 0;
  virtual JavaValue Call(JavaObject object, std::string_view method, JavaType result, const JavaArgs& args = {}) = 0;
  virtual JavaValue GetStaticField(JavaObject javaClass, std::string_view field, JavaType type) = 0;
  // Lets go of a class or object; later calls on the handle answer as for null.
  virtual void Release(JavaObject object) = 0;
};

}  // namespace eng
