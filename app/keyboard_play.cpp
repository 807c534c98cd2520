#include "app/keyboard_play.h"

#include <algorithm>
#include <cmath>

#include "platform/host/frame_capture.h"
#include "platform/input/gamepad_input.h"
#include "platform/input/input.h"
#include "platform/input/nav_input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/game_time.h"
#include "platform/scene/world.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/world2d/camera.h"
#include "screens/view_links.h"

namespace parlor {
namespace {

using eng::NavInput;
using eng::NavKey;
using Move = eng::FocusNavigator::Move;

// The board's parts, by their names in its screen.
constexpr const char* kColourButton[] = {"Canvas/MixColorUI/ColorMenu/Colour1", "Canvas/MixColorUI/ColorMenu/Colour2",
                                         "Canvas/MixColorUI/ColorMenu/Colour3"};
constexpr const char* kPalette = "Canvas/MixColorUI/Board/Surface";
// A stroke over the palette's lower middle, as long as a finger's short swipe.
constexpr float kDropSeconds = 0.4f;
// The brush's own stop is this big round its point.
constexpr float kBrushStop = 128;
constexpr float kStickMove = 0.5f;
constexpr double kStickFirstRepeat = 0.4, kStickRepeat = 0.2;

}  // namespace

KeyboardPlay::KeyboardPlay(eng::World& world, eng::UiSystem& ui) : world_(world), ui_(ui), focus_(ui) {
  eng::NavInput::Reset();
  hook_ = world_.AddHook(eng::FramePhase::Input, [this] { Step(); });
  ui_.SetOverlay([this](eng::Renderer& renderer) { focus_.Draw(renderer); });
}

KeyboardPlay::~KeyboardPlay() {
  world_.RemoveHook(hook_);
  ui_.SetOverlay(nullptr);
}

std::string KeyboardPlay::FocusedPath() const {
  const auto& current = focus_.Current();
  if (!focus_.Shown() || !current) return {};
  if (const eng::Selectable* control = current->control.Get()) return control->gameObject()->Path();
  return current->name;
}

void KeyboardPlay::Step() {
  eng::GamepadInput::PollWithoutWindow();
  NavInput::BeginFrame();
  ++framesSinceOurs_;
  // The player took the mouse or a finger: the ring goes until she takes a key again.
  if (eng::Input::PointerDown() && framesSinceOurs_ > 2) focus_.SetShown(false);

  ViewLinks& links = ViewLinks::Current();
  const bool board =
      links.BoardOpen() && world_.Find(kColourButton[0]) && world_.Find(kColourButton[0])->ActiveInHierarchy();
  const bool painting = links.PaintingUnderWay();
  SetExtras(board, painting);
  // Looking for the stops costs ray casts: only while the ring is up.
  if (focus_.Shown()) focus_.Refresh();
  // The brush takes the focus as the painting starts; when it ends, a control does.
  if (painting && !wasPainting_ && focus_.Shown()) focus_.FocusOn(kBrush);
  if (!painting && brushDown_) {
    eng::Input::QueuePointer(brush_, false);
    brushDown_ = false;
  }
  wasPainting_ = painting;

  const float dt = eng::Time::DeltaTime();
  if (dropStart_) StepDrop();
  TakeKeys();
  if (board) {
    for (int i = 0; i < 3; ++i) {
      if (!NavInput::Pressed(static_cast<NavKey>(static_cast<int>(NavKey::Colour1) + i))) continue;
      const std::optional<eng::Vec2> at = eng::FrameCapture::ScreenCenter(world_, kColourButton[i]);
      if (!at) continue;
      focus_.SetShown(true);
      Tap(*at);
      focus_.FocusOn(kPalette);
    }
  }
  StickMoves(dt);
  const auto& current = focus_.Current();
  const bool onBrush = focus_.Shown() && current && current->name == kBrush;
  if (onBrush) MoveBrush(dt);
  focus_.SetPointer(onBrush ? std::optional<eng::Vec2>(brush_) : std::nullopt);
}

void KeyboardPlay::SetExtras(bool board, bool painting) {
  std::vector<eng::FocusNavigator::Extra> extras;
  if (board)
    if (const std::optional<eng::Rect> palette = eng::FrameCapture::ScreenRect(world_, kPalette))
      extras.push_back({kPalette, *palette, false});
  if (painting)
    extras.push_back({kBrush, {brush_.x - kBrushStop / 2, brush_.y - kBrushStop / 2, kBrushStop, kBrushStop}, true});
  focus_.SetExtras(std::move(extras));
}

void KeyboardPlay::TakeKeys() {
  if (!NavInput::AnyPressed() && !NavInput::Released(NavKey::Space)) return;
  const bool colourKey =
      NavInput::Pressed(NavKey::Colour1) || NavInput::Pressed(NavKey::Colour2) || NavInput::Pressed(NavKey::Colour3);
  // The first key only shows where the focus is.
  if (!focus_.Shown()) {
    if (colourKey || !NavInput::AnyPressed()) return;
    focus_.SetShown(true);
    focus_.Refresh();
    if (wasPainting_) focus_.FocusOn(kBrush);
    return;
  }
  const auto& current = focus_.Current();
  const bool onBrush = current && current->name == kBrush;
  if (NavInput::Pressed(NavKey::Tab)) focus_.Go(Move::Next);
  if (NavInput::Pressed(NavKey::BackTab)) focus_.Go(Move::Previous);
  // On the brush the arrows move it (MoveBrush), elsewhere they move the focus.
  if (!onBrush) {
    if (NavInput::Pressed(NavKey::Up)) focus_.Go(Move::Up);
    if (NavInput::Pressed(NavKey::Down)) focus_.Go(Move::Down);
    if (NavInput::Pressed(NavKey::Left)) focus_.Go(Move::Left);
    if (NavInput::Pressed(NavKey::Right)) focus_.Go(Move::Right);
  }
  if (onBrush) {
    if (NavInput::Pressed(NavKey::Space) && !brushDown_) {
      eng::Input::QueuePointer(brush_, true);
      framesSinceOurs_ = 0;
      brushDown_ = true;
    }
    if (NavInput::Released(NavKey::Space) && brushDown_) {
      eng::Input::QueuePointer(brush_, false);
      framesSinceOurs_ = 0;
      brushDown_ = false;
    }
    return;
  }
  if ((NavInput::Pressed(NavKey::Enter) || NavInput::Pressed(NavKey::Space)) && focus_.Current())
    Press(*focus_.Current());
}

void KeyboardPlay::Press(const eng::FocusStop& stop) {
  if (stop.name == kPalette) {
    StartDrop();
    return;
  }
  Tap(stop.pressAt);
  // A base colour taken on the board: the next press drops it on the palette.
  const eng::Selectable* control = stop.control.Get();
  for (const char* colour : kColourButton)
    if (control && control->gameObject()->Path() == colour) focus_.FocusOn(kPalette);
}

void KeyboardPlay::Tap(eng::Vec2 at) {
  // The same press and release a finger makes, a frame apart, through the same clicks and rules.
  eng::Input::QueuePointer(at, true);
  eng::Input::QueuePointer(at, false);
  framesSinceOurs_ = 0;
}

void KeyboardPlay::StartDrop() {
  const std::optional<eng::Rect> palette = eng::FrameCapture::ScreenRect(world_, kPalette);
  if (!palette || dropStart_) return;
  dropFrom_ = {palette->x + palette->w * 0.3f, palette->y + palette->h * 0.45f};
  dropTo_ = {palette->x + palette->w * 0.7f, palette->y + palette->h * 0.25f};
  dropStart_ = eng::Time::Now();
  eng::Input::QueuePointer(dropFrom_, true);
  framesSinceOurs_ = 0;
}

void KeyboardPlay::StepDrop() {
  const float t = std::min(1.f, static_cast<float>((eng::Time::Now() - *dropStart_) / kDropSeconds));
  eng::Input::QueuePointer(eng::Lerp(dropFrom_, dropTo_, t), true);
  framesSinceOurs_ = 0;
  if (t < 1.f) return;
  eng::Input::QueuePointer(dropTo_, false);
  dropStart_.reset();
}

void KeyboardPlay::MoveBrush(float dt) {
  eng::Vec2 lean = NavInput::Stick();
  if (NavInput::Held(NavKey::Left)) lean.x -= 1;
  if (NavInput::Held(NavKey::Right)) lean.x += 1;
  if (NavInput::Held(NavKey::Up)) lean.y += 1;
  if (NavInput::Held(NavKey::Down)) lean.y -= 1;
  lean.x = std::clamp(lean.x, -1.f, 1.f);
  lean.y = std::clamp(lean.y, -1.f, 1.f);
  if (lean.x == 0 && lean.y == 0) return;
  brush_.x = std::clamp(brush_.x + lean.x * kBrushSpeed * dt, 0.f, static_cast<float>(eng::Camera::kCanvasWidth));
  brush_.y = std::clamp(brush_.y + lean.y * kBrushSpeed * dt, 0.f, static_cast<float>(eng::Camera::kCanvasHeight));
  eng::Input::QueuePointer(brush_, brushDown_);
  framesSinceOurs_ = 0;
}

void KeyboardPlay::StickMoves(float) {
  const eng::Vec2 stick = NavInput::Stick();
  const auto& current = focus_.Current();
  const bool leaning = std::fabs(stick.x) >= kStickMove || std::fabs(stick.y) >= kStickMove;
  if (!leaning) {
    stickMove_.reset();
    return;
  }
  // While painting the stick is the brush's.
  if (wasPainting_) {
    focus_.SetShown(true);
    if (!current || current->name != kBrush) focus_.FocusOn(kBrush);
    return;
  }
  const Move move = std::fabs(stick.x) > std::fabs(stick.y) ? (stick.x > 0 ? Move::Right : Move::Left)
                                                            : (stick.y > 0 ? Move::Up : Move::Down);
  const double now = eng::Time::Now();
  if (stickMove_ == move && now < stickNext_) return;
  stickNext_ = now + (stickMove_ == move ? kStickRepeat : kStickFirstRepeat);
  stickMove_ = move;
  if (!focus_.Shown()) {
    focus_.SetShown(true);
    focus_.Refresh();
    return;
  }
  focus_.Go(move);
}

}  // namespace parlor
