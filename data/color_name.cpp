#include "data/color_name.h"

#include <algorithm>
#include <cmath>

#include "data/gp_localize_mgr.h"

namespace parlor {
namespace {

// The family text keys.
constexpr const char* kRed = "ID_262";
constexpr const char* kCoral = "ID_263";
constexpr const char* kOrange = "ID_264";
constexpr const char* kPeach = "ID_265";
constexpr const char* kYellow = "ID_266";
constexpr const char* kGreen = "ID_267";
constexpr const char* kBlue = "ID_268";
constexpr const char* kPurple = "ID_269";
constexpr const char* kPink = "ID_270";
constexpr const char* kRose = "ID_271";
constexpr const char* kBrown = "ID_272";
constexpr const char* kBeige = "ID_273";
constexpr const char* kWhite = "ID_274";
constexpr const char* kGrey = "ID_275";
constexpr const char* kBlack = "ID_276";
// "Light {0}" and "Dark {0}".
constexpr const char* kLightFormat = "ID_277";
constexpr const char* kDarkFormat = "ID_278";

struct Hsl {
  float hue = 0;  // degrees, 0..360
  float saturation = 0, lightness = 0;
};

Hsl ToHsl(eng::Color c) {
  const float r = std::clamp(c.r, 0.f, 1.f), g = std::clamp(c.g, 0.f, 1.f), b = std::clamp(c.b, 0.f, 1.f);
  const float high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
  Hsl hsl;
  hsl.lightness = (high + low) / 2;
  if (span <= 0) return hsl;
  hsl.saturation = span / (1 - std::fabs(2 * hsl.lightness - 1));
  float hue = high == r ? std::fmod((g - b) / span, 6.f) : high == g ? (b - r) / span + 2 : (r - g) / span + 4;
  hue *= 60;
  hsl.hue = hue < 0 ? hue + 360 : hue;
  return hsl;
}

const char* Family(const Hsl& c) {
  const float h = c.hue, s = c.saturation, l = c.lightness;
  if (l < 0.1f) return kBlack;
  if (l > 0.94f) return kWhite;
  if (s < 0.12f) return l > 0.85f ? kWhite : l < 0.18f ? kBlack : kGrey;
  // Warm and dull or warm and dark: the browns and beiges of skin tones and eyeshadows.
  if (h >= 8 && h < 50 && l < 0.45f && s < 0.85f) return kBrown;
  if (h >= 15 && h < 60 && s < 0.45f && l >= 0.6f) return kBeige;
  if (h < 12 || h >= 345) return l > 0.72f ? kPink : kRed;
  if (h < 22) return l > 0.72f ? kPeach : kCoral;
  if (h < 42) return l > 0.7f ? kPeach : kOrange;
  if (h < 68) return kYellow;
  if (h < 170) return kGreen;
  if (h < 255) return kBlue;
  if (h < 290) return kPurple;
  return l > 0.6f ? kPink : kRose;
}

}  // namespace

ColorName::Name ColorName::Of(eng::Color color) {
  const Hsl hsl = ToHsl(color);
  Name name{Family(hsl), 0};
  const bool plain =
      name.familyKey == kWhite || name.familyKey == kBlack || name.familyKey == kPeach || name.familyKey == kBeige;
  if (!plain && hsl.lightness > 0.78f) name.shade = 1;
  if (!plain && hsl.lightness < 0.3f) name.shade = -1;
  return name;
}

std::string ColorName::Localized(eng::Color color) {
  const Name name = Of(color);
  GPLocalizeMgr* texts = GPLocalizeMgr::Ins.Get();
  auto text = [texts](const char* key) { return texts ? texts->GetLocalizedValue(key) : std::string(key); };
  const std::string family = text(name.familyKey.c_str());
  if (name.shade == 0) return family;
  std::string format = text(name.shade > 0 ? kLightFormat : kDarkFormat);
  const size_t at = format.find("{0}");
  return at == std::string::npos ? family : format.replace(at, 3, family);
}

}  // namespace parlor
