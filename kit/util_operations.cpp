// The tip, overlay, network and scene operations of Util.
#include "kit/util.h"
#include "platform/scene/game_object.h"
#include "platform/services/device_info.h"

namespace parlor {

void Util::ShowTips(const std::string& msgInfo) {
  if (tipsHandler) tipsHandler(msgInfo);
  else Fun::Log("Util.ShowTips: no tips layer to show \"" + msgInfo + "\"");
}

void Util::OpenRayMask() {
  if (rayMaskHandler) rayMaskHandler(true);
  else Fun::Log("Util.OpenRayMask: no input-blocking overlay yet");
}

void Util::CloseRayMask() {
  if (rayMaskHandler) rayMaskHandler(false);
  else Fun::Log("Util.CloseRayMask: no input-blocking overlay yet");
}

bool Util::NetAvailable() { return eng::DeviceInfo::NetworkReachable(); }

void Util::ClearChild(eng::GameObject* go) {
  if (!go) return;
  for (std::size_t i = go->ChildCount(); i-- > 0;) go->Child(i)->Destroy();
}

}  // namespace parlor
