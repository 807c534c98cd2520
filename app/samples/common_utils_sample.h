#pragma once
#include <string>

#include "platform/native/native_message_router.h"
#include "platform/scene/component.h"

namespace parlor {

// The device utilities test scene: a button per device service; the services that answer through a
// receiver answer to this scene ("CommonUtilsSample"), which logs or toasts the result.
class CommonUtilsSample : public eng::Component {
 public:
  static constexpr const char* kReceiverName = "CommonUtilsSample";
  static constexpr const char* captureImageName = "test_image.png";
  static constexpr const char* kTestEmail = "tester@example.com";
  static constexpr const char* kOtherAppId = "com.example.otherapp";
  static constexpr const char* kDownloadUrl = "https://example.com/download/otherapp.apk";
  static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

  void Vibrator();
  void ShareInstagram();
  void ShareInstagramCallback(const std::string& message);
  void SendEmail();
  void SendEMailCallback(const std::string& msg);
  void ShareMoreInLocal();
  void ShareMoreInLocalCallback(const std::string& msg);
  void CopyTextToClipboard();
  void CheckAndroidPermission();
  void RequestAndroidPermission();
  void IsIphoneXAboveDivice();
  void SaveVideo();
  void SaveMediaCallback(const std::string& msg);
  void CopyFile();
  void OpenStore();
  void IsAppInstall();
  void GetChannelName();
  void GetVerName();
  void GetVersionCode();
  void DownloadPromotionUrl();
  void RequestIosCameraPermission();
  void RequestIosAlbumPermission();
  void RequestIosIDFAPermission();
  void PermissionCallbcak(const std::string& msg);

  // Where the captured screen is written: the persistent data folder.
  static std::string CapturePath();
  static void RegisterPrefabType();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Captures the screen at twice its size; false (and a toast) when the file did not come.
  bool Capture();
  eng::NativeMessageRouter::Registration receiver_;
};

}  // namespace parlor
