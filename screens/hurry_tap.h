#pragma once

namespace eng {
class GameObject;
}  // namespace eng

namespace parlor {

// A tap that hurries what a screen makes the player wait for (a chat line, a slide, a loading bar). It
// counts on its release, and only when its press began over the screen itself, so what the hurry brings
// under the finger was not there at the press and takes no click from it.
class HurryTap {
 public:
  // Call once a frame while the screen waits; true on the frame a hurrying tap is let go.
  bool Released(const eng::GameObject& screen);
  // Forgets a press under way (the screen stopped waiting).
  void Cancel() { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace parlor
