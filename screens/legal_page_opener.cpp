#include "screens/legal_page_opener.h"

#include <filesystem>
#include <utility>

#include "kit/fun.h"
#include "kit/ui_mgr.h"
#include "platform/scene/component.h"
#include "platform/services/file_system.h"
#include "platform/services/url_opener.h"
#include "screens/screen_parts.h"
#include "screens/single_btn_popup_ui.h"

namespace parlor {
namespace {

constexpr const char* kMessageKey = "ID_310";
constexpr const char* kMessageWithoutTable = "The page could not be opened. Its address:\n{0}";

void ShowInPopup(const std::string& message) {
  if (UIMgr* ui = UIMgr::Ins.Get()) ui->OnOpen<SingleBtnPopupUI>(MakeArgs(message));
}

}  // namespace

std::vector<LegalPageOpener::Address> LegalPageOpener::Addresses(const std::string& settingsAddress,
                                                                 const std::string& page) {
  std::vector<Address> addresses;
  if (!settingsAddress.empty()) addresses.push_back({settingsAddress, {}});
  const std::string packed = eng::FileSystem::AssetsDir() + "/Pages/" + page + ".html";
  std::error_code error;
  if (std::filesystem::is_regular_file(packed, error))
    addresses.push_back({eng::UrlOpener::FileAddress(packed), packed});
  else Fun::LogWarning("LegalPageOpener: the game holds no page " + packed);
  return addresses;
}

std::string LegalPageOpener::Message(const std::string& address) {
  std::string text = ScreenParts::Localized(kMessageKey);
  if (text.empty()) text = kMessageWithoutTable;
  const size_t at = text.find("{0}");
  return at == std::string::npos ? text + "\n" + address : text.replace(at, 3, address);
}

void LegalPageOpener::Open(eng::Component* host, const std::string& settingsAddress, const std::string& page,
                           ShowMessage show) {
  if (!show) show = ShowInPopup;
  if (!host) {
    Fun::LogError("LegalPageOpener: nothing to wait on for the opener's answer; " + page + " not opened");
    return;
  }
  (void)host->StartRoutine(TryInTurn(Addresses(settingsAddress, page), std::move(show)));
}

eng::Routine LegalPageOpener::TryInTurn(std::vector<Address> addresses, ShowMessage show) {
  for (const auto& [address, file] : addresses) {
    const eng::UrlOpenWatch watch =
        file.empty() ? eng::UrlOpener::OpenWatched(address) : eng::UrlOpener::OpenFileWatched(file);
    float waited = 0;
    while (watch->load() == eng::UrlOpenState::Running && waited < kRunningCountsAsOpenSeconds) {
      co_await eng::WaitSeconds{kPollSeconds};
      waited += kPollSeconds;
    }
    if (watch->load() != eng::UrlOpenState::Failed) co_return;
    Fun::LogWarning("LegalPageOpener: " + address + " did not open");
  }
  // The web address is the one worth writing down; the packed page's stands in when there is none.
  show(Message(addresses.empty() ? std::string("(none)") : addresses.front().address));
}

}  // namespace parlor
