#include "kit/reward_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/content/resources.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace parlor {
namespace {

constexpr float kTau = 6.2831853f;
// How far a piece thrown with no drag would go for each pixel it really goes: the drag eats the rest.
constexpr float kDrag = 3.2f;
constexpr float kGravity = -1100.f;
constexpr float kRippleSeconds = 0.35f;
constexpr float kSizeStep = 6.f;

// The screen skin's party colours: pink, lilac, butter, mint, peach and white.
constexpr std::array<eng::Color, 6> kConfetti = {{{1.f, 0.56f, 0.69f, 1},
                                                  {0.79f, 0.65f, 0.96f, 1},
                                                  {1.f, 0.88f, 0.54f, 1},
                                                  {0.56f, 0.85f, 0.78f, 1},
                                                  {1.f, 0.7f, 0.54f, 1},
                                                  {1.f, 1.f, 1.f, 1}}};
constexpr std::array<eng::Color, 3> kSparkle = {{{1.f, 0.9f, 0.5f, 1}, {1.f, 1.f, 1.f, 1}, {1.f, 0.78f, 0.88f, 1}}};

const char* PictureOf(RewardBurst::Piece kind) {
  switch (kind) {
    case RewardBurst::Piece::Sparkle:
      return "UI/reward_sparkle";
    case RewardBurst::Piece::Confetti:
      return "UI/reward_confetti";
    case RewardBurst::Piece::Ring:
      return "UI/reward_ring";
    case RewardBurst::Piece::Glow:
      return "UI/reward_glow";
  }
  return "UI/reward_sparkle";
}

float Stepped(float size) { return std::max(kSizeStep, std::round(size / kSizeStep) * kSizeStep); }

// A selectable that takes taps on the pressed object or one of its parents.
bool TakesTaps(eng::GameObject* object) {
  for (; object; object = object->Parent())
    if (eng::Selectable* s = object->GetComponent<eng::Selectable>()) return s->IsInteractable();
  return false;
}

}  // namespace

void RewardBurst::Awake() {
  Ins = eng::Handle<RewardBurst>(this);
  SetRaycastTarget(false);
  pieces_.reserve(kMostPieces);
}

size_t RewardBurst::Alive(Piece kind) const {
  return static_cast<size_t>(
      std::count_if(pieces_.begin(), pieces_.end(), [kind](const Particle& p) { return p.kind == kind; }));
}

bool RewardBurst::Add(const Particle& p) {
  if (pieces_.capacity() < kMostPieces) pieces_.reserve(kMostPieces);
  if (pieces_.size() >= kMostPieces) return false;
  pieces_.push_back(p);
  return true;
}

void RewardBurst::Burst(eng::Vec2 at, int count, float reach, Spread spread) {
  if (MotionReduced()) {
    Glow(at, reach * 1.4f);
    return;
  }
  std::uniform_real_distribution<float> unit(0.f, 1.f);
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.kind = i % 3 == 0 ? Piece::Sparkle : Piece::Confetti;
    // Sideways and down leaves out a cone of 130 degrees straight up.
    const float angle = spread == Spread::Round
                            ? unit(random_) * kTau
                            : kTau * (0.25f + 65.f / 360.f) + unit(random_) * kTau * (230.f / 360.f);
    // Drag stops a piece at speed / kDrag; most land in the outer half of the reach.
    const float speed = reach * kDrag * (0.35f + 0.65f * std::sqrt(unit(random_)));
    p.position = at;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.life = 0.75f + 0.5f * unit(random_);
    p.angle = unit(random_) * 360.f;
    p.spin = (unit(random_) - 0.5f) * 900.f;
    if (p.kind == Piece::Sparkle) {
      p.size = 56 + 44 * unit(random_);
      p.color = kSparkle[i % kSparkle.size()];
    } else {
      p.size = 40 + 22 * unit(random_);
      p.color = kConfetti[static_cast<size_t>(unit(random_) * kConfetti.size()) % kConfetti.size()];
    }
    if (!Add(p)) return;
  }
}

void RewardBurst::Glow(eng::Vec2 at, float size) {
  Particle p;
  p.kind = Piece::Glow;
  p.position = at;
  p.size = size;
  p.life = 0.6f;
  p.color = {1.f, 0.93f, 0.97f, 0.8f};
  Add(p);
}

void RewardBurst::Ripple(eng::Vec2 at) {
  if (MotionReduced()) return;
  Particle p;
  p.kind = Piece::Ring;
  p.position = at;
  p.size = 150;
  p.life = kRippleSeconds;
  p.color = {1.f, 1.f, 1.f, 0.7f};
  Add(p);
}

