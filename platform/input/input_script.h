#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/rect.h"

namespace eng {

// A point in a script: screen pixels, or the path of a scene object whose centre is aimed at.
struct ScriptPoint {
  std::optional<Vec2> pixels;
  std::string objectPath;
};

// One line of an input script:
//   wait S | down P | move P | up P | tap P | hold P S | drag P P S | screenshot FILE
//   scrub PATH S [DX DY] | expect PATH shown|hidden|enabled|disabled | expect-log TEXT | back
//   type P TEXT | key NAME [down|up|S] | pad attach|detach | pad NAME [down|up|S] | pad stick X Y
//   expect PATH focused | dump DIR | wheel P N | pointer mouse|touch
// where P is "X Y" in screen pixels (origin bottom left) or an object path; '#' starts a comment.
// `type` taps the text field at P and types TEXT (the rest of the line, UTF-8) character by
// character; `key` presses a key and lets it go (or only presses it, only lets it go, or holds it S
// seconds): tab, shift-tab, up, down, left, right, enter, space, 1, 2, 3 play the game, and backspace,
// delete, left, right, home, end and enter edit the text field that has focus. `pad` plugs a virtual
// game controller in or out, presses its buttons (a, b, x, y, back, start, lb, rb, up, down, left,
// right) or leans its left stick (-1..1, y upwards). `expect PATH focused` checks the keyboard focus
// is on the control at PATH. `wheel` rolls the mouse wheel N notches with the mouse at P (positive away
// from the player; fractions and negatives too). `pointer` says what the following lines press with: a
// finger (touch, the default) or a mouse.
struct ScriptCommand {
  enum class Kind {
    Wait,
    Down,
    Move,
    Up,
    Tap,
    Hold,
    Drag,
    Screenshot,
    Scrub,
    Expect,
    ExpectLog,
    Type,
    Key,
    Back,
    Dump,
    Wheel,
    Pad,
    ExpectFocus,
    Pointer
  };
  // How a key or a pad button is worked: pressed and let go, only pressed, only let go, held `seconds`.
  enum class Press { Tap, Down, Up, Hold };
  Kind kind = Kind::Wait;
  int line = 0;
  ScriptPoint from, to;
  float seconds = 0;
  std::string file;          // screenshot file or dump folder, the text expect-log looks for, or the text to type
  Vec2 shift;                // scrub: the zig-zag moved by this many pixels
  bool expectShown = false;  // expect: shown (true) or hidden
  std::optional<bool> expectEnabled;  // expect: whether the control takes touches (enabled|disabled)
  int key = -1;                       // key: a TextKey, or -1 for a key that edits no text
  int navKey = -1;                    // key: a NavKey, or -1 for a key that only edits text
  Press press = Press::Tap;           // key and pad buttons
  std::string pad;                    // pad: attach, detach, stick or a button's name
  Vec2 stick;                         // pad stick: where it leans
  float notches = 0;                  // wheel: how far it rolls
  bool mouse = false;                 // pointer: a mouse (true) or a finger
};

struct InputScript {
  std::vector<ScriptCommand> commands;

  // Parses a script; on a fault, `error` names the file, the line and what is wrong.
  static std::optional<InputScript> Parse(const std::string& text, const std::string& fileName, std::string& error);
  static constexpr std::uint64_t kMaxScriptBytes = 4u << 20;
  // The longest one wait, hold, drag or scrub may take: a longer one is a typing slip, not a test.
  static constexpr float kMaxStepSeconds = 3600;
  // Reads and parses a script file; also refuses a screenshot into a pipe, a device or a folder.
  static std::optional<InputScript> Load(const std::string& path, std::string& error);
};

// Plays a script into the pointer queue, one frame at a time, on the game clock.
class ScriptedPointer {
 public:
  using Resolver = std::function<std::optional<Vec2>(const std::string& path)>;
  // False with `error` saying what went wrong.
  using Screenshot = std::function<bool(const std::string& file, std::string& error)>;
  // The on-screen rectangle of an object path (null result: missing, hidden or without size).
  using RectResolver = std::function<std::optional<Rect>(const std::string& path)>;
  // Whether the log so far holds a line containing the text.
  using LogSearch = std::function<bool(const std::string& text)>;
  // Whether the control at a path takes touches (null result: missing or not a control).
  using StateResolver = std::function<std::optional<bool>(const std::string& path)>;
  // The path of the control the keyboard focus is on (empty: none).
  using FocusResolver = std::function<std::string()>;

  explicit ScriptedPointer(InputScript script, std::string fileName = "script");
  // Finds where an object path points on screen (null result: missing or hidden).
  void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }
  void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }
  void SetRectResolver(RectResolver resolver) { rectResolver_ = std::move(resolver); }
  void SetLogSearch(LogSearch search) { logSearch_ = std::move(search); }
  void SetStateResolver(StateResolver resolver) { stateResolver_ = std::move(resolver); }
  void SetFocusResolver(FocusResolver resolver) { focusResolver_ = std::move(resolver); }
  // What `back` does: the phone's back button (Esc in a window).
  void SetBack(std::function<void()> back) { back_ = std::move(back); }
  // What `dump` does with its folder; false when it could not write there.
  void SetDump(std::function<bool(const std::string& dir)> dump) { dump_ = std::move(dump); }

  // The zig-zag a scrub follows over a rectangle: rows from the top edge to the bottom, left and right.
  static std::vector<Vec2> ScrubPath(Rect area);
  // The point a fraction t (0..1) of the way along a path.
  static Vec2 AlongPath(const std::vector<Vec2>& path, float t);

  // Call once a frame before the input phase applies the queue.
  void Step(double now);
  bool Finished() const { return index_ >= script_.commands.size(); }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  std::optional<Vec2> Resolve(const ScriptCommand& c, const ScriptPoint& p);
  void Fail(const ScriptCommand& c, const std::string& what);
  // A key line; true when it is done.
  bool StepKey(const ScriptCommand& c, bool fresh, double elapsed);
  bool StepPad(const ScriptCommand& c, bool fresh, double elapsed);
  // Queues a pointer sample as the mouse or the finger the script presses with.
  void Queue(Vec2 at, bool pressed) const;

  InputScript script_;
  std::string fileName_;
  Resolver resolver_;
  Screenshot screenshot_;
  RectResolver rectResolver_;
  LogSearch logSearch_;
  StateResolver stateResolver_;
  FocusResolver focusResolver_;
  std::function<void()> back_;
  std::function<bool(const std::string&)> dump_;
  std::vector<Vec2> scrubPath_;
  size_t index_ = 0;
  int typeFrame_ = 0;
  double commandStart_ = -1;
  bool pressed_ = false;
  bool mouse_ = false;
  Vec2 dragFrom_, dragTo_;
  std::string error_;
};

}  // namespace eng
