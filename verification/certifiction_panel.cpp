#include "verification/certifiction_panel.h"

#include <chrono>

#include "bridge/analytics.h"
#include "bridge/common_utils.h"
#include "bridge/sa_util.h"
#include "kit/fun.h"
#include "kit/game_root.h"
#include "kit/game_settings.h"
#include "kit/scene_extension.h"
#include "platform/base/md5.h"
#include "platform/base/utf8.h"
#include "platform/scene/component_types.h"
#include "platform/scene/game_object.h"
#include "platform/services/local_clock.h"
#include "platform/services/url_opener.h"
#include "platform/ui/input_field.h"
#include "verification/addiction_data.h"
#include "verification/verify_request.h"
#include "verification/verify_result.h"

namespace parlor {
namespace {

// Passed as a positive distance when the window opens and a negative one when it closes.
constexpr float kWindowTravel = 2560;
constexpr const char* kWrongId = "请输入正确的身份证号";

// Does nothing for an empty handle, so a part that was not linked or is already gone is skipped.
void SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// The form stays up for -1 (never verified) and for 0, where the minor's tip is shown as well.
// Another stored value deactivates the panel.
void CertifictionPanel::Init() {
  UpdateVerifyTime();
  const int adult = addictionData::getAdult();
  if (adult != -1 && adult != 0) {
    gameObject()->SetActive(false);
    return;
  }
  SetShown(CertifictionWindow, true);
  SetShown(NonAdultTip, adult == 0);
  SetShown(NonFinishTip, false);
}

void CertifictionPanel::ShowPanel() {
  if (!gameObject()->ActiveInHierarchy()) return;
  SAUtil::WindowMove(allWinParent.Get(), kWindowTravel, 0.5f);
}

void CertifictionPanel::HidePanel() {
  // The slide takes 0.3 seconds and the panel may be destroyed meanwhile, so the callback looks it
  // up through a handle.
  eng::Handle<eng::GameObject> panel(gameObject());
  SAUtil::HideWindowMove(allWinParent.Get(), -kWindowTravel, 0.3f, [panel] {
    if (eng::GameObject* o = panel.Get()) {
      o->SetActive(false);
      o->Destroy();
    }
  });
}

void CertifictionPanel::UpdateVerifyTime() {
  using std::chrono::days;
  const auto today = std::chrono::floor<days>(eng::LocalClock::Now());
  const auto lastDay = std::chrono::floor<days>(addictionData::getVerifyDate());
  if (today - lastDay >= days(1)) addictionData::SetVerifyTime(0);
  // A date ahead of the clock (the clock was wrong, or set back) counts as today, so the count
  // starts again tomorrow rather than on that date.
  if (lastDay > today) addictionData::saveVerifyDate(eng::LocalClock::Now());
}

// Checks only the number of characters; digits, date and check character are left to the service.
// An unlinked input field gives false, which is why submit may use idInput without testing it
// again.
bool CertifictionPanel::checkIDInput() {
  const eng::InputField* id = idInput.Get();
  return id && eng::Utf8::Decode(id->Text()).size() == 18;
}

std::string CertifictionPanel::CommonMD5(const std::string& str) { return eng::Md5::Hex(str); }

std::string CertifictionPanel::getAddictUrl() { return GameSettings::Current().regulationUrl; }

void CertifictionPanel::submit() {
  if (!checkIDInput()) {
    CommonUtils::ShowToast(kWrongId);
    Fun::LogWarning(kWrongId);
    return;
  }
  // Two unsuccessful tries use up the day: the third submit shows SecondTip and sends nothing. A
  // number of the wrong length was turned away above and costs no try.
  if (addictionData::getVerifyTime() > 1) {
    SetShown(SecondTip, true);
    return;
  }
  // Stays visible until Conclude hides it, so each path from here has to end there.
  SetShown(loading, true);
  SendToVerify(nameInput ? nameInput->Text() : std::string(), idInput->Text());
}

void CertifictionPanel::SendToVerify(const std::string& name, const std::string& id) {
  const std::string distinct = Analytics::getThinkDataDistinctId();
  std::string refusal;
  std::optional<eng::HttpRequest> request = VerifyRequest::Make(name, id, distinct, refusal);
  // An answer still on its way from an earlier submit no longer counts.
  if (request_) StopRoutine(request_);
  request_ = {};
  if (!request) {
    Fun::LogError("CertifictionPanel: " + refusal);
    Unreachable(refusal);
    return;
  }
  request->timeoutSeconds = requestTimeLimit;
  request_ = StartRoutine(RequestRoutine(std::move(*request), name, id));
}

eng::Routine CertifictionPanel::RequestRoutine(eng::HttpRequest request, std::string name, std::string id) {
  eng::HttpCall call = eng::HttpClient::Main().Start(std::move(request));
  co_await eng::WaitUntil{[&call] { return call.Done(); }};
  request_ = {};
  const eng::HttpResult& answer = call.Result();
  if (answer.outcome == eng::HttpOutcome::Success) Conclude(answer, name, id);
  else Unreachable(answer.error.empty() ? eng::HttpOutcomeName(answer.outcome) : answer.error);
}

void CertifictionPanel::Conclude(const eng::HttpResult& answer, const std::string& name, const std::string& id) {
  // The answer may echo the request, so its lines give the status, the size and what was wrong.
  const std::string shape =
      "(status " + std::to_string(answer.status) + ", " + std::to_string(answer.body.size()) + " bytes)";
  std::string error;
  const std::optional<result> read = result::Read(answer.body, error);
  const bool verified = read && read->Verified();
  if (!read) Fun::LogWarning("CertifictionPanel: the verification answer " + shape + " is unreadable: " + error);
  else if (!verified)
    Fun::LogWarning("CertifictionPanel: not verified " + shape + ": " + read->WhyNotVerified({name, id}));
  if (verified) {
    addictionData::setAdult(read->records->adult);
    Hide();
  } else {
    const bool first = addictionData::getVerifyTime() == 0;
    SetShown(first ? firstTip : SecondTip, true);
    addictionData::SetVerifyTime(first ? 1 : 2);
  }
  addictionData::saveVerifyDate(eng::LocalClock::Now());
  SetShown(loading, false);
}

void CertifictionPanel::Unreachable(const std::string& why) {
  Fun::LogWarning("Http 请求失败");
  Fun::LogWarning(why);
  SetShown(retryTip, true);
  SetShown(loading, false);
}

// Only the stored value 1 closes the form. A minor (0) gets NonAdultTip and stays on it, and other
// values show NonFinishTip.
void CertifictionPanel::Hide() {
  const int adult = addictionData::getAdult();
  if (adult == 1) {
    HidePanel();
    return;
  }
  SetShown(adult == 0 ? NonAdultTip : NonFinishTip, true);
}

void CertifictionPanel::FirstConfirm() { SetShown(firstTip, false); }
void CertifictionPanel::SecondConfirm() { SetShown(SecondTip, false); }
void CertifictionPanel::NonFinishTipConfirm() { SetShown(NonFinishTip, false); }
void CertifictionPanel::RetryConfirm() { SetShown(retryTip, false); }
void CertifictionPanel::ChildQuit() { GameRoot::RequestQuit(); }

void CertifictionPanel::OnClickDetailInfo() {
  if (!eng::UrlOpener::Open(getAddictUrl())) Fun::LogWarning("CertifictionPanel: cannot open the regulation page");
}

bool CertifictionPanel::RequestRunning() const { return static_cast<bool>(request_); }

// Turns by a fixed step per call, so its speed follows the frame rate.
void CertifictionPanel::Update() {
  // The busy indicator turns while a request waits.
  if (eng::GameObject* spinner = loadingSpinner.Get(); spinner && spinner->ActiveInHierarchy())
    spinner->SetLocalRotation(spinner->LocalRotation() - 4);
}

void CertifictionPanel::RegisterPrefabType() {
  eng::ComponentTypes::Register("CertifictionPanel", [](eng::GameObject& node, eng::JsonFieldReader& fields,
                                                        eng::PrefabLinker& linker) {
    auto* panel = node.AddComponent<CertifictionPanel>();
    eng::Handle<CertifictionPanel> self(panel);
    auto object = [&](const char* name, eng::Handle<eng::GameObject>& field) {
      linker.Reference(&node, fields, name, [&field](eng::GameObject* o) { field = eng::Handle<eng::GameObject>(o); });
    };
    object("allWinParent", panel->allWinParent);
    object("CertifictionWindow", panel->CertifictionWindow);
    object("loading", panel->loading);
    object("loadingSpinner", panel->loadingSpinner);
    object("firstTip", panel->firstTip);
    object("SecondTip", panel->SecondTip);
    object("NonFinishTip", panel->NonFinishTip);
    object("NonAdultTip", panel->NonAdultTip);
    object("retryTip", panel->retryTip);
    linker.Reference(&node, fields, "nameInput", [panel](eng::GameObject* o) {
      panel->nameInput = eng::Handle<eng::InputField>(o->GetComponent<eng::InputField>());
    });
    linker.Reference(&node, fields, "idInput", [panel](eng::GameObject* o) {
      panel->idInput = eng::Handle<eng::InputField>(o->GetComponent<eng::InputField>());
    });
    auto control = [&](const char* name, void (CertifictionPanel::*action)()) {
      linker.Reference(&node, fields, name, [self, action](eng::GameObject* o) {
        SceneExtension::BindEvent(o, [self, action] {
          if (CertifictionPanel* p = self.Get()) (p->*action)();
        });
      });
    };
    control("submitButton", &CertifictionPanel::submit);
    control("firstConfirmButton", &CertifictionPanel::FirstConfirm);
    control("secondConfirmButton", &CertifictionPanel::SecondConfirm);
    control("nonFinishConfirmButton", &CertifictionPanel::NonFinishTipConfirm);
    control("retryConfirmButton", &CertifictionPanel::RetryConfirm);
    control("childQuitButton", &CertifictionPanel::ChildQuit);
    control("detailButton", &CertifictionPanel::OnClickDetailInfo);
    control("childDetailButton", &CertifictionPanel::OnClickDetailInfo);
  });
}

}  // namespace parlor
