#pragma once
#include <random>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/world2d/world_drawable.h"

namespace eng {

// A small burst of sparkles around its object: each lives `lifetime` seconds, drifts outwards and fades.
// Hidden with its object like anything else; Play restarts it.
class ParticleEffect : public WorldDrawable {
 public:
  // The prefab component of this class and its fields (docs/prefabs.md).
  static void RegisterPrefabType();
  void Play();
  void Stop() { emitting_ = false; }
  void Clear() { particles_.clear(); }
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  void SetRate(float perSecond) { rate_ = perSecond; }
  void SetLifetime(float seconds) { lifetime_ = seconds; }
  void SetColor(Color c) { color_ = c; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  void SetLooping(bool on) { looping_ = on; }
  size_t Alive() const { return particles_.size(); }

  void Draw(const WorldView& view) override;

 protected:
  void Update() override;
  void OnEnable() override {
    if (playOnEnable_) Play();
  }

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0;
  };
  std::vector<Particle> particles_;
  std::minstd_rand random_{7};
  SpritePtr sprite_;
  Color color_ = {1, 0.95f, 0.6f, 1};
  float rate_ = 30, lifetime_ = 0.8f, sinceEmit_ = 0, played_ = 0, duration_ = 1;
  bool emitting_ = false, looping_ = true, playOnEnable_ = true;
};

}  // namespace eng
