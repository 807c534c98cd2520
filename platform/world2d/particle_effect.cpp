#include "platform/world2d/particle_effect.h"

#include <cmath>

#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/scene/prefab_fields.h"

namespace eng {
namespace {
// The fallback picture, built on the first call and then shared by the effects that have no
// sprite.
const TexturePtr& Dot() {
  static TexturePtr dot = [] {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Distance from the image centre: about 0.09 at pixel (7, 7), so nearly opaque there, and
        // above 1 in the corners.
        float d = std::hypot(x - 7.5f, y - 7.5f) / 8.f;
        img.Set(x, y, {255, 255, 255, Rgba8::ToByte(1 - d)});
      }
    return std::make_shared<Texture>(std::move(img), "particle");
  }();
  return dot;
}
}  // namespace

// Restarts the clocks but keeps the sparks still alive; Clear removes those.
void ParticleEffect::Play() {
  emitting_ = true;
  played_ = 0;
  sinceEmit_ = 0;
}

void ParticleEffect::Update() {
  float dt = Time::DeltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.position = p.position + p.velocity * dt;
  }
  // Runs before the emission test, so the remaining sparks still drain after Stop.
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime_; });
  if (!emitting_ || rate_ <= 0) return;
  played_ += dt;
  if (!looping_ && played_ >= duration_) emitting_ = false;
  sinceEmit_ += dt;
  std::uniform_real_distribution<float> angle(0, 6.2831853f), speed(0.3f, 1.2f);
  Vec2 origin = gameObject()->Position().xy();
  // The remainder carries over to the next frame: at rate 30, a 0.05 s frame emits one spark and
  // keeps about 0.017 s.
  while (sinceEmit_ >= 1 / rate_) {
    sinceEmit_ -= 1 / rate_;
    float a = angle(random_), s = speed(random_);
    particles_.push_back({origin, {std::cos(a) * s, std::sin(a) * s}, 0});
  }
}

void ParticleEffect::Draw(const WorldView& view) {
  const TexturePtr& tex = sprite_ ? sprite_->Texture() : Dot();
  IntRect from = sprite_ ? sprite_->Rect() : IntRect{0, 0, 16, 16};
  float size = 0.25f * view.pixelsPerUnit * std::fabs(gameObject()->LossyScale().x);
  for (const Particle& p : particles_) {
    Vec2 at = view.ToCanvas(p.position);
    Color c = color_;
    c.a *= 1 - p.age / lifetime_;
    view.renderer->Draw(tex, from, {at.x - size / 2, at.y - size / 2, size, size}, c);
  }
}

namespace {

// A particle effect as prefab data describes it.
struct ParticleEffectDef {
  float rate = 30;
  float lifetime = 0.8f;
  Color color{1, 0.95f, 0.6f, 1};
  int sortingOrder = 0;
};

const PrefabFields<ParticleEffectDef>& ParticleEffectFields() {
  using F = PrefabFields<ParticleEffectDef>;
  static const F fields = {
      F::Member("rate", &ParticleEffectDef::rate),
      F::Member("lifetime", &ParticleEffectDef::lifetime),
      F::Member("color", &ParticleEffectDef::color),
      F::Member("sortingOrder", &ParticleEffectDef::sortingOrder),
  };
  return fields;
}

}  // namespace

void ParticleEffect::RegisterPrefabType() {
  ComponentTypes::Register(
      "ParticleEffect",
      [](GameObject& node, JsonFieldReader& fields, PrefabLinker&) {
        auto* effect = node.AddComponent<ParticleEffect>();
        const ParticleEffectDef def = ParticleEffectFields().Read(fields);
        effect->SetRate(def.rate);
        effect->SetLifetime(def.lifetime);
        effect->SetColor(def.color);
        effect->SetSortingOrder(def.sortingOrder);
      },
      ParticleEffectFields().Names());
}

}  // namespace eng
