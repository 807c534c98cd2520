#include "platform/input/input_script.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"
#include "platform/base/utf8.h"
#include "platform/input/input.h"
#include "platform/input/nav_input.h"
#include "platform/input/text_input.h"
#include "platform/input/virtual_gamepad.h"
#include "platform/services/file_system.h"

namespace eng {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  // The comment is cut before splitting, so a '#' ends the line even in the middle of a word or
  // path.
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::optional<float> Number(const std::string& word) {
  float value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be a finite number: "12px" is refused because `end` stops at the 'p', and
  // "inf" and "nan" because from_chars accepts them.
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Reads a point at words[i]: two numbers, or one object path.
std::optional<ScriptPoint> ReadPoint(const std::vector<std::string>& words, size_t& i) {
  if (i >= words.size()) return std::nullopt;
  auto x = Number(words[i]);
  // A leading number commits to the X Y form, so "100 button" is an error and not a path named
  // "100". The index moves on only when a point was read.
  if (x) {
    if (i + 1 >= words.size()) return std::nullopt;
    auto y = Number(words[i + 1]);
    if (!y) return std::nullopt;
    i += 2;
    return ScriptPoint{Vec2{*x, *y}, {}};
  }
  return ScriptPoint{std::nullopt, words[i++]};
}

// The line after its first `count` words, without the comment and the spaces around it.
std::string TextAfterWords(const std::string& line, size_t count) {
  // For "type 100 200 hi  there" the count is 3, and the result is "hi  there" with both inner
  // spaces. The words can't simply be joined again, as splitting has lost the spacing.
  std::string text = line.substr(0, line.find('#'));
  size_t at = 0;
  for (size_t w = 0; w < count; ++w) {
    at = text.find_first_not_of(" \t", at);
    at = text.find_first_of(" \t", at);
  }
  // `at` is npos when the counted words reach the end of the text; searching from the size then
  // finds nothing and gives an empty result.
  const size_t begin = text.find_first_not_of(" \t\r", at == std::string::npos ? text.size() : at);
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::optional<TextKey> KeyNamed(const std::string& name) {
  static const std::pair<const char*, TextKey> kKeys[] = {
      {"backspace", TextKey::Backspace}, {"delete", TextKey::Delete}, {"left", TextKey::Left},
      {"right", TextKey::Right},         {"home", TextKey::Home},     {"end", TextKey::End},
      {"enter", TextKey::Enter}};
  for (const auto& [n, key] : kKeys)
    if (name == n) return key;
  return std::nullopt;
}

std::optional<NavKey> NavKeyNamed(const std::string& name) {
  static const std::pair<const char*, NavKey> kKeys[] = {
      {"tab", NavKey::Tab},   {"shift-tab", NavKey::BackTab}, {"up", NavKey::Up},       {"down", NavKey::Down},
      {"left", NavKey::Left}, {"right", NavKey::Right},       {"enter", NavKey::Enter}, {"space", NavKey::Space},
      {"1", NavKey::Colour1}, {"2", NavKey::Colour2},         {"3", NavKey::Colour3}};
  for (const auto& [n, key] : kKeys)
    if (name == n) return key;
  return std::nullopt;
}

// After a key or a button's name: nothing (pressed and let go), down, up, or seconds to hold it.
bool ReadPress(const std::vector<std::string>& words, size_t& i, ScriptCommand& c, float maxSeconds) {
  if (i >= words.size()) return true;
  const std::string& w = words[i++];
  if (w == "down") c.press = ScriptCommand::Press::Down;
  else if (w == "up") c.press = ScriptCommand::Press::Up;
  else if (auto s = Number(w); s && *s >= 0 && *s <= maxSeconds) c.press = ScriptCommand::Press::Hold, c.seconds = *s;
  else return false;
  return true;
}

// Why a screenshot cannot be written to `file`: something else than a regular file in its place (a
// pipe would hold the run until someone reads it); empty when it may be.
std::string WhyNoPictureAt(const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "is a folder";
  if (S_ISFIFO(info.st_mode)) return "is a named pipe, not a regular file";
  return "is not a regular file";
}

std::string CannotWriteScreenshot(const std::string& file, const std::string& why) {
  return "cannot write the screenshot " + file + ": " + why;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
  using K = ScriptCommand::Kind;
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const auto words = Words(line);
    if (words.empty()) continue;
    const std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
    ScriptCommand c;
    c.line = lineNo;
    const std::string& verb = words[0];
    size_t i = 1;
    auto point = [&](ScriptPoint& out) {
      auto p = ReadPoint(words, i);
      if (p) out = *p;
      return p.has_value();
    };
    std::string tooLong;
    auto seconds = [&]() {
      if (i >= words.size()) return false;
      auto s = Number(words[i++]);
      if (!s || *s < 0) return false;
      if (*s > kMaxStepSeconds) tooLong = words[i - 1];
      c.seconds = *s;
      return tooLong.empty();
    };
    bool ok = true;
    if (verb == "wait") {
      c.kind = K::Wait;
      ok = seconds();
    } else if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
      c.kind = verb == "down" ? K::Down : verb == "move" ? K::Move : verb == "up" ? K::Up : K::Tap;
      ok = point(c.from);
    } else if (verb == "hold") {
      c.kind = K::Hold;
      ok = point(c.from) && seconds();
    } else if (verb == "drag") {
      c.kind = K::Drag;
      ok = point(c.from) && point(c.to) && seconds();
    } else if (verb == "scrub") {
      c.kind = K::Scrub;
      ok = i < words.size() && !Number(words[i]);
      if (ok) c.from = ScriptPoint{std::nullopt, words[i++]};
      ok = ok && seconds();
      if (ok && i < words.size()) {
        auto dx = Number(words[i]);
        auto dy = i + 1 < words.size() ? Number(words[i + 1]) : std::nullopt;
        ok = dx && dy;
        if (ok) c.shift = {*dx, *dy}, i += 2;
      }
    } else if (verb == "expect" && i + 1 < words.size() && words[i + 1] == "focused") {
      c.kind = K::ExpectFocus;
      c.from = ScriptPoint{std::nullopt, words[i]};
      i += 2;
    } else if (verb == "expect") {
      c.kind = K::Expect;
      const std::string what = i + 1 < words.size() ? words[i + 1] : "";
      ok = what == "shown" || what == "hidden" || what == "enabled" || what == "disabled";
      if (ok) {
        c.from = ScriptPoint{std::nullopt, words[i]};
        c.expectShown = what == "shown";
        if (what == "enabled" || what == "disabled") c.expectEnabled = what == "enabled";
        i += 2;
      }
    } else if (verb == "expect-log") {
      c.kind = K::ExpectLog;
      // The rest of the line, as it is written, is the text.
      const std::string body = line.substr(0, line.find('#'));
      const size_t start = body.find_first_not_of(" \t", body.find("expect-log") + 10);
      const size_t end = body.find_last_not_of(" \t\r");
      ok = start != std::string::npos && end != std::string::npos && end >= start;
      if (ok) c.file = body.substr(start, end - start + 1);
      i = words.size();
    } else if (verb == "type") {
      c.kind = K::Type;
      ok = point(c.from);
      // The text is the rest of the line as written, inner spaces kept.
      if (ok) {
        c.file = TextAfterWords(line, i);
        ok = !c.file.empty();
        i = words.size();
      }
    } else if (verb == "key") {
      c.kind = K::Key;
      const std::string name = i < words.size() ? words[i++] : "";
      const std::optional<TextKey> key = KeyNamed(name);
      const std::optional<NavKey> nav = NavKeyNamed(name);
      ok = key || nav;
      if (key) c.key = static_cast<int>(*key);
      if (nav) c.navKey = static_cast<int>(*nav);
      ok = ok && ReadPress(words, i, c, kMaxStepSeconds);
      // Text keys only tap.
      ok = ok && (nav || c.press == ScriptCommand::Press::Tap);
    } else if (verb == "pad") {
      c.kind = K::Pad;
      c.pad = i < words.size() ? words[i++] : "";
      if (c.pad == "stick") {
        const auto x = i < words.size() ? Number(words[i++]) : std::nullopt;
        const auto y = i < words.size() ? Number(words[i++]) : std::nullopt;
        ok = x && y && std::fabs(*x) <= 1 && std::fabs(*y) <= 1;
        if (ok) c.stick = {*x, *y};
      } else if (c.pad != "attach" && c.pad != "detach") {
        ok = VirtualGamepad::KnownButton(c.pad) && ReadPress(words, i, c, kMaxStepSeconds);
      }
    } else if (verb == "wheel") {
      c.kind = K::Wheel;
      ok = point(c.from) && i < words.size();
      const std::optional<float> notches = ok ? Number(words[i++]) : std::nullopt;
      ok = notches.has_value();
      if (ok) c.notches = *notches;
    } else if (verb == "pointer") {
      c.kind = K::Pointer;
      const std::string what = i < words.size() ? words[i++] : "";
      ok = what == "mouse" || what == "touch";
      c.mouse = what == "mouse";
    } else if (verb == "back") {
      c.kind = K::Back;
    } else if (verb == "dump") {
      c.kind = K::Dump;
      ok = i < words.size();
      if (ok) c.file = words[i++];
    } else if (verb == "screenshot") {
      c.kind = K::Screenshot;
      ok = i < words.size();
      if (ok) c.file = words[i++];
    } else {
      error = Utf8::Printable(where + "unknown command '" + verb + "'");
      return std::nullopt;
    }
    if (!tooLong.empty()) {
      error = Utf8::Printable(where + tooLong + " seconds is longer than a step may take (" +
                              std::to_string(static_cast<int>(kMaxStepSeconds)) + " s)");
      return std::nullopt;
    }
    if (!ok || i != words.size()) {
      error = where + "wrong arguments for '" + verb + "' (expected: " +
              (verb == "wait"         ? "SECONDS"
               : verb == "hold"       ? "POINT SECONDS"
               : verb == "drag"       ? "POINT POINT SECONDS"
               : verb == "screenshot" ? "FILE"
               : verb == "dump"       ? "DIR"
               : verb == "scrub"      ? "PATH SECONDS [DX DY]"
               : verb == "expect"     ? "PATH shown|hidden|enabled|disabled"
               : verb == "expect-log" ? "TEXT"
               : verb == "type"       ? "POINT TEXT"
               : verb == "key"        ? "a key's name (tab, shift-tab, up, down, left, right, enter, space, 1, 2, 3, "
                                        "backspace, delete, home, end), then down, up or SECONDS"
               : verb == "pad"        ? "attach, detach, stick X Y (-1..1) or a button (a, b, x, y, back, start, lb, "
                                        "rb, up, down, left, right), then down, up or SECONDS"
               : verb == "wheel"      ? "POINT NOTCHES"
               : verb == "pointer"    ? "mouse or touch"
                                      : "POINT") +
              ", a point being X Y or an object path)";
      error = Utf8::Printable(error);
      return std::nullopt;
    }
    script.commands.push_back(std::move(c));
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  if (std::string why = FileSystem::CheckDataFile(path, kMaxScriptBytes); !why.empty()) {
    error = path + ": cannot read the input script: " + why;
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot read the input script";
    return std::nullopt;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::optional<InputScript> script = Parse(text.str(), path, error);
  if (!script) return std::nullopt;
  for (const ScriptCommand& c : script->commands) {
    const std::string why = c.kind == ScriptCommand::Kind::Screenshot ? WhyNoPictureAt(c.file) : "";
    if (why.empty()) continue;
    error = Utf8::Printable(path + ":" + std::to_string(c.line) + ": " + CannotWriteScreenshot(c.file, why));
    return std::nullopt;
  }
  return script;
}

std::vector<Vec2> ScriptedPointer::ScrubPath(Rect a) {
  constexpr int kRows = 6;
  // A little inside the edges, so every point aims at the object itself.
  const float left = a.x + a.w * 0.08f, right = a.x + a.w * 0.92f;
  const float top = a.y + a.h * 0.92f, bottom = a.y + a.h * 0.08f;
  std::vector<Vec2> path;
  for (int row = 0; row < kRows; ++row) {
    // Six rows evenly spaced between the insets: for y = 0 and h = 100 they lie at 92, 75.2, 58.4,
    // 41.6, 24.8 and 8. Alternating directions let each row start straight below the end of the
    // one before.
    const float y = top + (bottom - top) * row / (kRows - 1);
    const bool rightwards = row % 2 == 0;
    path.push_back({rightwards ? left : right, y});
    path.push_back({rightwards ? right : left, y});
  }
  return path;
}

// Measures by distance, not by point index, so the pointer keeps an even speed over long and short
// pieces. On (0,0), (10,0), (10,5) with t = 0.8, 12 of 15 pixels are covered: 10 use up the first
// piece, and 2 of 5 give (10,2).
Vec2 ScriptedPointer::AlongPath(const std::vector<Vec2>& path, float t) {
  if (path.empty()) return {};
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += (path[i] - path[i - 1]).Length();
  float left = std::clamp(t, 0.f, 1.f) * total;
  for (size_t i = 1; i < path.size(); ++i) {
    const float piece = (path[i] - path[i - 1]).Length();
    // Repeated points make pieces of zero length, which must not become the divisor.
    if (left <= piece && piece > 0) return Lerp(path[i - 1], path[i], left / piece);
    left -= piece;
  }
  // Reached when rounding leaves a small remainder, or when all the points coincide.
  return path.back();
}

ScriptedPointer::ScriptedPointer(InputScript script, std::string fileName)
    : script_(std::move(script)), fileName_(std::move(fileName)) {}

void ScriptedPointer::Fail(const ScriptCommand& c, const std::string& what) {
  error_ = Utf8::Printable(fileName_ + ":" + std::to_string(c.line) + ": " + what);
  index_ = script_.commands.size();
  Log::Error(error_);
}

// Pixels pass straight through; a path asks the resolver. An empty result means Fail has already
// run, so callers just return.
std::optional<Vec2> ScriptedPointer::Resolve(const ScriptCommand& c, const ScriptPoint& p) {
  if (p.pixels) return p.pixels;
  std::optional<Vec2> at = resolver_ ? resolver_(p.objectPath) : std::nullopt;
  if (!at) Fail(c, "object '" + p.objectPath + "' is missing or hidden");
  return at;
}

void ScriptedPointer::Step(double now) {
  using K = ScriptCommand::Kind;
  constexpr double eps = 1e-7;
  while (index_ < script_.commands.size()) {
    const ScriptCommand& c = script_.commands[index_];
    const bool fresh = commandStart_ < 0;
    if (fresh) commandStart_ = now;
    const double elapsed = now - commandStart_;
    auto next = [&] {
      ++index_;
      commandStart_ = -1;
    };
    switch (c.kind) {
      case K::Wait:
        if (elapsed + eps < c.seconds) return;
        next();
        // The next command starts when the wait ended, on this frame.
        continue;
      case K::Down:
      case K::Move:
      case K::Up:
      case K::Tap: {
        auto at = Resolve(c, c.from);
        if (!at) return;
        if (c.kind == K::Down || c.kind == K::Tap) Queue(*at, true);
        if (c.kind == K::Move) Queue(*at, pressed_);
        if (c.kind == K::Up || c.kind == K::Tap) Queue(*at, false);
        pressed_ = c.kind == K::Down || (pressed_ && c.kind == K::Move);
        next();
        // A tap takes two frames (press, release); give it a frame before the next command.
        if (c.kind == K::Tap) return;
        continue;
      }
      case K::Hold: {
        if (fresh) {
          auto at = Resolve(c, c.from);
          if (!at) return;
          dragFrom_ = *at;
          Queue(*at, true);
          return;
        }
        if (elapsed + eps < c.seconds) return;
        Queue(dragFrom_, false);
        next();
        return;
      }
      case K::Drag: {
        if (fresh) {
          auto a = Resolve(c, c.from);
          if (!a) return;
          auto b = Resolve(c, c.to);
          if (!b) return;
          dragFrom_ = *a;
          dragTo_ = *b;
          Queue(dragFrom_, true);
          return;
        }
        const float t = c.seconds <= 0 ? 1.f : static_cast<float>(std::min(1.0, elapsed / c.seconds));
        Queue(Lerp(dragFrom_, dragTo_, t), true);
        if (t < 1.f) return;
        Queue(dragTo_, false);
        next();
        return;
      }
      case K::Scrub: {
        if (fresh) {
          std::optional<Rect> area = rectResolver_ ? rectResolver_(c.from.objectPath) : std::nullopt;
          if (!area) {
            Fail(c, "object '" + c.from.objectPath + "' is missing or hidden");
            return;
          }
          area->x += c.shift.x;
          area->y += c.shift.y;
          scrubPath_ = ScrubPath(*area);
          Queue(scrubPath_.front(), true);
          return;
        }
        const float t = c.seconds <= 0 ? 1.f : static_cast<float>(std::min(1.0, elapsed / c.seconds));
        Queue(AlongPath(scrubPath_, t), true);
        if (t < 1.f) return;
        Queue(scrubPath_.back(), false);
        next();
        return;
      }
      case K::Expect: {
        if (c.expectEnabled) {
          const std::optional<bool> enabled = stateResolver_ ? stateResolver_(c.from.objectPath) : std::nullopt;
          if (enabled != c.expectEnabled) {
            Fail(c, "expected '" + c.from.objectPath + "' to be " + (*c.expectEnabled ? "enabled" : "disabled") +
                        ", but it is " +
                        (!enabled   ? "missing or not a control"
                         : *enabled ? "enabled"
                                    : "disabled"));
            return;
          }
          next();
          continue;
        }
        const bool shown = resolver_ && resolver_(c.from.objectPath).has_value();
        if (shown != c.expectShown) {
          Fail(c, "expected '" + c.from.objectPath + "' to be " + (c.expectShown ? "shown" : "hidden") +
                      ", but it is " + (shown ? "shown" : "hidden or missing"));
          return;
        }
        next();
        continue;
      }
      case K::ExpectLog:
        if (!logSearch_ || !logSearch_(c.file)) {
          Fail(c, "expected a log line with '" + c.file + "', but the log has none");
          return;
        }
        next();
        continue;
      case K::Type: {
        // Frame 1 taps the field, frame 2 lets the release focus it, frame 3 types.
        if (typeFrame_ == 0) {
          auto at = Resolve(c, c.from);
          if (!at) return;
          Queue(*at, true);
          Queue(*at, false);
          typeFrame_ = 1;
          return;
        }
        if (typeFrame_++ < 2) return;
        for (char32_t ch : Utf8::Decode(c.file)) TextInput::QueueText(Utf8::Encode(std::u32string(1, ch)));
        typeFrame_ = 0;
        next();
        return;
      }
      case K::Key: {
        const bool typing = c.key >= 0 && (c.navKey < 0 || TextInput::Wanted());
        if (!StepKey(c, fresh, elapsed)) return;
        next();
        // A text key is a frame of its own, as typing is.
        if (typing) return;
        continue;
      }
      case K::Pad:
        if (!StepPad(c, fresh, elapsed)) return;
        next();
        // Plugging in and the stick take effect when SDL next looks; buttons get a frame each.
        if (c.pad == "attach" || c.pad == "detach" || c.pad == "stick") continue;
        return;
      case K::ExpectFocus: {
        const std::string focused = focusResolver_ ? focusResolver_() : "";
        if (focused != c.from.objectPath) {
          Fail(c, "expected the focus on '" + c.from.objectPath + "', but it is " +
                      (focused.empty() ? "on nothing" : "on '" + focused + "'"));
          return;
        }
        next();
        continue;
      }
      case K::Wheel: {
        auto at = Resolve(c, c.from);
        if (!at) return;
        Queue(*at, pressed_);
        Input::QueueWheel(c.notches);
        next();
        // Each roll is a frame of its own, as a wheel's notches come.
        return;
      }
      case K::Pointer:
        mouse_ = c.mouse;
        next();
        continue;
      case K::Back:
        if (back_) back_();
        next();
        continue;
      case K::Dump:
        if (!dump_ || !dump_(c.file)) {
          Fail(c, "could not dump into '" + c.file + "'");
          return;
        }
        next();
        continue;
      case K::Screenshot:
        if (!screenshot_) {
          Fail(c, "screenshots need a renderer (run with --headless or a window)");
          return;
        }
        if (std::string why = WhyNoPictureAt(c.file); !why.empty()) {
          Fail(c, CannotWriteScreenshot(c.file, why));
          return;
        }
        if (std::string error; !screenshot_(c.file, error)) {
          Fail(c, error);
          return;
        }
        next();
        continue;
    }
  }
}

void ScriptedPointer::Queue(Vec2 at, bool pressed) const {
  Input::QueuePointer(at, pressed, mouse_ ? PointerKind::Mouse : PointerKind::Touch);
}

bool ScriptedPointer::StepKey(const ScriptCommand& c, bool fresh, double elapsed) {
  using P = ScriptCommand::Press;
  // A key that edits text goes to the field that has focus, as the window sends it.
  if (c.key >= 0 && (c.navKey < 0 || TextInput::Wanted())) {
    TextInput::QueueKey(static_cast<TextKey>(c.key));
    return true;
  }
  const auto key = static_cast<NavKey>(c.navKey);
  switch (c.press) {
    case P::Tap:
      // Down, then up once the game has seen it down: what follows sees the key's work done.
      if (fresh) NavInput::QueueKey(key, true);
      if (fresh || !NavInput::Held(key)) return false;
      NavInput::QueueKey(key, false);
      return true;
    case P::Down:
    case P::Up:
      NavInput::QueueKey(key, c.press == P::Down);
      return true;
    case P::Hold:
      if (fresh) NavInput::QueueKey(key, true);
      if (fresh || elapsed + 1e-7 < c.seconds) return false;
      NavInput::QueueKey(key, false);
      return true;
  }
  return true;
}

bool ScriptedPointer::StepPad(const ScriptCommand& c, bool fresh, double elapsed) {
  using P = ScriptCommand::Press;
  std::string error;
  bool ok = true;
  if (c.pad == "attach") {
    ok = VirtualGamepad::Attach(error);
  } else if (c.pad == "detach") {
    VirtualGamepad::Detach();
  } else if (c.pad == "stick") {
    ok = VirtualGamepad::SetStick(c.stick.x, c.stick.y, error);
  } else if (c.press == P::Down || c.press == P::Up) {
    ok = VirtualGamepad::SetButton(c.pad, c.press == P::Down, error);
  } else {
    // A tap or a hold: pressed on the first frame, let go a frame (or the hold's seconds) later, so SDL
    // sees both.
    if (fresh) {
      ok = VirtualGamepad::SetButton(c.pad, true, error);
      if (ok) return false;
    } else {
      if (c.press == P::Hold && elapsed + 1e-7 < c.seconds) return false;
      ok = VirtualGamepad::SetButton(c.pad, false, error);
    }
  }
  if (!ok) Fail(c, error);
  return ok;
}

}  // namespace eng
