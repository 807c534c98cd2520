/*
 * Checks a queue that carries text messages to receivers registered by name. Post only stores a
 * message, from whichever thread, and Drain later calls the matching handlers on its own thread
 * and returns how many it delivered. A Registration keeps its receiver reachable until it is reset
 * or destroyed, so tests hold on to it for as long as messages should arrive. Handlers write to
 * one list and the log sink to another, which lets a test tell delivered messages from dropped
 * ones.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "platform/base/log.h"
#include "platform/native/native_message_router.h"

namespace eng {
namespace {

class NativeMessageRouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Log::SetSink([this](LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  // The sink captures the fixture, so it has to go before the fixture does.
  void TearDown() override {
    Log::SetSink({});
    Log::SetQuiet(false);
  }

  // The result must be kept by the caller, as dropping it unregisters the receiver. The handlers
  // copy the name but write into the fixture's list, so they must not outlive the fixture.
  NativeMessageRouter::Registration Recorder(const std::string& name) {
    return router.Register(name, {{"Callback", [this, name](const std::string& m) { got.push_back(name + ":" + m); }},
                                  {"Other", [this](const std::string& m) { got.push_back("other:" + m); }}});
  }

  NativeMessageRouter router;
  std::vector<std::string> got;
  std::vector<std::string> logged;
};

TEST_F(NativeMessageRouterTest, MessagesWaitForDrainAndArriveInOrder) {
  auto ads = Recorder("AdsManager");
  router.Post("AdsManager", "Callback", "INIT_SUCCEED");
  router.Post("AdsManager", "Other", "x");
  router.Post("AdsManager", "Callback", "REWARD_COMPLETE");
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(router.Drain(), 3);
  EXPECT_EQ(got, (std::vector<std::string>{"AdsManager:INIT_SUCCEED", "other:x", "AdsManager:REWARD_COMPLETE"}));
  EXPECT_EQ(router.Pending(), 0u);
}

TEST_F(NativeMessageRouterTest, AMessagePostedWhileDeliveringWaitsForTheNextDrain) {
  auto echo = router.Register("Echo", {{"Ping", [this](const std::string& m) {
                                          got.push_back(m);
                                          // The handler posts to the router that is calling it.
                                          // Drain delivers only what was queued when it began,
                                          // otherwise this echo would keep it busy forever.
                                          router.Post("Echo", "Ping", m + "!");
                                        }}});
  router.Post("Echo", "Ping", "a");
  EXPECT_EQ(router.Drain(), 1);
  EXPECT_EQ(got, std::vector<std::string>{"a"});
  EXPECT_EQ(router.Drain(), 1);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "a!"}));
}

TEST_F(NativeMessageRouterTest, BadMessagesAreLoggedOnceAndDropped) {
  struct Bad {
    const char* receiver;
    const char* method;
    const char* message;
    const char* logPart;
  };
  const Bad cases[] = {
      {"Nobody", "Callback", "INIT_SUCCEED", "no receiver named \"Nobody\""},
      {"AdsManager", "NoSuchMethod", "x", "has no method \"NoSuchMethod\""},
      {"AdsManager", "Callback", "", "empty message"},
  };
  auto ads = Recorder("AdsManager");
  for (const Bad& bad : cases) {
    SCOPED_TRACE(bad.logPart);
    logged.clear();
    got.clear();
    router.Post(bad.receiver, bad.method, bad.message);
    // A good message follows each bad one, to show that the drop does not stop the rest of the
    // queue. Drain counts just the good one.
    router.Post("AdsManager", "Callback", "after");
    EXPECT_EQ(router.Drain(), 1);
    EXPECT_EQ(got, std::vector<std::string>{"AdsManager:after"});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(bad.logPart), std::string::npos) << logged[0];
  }
}

TEST_F(NativeMessageRouterTest, AFailingReceiverEndsOnlyItsOwnMessage) {
  auto thrower = router.Register("Thrower", {{"Boom", [](const std::string&) { throw std::runtime_error("bad"); }}});
  auto ads = Recorder("AdsManager");
  router.Post("Thrower", "Boom", "1");
  router.Post("AdsManager", "Callback", "next");
  // The exception stays inside Drain, and the message whose handler threw is not counted as
  // delivered.
  EXPECT_EQ(router.Drain(), 1);
  EXPECT_EQ(got, std::vector<std::string>{"AdsManager:next"});
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("bad"), std::string::npos);
}

TEST_F(NativeMessageRouterTest, TheEarliestLiveReceiverOfANameGetsTheMessages) {
  auto first = Recorder("Twin");
  {
    auto second = router.Register("Twin", {{"Callback", [this](const std::string&) { got.push_back("second"); }}});
    router.Post("Twin", "Callback", "1");
    router.Drain();
    // Resetting the first registration hands the name to the second, which was passed over while
    // the first lived.
    first.Reset();
    router.Post("Twin", "Callback", "2");
    router.Drain();
  }
  // Both receivers are gone by now, so this message reaches nobody and accounts for the single log
  // line.
  router.Post("Twin", "Callback", "3");
  router.Drain();
  EXPECT_EQ(got, (std::vector<std::string>{"Twin:1", "second"}));
  EXPECT_EQ(logged.size(), 1u);
}

TEST_F(NativeMessageRouterTest, AReceiverThatUnregistersWhileDeliveringIsSafe) {
  // Declared ahead of the registration so that the handler can refer to it and reset it from
  // within its own call.
  NativeMessageRouter::Registration self;
  self = router.Register("Once", {{"Callback", [&](const std::string& m) {
                                     got.push_back(m);
                                     self.Reset();
                                   }}});
  router.Post("Once", "Callback", "a");
  router.Post("Once", "Callback", "b");
  // Both messages were queued while the receiver existed, but the name is looked up at delivery,
  // so the second finds nobody and only one counts.
  EXPECT_EQ(router.Drain(), 1);
  EXPECT_EQ(got, std::vector<std::string>{"a"});
}

TEST_F(NativeMessageRouterTest, ARegistrationMayOutliveItsRouter) {
  auto router2 = std::make_unique<NativeMessageRouter>();
  auto registration = router2->Register("R", {});
  router2.reset();
  // The router is already destroyed here, so the reset must manage without it and still leave the
  // registration empty.
  registration.Reset();
  EXPECT_FALSE(registration);
}

TEST_F(NativeMessageRouterTest, PostsFromManyThreadsAllArrive) {
  // A plain int is enough, because handlers run on the thread that calls Drain, which is this one,
  // and not on the posting threads.
  int count = 0;
  auto counter = router.Register("Counter", {{"Add", [&](const std::string&) { ++count; }}});
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this] {
      for (int i = 0; i < 500; ++i) router.Post("Counter", "Add", "1");
    });
  }
  // Draining starts while the four threads are still posting, so the two overlap. The loop ends
  // only at 4 * 500 messages, which means that a lost one shows as a hang rather than a failed
  // check.
  int delivered = 0;
  while (delivered < 2000) delivered += router.Drain();
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(count, 2000);
}

}  // namespace
}  // namespace eng
