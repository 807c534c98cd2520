#pragma once
#include <cstdint>
#include <string>

#include "platform/native/java_bridge.h"

namespace parlor {

// How a saved file is filed in the photo album; passed to the native side as this integer.
enum class MediaType : std::int32_t { Picture = 0, Video = 1 };

// The results of album and camera permission requests.
enum class Permission : std::int32_t { GRANTED_ALBUM = 0, REFUSE_ALBUM = 1, GRANTED_CAMERA = 2, REFUSE_CAMERA = 3 };

// Device services of the native device utilities: toasts, vibration, permissions, sharing, the photo
// album, the clipboard, installed apps, the app's version and channel, store and download links.
// Without the native class the calls do nothing and answer false, 0 or the empty text; services of
// other platforms have fixed answers. Operations with a receiver get their result code ("0" done,
// "1" app not installed, "2" file or path error) as a native message to that receiver.
class CommonUtils {
 public:
  static constexpr const char* kClassName = "com.vostra.tools.CommonUtils";

  static eng::JavaObject commonUtils();

  static void ShareInstagram(const std::string& receiverObject, const std::string& receiverMethod,
                             const std::string& path);
  static void SendEmail(const std::string& recipients, const std::string& subjects, const std::string& productName);
  static void SendEmail(const std::string& receiverObject, const std::string& receiverMethod,
                        const std::string& recipients, const std::string& subjects, const std::string& productName);
  static void ShareNative(const std::string& receiverObject, const std::string& receiverMethod, const std::string& path,
                          const std::string& title);
  static void CopyTextToClipboard(const std::string& text);
  static void Vibrator(std::int64_t millisecond);
  static bool CheckAndroidPermission(const std::string& permission);
  static void RequestAndroidPermission(const std::string& permission);
  static void SaveMedia(const std::string& receiverObject, const std::string& receiverMethod,
                        const std::string& filePath, MediaType mediaType);
  static void CopyFile(const std::string& fromFile, const std::string& toFile);
  static bool IsAppInstall(const std::string& packageNameOrUrlSchemes);
  static std::string GetChannelName(const std::string& channelKey);
  static std::string GetVerName();
  static std::int32_t GetVerCode();
  static void DownLoadAndroidApk(const std::string& downloadUrl);
  static void OpenAndroidAppStore(const std::string& targetAppBundleID, const std::string& downloadUrl);
  static void ShowToast(const std::string& msg);

  static std::string GetLacation();
  static std::string GetSystemLanguage();
  static double getScreenHeight(double y);
  static bool IsPad();

  // Apple-only services: each logs that the call has no effect on this platform.
  static bool CheckAppleCameraPermission();
  static bool CheckAppleAlbumPermission();
  static bool IsIphoneXAboveDivice();
  static void RequestAppleCameraPermission();
  static void RequestAppleCameraPermission(const std::string& receiverObject, const std::string& receiverMethod);
  static void RequestAppleAblumPermission();
  static void RequestAppleAblumPermission(const std::string& receiverObject, const std::string& receiverMethod);
  static void RequestIDFAPermission(const std::string& receiverObject, const std::string& receiverMethod);
  static void ShowAppleSystemCommentDialog();
  static void CheckUpdate(const std::string& appStoreID, const std::string& titleText,
                          const std::string& positiveButtonText, const std::string& cancelButtonText,
                          const std::string& customMessageText);
  static void RequestiOSIDFAPermission();
};

}  // namespace parlor
