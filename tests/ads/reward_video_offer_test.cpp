// The rewarded-video handshake of one owner: settled by the first outcome, one request at a time, and
// nothing left subscribed once it settles or its owner is gone.
#include <gtest/gtest.h>

#include "ads/reward_video_offer.h"
#include "ads_fixture.h"

namespace parlor {
namespace {

using testing::AdsTest;

class RewardVideoOfferTest : public AdsTest {
 protected:
  // How many handlers the reward events hold in all.
  std::size_t Subscribed() const {
    return ads->onRewardComplete.Count() + ads->onRewardInterrupt.Count() + ads->onRewardLoadFialed.Count() +
           ads->onRewardPlayError.Count();
  }
};

TEST_F(RewardVideoOfferTest, TheFirstOutcomeSettlesTheRequestAndLaterMessagesChangeNothing) {
  struct Case {
    std::vector<const char*> messages;
    const char* outcome;
  };
  const std::vector<Case> cases = {
      {{"REWARD_COMPLETE", "REWARD_CLOSE"}, "rewarded"},
      {{"REWARD_CLOSE", "REWARD_COMPLETE"}, "not rewarded"},
      {{"REWARD_FAILED"}, "not rewarded"},
      {{"REWARD_PLAY_ERROR", "REWARD_COMPLETE"}, "not rewarded"},
      {{"REWARD_OPEN", "REWARD_CLICK", "REWARD_COMPLETE"}, "rewarded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messages.front());
    RewardVideoOffer offer;
    std::vector<std::string> outcomes;
    host->Take();
    ASSERT_TRUE(offer.Request([&] { outcomes.push_back("rewarded"); }, [&] { outcomes.push_back("not rewarded"); }));
    EXPECT_EQ(host->Take(), (std::vector<std::string>{"hasRewardVideo", "showRewardVideo MainGame"}));
    for (const char* message : c.messages) Message(message);
    EXPECT_EQ(outcomes, std::vector<std::string>{c.outcome});
    EXPECT_FALSE(offer.Pending());
    EXPECT_EQ(Subscribed(), 0u);
  }
}

TEST_F(RewardVideoOfferTest, PressesWhilePendingOrWithoutAVideoAreIgnored) {
  RewardVideoOffer offer;
  int rewarded = 0;
  host->rewardReady = false;
  EXPECT_FALSE(offer.Request([&] { ++rewarded; }, {}));
  EXPECT_EQ(host->Take(), std::vector<std::string>{"hasRewardVideo"});
  EXPECT_EQ(Subscribed(), 0u);

  host->rewardReady = true;
  EXPECT_TRUE(offer.Request([&] { ++rewarded; }, {}));
  EXPECT_FALSE(offer.Request([&] { rewarded += 100; }, {}));
  EXPECT_EQ(host->Take(), (std::vector<std::string>{"hasRewardVideo", "showRewardVideo MainGame"}));
  Message("REWARD_COMPLETE");
  EXPECT_EQ(rewarded, 1);
  // Settled: the owner may ask again.
  EXPECT_TRUE(offer.Request([&] { ++rewarded; }, {}));
}

TEST_F(RewardVideoOfferTest, AnOwnerGoneBeforeTheMessageHearsNothing) {
  auto offer = std::make_unique<RewardVideoOffer>();
  bool heard = false;
  ASSERT_TRUE(offer->Request([&] { heard = true; }, [&] { heard = true; }));
  offer.reset();
  EXPECT_EQ(Subscribed(), 0u);
  Message("REWARD_COMPLETE");
  EXPECT_FALSE(heard);

  // An owner destroyed by another listener of the same event, while that event is under way, must not be
  // called from it.
  auto doomed = std::make_unique<RewardVideoOffer>();
  int calls = 0;
  ads->onRewardComplete += [&] { doomed.reset(); };
  ASSERT_TRUE(doomed->Request([&] { ++calls; }, {}));
  Message("REWARD_COMPLETE");
  EXPECT_EQ(calls, 0);
  ads->onRewardComplete.Clear();
  EXPECT_EQ(Subscribed(), 0u);
}

TEST_F(RewardVideoOfferTest, OneVideoAtATimeWhoeverAsks) {
  RewardVideoOffer bubble, perfect;
  int bubbleRewards = 0, perfectRewards = 0;
  ASSERT_TRUE(bubble.Request([&] { ++bubbleRewards; }, {}));
  EXPECT_FALSE(perfect.Request([&] { ++perfectRewards; }, {}));
  Message("REWARD_COMPLETE");
  EXPECT_EQ(bubbleRewards, 1);
  EXPECT_EQ(perfectRewards, 0);
  EXPECT_TRUE(perfect.Request([&] { ++perfectRewards; }, {}));
  Message("REWARD_COMPLETE");
  EXPECT_EQ(perfectRewards, 1);
  // A pending request that goes with its offer frees the way for the others.
  {
    RewardVideoOffer gone;
    ASSERT_TRUE(gone.Request({}, {}));
  }
  EXPECT_TRUE(bubble.Request({}, {}));
}

TEST_F(RewardVideoOfferTest, TheAdsManagerGoingFirstLeavesTheOfferSafe) {
  RewardVideoOffer offer;
  ASSERT_TRUE(offer.Request({}, {}));
  ads->gameObject()->Destroy();
  Frames(1);
  offer.Cancel();
  EXPECT_FALSE(offer.Pending());
  EXPECT_FALSE(RewardVideoOffer::IsAvailable());
  EXPECT_FALSE(offer.Request({}, {}));
}

}  // namespace
}  // namespace parlor
