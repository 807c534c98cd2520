#include "mixing/live_match.h"

#include <string>

#include "kit/fun.h"
#include "platform/scene/game_object.h"
#include "platform/scene/tween_service.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "play/mix_rules.h"

namespace parlor {

bool LiveMatch::Show(float progress) {
  const std::string text = MixRules::NumberText(progress) + "%";
  if (progress != shown_) Fun::Log("Live match: " + text);
  if (eng::GameObject* label = percent.Get())
    if (auto* written = label->GetComponent<eng::UiText>()) written->SetText(text);
  if (eng::GameObject* bar = fill.Get())
    if (auto* image = bar->GetComponent<eng::UiImage>()) image->SetFillAmount(progress / 100.f);
  const bool reached = progress == 100 && shown_ != 100;
  shown_ = progress;
  if (reached) PlayGlow();
  return reached;
}

void LiveMatch::PlayGlow() {
  eng::GameObject* light = glow.Get();
  auto* graphic = light ? light->GetComponent<eng::UiGraphic>() : nullptr;
  if (!graphic) return;
  auto& tweens = eng::TweenService::Main();
  tweens.KillTweensOf(glow);
  const eng::Handle<eng::GameObject> held = glow;
  auto alpha = [held] {
    auto* g = held ? held->GetComponent<eng::UiGraphic>() : nullptr;
    return g ? g->GetColor().a : 0.f;
  };
  auto setAlpha = [held](float a) {
    if (auto* g = held ? held->GetComponent<eng::UiGraphic>() : nullptr) {
      eng::Color c = g->GetColor();
      c.a = a;
      g->SetColor(c);
    }
  };
  setAlpha(0);
  light->SetActive(true);
  tweens.NewSequence()
      .Append(tweens.To(glow, alpha, setAlpha, 1.f, kGlowIn).SetEase(eng::Ease::Linear))
      .Append(tweens.To(glow, alpha, setAlpha, 0.f, kGlowOut).SetEase(eng::Ease::Linear).OnComplete([held] {
        if (held) held->SetActive(false);
      }));
  if (eng::GameObject* label = percent.Get()) {
    // The percentage pops with the light.
    tweens.KillTweensOf(percent);
    label->SetLocalScale(eng::Vec3::One());
    tweens.NewSequence().Append(tweens.Scale(label, 1.25f, kGlowIn)).Append(tweens.Scale(label, 1.f, kGlowOut));
  }
}

void LiveMatch::Stop() {
  auto& tweens = eng::TweenService::Main();
  if (glow) {
    tweens.KillTweensOf(glow);
    glow->SetActive(false);
  }
  if (percent) {
    tweens.KillTweensOf(percent);
    percent->SetLocalScale(eng::Vec3::One());
  }
}

}  // namespace parlor
