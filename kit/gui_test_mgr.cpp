#include "kit/gui_test_mgr.h"

#include <cstdio>

#include "kit/fun.h"
#include "kit/game_root.h"
#include "platform/base/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "platform/world2d/camera.h"

namespace parlor {
namespace {

constexpr eng::Color kButtonColor{0.15f, 0.15f, 0.15f, 0.8f};

}  // namespace

std::string GUITestMgr::FormatPosition(eng::Vec3 position) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", position.x, position.y, position.z);
  return text;
}

void GUITestMgr::OnClickButton() {
  eng::Vec3 position = curLevelBasePosition ? curLevelBasePosition() : eng::Vec3{};
  eng::Log::Info(FormatPosition(position));
}

void GUITestMgr::Start() {
  BuildOverlay();
  Update();
}

void GUITestMgr::Update() {
  eng::GameObject* overlay = overlay_.Get();
  if (!overlay) return;
  const bool shown = Fun::CurrentEnvironment() != Environment::Production;
  if (overlay->ActiveSelf() != shown) overlay->SetActive(shown);
}

void GUITestMgr::BuildOverlay() {
  eng::GameObject* overlay = eng::GameObject::Create("GUITestOverlay", gameObject());
  overlay->AddComponent<eng::Canvas>()->SetSortingOrder(kSortingOrder);
  overlay_ = eng::Handle<eng::GameObject>(overlay);

  eng::GameObject* buttonObject = eng::GameObject::Create("Button1", overlay);
  auto* rect = buttonObject->AddComponent<eng::RectTransform>();
  // The screen's top-left corner is the canvas's (0, 1).
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0, 1});
  rect->SetAnchoredPosition({kButtonX, -kButtonY});
  rect->SetSizeDelta({kButtonWidth, kButtonHeight});
  auto* image = buttonObject->AddComponent<eng::UiImage>();
  image->SetColor(kButtonColor);
  auto* button = buttonObject->AddComponent<eng::Button>();
  button->SetTargetGraphic(image);
  button->OnClickEvent().AddListener([handle = eng::Handle<GUITestMgr>(this)] {
    if (GUITestMgr* self = handle.Get()) self->OnClickButton();
  });

  eng::GameObject* labelObject = eng::GameObject::Create("Label", buttonObject);
  auto* labelRect = labelObject->AddComponent<eng::RectTransform>();
  labelRect->SetAnchors({0, 0}, {1, 1});
  labelRect->SetSizeDelta({0, 0});
  auto* label = labelObject->AddComponent<eng::UiText>();
  label->SetText("1");
  label->SetAlignment(eng::TextAnchor::MiddleCenter);
  label->SetWrap(false);
  // The screen is the fixed reference canvas, so the size is set once.
  label->SetFontSize(FontSize(eng::Camera::kCanvasWidth));
}

}  // namespace parlor
