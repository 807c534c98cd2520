#include "verification/certifiction_panel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <vector>

#include "data/config_mgr.h"
#include "kit/game_root.h"
#include "kit/game_settings.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"
#include "platform/ui/input_field.h"
#include "support/core_fixture.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "support/verify_service_process.h"
#include "verification/addiction_data.h"
#include "verification/anti_addiction_mgr.h"
#include "verification/verify_request.h"

namespace parlor {
namespace {

using namespace std::chrono;

// Thirty-two hexadecimal digits, the form a signing key must have before a request is sent.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kName = "王小明";
constexpr const char* kAdultId = "11010519491231002X";
// The birth date in digits 7 to 14 makes this person eleven on the fixed test day, and the check
// digit is right.
constexpr const char* kMinorId = "110105201501011239";
// The adult number with its last character changed from X to 1. The length stays 18, but the check
// digit no longer fits the other digits.
constexpr const char* kInvalidId = "110105194912310021";

TEST(VerifyRequestText, BodyAndSignatureAreExactlyTheServicesFormat) {
  const std::string body = VerifyRequest::Body(kKey, "com.paletteparlor.game", kName, kAdultId, "distinct-7");
  // Signature computed by hand: md5 of key + package + name + ID + distinct id, in UTF-8.
  EXPECT_EQ(body,
            "{\"packageName\":\"com.paletteparlor.game\",\"name\":\"王小明\",\"cardNo\":\"11010519491231002X\","
            "\"shushuDistinctId\":\"distinct-7\",\"sign\":\"7f1a75eafb6c591142dff9f375387d26\"}");
  EXPECT_EQ(CertifictionPanel::CommonMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(VerifyRequestText, OnlyHttpsOrLoopbackHttpCarriesTheRequest) {
  const struct {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://verify.example/anti/identity/check", true},
      {"HTTPS://verify.example/x", true},
      {"http://127.0.0.1:8080/anti/identity/check", true},
      {"http://localhost:1/x", true},
      {"http://[::1]:9/x", true},
      {"http://127.0.0.1.evil.example/x", false},
      {"http://user@127.0.0.1:8/x", true},
      {"http://verify.example/x", false},
      {"http://10.0.0.1/x", false},
      {"ftp://verify.example/x", false},
      {"file:///etc/passwd", false},
      {"", false},
      {"https://", false},
  };
  // CheckAddress returns a reason for refusal, so an empty result means allowed. The scheme is
  // matched without regard to case, and the host is taken whole: one that merely begins with the
  // loopback address is refused, and a user name before it is not part of the host.
  for (const auto& c : cases) EXPECT_EQ(VerifyRequest::CheckAddress(c.url).empty(), c.allowed) << c.url;
}

// The verification panel from its prefab, with the preference store in a scratch folder and the
// settings pointing at a service on loopback.
class CertifictionTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    eng::PrefStore::Main().Open(scratch / "prefs.db");
    // Fixed at three in the afternoon of the day that the service process takes as today by
    // default, so both sides agree on ages.
    eng::LocalClock::SetFixed(sys_days{2026y / 6 / 1} + 15h);
    AntiAddictionMgr::RegisterPrefabTypes();
    // Starts without an address; the derived fixtures set theirs after this SetUp has run.
    UseService("");
  }
  void TearDown() override {
    // The world goes first, so the panel is destroyed while the store is still open. The scratch
    // folder is a member and is removed later still, after the store is closed.
    CoreTest::TearDown();
    eng::PrefStore::Main().Close();
    eng::LocalClock::Reset();
    GameSettings::SetCurrent({});
  }
  void UseService(const std::string& url, const std::string& key = kKey) {
    GameSettings settings;
    settings.verificationServiceUrl = url;
    settings.verificationSigningKey = key;
    settings.packageId = "com.paletteparlor.game";
    settings.regulationUrl = "https://paletteparlor.example/minors.html";
    GameSettings::SetCurrent(settings);
  }
  // Replaces `panel` without destroying the previous one, so a test that imitates a new start does
  // that first. The 40 frames are two thirds of a second, after which the windows are expected at
  // their resting position.
  CertifictionPanel* MakePanel() {
    eng::GameObject* object = eng::Prefab::Instantiate("Verification/CertifictionPanel");
    panel = object->GetComponent<CertifictionPanel>();
    EXPECT_NE(panel, nullptr);
    panel->Init();
    panel->ShowPanel();
    Frames(40);
    return panel;
  }
  // Types into the form and submits; true once the answer came (or none was asked for).
  bool Submit(const std::string& name, const std::string& id) {
    panel->nameInput->SetText(name);
    panel->idInput->SetText(id);
    panel->submit();
    // The condition is checked before the first frame, so a submit that starts no request returns
    // true at once.
    return RunUntil([&] { return !panel->RequestRunning(); });
  }
  // A handle to a destroyed object is empty and counts as not shown.
  static bool Shown(const eng::Handle<eng::GameObject>& o) { return o && o->ActiveSelf(); }

  ScratchFolder scratch;
  CertifictionPanel* panel = nullptr;
};

TEST_F(CertifictionTest, EachStartFollowsTheStoredState) {
  // Here -1 stands for nothing stored. With -1 or 0 the form appears, and 0 adds the notice for
  // minors; with 1 or 2 the panel hides itself.
  const struct {
    int adult;
    bool panelShown, nonAdultTip;
  } cases[] = {{-1, true, false}, {0, true, true}, {1, false, false}, {2, false, false}};
  for (const auto& c : cases) {
    if (c.adult == -1) eng::PrefStore::Main().DeleteKey("Adult");
    else addictionData::setAdult(c.adult);
    MakePanel();
    EXPECT_EQ(panel->gameObject()->ActiveSelf(), c.panelShown) << c.adult;
    if (c.panelShown) {
      EXPECT_TRUE(Shown(panel->CertifictionWindow)) << c.adult;
      EXPECT_EQ(Shown(panel->NonAdultTip), c.nonAdultTip) << c.adult;
      EXPECT_FALSE(Shown(panel->NonFinishTip) || Shown(panel->firstTip) || Shown(panel->loading)) << c.adult;
      EXPECT_FLOAT_EQ(panel->allWinParent->LocalPosition().y, 0) << c.adult;
    }
    panel->gameObject()->DestroyImmediate();
  }
}

class ServiceTest : public CertifictionTest {
 protected:
  void SetUp() override {
    CertifictionTest::SetUp();
    // The process gets the same key that the settings sign with, otherwise it could not confirm
    // the signature.
    service = std::make_unique<VerifyServiceProcess>(scratch / "key", kKey);
    UseService(service->Url());
  }
  void TearDown() override {
    service.reset();
    CertifictionTest::TearDown();
  }
  std::unique_ptr<VerifyServiceProcess> service;
};

TEST_F(ServiceTest, AnAdultPassesAndThePanelLeaves) {
  MakePanel();
  // Taken while the panel exists, because the raw `panel` pointer dangles once the panel has left.
  // The handle turns empty instead, which is checked after the half second below.
  eng::Handle<eng::GameObject> object(panel->gameObject());
  LogCapture log;
  ASSERT_TRUE(Submit(kName, kAdultId));
  EXPECT_EQ(addictionData::getAdult(), 1);
  EXPECT_EQ(addictionData::getVerifyTime(), 0);
  EXPECT_FALSE(Shown(panel->loading));
  Frames(30);
  EXPECT_FALSE(object);
  // What the player typed reaches no log line.
  for (const auto& [level, line] : log.lines) {
    EXPECT_EQ(line.find(kName), std::string::npos) << line;
    EXPECT_EQ(line.find(kAdultId), std::string::npos) << line;
    EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  }
}

TEST_F(ServiceTest, AMinorMeetsTheNoticeNowAndAtTheNextStart) {
  MakePanel();
  ASSERT_TRUE(Submit(kName, kMinorId));
  EXPECT_EQ(addictionData::getAdult(), 0);
  EXPECT_TRUE(Shown(panel->NonAdultTip));
  EXPECT_TRUE(panel->gameObject()->ActiveSelf());
  // Only the panel is replaced; the stored 0 remains and brings the notice back.
  panel->gameObject()->DestroyImmediate();
  MakePanel();
  EXPECT_TRUE(Shown(panel->NonAdultTip));
  panel->ChildQuit();
  EXPECT_TRUE(GameRoot::QuitRequested());
  // The request is kept outside the panel, so it is cleared before the test goes on.
  GameRoot::ClearQuitRequest();
  // A later answer saying adult lets the player on.
  ASSERT_TRUE(Submit(kName, kAdultId));
  EXPECT_EQ(addictionData::getAdult(), 1);
}

TEST_F(ServiceTest, TwoUnsuccessfulAnswersADayThenNoMoreRequestsUntilTheNextDay) {
  MakePanel();
  ASSERT_TRUE(Submit(kName, kInvalidId));
  EXPECT_TRUE(Shown(panel->firstTip));
  // The count picks the tip: the first unsuccessful answer shows firstTip, the second SecondTip,
  // and from 2 on submit sends nothing that day.
  EXPECT_EQ(addictionData::getVerifyTime(), 1);
  panel->FirstConfirm();
  EXPECT_FALSE(Shown(panel->firstTip));
  ASSERT_TRUE(Submit(kName, kInvalidId));
  EXPECT_TRUE(Shown(panel->SecondTip));
  EXPECT_EQ(addictionData::getVerifyTime(), 2);
  EXPECT_EQ(addictionData::getAdult(), -1);
  panel->SecondConfirm();

  // A third try the same day asks nothing: even a good number is not sent.
  panel->nameInput->SetText(kName);
  panel->idInput->SetText(kAdultId);
  panel->submit();
  // Checked straight after submit, without running frames, so a request that was started would
  // still be seen.
  EXPECT_FALSE(panel->RequestRunning());
  EXPECT_TRUE(Shown(panel->SecondTip));
  EXPECT_FALSE(Shown(panel->loading));

  // Later the same day a new start keeps the count; the next day resets it.
  eng::LocalClock::Advance(hours(8) + minutes(30));
  panel->UpdateVerifyTime();
  EXPECT_EQ(addictionData::getVerifyTime(), 2);
  eng::LocalClock::Advance(hours(1));
  panel->gameObject()->DestroyImmediate();
  MakePanel();
  EXPECT_EQ(addictionData::getVerifyTime(), 0);
  ASSERT_TRUE(Submit(kName, kAdultId));
  EXPECT_EQ(addictionData::getAdult(), 1);
}

TEST_F(ServiceTest, AStoredDateLaterThanTodayCountsAsToday) {
  addictionData::SetVerifyTime(2);
  addictionData::saveVerifyDate(eng::LocalClock::Now() + days(3));
  MakePanel();
  EXPECT_EQ(addictionData::getVerifyTime(), 2);
  // Tomorrow is a new day, not the stored date's.
  eng::LocalClock::Advance(days(1));
  panel->gameObject()->DestroyImmediate();
  MakePanel();
  EXPECT_EQ(addictionData::getVerifyTime(), 0);
}

TEST_F(ServiceTest, OnlyAnEighteenCharacterNumberIsSent) {
  MakePanel();
  // The rule itself, with the field's own limit lifted.
  panel->idInput->SetCharacterLimit(0);
  LogCapture log;
  // These have 17, 19 and 19 characters. The last one is 57 bytes in UTF-8, and together with the
  // 18-character text further down it shows that characters are counted, not bytes.
  for (const char* id : {"11010519491231002", "11010519491231002X1", "王小明王小明王小明王小明王小明王小明王"}) {
    EXPECT_TRUE(Submit(kName, id));
    EXPECT_TRUE(log.Mentions("请输入正确的身份证号")) << id;
    EXPECT_EQ(addictionData::getVerifyTime(), 0) << id;
    // A refused number costs no try and leaves no date behind; both are written only once a number
    // is really sent.
    EXPECT_FALSE(eng::PrefStore::Main().HasKey("verifyDate")) << id;
  }
  // 18 characters, whatever they are, go out; the service judges them.
  ASSERT_TRUE(Submit("", "王小明王小明王小明王小明王小明王小明"));
  EXPECT_EQ(addictionData::getVerifyTime(), 1);
  EXPECT_TRUE(eng::PrefStore::Main().HasKey("verifyDate"));
}

// The field keeps what is typed past 18 characters, so the length check refuses it instead of
// sending the first 18.
TEST_F(ServiceTest, AnIdTypedLongerThanEighteenIsRefusedNotCut) {
  MakePanel();
  const std::vector<const char*> cases[] = {{"11010519491231002X1"}, {"11010519491231002X", "1"}};
  for (const auto& typed : cases) {
    panel->nameInput->SetText(kName);
    panel->idInput->SetText("");
    for (const char* text : typed) panel->idInput->Apply({eng::TextEvent::Kind::Text, text});
    EXPECT_EQ(panel->idInput->Text(), "11010519491231002X1");
    LogCapture log;
    panel->submit();
    EXPECT_FALSE(panel->RequestRunning());
    EXPECT_TRUE(log.Mentions("请输入正确的身份证号"));
    EXPECT_EQ(addictionData::getAdult(), -1);
    EXPECT_FALSE(eng::PrefStore::Main().HasKey("verifyDate"));
  }
}

// A service that answers what the test says, to see the request as it arrives and the answers
// the real service never gives.
class ScriptedServiceTest : public CertifictionTest {
 protected:
  void SetUp() override {
    CertifictionTest::SetUp();
    server.server.set_keep_alive_max_count(1);
    server.server.Post("/anti/identity/check", [this](const httplib::Request& request, httplib::Response& response) {
      ++requests;
      lastBody = request.body;
      lastContentType = request.get_header_value("Content-Type");
      if (hold) server.Hold();
      response.status = status;
      response.set_content(echo ? echo(request.body) : answer, "application/json");
      if (!location.empty()) response.set_header("Location", location);
    });
    server.Start();
    UseService(server.Url("/anti/identity/check"));
    MakePanel();
  }
  LoopbackServer server;
  std::atomic<int> requests{0};
  std::string lastBody, lastContentType;
  std::string answer;
  // When set, the answer is made from the request's body.
  std::function<std::string(const std::string&)> echo;
  std::string location;
  int status = 200;
  bool hold = false;
};

TEST_F(ScriptedServiceTest, TheRequestArrivesSignedByteForByte) {
  answer = R"({"code":"6000","msg":"ok","records":{"valid":1,"birthday":"1949-12-31","adult":1}})";
  ASSERT_TRUE(Submit(kName, kAdultId));
  // No native analytics here, so the distinct id is empty.
  EXPECT_EQ(lastBody,
            "{\"packageName\":\"com.paletteparlor.game\",\"name\":\"王小明\",\"cardNo\":\"11010519491231002X\","
            "\"shushuDistinctId\":\"\",\"sign\":\"701c279de6ff9809bf68660a3d150e3e\"}");
  EXPECT_EQ(lastContentType, "application/json;charset=utf-8");
  EXPECT_EQ(addictionData::getAdult(), 1);
}

TEST_F(ScriptedServiceTest, AnswersThatSayNothingCountAsUnsuccessful) {
  addictionData::setAdult(0);
  const struct {
    const char* body;
    int status;
  } cases[] = {
      {"not json", 200},
      {"[1, 2]", 200},
      {R"({"code":6000,"records":{"valid":1,"adult":1}})", 200},
      {R"({"code":"6000","msg":"ok"})", 200},
      {R"({"code":"6000","records":null})", 200},
      {R"({"code":"6000","records":[1]})", 200},
      {R"({"code":"6000","records":{"valid":"1","adult":1}})", 200},
      {R"({"code":"6000","records":{"valid":1}})", 200},
      {R"({"code":"6000","records":{"valid":1,"adult":1.5}})", 200},
      {R"({"code":"6000","records":{"valid":0,"adult":1}})", 200},
      {R"({"code":"4003","msg":"wrong signature"})", 200},
      // Past the int range: must not wrap round to 1.
      {R"({"code":"6000","records":{"valid":4294967297,"adult":1}})", 200},
      {R"({"code":"6000","records":{"valid":1,"adult":4294967297}})", 200},
      {R"({"code":"6000","records":{"valid":1,"adult":-4294967295}})", 200},
  };
  for (const auto& c : cases) {
    addictionData::SetVerifyTime(0);
    answer = c.body;
    status = c.status;
    LogCapture log;
    ASSERT_TRUE(Submit(kName, kAdultId)) << c.body;
    EXPECT_EQ(addictionData::getAdult(), 0) << c.body;
    EXPECT_EQ(addictionData::getVerifyTime(), 1) << c.body;
    EXPECT_TRUE(Shown(panel->firstTip)) << c.body;
    EXPECT_FALSE(log.Problems().empty()) << c.body;
    panel->FirstConfirm();
  }
}

TEST_F(ScriptedServiceTest, AnotherAdultValueIsKeptAndTheNextStartLetsThePlayerOn) {
  answer = R"({"code":"6000","records":{"valid":1,"birthday":"","adult":2}})";
  ASSERT_TRUE(Submit(kName, kAdultId));
  // The value is stored as it came, although it means neither adult nor minor here. The form stays
  // open for now, and the stored 2 hides the panel at the next start.
  EXPECT_EQ(addictionData::getAdult(), 2);
  EXPECT_TRUE(Shown(panel->NonFinishTip));
  EXPECT_TRUE(Shown(panel->CertifictionWindow));
  panel->NonFinishTipConfirm();
  EXPECT_FALSE(Shown(panel->NonFinishTip));
  panel->gameObject()->DestroyImmediate();
  MakePanel();
  EXPECT_FALSE(panel->gameObject()->ActiveSelf());
}

// Nothing about the identity came back: the player is asked to try again later, and neither the
// day's count nor its date changes, however often it happens.
TEST_F(ScriptedServiceTest, AFailureToReachTheServiceCostsNoAttempt) {
  LoopbackServer elsewhere;
  std::atomic<int> elsewhereRequests{0};
  elsewhere.server.Post("/anti/identity/check", [&](const httplib::Request&, httplib::Response& response) {
    ++elsewhereRequests;
    response.set_content(R"({"code":"6000","records":{"valid":1,"adult":1}})", "application/json");
  });
  elsewhere.Start();
  LoopbackServer gone;
  gone.Start();
  const std::string goneUrl = gone.Url("/anti/identity/check");
  gone.Stop();
  const std::string url = server.Url("/anti/identity/check");
  const struct {
    const char* name;
    std::string url;
    int status;
    std::string location;
    bool hold;
  } cases[] = {
      {"time-out", url, 200, "", true},
      {"error status", url, 503, "", false},
      {"redirect to another host", url, 307, elsewhere.Url("/anti/identity/check"), false},
      {"redirect on the same host", url, 308, url, false},
      {"TLS failure", "https" + url.substr(4), 200, "", false},
      {"nothing listening", goneUrl, 200, "", false},
  };
  answer = R"({"code":"6000","records":{"valid":1,"adult":1}})";
  panel->requestTimeLimit = 0.3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseService(c.url);
    status = c.status;
    location = c.location;
    hold = c.hold;
    LogCapture log;
    ASSERT_TRUE(Submit(kName, kAdultId));
    server.Release();
    EXPECT_TRUE(log.Mentions("Http 请求失败"));
    EXPECT_TRUE(Shown(panel->retryTip));
    EXPECT_FALSE(Shown(panel->firstTip) || Shown(panel->SecondTip) || Shown(panel->loading));
    EXPECT_EQ(addictionData::getVerifyTime(), 0);
    EXPECT_FALSE(eng::PrefStore::Main().HasKey("verifyDate"));
    EXPECT_EQ(addictionData::getAdult(), -1);
    panel->RetryConfirm();
    EXPECT_FALSE(Shown(panel->retryTip));
  }
  EXPECT_EQ(elsewhereRequests, 0);

