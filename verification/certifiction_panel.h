#pragma once
#include <optional>
#include <string>

#include "platform/base/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/services/http_client.h"

namespace eng {
class GameObject;
class InputField;
}  // namespace eng

namespace parlor {

// The real-name verification form: the player types a legal name and an 18-character ID number,
// the signed request goes to the verification service, and the answer decides. An adult passes and
// the panel slides away; a minor meets the minors' notice, which only offers to quit; other answers
// show a message box. At most two unsuccessful answers a day, counted in the preference store; a
// service that cannot be reached costs no attempt, the player is asked to try again later.
// The typed name and number go nowhere but into the signed request: never to a log or a file.
class CertifictionPanel : public eng::Component {
 public:
  eng::Handle<eng::GameObject> allWinParent;
  eng::Handle<eng::GameObject> CertifictionWindow;
  eng::Handle<eng::InputField> nameInput, idInput;
  eng::Handle<eng::GameObject> loading, loadingSpinner;
  eng::Handle<eng::GameObject> firstTip, SecondTip, NonFinishTip, NonAdultTip;
  // "Try again later": the service could not be reached, and no attempt was used.
  eng::Handle<eng::GameObject> retryTip;
  // An answer later than this counts as a transport failure.
  double requestTimeLimit = 10;

  void Init();
  void ShowPanel();
  void HidePanel();
  // The count of unsuccessful answers starts again on a later calendar day than the last request's.
  void UpdateVerifyTime();
  bool checkIDInput();
  void SendToVerify(const std::string& name, const std::string& id);
  static std::string CommonMD5(const std::string& str);
  static std::string getAddictUrl();

  // The controls.
  void submit();
  void Hide();
  void FirstConfirm();
  void SecondConfirm();
  void NonFinishTipConfirm();
  void RetryConfirm();
  void ChildQuit();
  void OnClickDetailInfo();

  bool RequestRunning() const;
  static void RegisterPrefabType();

 protected:
  void Update() override;

 private:
  // The typed texts ride along only so that the log can leave out whatever the answer echoes of them.
  eng::Routine RequestRoutine(eng::HttpRequest request, std::string name, std::string id);
  // What the service's answer means: stored adult state, tips and counts.
  void Conclude(const eng::HttpResult& answer, const std::string& name, const std::string& id);
  // No answer about the identity came (no connection, an error status, a refused redirect, unusable
  // settings): nothing is counted or stored.
  void Unreachable(const std::string& why);

  eng::RoutineHandle request_;
};

}  // namespace parlor
