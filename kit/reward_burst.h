#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <random>
#include <vector>

#include "platform/base/handle.h"
#include "platform/base/math.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui_graphic.h"

namespace parlor {

// The layer of the reward moments, drawn over the screens: sparkles and confetti thrown out from a point,
// a glow that swells in place, and a soft ring where a button is pressed. Points are screen points
// (canvas pixels, origin at the bottom left). The pieces live in one block reserved up front, so a burst
// allocates nothing and a full layer drops the newest pieces rather than grow.
class RewardBurst : public eng::Cloneable<RewardBurst, eng::UiGraphic> {
 public:
  enum class Piece { Sparkle, Confetti, Ring, Glow };
  // Where a burst throws: all round, or sideways and down only (to keep what is above clear: her face).
  enum class Spread { Round, SidesAndBelow };
  static constexpr size_t kMostPieces = 320;
  // The longest a piece lives, in seconds: every burst is over by then.
  static constexpr float kLongestLife = 1.3f;

  // The layer of the scene, or null when there is none.
  static inline eng::Handle<RewardBurst> Ins;

  // Whether the player asked for less motion; the app gives the question (none: motion stays on).
  static void SetMotionReducedQuery(std::function<bool()> reduced) { reducedQuery_ = std::move(reduced); }
  static bool MotionReduced() { return reducedQuery_ && reducedQuery_(); }

  // Throws `count` pieces, sparkles and confetti mixed, out from `at`, at most `reach` pixels; with motion
  // reduced, a glow in their place.
  void Burst(eng::Vec2 at, int count, float reach, Spread spread = Spread::Round);
  // A glow `size` pixels across that swells and fades in place: the still form of a burst.
  void Glow(eng::Vec2 at, float size);
  // A soft ring that grows and fades where a press landed (none with motion reduced).
  void Ripple(eng::Vec2 at);
  // Pieces pass behind `area` (a panel with text to read, a button) whenever it is shown: none is drawn
  // over its rectangle. Kept until the area is destroyed.
  void KeepClear(eng::GameObject* area);
  // Rings where the pointer presses a control that takes taps; on unless switched off.
  void SetRipplesOnPress(bool on) { ripplesOnPress_ = on; }
  size_t Alive() const { return pieces_.size(); }
  size_t Alive(Piece kind) const;
  void Clear() { pieces_.clear(); }
  // The reserved block: a burst never grows it.
  size_t Capacity() const { return pieces_.capacity(); }

  void DrawUi(eng::Renderer& renderer, eng::Rect rect, float alpha, eng::Color tint) override;
  // Moves every piece on by `dt` seconds and lets go of the spent ones (Update does this each frame).
  void Advance(float dt);

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Particle {
    eng::Vec2 position, velocity;
    float age = 0, life = 1, size = 40, angle = 0, spin = 0;
    eng::Color color;
    Piece kind = Piece::Sparkle;
  };
  bool Add(const Particle& p);
  void RippleOnPress();
  const eng::SpritePtr& SpriteOf(Piece kind);
  // The rectangles of the kept-clear areas shown now (screen points).
  std::vector<eng::Rect> ClearRects();

  static inline std::function<bool()> reducedQuery_;

  std::vector<Particle> pieces_;
  std::minstd_rand random_{20270103};
  std::array<eng::SpritePtr, 4> sprites_;
  std::vector<eng::Handle<eng::GameObject>> keptClear_;
  bool ripplesOnPress_ = true;
};

}  // namespace parlor
