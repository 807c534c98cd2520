/*
 * Fixes the texts and numeric codes that analytics calls send, so that callers share one spelling.
 * An event name is sent with property keys from the second group, and some of those keys take
 * their values from the numbered codes. User properties are sent apart from events and describe
 * the player.
 */
#pragma once

namespace parlor {

// The analytics events and user properties the game sends, with their property keys and values.
struct EventCatalogue {
  // Events.
  static constexpr const char* kMenuButton = "menu_button";
  static constexpr const char* kMenuButton2 = "menu_button2";
  static constexpr const char* kLevelStart = "level_start";
  static constexpr const char* kLevelComplete = "level_complete";
  static constexpr const char* kStepStart = "step_start";
  // The text itself is what goes out, so changing a letter makes it a different event in the
  // collected data.
  static constexpr const char* kAdTrigger = "ad_triger";
  // Sent when an interstitial closes, with the level and step of that moment.
  static constexpr const char* kAdShow = "ad_show";
  static constexpr const char* kAdTrigger2 = "ad_triger2";
  static constexpr const char* kAdShow2 = "ad_show2";
  static constexpr const char* kAppOpen = "app_open";
  static constexpr const char* kWin = "win";

  // Property keys.
  static constexpr const char* kButtonId = "button_ID";
  static constexpr const char* kButtonId2 = "button_ID2";
  static constexpr const char* kScore = "score";
  static constexpr const char* kLevelId = "level_ID";
  static constexpr const char* kStep1 = "step1";
  // Interstitial events fill this with the current step index minus one.
  static constexpr const char* kStep2 = "step2";
  static constexpr const char* kRewardId = "reward_ID";

  // "button_ID" of "menu_button".
  static constexpr int kHomeStartButton = 0;
  // A code has meaning only under its own key: 1 is this button under "button_ID" but
  // kBoardCommitButton under "button_ID2".
  static constexpr int kTaskStartButton = 1;
  static constexpr int kBoardReset = 2;
  static constexpr int kGoToAccessoriesButton = 3;
  static constexpr int kFinishNextButton = 4;
  // "button_ID2" of "menu_button2".
  static constexpr int kBoardProceedButton = 0;
  static constexpr int kBoardCommitButton = 1;
  // "step1" of "step_start".
  static constexpr int kMixingStep = 0;
  static constexpr int kColouringStep = 1;
  static constexpr int kAccessoriesStep = 2;
  // "reward_ID" of "ad_triger2" and "ad_show2".
  static constexpr int kHintBubbleReward = 0;
  static constexpr int kBoardAdvertReward = 1;
  static constexpr int kToolCardReward = 2;

  // User properties, all of the set kind.
  static constexpr const char* kInDate = "in_date";
  static constexpr const char* kAppVersion = "app_version";
  // The number of stored login dates, sent at each InitAds.
  static constexpr const char* kLoadingDays = "loading_days";
  // A running total kept in the player's data, as is "reward_num"; each send carries the whole
  // number.
  static constexpr const char* kInterstitialNum = "interstitial_num";
  static constexpr const char* kRewardNum = "reward_num";
  static constexpr const char* kCompleteNum = "complete_num";
};

}  // namespace parlor
