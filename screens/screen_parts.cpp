#include "screens/screen_parts.h"

#include "data/gp_localize_mgr.h"
#include "kit/audio_manager.h"
#include "kit/base_ui.h"
#include "kit/fun.h"
#include "platform/content/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace parlor {
namespace {

template <class C>
C* Part(const ScreenParts::Ref& ref, const char* what) {
  // An empty reference is passed over silently, as a prefab may leave a part out. A part that is
  // there but lacks the component is logged with its path, since that points to a mistake in the
  // prefab.
  eng::GameObject* object = ref.Get();
  if (!object) return nullptr;
  C* component = object->GetComponent<C>();
  if (!component) Fun::LogError(object->Path() + " has no " + what);
  return component;
}

}  // namespace

eng::Button* ScreenParts::Button(const Ref& ref) { return Part<eng::Button>(ref, "button"); }
eng::Toggle* ScreenParts::Toggle(const Ref& ref) { return Part<eng::Toggle>(ref, "toggle"); }
eng::UiImage* ScreenParts::Image(const Ref& ref) { return Part<eng::UiImage>(ref, "image"); }
eng::UiText* ScreenParts::Text(const Ref& ref) { return Part<eng::UiText>(ref, "text"); }
eng::CanvasGroup* ScreenParts::Group(const Ref& ref) { return Part<eng::CanvasGroup>(ref, "opacity group"); }
eng::RectTransform* ScreenParts::Rect(const Ref& ref) { return Part<eng::RectTransform>(ref, "screen rectangle"); }

void ScreenParts::OnClick(const Ref& button, std::function<void()> action) {
  if (eng::Button* b = Button(button))
    b->OnClickEvent().AddListener([button, action = std::move(action)] {
      // A panel still sliding into place takes no tap.
      if (!BaseUI::TakesTaps(button.Get())) return;
      PlaySound("tap");
      if (action) action();
    });
}

void ScreenParts::SetActive(const Ref& ref, bool active) {
  if (eng::GameObject* o = ref.Get()) o->SetActive(active);
}

bool ScreenParts::IsActive(const Ref& ref) {
  eng::GameObject* o = ref.Get();
  return o && o->ActiveSelf();
}

void ScreenParts::SetText(const Ref& ref, const std::string& text) {
  if (eng::UiText* t = Text(ref)) t->SetText(text);
}

std::string ScreenParts::Localized(const std::string& key) {
  GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
  // Gives an empty string while no text manager exists, so a label set then goes blank.
  return texts ? texts->GetLocalizedValue(key) : std::string();
}

void ScreenParts::SetScale(const Ref& ref, float scale) {
  if (eng::GameObject* o = ref.Get()) o->SetLocalScale({scale, scale, scale});
}

void ScreenParts::SetAnchored(const Ref& ref, eng::Vec2 position) {
  if (eng::RectTransform* r = Rect(ref)) r->SetAnchoredPosition(position);
}

eng::Vec2 ScreenParts::Anchored(const Ref& ref) {
  eng::RectTransform* r = Rect(ref);
  // A missing part reads as {0, 0}, which looks the same as a part truly resting there.
  return r ? r->AnchoredPosition() : eng::Vec2{};
}

eng::Tween ScreenParts::ScaleTo(const Ref& ref, float scale, float seconds, eng::Ease ease) {
  eng::GameObject* o = ref.Get();
  // The empty tween tests false, which lets a caller that relies on the completion, such as
  // RoleFinishUI::OnClose, finish by itself.
  if (!o) return {};
  eng::Tween t = eng::TweenService::Main().Scale(o, scale, seconds);
  // Unset leaves the tween service's own default ease in force.
  if (ease != eng::Ease::Unset) t.SetEase(ease);
  return t;
}

eng::Tween ScreenParts::MoveTo(const Ref& ref, eng::Vec2 anchored, float seconds, eng::Ease ease) {
  eng::RectTransform* r = Rect(ref);
  if (!r) return {};
  // The getter and setter run on later frames, when the rectangle may be destroyed, so they hold a
  // handle and test it each time.
  eng::Handle<eng::RectTransform> h(r);
  // The value animated belongs to the RectTransform, but the tween's owner is the GameObject;
  // owned by the component, it would be missed by Kill.
  eng::Tween t = eng::TweenService::Main().To(
      eng::Handle<eng::Object>(ref.Get()), [h] { return h ? h->AnchoredPosition() : eng::Vec2{}; },
      [h](eng::Vec2 p) {
        if (h) h->SetAnchoredPosition(p);
      },
      anchored, seconds);
  if (ease != eng::Ease::Unset) t.SetEase(ease);
  return t;
}

eng::Tween ScreenParts::FadeTo(const Ref& ref, float alpha, float seconds) {
  eng::CanvasGroup* g = Group(ref);
  if (!g) return {};
  eng::Handle<eng::CanvasGroup> h(g);
  return eng::TweenService::Main()
      .To(
          eng::Handle<eng::Object>(ref.Get()), [h] { return h ? h->Alpha() : 0.f; },
          [h](float a) {
            if (h) h->SetAlpha(a);
          },
          alpha, seconds)
      .SetEase(eng::Ease::Linear);
}

eng::Tween ScreenParts::FillTo(const Ref& ref, float amount, float seconds) {
  eng::UiImage* i = Image(ref);
  if (!i) return {};
  eng::Handle<eng::UiImage> h(i);
  return eng::TweenService::Main().To(
      eng::Handle<eng::Object>(ref.Get()), [h] { return h ? h->FillAmount() : 0.f; },
      [h](float f) {
        if (h) h->SetFillAmount(f);
      },
      amount, seconds);
}

void ScreenParts::Kill(const Ref& ref) {
  // Works on the whole object: a part that moves and fades at once loses both tweens, and its
  // values stay where they were unless the caller sets them.
  if (eng::GameObject* o = ref.Get()) eng::TweenService::Main().KillTweensOf(eng::Handle<eng::Object>(o));
}

void ScreenParts::PlaySound(const std::string& name) {
  // Names are relative to the sound folder: "tap" loads "Sound/tap".
  if (AudioManager* audio = AudioManager::Ins.Get()) audio->PlayAudioEffect(eng::Resources::LoadAudio("Sound/" + name));
}

}  // namespace parlor
