#pragma once
#include <chrono>

namespace parlor {

// The three stored values of the real-name verification, in the preference store: "verifyTime"
// (unsuccessful answers on the day of the last request: 0, 1 or 2), "verifyDate" (local date and
// time the last request ended) and "Adult" (-1 never verified, 1 adult, 0 minor, or another value
// as the service gave it).
class addictionData {
 public:
  static void SetVerifyTime(int count);
  static int getVerifyTime();
  static void saveVerifyDate(std::chrono::sys_seconds localDate);
  // Now when nothing (or nothing readable) is stored.
  static std::chrono::sys_seconds getVerifyDate();
  static void setAdult(int adult);
  static int getAdult();
};

}  // namespace parlor
