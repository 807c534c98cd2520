#pragma once
#include <cstdint>

namespace eng {

// The one clock of the game, sampled once a frame by the world.
class Time {
 public:
  // Seconds of game time since the world started, at the beginning of this frame.
  static double Now() { return now_; }
  static float TimeSinceStart() { return static_cast<float>(now_); }
  // Seconds of game time this frame took (0 while paused).
  static float DeltaTime() { return deltaTime_; }
  static uint64_t FrameCount() { return frameCount_; }
  static constexpr float kFixedDeltaTime = 0.02f;
  // Real frame times are capped so a stall (debugger, focus loss) doesn't jump the game ahead.
  static constexpr float kMaxDeltaTime = 0.1f;

 private:
  friend class World;
  static inline double now_ = 0;
  static inline float deltaTime_ = 0;
  static inline uint64_t frameCount_ = 0;
};

}  // namespace eng