  // The service is healthy again: the next start asks it.
  UseService(url);
  status = 200;
  location.clear();
  hold = false;
  panel->gameObject()->DestroyImmediate();
  MakePanel();
  ASSERT_TRUE(Submit(kName, kAdultId));
  EXPECT_EQ(addictionData::getAdult(), 1);
}

// A service that echoes the request in every shape of answer the panel reads: no log line holds
// the name or the number, nor a piece of the number passed off as a code.
TEST_F(ScriptedServiceTest, TheLogNeverQuotesAnAnswer) {
  const struct {
    const char* answer;
    int status;
    const char* location;
  } cases[] = {
      {R"({"code":"6000","echo":"{N} {I})", 200, ""},
      {"{B}", 200, ""},
      {"not json {B}", 200, ""},
      {R"({"code":"{N}{I}"})", 200, ""},
      {R"({"code":"{I}"})", 200, ""},
      {R"({"code":"110105"})", 200, ""},
      {R"({"code":{B}})", 200, ""},
      {R"({"code":"6000","msg":"{N}","records":{"valid":0,"birthday":"{I}","adult":0}})", 200, ""},
      {R"({"code":"6000","records":{"valid":"{N}{I}","adult":1}})", 200, ""},
      {R"({"code":"6000","records":"{N}{I}"})", 200, ""},
      {"{B}", 500, ""},
      {"{B}", 307, "/echo/{N}/{I}"},
  };
  auto fill = [](std::string text, const std::string& body) {
    for (const auto& [mark, with] :
         {std::pair<std::string, std::string>{"{N}", kName}, {"{I}", kAdultId}, {"{B}", body}})
      for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), with);
    return text;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    addictionData::SetVerifyTime(0);
    status = c.status;
    location = fill(c.location, "");
    const std::string shape = c.answer;
    echo = [&, shape](const std::string& body) { return fill(shape, body); };
    LogCapture log;
    ASSERT_TRUE(Submit(kName, kAdultId));
    EXPECT_FALSE(log.Problems().empty());
    for (const auto& [level, line] : log.lines)
      for (const char* secret : {kName, kAdultId, "110105"}) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    panel->FirstConfirm();
    panel->RetryConfirm();
  }
}

