#pragma once
#include <memory>
#include <string>

#include "ads/reward_video_offer.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

class ToolSelectPanel;

// One card of the tool selection row: the variant's icon, its highlight (the card's first child) and
// the lock badge "LockIcon" of a card that needs a rewarded video. The card's object is named with
// its index in the row.
class ToolCard : public eng::Cloneable<ToolCard> {
 public:
  static constexpr const char* kIconAtlas = "icon_juese_03";
  // Taps are taken again this long after a tap on a locked card, whatever the ad did.
  static constexpr float kLockedTapGateSeconds = 3;

  ScreenParts::Ref unlockImg, btnBody, imgIcon, tempLockImg;
  eng::Handle<ToolSelectPanel> toolSelectPanel;

  ToolCard() = default;
  // A card made from the template starts with no rewarded video of its own.
  ToolCard(const ToolCard& other);
  ToolCard& operator=(const ToolCard&) = delete;

  bool IsRewardLock() const;
  void SetIsRewardLock(bool locked);
  // 1 once the card was unlocked by a watched video, for good and for every card with this icon.
  int HistoryUnLockState() const;
  void SetHistoryUnLockState(int state);
  const std::string& IconName() const { return iconName_; }

  void OnInit(const std::string& spriteName, bool isLock);
  void OnClickIcon();
  void SelectTool();
  void ShowTool(const std::string& iconName);
  void OnRewardCallback();
  void OnRewardFailedCallback();
  // Whether this card's video request is waiting for its outcome.
  bool RewardPending() const { return offer_ && offer_->Pending(); }

  // The card's parts looked up in its own object (a copy of the template has its own children).
  void BindParts();
  eng::GameObject* Highlight() const;

  static void RegisterPrefabType();

 private:
  void OpenTaps();
  std::string iconName_;
  std::unique_ptr<RewardVideoOffer> offer_;
  bool clickBound_ = false;
};

}  // namespace parlor
