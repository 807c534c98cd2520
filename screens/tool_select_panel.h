#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kit/base_ui.h"
#include "platform/scene/component.h"
#include "screens/screen_parts.h"

namespace parlor {

class LevelConfigData;
class ToolCard;

// The tool selection of the accessory steps: a row of cards, one per variant, sliding up from the
// bottom. A tapped card is raised and its index goes to the opener's callback; the worn card tapped
// again comes down (the tool takes the variant off). Cards the level puts behind a rewarded video
// carry a lock badge until a video is watched for them, after which they stay unlocked for good.
class ToolSelectPanel : public eng::Cloneable<ToolSelectPanel, BaseUI> {
 public:
  // Local heights of the panel, and the cards' heights in the row.
  static constexpr float kOutOfViewY = -1850, kInViewY = -1300;
  static constexpr float kCardRestingY = -225, kCardRaisedY = -190, kCardRestoredY = -195, kRaisedFromY = -200;
  static constexpr float kSlideInSeconds = 0.5f, kSlideOutSeconds = 0.3f, kCardMoveSeconds = 0.3f;
  // Taps are taken again this long after a selection.
  static constexpr float kSelectGateSeconds = 0.35f;
  // A child of the row by this name is kept when the row is cleared.
  static constexpr const char* kTemplateName = "IconPrefab";
  // Card centres are this far apart at most; a long row packs them closer within the side margins.
  static constexpr float kCardPitch = 248, kRowWidth = 1312;

  ScreenParts::Ref panel, content;
  // The prefab each card is made from.
  std::string cardPrefab = "Screens/ToolCard";
  std::function<void(int)> callback;
  std::string soundAnNiu = "tap";
  bool isCanChangeIcon = true;
  eng::Handle<eng::GameObject> lastIconRt;
  std::string toolName;
  std::vector<eng::Handle<ToolCard>> allToolCard;

  void OnInit() override;
  // (variant names, tool name, flag not read).
  void OnOpen(ArgTuplePtr tuple) override;
  void OnClose() override;
  void InitToolAndPos(const std::string& iconPrefixName, const std::vector<std::string>& toolNames);
  void InitToolBtn(const std::vector<std::string>& toolNames, const std::string& iconPrefixName);
  void ClearIcons();
  // Raises the card of the choice saved for this category, if any.
  void CheckMoveUp(const std::string& iconPrefixName);

  // The icon sprite of a variant entry: the part after the first "/" of an entry naming "ty" or "hd"
  // (the whole entry when it has no "/"), otherwise the prefix and the index ("toufa0").
  static std::string IconSpriteName(const std::string& entry, const std::string& iconPrefixName, int index);
  // Whether the level puts card `index` of `tool` behind a rewarded video (only showReward 1 does).
  static bool IsLockedCard(const LevelConfigData* level, int showReward, const std::string& tool, int index);

  ToolCard* CardAt(int index) const;
  void PlayTapSound() const;

  static void RegisterPrefabType();

 private:
  // Counts the opens, so a restore timed for an earlier open does nothing.
  int openCount_ = 0;
};

}  // namespace parlor
