#pragma once
#include <functional>
#include <optional>
#include <string>

namespace parlor {

// Values the asset server's address is built from, and the stage's level-base scales.
class AppConst {
 public:
  // The app's version name from the host; empty when there is no host or nobody handed a source in.
  static std::string CurVersion();
  // Where the version name comes from: the app hands in the native host's answer.
  static void SetVersionSource(std::function<std::string()> source);
  // The build's channel: the settings' "channelName" (a settings file or --channel sets it).
  static std::string CurChannel();
  // The settings' asset-server base address + "/{environment}/{channel}/V{version}".
  static std::string AssetServerUrl();
  static std::optional<std::string> AssetCachePath(const std::string& loadName);

  static constexpr float LevelBaseScale0 = 0.8f;
  static constexpr float LevelBaseScale1 = 1.1f;
  static constexpr float LevelBaseScale2 = 1.6575f;
  static constexpr float LevelBaseScale4 = 2.5f;
};

}  // namespace parlor
