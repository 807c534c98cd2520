#include "kit/fun.h"
#include "kit/game_root.h"

#include <atomic>

#include "platform/base/log.h"

namespace parlor {
namespace {

std::atomic<Environment> g_environment{Environment::Production};

}  // namespace

void Fun::SetEnvironment(Environment environment) { g_environment = environment; }
Environment Fun::CurrentEnvironment() {
  // The root's switch decides while the game scene exists; the stored one serves without it.
  if (const GameRoot* root = GameRoot::Ins.Get()) return root->environment;
  return g_environment;
}

void Fun::Log(std::string_view message) {
  if (CurrentEnvironment() == Environment::Dev) eng::Log::Info(message);
}
void Fun::LogWarning(std::string_view message) { eng::Log::Warning(message); }
void Fun::LogError(std::string_view message) { eng::Log::Error(message); }

}  // namespace parlor
