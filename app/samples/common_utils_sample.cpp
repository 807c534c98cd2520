#include "app/samples/common_utils_sample.h"

#include "app/samples/sample_buttons.h"
#include "app/samples/sample_log.h"
#include "app/samples/sdk_test_scenes.h"
#include "bridge/common_utils.h"
#include "bridge/native_host.h"
#include "platform/content/prefab.h"
#include "platform/scene/game_object.h"
#include "platform/services/file_system.h"

namespace parlor {
namespace {

// Booleans as the tester reads them on the phone.
const char* Written(bool value) { return value ? "True" : "False"; }

}  // namespace

void CommonUtilsSample::Start() {
  using S = CommonUtilsSample;
  SampleButtons::BindAll<S>(*this, {{"Vibrator", &S::Vibrator},
                                    {"ShareInstagram", &S::ShareInstagram},
                                    {"SendEmail", &S::SendEmail},
                                    {"ShareMoreInLocal", &S::ShareMoreInLocal},
                                    {"CopyTextToClipboard", &S::CopyTextToClipboard},
                                    {"CheckAndroidPermission", &S::CheckAndroidPermission},
                                    {"RequestAndroidPermission", &S::RequestAndroidPermission},
                                    {"IsIphoneXAboveDivice", &S::IsIphoneXAboveDivice},
                                    {"SaveVideo", &S::SaveVideo},
                                    {"CopyFile", &S::CopyFile},
                                    {"OpenStore", &S::OpenStore},
                                    {"IsAppInstall", &S::IsAppInstall},
                                    {"GetChannelName", &S::GetChannelName},
                                    {"GetVerName", &S::GetVerName},
                                    {"GetVersionCode", &S::GetVersionCode},
                                    {"DownloadPromotionUrl", &S::DownloadPromotionUrl},
                                    {"RequestIosCameraPermission", &S::RequestIosCameraPermission},
                                    {"RequestIosAlbumPermission", &S::RequestIosAlbumPermission},
                                    {"RequestIosIDFAPermission", &S::RequestIosIDFAPermission}});
  auto answer = [this](void (S::*method)(const std::string&)) {
    return [this, method](const std::string& message) { (this->*method)(message); };
  };
  receiver_ = NativeHost::Messages()->Register(kReceiverName,
                                               {{"ShareInstagramCallback", answer(&S::ShareInstagramCallback)},
                                                {"SendEMailCallback", answer(&S::SendEMailCallback)},
                                                {"ShareMoreInLocalCallback", answer(&S::ShareMoreInLocalCallback)},
                                                {"SaveMediaCallback", answer(&S::SaveMediaCallback)},
                                                {"PermissionCallbcak", answer(&S::PermissionCallbcak)}});
}

void CommonUtilsSample::OnDestroy() { receiver_.Reset(); }

std::string CommonUtilsSample::CapturePath() { return eng::FileSystem::DataDir() + "/" + captureImageName; }

bool CommonUtilsSample::Capture() {
  SdkTestScenes::CaptureScreen(CapturePath(), 2);
  if (eng::FileSystem::Exists(CapturePath())) return true;
  CommonUtils::ShowToast("文件不存在");
  return false;
}

void CommonUtilsSample::Vibrator() { CommonUtils::Vibrator(2); }

void CommonUtilsSample::ShareInstagram() {
  if (Capture()) CommonUtils::ShareInstagram(kReceiverName, "ShareInstagramCallback", CapturePath());
}

void CommonUtilsSample::ShareInstagramCallback(const std::string& message) {
  SampleLog::Info("======返回的代码:" + message);
  const char* result = message == "0"   ? "分享成功"
                       : message == "1" ? "请先安装instagram，才能使用此功能"
                       : message == "2" ? "路径错误，文件错误"
                                        : nullptr;
  if (result) CommonUtils::ShowToast(std::string("=====结果:") + result);
}

void CommonUtilsSample::SendEmail() {
  CommonUtils::SendEmail(kReceiverName, "SendEMailCallback", kTestEmail, "主题", "test_project");
}

void CommonUtilsSample::SendEMailCallback(const std::string& msg) { SampleLog::Info("======返回的结果：" + msg); }

void CommonUtilsSample::ShareMoreInLocal() {
  if (Capture()) CommonUtils::ShareNative(kReceiverName, "ShareMoreInLocalCallback", CapturePath(), "");
}

void CommonUtilsSample::ShareMoreInLocalCallback(const std::string& msg) {
  SampleLog::Info("返回的代码：" + msg);
  if (msg == "0") SampleLog::Error("分享成功");
  if (msg == "2") SampleLog::Error("分享失败，文件或路径错误");
}

void CommonUtilsSample::CopyTextToClipboard() { CommonUtils::CopyTextToClipboard("测试粘贴板"); }

void CommonUtilsSample::CheckAndroidPermission() {
  CommonUtils::ShowToast(CommonUtils::CheckAndroidPermission(kStoragePermission) ? "已经拥有本地存储权限"
                                                                                 : "未拥有本地存储权限");
}

void CommonUtilsSample::RequestAndroidPermission() {
  if (CommonUtils::CheckAndroidPermission(kStoragePermission))
    CommonUtils::ShowToast("已经拥有本地存储权限，不需要再进行请求");
  else CommonUtils::RequestAndroidPermission(kStoragePermission);
}

void CommonUtilsSample::IsIphoneXAboveDivice() {
  SampleLog::Error(std::string("是否为刘海平手机") + Written(CommonUtils::IsIphoneXAboveDivice()));
}

void CommonUtilsSample::SaveVideo() {
  if (Capture()) CommonUtils::SaveMedia(kReceiverName, "SaveMediaCallback", CapturePath(), MediaType::Picture);
}

void CommonUtilsSample::SaveMediaCallback(const std::string& msg) {
  if (msg == "0") SampleLog::Error("====保存成功");
  if (msg == "2") SampleLog::Error("======保存失败，文件或路径错误");
}

void CommonUtilsSample::CopyFile() {}

void CommonUtilsSample::OpenStore() { CommonUtils::OpenAndroidAppStore(kOtherAppId, kDownloadUrl); }

void CommonUtilsSample::IsAppInstall() {
  CommonUtils::ShowToast(std::string("是否安装app:") + Written(CommonUtils::IsAppInstall(kOtherAppId)));
}

void CommonUtilsSample::GetChannelName() {
  CommonUtils::ShowToast("获取清单文件值为：" + CommonUtils::GetChannelName("CHANNEL_NAME"));
}

void CommonUtilsSample::GetVerName() { CommonUtils::ShowToast("获取应用的版本名称 :" + CommonUtils::GetVerName()); }

void CommonUtilsSample::GetVersionCode() {
  CommonUtils::ShowToast(" 获取应用的版本号 :" + std::to_string(CommonUtils::GetVerCode()));
}

void CommonUtilsSample::DownloadPromotionUrl() { CommonUtils::DownLoadAndroidApk(kDownloadUrl); }

void CommonUtilsSample::RequestIosCameraPermission() {
  CommonUtils::RequestAppleCameraPermission(kReceiverName, "PermissionCallbcak");
}

void CommonUtilsSample::RequestIosAlbumPermission() {
  CommonUtils::RequestAppleAblumPermission(kReceiverName, "PermissionCallbcak");
}

void CommonUtilsSample::RequestIosIDFAPermission() {
  CommonUtils::RequestIDFAPermission(kReceiverName, "PermissionCallbcak");
}

void CommonUtilsSample::PermissionCallbcak(const std::string& msg) {
  if (msg == "0") SampleLog::Info("======成功获取权限");
  if (msg == "2") SampleLog::Info("=====用户拒绝权限");
}

void CommonUtilsSample::RegisterPrefabType() {
  eng::Prefab::RegisterComponent(
      "CommonUtilsSample",
      [](eng::GameObject& node, eng::JsonFieldReader&, eng::PrefabLinker&) { node.AddComponent<CommonUtilsSample>(); });
}

}  // namespace parlor
