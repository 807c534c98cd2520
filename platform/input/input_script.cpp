#include "platform/input/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/input/input.h"
#include "platform/base/log.h"
#include "platform/services/file_system.h"

namespace eng {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::optional<float> Number(const std::string& word) {
  float value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Reads a point at words[i]: two numbers, or one object path.
std::optional<ScriptPoint> ReadPoint(const std::vector<std::string>& words, size_t& i) {
  if (i >= words.size()) return std::nullopt;
  auto x = Number(words[i]);
  if (x) {
    if (i + 1 >= words.size()) return std::nullopt;
    auto y = Number(words[i + 1]);
    if (!y) return std::nullopt;
    i += 2;
    return ScriptPoint{Vec2{*x, *y}, {}};
  }
  return ScriptPoint{std::nullopt, words[i++]};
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
    auto seconds = [&]() {
      if (i >= words.size()) return false;
      auto s = Number(words[i++]);
      if (!s || *s < 0) return false;
      c.seconds = *s;
      return true;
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
    } else if (verb == "screenshot") {
      c.kind = K::Screenshot;
      ok = i < words.size();
      if (ok) c.file = words[i++];
    } else {
      error = where + "unknown command '" + verb + "'";
      return std::nullopt;
    }
    if (!ok || i != words.size()) {
      error = where + "wrong arguments for '" + verb + "' (expected: " +
              (verb == "wait" ? "SECONDS" : verb == "hold" ? "POINT SECONDS" : verb == "drag" ? "POINT POINT SECONDS"
               : verb == "screenshot" ? "FILE" : "POINT") + ", a point being X Y or an object path)";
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
  return Parse(text.str(), path, error);
}

ScriptedPointer::ScriptedPointer(InputScript script, std::string fileName)
    : script_(std::move(script)), fileName_(std::move(fileName)) {}

void ScriptedPointer::Fail(const ScriptCommand& c, const std::string& what) {
  error_ = fileName_ + ":" + std::to_string(c.line) + ": " + what;
  index_ = script_.commands.size();
  Log::Error(error_);
}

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
        if (c.kind == K::Down || c.kind == K::Tap) Input::QueuePointer(*at, true);
        if (c.kind == K::Move) Input::QueuePointer(*at, pressed_);
        if (c.kind == K::Up || c.kind == K::Tap) Input::QueuePointer(*at, false);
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
          Input::QueuePointer(*at, true);
          return;
        }
        if (elapsed + eps < c.seconds) return;
        Input::QueuePointer(dragFrom_, false);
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
          Input::QueuePointer(dragFrom_, true);
          return;
        }
        const float t = c.seconds <= 0 ? 1.f : static_cast<float>(std::min(1.0, elapsed / c.seconds));
        Input::QueuePointer(Lerp(dragFrom_, dragTo_, t), true);
        if (t < 1.f) return;
        Input::QueuePointer(dragTo_, false);
        next();
        return;
      }
      case K::Screenshot:
        if (!screenshot_) {
          Fail(c, "screenshots need a renderer (run with --headless or a window)");
          return;
        }
        if (!screenshot_(c.file)) {
          Fail(c, "could not write the screenshot '" + c.file + "'");
          return;
        }
        next();
        continue;
    }
  }
}

}  // namespace eng
