#pragma once
#include <string>

#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "screens/screen_parts.h"

namespace parlor {

// One text bubble of the chat: the customer's (with her head picture, on the left) or the salon's
// (without, on the right). Its height follows its text.
class ViewChat : public eng::Cloneable<ViewChat> {
 public:
  static constexpr float TopPadding = 50;
  static constexpr float BottomPadding = 100;
  // Room round the text inside its speech bar, and the bar's least height.
  static constexpr float kBarPadding = 150;
  static constexpr float kMinBarHeight = 220;

  ScreenParts::Ref rectTransBody, rectTransMaskHead, imgHead, rectTransChatBar_User, txtMsg_User,
      rectTransChatBar_System, txtMsg_System;

  // A bubble with `spHead` speaks for the customer; without, for the salon.
  void OnInit(const std::string& infoIndex, eng::SpritePtr spHead);
  // A customer's bubble takes `spHead` as her head picture; the salon's has none.
  void SetHead(eng::SpritePtr spHead);
  void PlayShowAnim();
  bool IsUserView() const;
  // The bubble's height once laid out.
  float Height() const;

  static void RegisterPrefabType();

 private:
  eng::Routine AutoSizeFitter();
  void Layout();
  int headTimer_ = 0;
  float barHeight_ = 0;
};

// The photo bubble: the customer's head and a swatch of the shade she wants.
class ViewChatPhoto : public eng::Cloneable<ViewChatPhoto> {
 public:
  ScreenParts::Ref head, imgContent, maskPhotoRectTrans, maskHeadRectTrans;

  void OnInit(eng::SpritePtr spHead);
  void SetHead(eng::SpritePtr spHead);
  void PlayShowAnim();
  float Height() const;

  static void RegisterPrefabType();
};

}  // namespace parlor
