#include "kit/reward_moment.h"

#include <algorithm>

#include "kit/audio_manager.h"
#include "kit/fun.h"
#include "kit/reward_burst.h"
#include "platform/content/resources.h"

namespace parlor {
namespace {

int Clamped(int strength) { return std::clamp(strength, RewardMoment::kSmallest, RewardMoment::kBiggest); }

}  // namespace

int RewardMoment::PiecesFor(int strength) { return 30 + 30 * (Clamped(strength) - 1); }

float RewardMoment::ReachFor(int strength) { return 240.f + 80.f * static_cast<float>(Clamped(strength) - 1); }

const char* RewardMoment::ChimeFor(int strength) {
  return Clamped(strength) == kBiggest ? "Sound/chime_big" : "Sound/chime";
}

void RewardMoment::Celebrate(eng::Vec2 at, int strength, RewardBurst::Spread spread) {
  Fun::Log("Reward moment: " + std::to_string(Clamped(strength)) +
           (RewardBurst::MotionReduced() ? " (motion reduced: a glow)" : " (a burst)"));
  if (AudioManager* audio = AudioManager::Ins.Get()) audio->PlayChime(eng::Resources::LoadAudio(ChimeFor(strength)));
  if (RewardBurst* layer = RewardBurst::Ins.Get()) layer->Burst(at, PiecesFor(strength), ReachFor(strength), spread);
}

}  // namespace parlor
