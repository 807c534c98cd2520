#pragma once
#include <string>
#include <vector>

#include "kit/base_ui.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/tween_service.h"
#include "screens/hurry_tap.h"
#include "screens/screen_parts.h"

namespace parlor {

// The customer's request as a short chat: her bubbles and a photo of the shade come one after the
// other, then a pulsing start button leads to the colour mixing.
class TaskUI : public eng::Cloneable<TaskUI, BaseUI> {
 public:
  ScreenParts::Ref btnStartTask, rectTrans, chatViewParent, bodyRectTrans, objWhiteMask;
  // The bubble prefabs and the customer's head picture.
  std::string chatPrefab = "Screens/ViewChat", photoPrefab = "Screens/ViewChatPhoto";
  eng::SpritePtr spriteHead;
  std::vector<eng::Handle<eng::GameObject>> allChatView;
  static constexpr eng::Vec2 hidePos{0, -3000};
  static constexpr float kSlideSeconds = 0.5f;
  eng::Tween tweener_StartTaskBtn;

  void OnInit() override;
  // The task timing follows the game's enter and quit from when this screen exists (once, however often
  // the screen is made).
  static void FollowEnterAndQuit();
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  void InitUI();
  void OnBtnStartTaskClick();

  // Whether the chat has played to its end and the start button can be pressed.
  bool ChatDone() const { return chatDone_; }

  static void RegisterPrefabType();

 protected:
  // The mouse wheel scrolls back through the chat; a tap hurries it.
  void Update() override;

 private:
  eng::Routine ChatViewFlyIn();
  // Waits `seconds`, or less when a tap hurries the chat.
  eng::Routine Pause(float seconds);
  // A tap on the chat: the next line comes at once, after the last one the start button.
  void Hurry();
  void ShowStartButton(float seconds);
  void ClearChat();
  float ShownHeight() const;
  // How far the chat can scroll: what of the shown bubbles does not fit the visible area.
  float Overflow() const;
  bool chatDone_ = false;
  bool hurried_ = false, pauseHurried_ = false;
  HurryTap hurryTap_;
  eng::Tween buttonGrow_;
  eng::RoutineHandle chat_;
};

}  // namespace parlor
