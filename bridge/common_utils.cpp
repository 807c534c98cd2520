#include "bridge/common_utils.h"

#include "bridge/android_manager.h"
#include "bridge/native_handle.h"
#include "platform/base/log.h"
#include "platform/services/url_opener.h"

namespace parlor {
namespace {

using eng::JavaType;

NativeHandle& Class() {
  static NativeHandle javaClass(NativeHandle::Class(CommonUtils::kClassName));
  return javaClass;
}

eng::JavaValue Send(std::string_view method, JavaType result, const eng::JavaArgs& args) {
  return Class().CallStatic(method, result, args);
}

eng::JavaValue Activity() { return AndroidManager::GetCurrentlyActivity(); }
eng::JavaValue Context() { return AndroidManager::GetContext(); }

bool NotOnThisPlatform() {
  eng::Log::Info("当前平台调用无效");
  return false;
}

}  // namespace

eng::JavaObject CommonUtils::commonUtils() { return Class().Get(); }

void CommonUtils::ShareInstagram(const std::string& receiverObject, const std::string& receiverMethod,
                                 const std::string& path) {
  Send("shareInstagram", JavaType::Void, {receiverObject, receiverMethod, Context(), path});
}

void CommonUtils::SendEmail(const std::string& recipients, const std::string& subjects,
                            const std::string& productName) {
  eng::UrlOpener::Open("mailto:" + recipients + "?subject=" + subjects + "&body=" + productName);
}

void CommonUtils::SendEmail(const std::string&, const std::string&, const std::string& recipients,
                            const std::string& subjects, const std::string& productName) {
  SendEmail(recipients, subjects, productName);
}

void CommonUtils::ShareNative(const std::string& receiverObject, const std::string& receiverMethod,
                              const std::string& path, const std::string& title) {
  Send("shareNative", JavaType::Void, {receiverObject, receiverMethod, Context(), path, title});
}

void CommonUtils::CopyTextToClipboard(const std::string& text) {
  Send("copyStringToClipboard", JavaType::Void, {Context(), text});
}

void CommonUtils::Vibrator(std::int64_t millisecond) { Send("vibrator", JavaType::Void, {Context(), millisecond}); }

bool CommonUtils::CheckAndroidPermission(const std::string& permission) {
  return Send("checkPermission", JavaType::Bool, {Context(), permission}).AsBool();
}

void CommonUtils::RequestAndroidPermission(const std::string& permission) {
  Send("requestPermission", JavaType::Void, {Activity(), permission});
}

void CommonUtils::SaveMedia(const std::string& receiverObject, const std::string& receiverMethod,
                            const std::string& filePath, MediaType mediaType) {
  Send("saveToAlbum", JavaType::Void,
       {receiverObject, receiverMethod, Context(), filePath, static_cast<std::int32_t>(mediaType)});
}

void CommonUtils::CopyFile(const std::string& fromFile, const std::string& toFile) {
  Send("copyFile", JavaType::Void, {Context(), fromFile, toFile});
}

bool CommonUtils::IsAppInstall(const std::string& packageNameOrUrlSchemes) {
  return Send("isAppInstall", JavaType::Bool, {Activity(), packageNameOrUrlSchemes}).AsBool();
}

std::string CommonUtils::GetChannelName(const std::string& channelKey) {
  return Send("getChannelName", JavaType::String, {Activity(), channelKey}).AsString();
}

std::string CommonUtils::GetVerName() { return Send("getVerName", JavaType::String, {Context()}).AsString(); }

std::int32_t CommonUtils::GetVerCode() { return Send("getVersionCode", JavaType::Int, {Context()}).AsInt(); }

void CommonUtils::DownLoadAndroidApk(const std::string& downloadUrl) {
  Send("registerDownloadApk", JavaType::Void, {Activity()});
  Send("downloadApk", JavaType::Void, {downloadUrl});
}

void CommonUtils::OpenAndroidAppStore(const std::string& targetAppBundleID, const std::string& downloadUrl) {
  Send("openChinaShop", JavaType::Void, {Context(), targetAppBundleID, downloadUrl});
}

void CommonUtils::ShowToast(const std::string& msg) { Send("showToast", JavaType::Void, {Activity(), msg}); }

std::string CommonUtils::GetLacation() { return "CN"; }
std::string CommonUtils::GetSystemLanguage() { return std::string(); }
double CommonUtils::getScreenHeight(double) { return 0.0; }
bool CommonUtils::IsPad() { return false; }

bool CommonUtils::CheckAppleCameraPermission() { return NotOnThisPlatform(); }
bool CommonUtils::CheckAppleAlbumPermission() { return NotOnThisPlatform(); }
bool CommonUtils::IsIphoneXAboveDivice() { return NotOnThisPlatform(); }
void CommonUtils::RequestAppleCameraPermission() { NotOnThisPlatform(); }
void CommonUtils::RequestAppleCameraPermission(const std::string&, const std::string&) { NotOnThisPlatform(); }
void CommonUtils::RequestAppleAblumPermission() { NotOnThisPlatform(); }
void CommonUtils::RequestAppleAblumPermission(const std::string&, const std::string&) { NotOnThisPlatform(); }
void CommonUtils::RequestIDFAPermission(const std::string&, const std::string&) { NotOnThisPlatform(); }
void CommonUtils::ShowAppleSystemCommentDialog() { NotOnThisPlatform(); }
void CommonUtils::CheckUpdate(const std::string&, const std::string&, const std::string&, const std::string&,
                              const std::string&) {
  NotOnThisPlatform();
}
void CommonUtils::RequestiOSIDFAPermission() { NotOnThisPlatform(); }

}  // namespace parlor
