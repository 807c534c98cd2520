#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/environment.h"

namespace parlor {

// Game-wide helpers: logging by environment, large amounts, clock texts and text widths.
//
// A large amount is a pair (m, e) meaning m x 10^e; its normal form has 1 <= |m| < 10, and zero is
// (0, e) with any e. Dates are wall-clock times without a zone, as std::chrono::sys_seconds.
class Fun {
 public:
  static constexpr int kUnitCount = 681;

  // The root object's environment while it exists; otherwise the one set here (Production at first).
  static void SetEnvironment(Environment environment);
  static Environment CurrentEnvironment();

  // An information line, written only in the Dev environment.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  // Each writes its result to (m, e); the returned status is described with each.
  // Always 1; a non-finite mantissa is logged and passed through.
  static int checkE(float nowm, int nowe, float& m, int& e);
  // 0 (and the input unchanged) when addm < 0, else 1.
  static int addE(float nowm, int nowe, float addm, int adde, float& m, int& e);
  // 0 (and the input unchanged) when addm < 0 or canSub refuses, else 1.
  static int subE(float nowm, int nowe, float addm, int adde, float& m, int& e);
  // 1 when (nowm, nowe) >= (subm, sube) and subm >= 0, else 0.
  static int canSub(float nowm, int nowe, float subm, int sube);
  static void multiplyE(float nowm, int nowe, float addm, int adde, float& m, int& e);
  static void divideE(float nowm, int nowe, float addm, int adde, float& m, int& e);

  // Unit i stands for 10^(3i): "", "k", "m", "b", "t", then "aa" ... "zz".
  static const std::array<std::string, kUnitCount>& bigUnit();
  // "150", "1.235k", "45.68m"; past the last unit, scientific text such as "4.568e2045".
  static std::string moneyToABC(float m, int e);

  // "HH:MM:SS" with hours not limited to 24.
  static std::string showHMS(int sec);
  // Whole seconds since the start of the year 1, divided by size, as the low 32 bits; 0 when size is 0.
  static std::int32_t TimeCycle(std::chrono::sys_seconds date, int size);
  // The date n x size seconds after the start of the year 1.
  static std::chrono::sys_seconds TimeCycleBack(int n, int size);

  // Display width of UTF-8 text: 1 per one-byte character, 2 per other (or broken) character.
  static int TextLength(std::string_view text);
  // MD5 of the text's bytes as 32 lower-case hexadecimal digits.
  static std::string Md5Sum(std::string_view input);
};

}  // namespace parlor
