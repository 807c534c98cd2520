/*
 * Reads and writes the verification state straight through the main preference store, with no copy
 * held in memory. The count and the date belong together: the form clears the count once the date
 * lies on an earlier day.
 */
#include "verification/addiction_data.h"

#include "config/date_text.h"
#include "core/fun.h"
#include "platform/services/local_clock.h"
#include "platform/services/pref_store.h"

namespace parlor {

void addictionData::SetVerifyTime(int count) { eng::PrefStore::Main().SetInt("verifyTime", count); }
int addictionData::getVerifyTime() { return eng::PrefStore::Main().GetInt("verifyTime", 0); }

void addictionData::saveVerifyDate(std::chrono::sys_seconds localDate) {
  eng::PrefStore::Main().SetString("verifyDate", DateText::Format(localDate));
}

// Falling back to the present makes the last request look like today's, so a missing or unreadable
// date leaves the stored count as it is.
std::chrono::sys_seconds addictionData::getVerifyDate() {
  const std::string text = eng::PrefStore::Main().GetString("verifyDate");
  if (text.empty()) return eng::LocalClock::Now();
  if (std::optional<std::chrono::sys_seconds> date = DateText::Parse(text)) return *date;
  Fun::LogWarning("addictionData: the stored \"verifyDate\" \"" + text + "\" is not a date; taking today");
  return eng::LocalClock::Now();
}

void addictionData::setAdult(int adult) { eng::PrefStore::Main().SetInt("Adult", adult); }
int addictionData::getAdult() { return eng::PrefStore::Main().GetInt("Adult", -1); }

}  // namespace parlor