TEST_F(ScriptedServiceTest, AResubmitDropsTheAnswerStillOnItsWay) {
  hold = true;
  answer = R"({"code":"6000","records":{"valid":0,"adult":0}})";
  panel->nameInput->SetText(kName);
  panel->idInput->SetText(kAdultId);
  panel->submit();
  // Waits until the first request has reached the server, so the second submit really meets one on
  // its way.
  ASSERT_TRUE(RunUntil([&] { return requests == 1; }));
  hold = false;
  panel->submit();
  server.Release();
  ASSERT_TRUE(RunUntil([&] { return !panel->RequestRunning(); }));
  // Gives a late first answer time to do harm. Both answers say invalid, so if the dropped one
  // were handled too, the count would be 2 instead of 1.
  Frames(10);
  EXPECT_EQ(requests, 2);
  EXPECT_EQ(addictionData::getVerifyTime(), 1);
}

TEST_F(ScriptedServiceTest, AnUnusableAddressOrKeyIsRefusedWithoutARequest) {
  const struct {
    std::string url, key, why;
  } cases[] = {
      {"http://verify.example/anti/identity/check", kKey, "plain http to another machine"},
      {"", kKey, "no verification service address is set"},
      {server.Url("/anti/identity/check"), "", "\"verificationSigningKey\" is not 32 hexadecimal digits"},
      {server.Url("/anti/identity/check"), "secret-but-short",
       "\"verificationSigningKey\" is not 32 hexadecimal digits"},
  };
  for (const auto& c : cases) {
    UseService(c.url, c.key);
    // The refusals count as unsuccessful tries, so without a reset the later rows would be stopped
    // by the daily limit before reaching the check.
    addictionData::SetVerifyTime(0);
    LogCapture log;
    ASSERT_TRUE(Submit(kName, kAdultId));
    EXPECT_TRUE(log.Mentions(c.why)) << c.why;
    EXPECT_TRUE(log.Mentions("Http 请求失败"));
    // The log names the setting that is wrong but must not repeat its value.
    for (const std::string& line : log.Problems()) EXPECT_EQ(line.find("secret-but-short"), std::string::npos) << line;
  }
  // The server's own count shows that nothing was sent, even in the rows where the address was
  // good and only the key was not.
  EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace parlor
