#include "kit/fun.h"
#include "kit/game_root.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/util.h"
#include "platform/base/log.h"

namespace parlor {
namespace {

std::atomic<Environment> g_environment{Environment::Production};

float Pow10(long long exponent) { return static_cast<float>(std::pow(10.0, static_cast<double>(exponent))); }

std::string NonFiniteText(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// A value rounded to four significant digits: its digits "dddd" and the power of ten of the first one.
struct FourDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

FourDigits RoundToFourDigits(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.3e", value);
  FourDigits out;
  const char* p = text;
  if (*p == '-') {
    out.negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') out.digits += *p;
  }
  out.exponent = *p ? std::atoi(p + 1) : 0;
  return out;
}

std::string StripTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Four significant digits in plain decimal notation, without trailing zeros.
std::string FourSignificant(double value) {
  FourDigits r = RoundToFourDigits(value);
  std::string text;
  if (r.exponent >= 3) {
    text = r.digits + std::string(r.exponent - 3, '0');
  } else if (r.exponent >= 0) {
    text = r.digits.substr(0, r.exponent + 1) + "." + r.digits.substr(r.exponent + 1);
  } else {
    text = "0." + std::string(-r.exponent - 1, '0') + r.digits;
  }
  text = StripTrailingZeros(text);
  if (r.negative && text != "0") text = "-" + text;
  return text;
}

std::string TwoDigits(long long value) {
  char text[32];
  std::snprintf(text, sizeof text, value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
  return text;
}

std::array<std::string, Fun::kUnitCount> MakeUnits() {
  std::array<std::string, Fun::kUnitCount> units{"", "k", "m", "b", "t"};
  int i = 5;
  for (char first = 'a'; first <= 'z'; ++first) {
    for (char second = 'a'; second <= 'z'; ++second) units[i++] = std::string{first, second};
  }
  return units;
}

// Bytes of the UTF-8 character that starts the text, or of the broken start of one (at least 1).
std::size_t Utf8CharBytes(std::string_view rest) {
  auto lead = static_cast<unsigned char>(rest[0]);
  std::size_t continuations = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuations = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuations = 2;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuations = 3;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  std::size_t i = 1;
  for (; i <= continuations && i < rest.size(); ++i) {
    auto next = static_cast<unsigned char>(rest[i]);
    if (next < low || next > high) break;
    low = 0x80;
    high = 0xBF;
  }
  return i;
}

constexpr std::chrono::sys_days kYearOne = std::chrono::year{1} / std::chrono::January / 1;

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

int Fun::checkE(float nowm, int nowe, float& m, int& e) {
  m = nowm;
  e = nowe;
  float magnitude = std::fabs(nowm);
  if (magnitude >= 1 && magnitude < 10) return 1;
  if (!std::isfinite(nowm)) {
    LogError("error float(e)" + NonFiniteText(nowm));
    return 1;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%.6E", nowm);
  int b = std::atoi(std::strchr(text, 'E') + 1);
  float scale = Pow10(-b);
  // Subnormal mantissas need a scale beyond the float range.
  m = std::isfinite(scale) ? nowm * scale : static_cast<float>(nowm * std::pow(10.0, -b));
  e = nowe + b;
  return 1;
}

int Fun::addE(float nowm, int nowe, float addm, int adde, float& m, int& e) {
  m = nowm;
  e = nowe;
  if (addm < 0) return 0;
  if (addm == 0) return 1;
  float sum = 0;
  int exponent = nowe;
  if (nowe == adde) {
    sum = nowm + addm;
  } else if (adde < nowe) {
    sum = nowm + addm * Pow10(static_cast<long long>(adde) - nowe);
  } else {
    sum = nowm * Pow10(static_cast<long long>(nowe) - adde) + addm;
    exponent = adde;
  }
  return checkE(sum, exponent, m, e);
}

int Fun::subE(float nowm, int nowe, float addm, int adde, float& m, int& e) {
  m = nowm;
  e = nowe;
  if (addm < 0 || canSub(nowm, nowe, addm, adde) == 0) return 0;
  if (addm == 0) return 1;
  float difference = 0;
  int exponent = nowe;
  if (nowe == adde) {
    difference = nowm - addm;
    if (difference == 0) exponent = 0;
  } else if (adde < nowe) {
    difference = nowm - addm * Pow10(static_cast<long long>(adde) - nowe);
  } else {
    // Only an amount out of normal form gets here; subtract at the larger exponent rather than drop it.
    LogError("这个不会出现subE");
    difference = nowm * Pow10(static_cast<long long>(nowe) - adde) - addm;
    exponent = adde;
  }
  return checkE(difference, exponent, m, e);
}

int Fun::canSub(float nowm, int nowe, float subm, int sube) {
  float now = 0, sub = 0;
  int nowExponent = 0, subExponent = 0;
  checkE(nowm, nowe, now, nowExponent);
  checkE(subm, sube, sub, subExponent);
  if (sub < 0) return 0;
  // Zero has any exponent, so it cannot be compared by exponents.
  if (sub == 0) return now >= 0 ? 1 : 0;
  if (now <= 0) return 0;
  if (nowExponent < subExponent) return 0;
  if (nowExponent == subExponent && sub > now) return 0;
  return 1;
}

void Fun::multiplyE(float nowm, int nowe, float addm, int adde, float& m, int& e) {
  checkE(nowm * addm, nowe + adde, m, e);
}

void Fun::divideE(float nowm, int nowe, float addm, int adde, float& m, int& e) {
  checkE(nowm / addm, nowe - adde, m, e);
}

const std::array<std::string, Fun::kUnitCount>& Fun::bigUnit() {
  static const std::array<std::string, kUnitCount> units = MakeUnits();
  return units;
}

std::string Fun::moneyToABC(float m, int e) {
  if (!std::isfinite(m)) return NonFiniteText(m);
  if (e / 3 >= kUnitCount) {
    FourDigits r = RoundToFourDigits(m);
    std::string mantissa = StripTrailingZeros(r.digits.substr(0, 1) + "." + r.digits.substr(1));
    return (r.negative ? "-" : "") + mantissa + "e" + std::to_string(static_cast<long long>(e) + r.exponent);
  }
  float value = m * Pow10(e % 3);
  if (e <= 2) {
    char text[64];
    // Adding zero turns a negative zero into zero.
    std::snprintf(text, sizeof text, "%.0f", std::floor(value) + 0.0);
    return text;
  }
  return FourSignificant(value) + bigUnit()[e / 3];
}

std::string Fun::showHMS(int sec) {
  long long s = sec;
  return TwoDigits(s / 3600) + ":" + TwoDigits(s % 3600 / 60) + ":" + TwoDigits(s % 60);
}

std::int32_t Fun::TimeCycle(std::chrono::sys_seconds date, int size) {
  if (size == 0) return 0;
  long long seconds = (date - std::chrono::sys_seconds{kYearOne}).count();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds / size));
}

std::chrono::sys_seconds Fun::TimeCycleBack(int n, int size) {
  return std::chrono::sys_seconds{kYearOne} + std::chrono::seconds{static_cast<long long>(n) * size};
}

int Fun::TextLength(std::string_view text) {
  int width = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      width += 1;
      ++i;
      continue;
    }
    // A broken sequence counts as one replacement character, as wide as any other.
    width += 2;
    i += Utf8CharBytes(text.substr(i));
  }
  return width;
}

std::string Fun::Md5Sum(std::string_view input) { return Util::md5(input); }

}  // namespace parlor
