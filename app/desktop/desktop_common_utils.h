#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_device_settings.h"
#include "platform/native/desktop_component.h"
#include "platform/native/native_message_router.h"

namespace parlor {

// Stand-in for the device utilities: version and channel from the settings, every permission granted,
// no other app installed, toasts kept for the screen, links opened with the desktop's opener, and
// replies to named receivers posted through the router like the phone's.
class DesktopCommonUtils : public eng::DesktopComponent {
 public:
  DesktopCommonUtils(DesktopDeviceSettings settings, std::shared_ptr<eng::NativeMessageRouter> router);

  std::optional<eng::JavaValue> Invoke(const eng::DesktopCall& call) override;

  // The toasts shown since the last call, oldest first.
  std::vector<std::string> TakeToasts();
  const std::string& Clipboard() const { return clipboard_; }

 private:
  // The answer to a call whose arguments fit the method.
  eng::JavaValue Answer(const eng::DesktopCall& call);
  void Reply(const eng::JavaArgs& args, std::string code);
  std::string SaveToAlbum(const std::string& filePath);

  DesktopDeviceSettings settings_;
  std::shared_ptr<eng::NativeMessageRouter> router_;
  std::vector<std::string> toasts_;
  std::string clipboard_;
};

}  // namespace parlor