void RewardBurst::KeepClear(eng::GameObject* area) {
  if (!area) return;
  std::erase_if(keptClear_, [](const eng::Handle<eng::GameObject>& kept) { return !kept; });
  for (const eng::Handle<eng::GameObject>& kept : keptClear_)
    if (kept.Get() == area) return;
  keptClear_.emplace_back(area);
}

std::vector<eng::Rect> RewardBurst::ClearRects() {
  std::vector<eng::Rect> rects;
  for (const eng::Handle<eng::GameObject>& kept : keptClear_) {
    eng::GameObject* area = kept.Get();
    const eng::RectTransform* rect = area ? area->GetComponent<eng::RectTransform>() : nullptr;
    if (rect && area->ActiveInHierarchy()) rects.push_back(rect->CanvasRect());
  }
  return rects;
}

void RewardBurst::Update() {
  RippleOnPress();
  Advance(eng::Time::DeltaTime());
}

void RewardBurst::RippleOnPress() {
  if (!ripplesOnPress_ || !eng::Input::PointerDown()) return;
  const eng::Vec2 at = eng::Input::PointerPosition();
  const std::vector<eng::RaycastHit> hits = eng::UiRaycast::All(at);
  if (!hits.empty() && TakesTaps(hits.front().object.Get())) Ripple(at);
}

void RewardBurst::Advance(float dt) {
  const float drag = std::exp(-kDrag * dt);
  for (Particle& p : pieces_) {
    p.age += dt;
    p.position = p.position + p.velocity * dt;
    p.velocity = p.velocity * drag;
    // Confetti flutters down once the throw is spent; sparkles hang where they stop.
    if (p.kind == Piece::Confetti) p.velocity.y += kGravity * 0.35f * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(pieces_, [](const Particle& p) { return p.age >= p.life; });
}

const eng::SpritePtr& RewardBurst::SpriteOf(Piece kind) {
  eng::SpritePtr& sprite = sprites_[static_cast<size_t>(kind)];
  if (!sprite) sprite = eng::Resources::LoadSprite(PictureOf(kind));
  return sprite;
}

void RewardBurst::DrawUi(eng::Renderer& renderer, eng::Rect rect, float alpha, eng::Color) {
  if (pieces_.empty() || alpha <= 0) return;
  // The rectangle on the screen (origin bottom left) against the one drawn into (origin top left).
  const eng::Rect screen = CanvasRect();
  const std::vector<eng::Rect> clear = ClearRects();
  for (const Particle& p : pieces_) {
    const eng::SpritePtr& sprite = SpriteOf(p.kind);
    if (!sprite) continue;
    const float t = p.age / p.life;
    float size = p.size, fade = 1 - t, degrees = p.angle, height = 1;
    switch (p.kind) {
      case Piece::Sparkle:
        // Pops up, twinkles, shrinks away.
        size *= std::min(1.f, t * 8) * (1 - 0.5f * t) * (0.8f + 0.2f * std::sin(p.age * 30));
        fade = std::min(1.f, (1 - t) * 2.5f);
        // A sparkle is drawn upright: it looks the same turned, and an upright draw costs half as much.
        degrees = 0;
        break;
      case Piece::Confetti:
        fade = std::min(1.f, (1 - t) * 3);
        // A flat strip turning over: its height swings with the spin.
        height = 0.35f + 0.65f * std::fabs(std::cos(p.angle * 0.05f));
        break;
      case Piece::Ring:
        size *= 0.55f + 0.6f * t;
        degrees = 0;
        break;
      case Piece::Glow:
        size *= 0.7f + 0.3f * std::sin(std::min(1.f, t * 2) * 1.5707963f);
        fade = std::sin(3.1415926f * t);
        degrees = 0;
        break;
    }
    // Sizes in steps of a few pixels, so that pieces share their resized pictures from frame to frame.
    const float w = Stepped(size), h = Stepped(p.kind == Piece::Confetti ? size * 0.6f * height : size);
    // A piece touching a kept-clear area, however it is turned, is behind it.
    const float extent = std::hypot(w, h);
    const auto meets = [&](const eng::Rect& area) {
      return std::fabs(p.position.x - (area.x + area.w / 2)) < (area.w + extent) / 2 &&
             std::fabs(p.position.y - (area.y + area.h / 2)) < (area.h + extent) / 2;
    };
    if (std::any_of(clear.begin(), clear.end(), meets)) continue;
    const float x = rect.x + (p.position.x - screen.x), y = rect.y + (screen.y + screen.h - p.position.y);
    eng::Color c = p.color;
    c.a *= fade * alpha;
    if (c.a <= 0.01f) continue;
    renderer.Draw(sprite->Texture(), sprite->Rect(), {x - w / 2, y - h / 2, w, h}, c, degrees, {w / 2, h / 2});
  }
}

}  // namespace parlor
