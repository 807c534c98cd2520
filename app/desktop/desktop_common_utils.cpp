#include "app/desktop/desktop_common_utils.h"

#include <filesystem>
#include <map>
#include <utility>

#include "platform/base/log.h"
#include "platform/services/url_opener.h"

namespace parlor {
namespace {

using T = eng::JavaType;

// The static methods of the device utilities and the kinds of their arguments.
const std::map<std::string, std::vector<eng::JavaType>, std::less<>>& Signatures() {
  static const std::map<std::string, std::vector<eng::JavaType>, std::less<>> signatures = {
      {"shareInstagram", {T::String, T::String, T::Object, T::String}},
      {"shareNative", {T::String, T::String, T::Object, T::String, T::String}},
      {"copyStringToClipboard", {T::Object, T::String}},
      {"vibrator", {T::Object, T::Long}},
      {"checkPermission", {T::Object, T::String}},
      {"requestPermission", {T::Object, T::String}},
      {"saveToAlbum", {T::String, T::String, T::Object, T::String, T::Int}},
      {"copyFile", {T::Object, T::String, T::String}},
      {"isAppInstall", {T::Object, T::String}},
      {"getChannelName", {T::Object, T::String}},
      {"getVerName", {T::Object}},
      {"getVersionCode", {T::Object}},
      {"registerDownloadApk", {T::Object}},
      {"downloadApk", {T::String}},
      {"openChinaShop", {T::Object, T::String, T::String}},
      {"showToast", {T::Object, T::String}},
  };
  return signatures;
}

bool ArgumentsMatch(const eng::JavaArgs& args, const std::vector<eng::JavaType>& kinds) {
  if (args.size() != kinds.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].Type() != kinds[i]) return false;
  }
  return true;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

DesktopCommonUtils::DesktopCommonUtils(DesktopDeviceSettings settings, std::shared_ptr<eng::NativeMessageRouter> router)
    : settings_(std::move(settings)), router_(std::move(router)) {}

std::vector<std::string> DesktopCommonUtils::TakeToasts() { return std::exchange(toasts_, {}); }

void DesktopCommonUtils::Reply(const eng::JavaArgs& args, std::string code) {
  if (router_) router_->Post(args[0].AsString(), args[1].AsString(), std::move(code));
}

std::string DesktopCommonUtils::SaveToAlbum(const std::string& filePath) {
  if (settings_.albumFolder.empty() || !FileExists(filePath)) return "2";
  std::error_code error;
  const std::filesystem::path folder(settings_.albumFolder);
  std::filesystem::create_directories(folder, error);
  std::filesystem::copy_file(filePath, folder / std::filesystem::path(filePath).filename(),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    eng::Log::Warning("save to album failed: " + error.message());
    return "2";
  }
  return "0";
}

std::optional<eng::JavaValue> DesktopCommonUtils::Invoke(const eng::DesktopCall& call) {
  auto signature = Signatures().find(call.method);
  if (call.onInstance || signature == Signatures().end() || !ArgumentsMatch(call.args, signature->second)) {
    return std::nullopt;
  }
  std::optional<eng::JavaValue> answer;
  answer.emplace(Answer(call));
  return answer;
}

eng::JavaValue DesktopCommonUtils::Answer(const eng::DesktopCall& call) {
  const eng::JavaArgs& a = call.args;
  const std::string_view m = call.method;
  if (m == "shareInstagram") {
    Reply(a, "1");
  } else if (m == "shareNative") {
    Reply(a, FileExists(a[3].AsString()) ? "0" : "2");
  } else if (m == "saveToAlbum") {
    Reply(a, SaveToAlbum(a[3].AsString()));
  } else if (m == "copyStringToClipboard") {
    clipboard_ = a[1].AsString();
  } else if (m == "checkPermission") {
    return true;
  } else if (m == "copyFile") {
    std::error_code error;
    std::filesystem::copy_file(a[1].AsString(), a[2].AsString(), std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error) eng::Log::Warning("copy file failed: " + error.message());
  } else if (m == "isAppInstall") {
    return false;
  } else if (m == "getChannelName") {
    auto found = settings_.channelNames.find(a[1].AsString());
    return found == settings_.channelNames.end() ? std::string() : found->second;
  } else if (m == "getVerName") {
    return settings_.versionName;
  } else if (m == "getVersionCode") {
    return settings_.versionCode;
  } else if (m == "downloadApk") {
    eng::UrlOpener::Open(a[0].AsString());
  } else if (m == "openChinaShop") {
    const std::string url = a[2].AsString();
    eng::UrlOpener::Open(url.empty() ? "market://details?id=" + a[1].AsString() : url);
  } else if (m == "showToast") {
    toasts_.push_back(a[1].AsString());
  }
  // Vibration, permission requests and the download registration are only recorded.
  return eng::JavaValue::EmptyOf(call.result);
}

}  // namespace parlor
