#pragma once
#include <optional>
#include <string>

#include "kit/environment.h"
#include "platform/scene/ease.h"

namespace parlor {

// Build settings that live in no configuration file: one JSON settings file, packed default under
// assets/settings.json. Secrets (app key, signing key) are read from it and never logged.
struct GameSettings {
  Environment environment = Environment::Production;
  bool loadLocal = true;
  std::string assetServerBaseUrl;
  std::string analyticsProjectName;
  std::string analyticsAppKey;
  std::string analyticsServerUrl;
  std::string adjustEventToken;
  std::string termsUrl;
  std::string privacyUrl;
  std::string verificationServiceUrl;
  std::string verificationSigningKey;
  std::string packageId;
  std::string regulationUrl;
  eng::Ease defaultEase = eng::Ease::OutQuad;
  // The build's channel: the Chinese release's ("Android", "AndroidYingYong") run the real-name
  // verification; a desktop build is "desktop".
  std::string channelName = "desktop";

  // Parses settings text; on a fault `error` names the source and what is wrong. Unknown keys are
  // faults too, so a misspelt setting never goes unnoticed.
  static std::optional<GameSettings> Parse(const std::string& text, const std::string& source, std::string& error);

  // The settings in force for this run (set once at start).
  static const GameSettings& Current();
  static void SetCurrent(GameSettings settings);
};

}  // namespace parlor
