#include "verification/addiction_data.h"

#include "data/date_text.h"
#include "kit/fun.h"
#include "platform/services/local_clock.h"
#include "play/progress.h"

namespace parlor {

void addictionData::SetVerifyTime(int count) { Progress::Main().SetVerifyTime(count); }
int addictionData::getVerifyTime() { return Progress::Main().VerifyTime(); }

void addictionData::saveVerifyDate(std::chrono::sys_seconds localDate) { Progress::Main().SetVerifyDate(localDate); }

std::chrono::sys_seconds addictionData::getVerifyDate() {
  const std::string text = Progress::Main().VerifyDateText();
  if (text.empty()) return eng::LocalClock::Now();
  if (std::optional<std::chrono::sys_seconds> date = DateText::Parse(text)) return *date;
  Fun::LogWarning("addictionData: the stored \"verifyDate\" \"" + text + "\" is not a date; taking today");
  return eng::LocalClock::Now();
}

void addictionData::setAdult(int adult) { Progress::Main().SetAdult(adult); }
int addictionData::getAdult() { return Progress::Main().Adult(); }

}  // namespace parlor
