/*
 * Builds the notice from plain UI objects: a canvas sorted high, a panel that covers it, a title
 * and one text holding all the faults. It names no prefab or picture of its own, so it does not
 * depend on the game's layouts.
 */
#include "app/startup_failure_notice.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace parlor {
namespace {

constexpr int kOnTopOfEverything = 32000;

// With anchors at the parent's corners the size delta is relative to the parent: an inset of 120
// in a parent 1440 wide leaves 1200.
eng::RectTransform* Stretched(eng::GameObject* o, eng::Vec2 inset) {
  auto* rt = o->AddComponent<eng::RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({-2 * inset.x, -2 * inset.y});
  return rt;
}

}  // namespace

void ShowStartupFailure(const std::vector<std::string>& faults) {
  eng::GameObject* canvas = eng::GameObject::Create("StartupFailure");
  canvas->AddComponent<eng::Canvas>()->SetSortingOrder(kOnTopOfEverything);
  eng::GameObject* panel = eng::GameObject::Create("Panel", canvas);
  Stretched(panel, {0, 0});
  panel->AddComponent<eng::UiImage>()->SetColor({0.99f, 0.93f, 0.95f, 1});

  eng::GameObject* title = eng::GameObject::Create("Title", panel);
  auto* titleRect = Stretched(title, {120, 0});
  // Only the anchors are replaced; the side insets of 120 stay, and the height becomes 15% of the
  // panel's.
  titleRect->SetAnchors({0, 0.6f}, {1, 0.75f});
  auto* titleText = title->AddComponent<eng::UiText>();
  titleText->SetText("Palette Parlor cannot start");
  titleText->SetFontSize(84);
  titleText->SetColor({0.53f, 0.18f, 0.42f, 1});
  titleText->SetAlignment(eng::TextAnchor::MiddleCenter);

  std::string lines;
  // A blank line goes between faults but not before the first; an empty list leaves just the
  // title.
  for (const auto& f : faults) lines += (lines.empty() ? "" : "\n\n") + f;
  eng::GameObject* body = eng::GameObject::Create("Faults", panel);
  auto* bodyRect = Stretched(body, {120, 0});
  bodyRect->SetAnchors({0, 0.2f}, {1, 0.58f});
  auto* bodyText = body->AddComponent<eng::UiText>();
  bodyText->SetText(lines);
  bodyText->SetFontSize(44);
  bodyText->SetWrap(true);
  bodyText->SetColor({0.25f, 0.2f, 0.3f, 1});
  bodyText->SetAlignment(eng::TextAnchor::UpperCenter);
}

}  // namespace parlor
