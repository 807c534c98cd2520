#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/math.h"

namespace eng {

// A point in a script: screen pixels, or the path of a scene object whose centre is aimed at.
struct ScriptPoint {
  std::optional<Vec2> pixels;
  std::string objectPath;
};

// One line of an input script:
//   wait S | down P | move P | up P | tap P | hold P S | drag P P S | screenshot FILE
// where P is "X Y" in screen pixels (origin bottom left) or an object path; '#' starts a comment.
struct ScriptCommand {
  enum class Kind { Wait, Down, Move, Up, Tap, Hold, Drag, Screenshot };
  Kind kind = Kind::Wait;
  int line = 0;
  ScriptPoint from, to;
  float seconds = 0;
  std::string file;
};

struct InputScript {
  std::vector<ScriptCommand> commands;

  // Parses a script; on a fault, `error` names the file, the line and what is wrong.
  static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName, std::string& error);
  static constexpr std::uint64_t kMaxScriptBytes = 4u << 20;
  static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

// Plays a script into the pointer queue, one frame at a time, on the game clock.
class ScriptedPointer {
 public:
  using Resolver = std::function<std::optional<Vec2>(const std::string& path)>;
  using Screenshot = std::function<bool(const std::string& file)>;

  explicit ScriptedPointer(InputScript script, std::string fileName = "script");
  // Finds where an object path points on screen (null result: missing or hidden).
  void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }

  // Call once a frame before the input phase applies the queue.
  void Step(double now);
  bool Finished() const { return index_ >= script_.commands.size(); }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  std::optional<Vec2> Resolve(const ScriptCommand& c, const ScriptPoint& p);
  void Fail(const ScriptCommand& c, const std::string& what);

  InputScript script_;
  std::string fileName_;
  Resolver resolver_;
  Screenshot screenshot_;
  size_t index_ = 0;
  double commandStart_ = -1;
  bool pressed_ = false;
  Vec2 dragFrom_, dragTo_;
  std::string error_;
};

}  // namespace eng
