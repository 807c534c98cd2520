#pragma once
#include <deque>
#include <string>

#include "platform/base/rect.h"

namespace eng {

// Keys that edit text.
enum class TextKey { Backspace, Delete, Left, Right, Home, End, Enter };

// One thing the keyboard or the input method did: committed text (typed or pasted), the input
// method's text being composed (empty when the composition ends), or an editing key.
struct TextEvent {
  enum class Kind { Text, Composition, Key };
  Kind kind = Kind::Text;
  std::string text;  // UTF-8
  int cursor = 0;    // inside a composition, in characters
  TextKey key = TextKey::Enter;
};

// Typed text between the host and the focused text field. The host (or a script) queues what the
// keyboard did; the screen controls take it in their UI phase. A field that gains focus asks for
// text input (the host then starts the input method, and the on-screen keyboard where there is one)
// and says where it sits, so the input method's candidates open beside it.
class TextInput {
 public:
  static void QueueText(std::string utf8) { queue_.push_back({TextEvent::Kind::Text, std::move(utf8), 0, {}}); }
  static void QueueComposition(std::string utf8, int cursor) {
    queue_.push_back({TextEvent::Kind::Composition, std::move(utf8), cursor, {}});
  }
  static void QueueKey(TextKey key) { queue_.push_back({TextEvent::Kind::Key, {}, 0, key}); }
  static bool Empty() { return queue_.empty(); }
  static TextEvent Take() {
    TextEvent e = std::move(queue_.front());
    queue_.pop_front();
    return e;
  }

  // What the focused field asks of the host: text input on or off, and its rectangle on the
  // canvas (origin bottom left).
  static void Start(Rect area) {
    wanted_ = true;
    area_ = area;
  }
  static void Stop() { wanted_ = false; }
  static bool Wanted() { return wanted_; }
  static Rect Area() { return area_; }

  static void Reset() {
    queue_.clear();
    wanted_ = false;
    area_ = {};
  }

 private:
  static inline std::deque<TextEvent> queue_;
  static inline bool wanted_ = false;
  static inline Rect area_;
};

}  // namespace eng
