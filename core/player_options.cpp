/*
 * Keeps two on/off choices in the preference store as 1 or 0 and derives the text scale from one
 * of them. SetLargeText must store before it applies, because ApplyTextSize reads the choice back
 * from the store.
 */
#include "core/player_options.h"

#include "platform/services/pref_store.h"
#include "platform/ui/ui_text.h"

namespace parlor {
namespace {

bool Stored(const char* key) { return eng::PrefStore::Main().GetInt(key, 0) == 1; }

void Store(const char* key, bool on) {
  eng::PrefStore::Main().SetInt(key, on ? 1 : 0);
  eng::PrefStore::Main().Save();
}

}  // namespace

bool PlayerOptions::ColorBlindAid() { return Stored(kColorBlindAidKey); }
void PlayerOptions::SetColorBlindAid(bool on) { Store(kColorBlindAidKey, on); }
bool PlayerOptions::LargeText() { return Stored(kLargeTextKey); }

void PlayerOptions::SetLargeText(bool on) {
  Store(kLargeTextKey, on);
  ApplyTextSize();
}

void PlayerOptions::ApplyTextSize() { eng::UiText::SetScale(LargeText() ? kLargeTextScale : 1.f); }

}  // namespace parlor
