#include "play/mix_rules.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

namespace parlor {
namespace {

int CountOf(const std::vector<int>& recipe, int colour) {
  return colour >= 0 && colour < static_cast<int>(recipe.size()) ? recipe[colour] : 0;
}

}  // namespace

int MixRules::Step(const std::vector<int>& recipe) {
  long long sum = 0;
  for (int i = 0; i < 3; ++i) sum += CountOf(recipe, i);
  return sum > 0 ? static_cast<int>(100 / sum) : 0;
}

MixRules::Progress MixRules::Of(const std::vector<int>& recipe, const std::vector<int>& drops) {
  Progress result;
  const int step = Step(recipe);
  int onRecipe = 0, offRecipe = 0;
  for (int colour : drops) {
    if (colour < 0 || colour > 2) continue;
    const int counted = ++result.counted[colour];
    const int needed = CountOf(recipe, colour);
    if (counted <= needed && needed != 0) ++onRecipe;
    else ++offRecipe;
  }
  // A drop off the recipe moves the mix away from the target as far as a right one moves it closer.
  const int progress = std::max(0, (onRecipe - offRecipe) * step);
  result.progress = progress >= 99 ? 100.f : static_cast<float>(progress);
  return result;
}

float MixRules::LookAhead(const std::vector<int>& recipe, const std::vector<int>& drops, int pressed) {
  std::vector<int> withPressed = drops;
  withPressed.push_back(pressed);
  return Of(recipe, withPressed).progress;
}

bool MixRules::WouldComplete(const std::vector<int>& recipe, const std::vector<int>& drops, int pressed,
                             float progress) {
  return LookAhead(recipe, drops, pressed) == 100 && progress != 100;
}

int MixRules::Stars(float score) { return score >= 90 ? 3 : score >= 60 ? 2 : 1; }

std::array<int, 3> MixRules::Remaining(const std::vector<int>& recipe, const std::array<int, 3>& counted) {
  return {CountOf(recipe, 0) - counted[0], CountOf(recipe, 1) - counted[1], CountOf(recipe, 2) - counted[2]};
}

std::array<bool, 3> MixRules::HintBadges(const std::vector<int>& recipe, const std::vector<int>& drops) {
  const std::array<int, 3> remaining = Remaining(recipe, Of(recipe, drops).counted);
  return {remaining[0] > 0, remaining[1] > 0, remaining[2] > 0};
}

bool MixRules::InDropArea(eng::Vec2 screen, int width, int height, const std::optional<eng::Rect>& board) {
  if (board && board->Contains(screen.x, screen.y)) return true;
  return screen.y < static_cast<float>(height / 3) && screen.x > 200 && screen.x < width - 200;
}

MixRules::Release MixRules::JudgeRelease(bool pressPending, eng::Vec2 screen, int width, int height,
                                         const std::vector<int>& drops, float ticksSincePress,
                                         const std::optional<eng::Rect>& board) {
  if (!pressPending || !InDropArea(screen, width, height, board)) return Release::kNoDrop;
  if (!drops.empty() && ticksSincePress < 1) return Release::kTooEarly;
  return Release::kDrop;
}

void MixRules::KeepDrop(std::vector<int>& drops, int colour) {
  drops.push_back(colour);
  if (drops.size() > kKeptDrops) drops.erase(drops.begin());
}

MixRules::Palette MixRules::PaletteOf(const std::vector<DrawColorBean>& table) {
  Palette palette;
  for (const DrawColorBean& bean : table) {
    if (bean.x == bean.y && bean.x >= 0 && bean.x < 3) palette.base[bean.x] = bean.mColor;
    if (bean.x == 0 && bean.y == 1) palette.mixes[0] = bean.mColor;
    if (bean.x == 0 && bean.y == 2) palette.mixes[1] = bean.mColor;
    if (bean.x == 1 && bean.y == 2) palette.mixes[2] = bean.mColor;
  }
  return palette;
}

std::optional<eng::Color> MixRules::BrushAfterPress(const Palette& palette, const std::vector<DrawColorBean>& table,
                                                    bool anyDrop, eng::Color current, int pressed) {
  assert(pressed >= 0 && pressed < 3);
  const eng::Color pure = palette.base[pressed];
  if (!anyDrop) return pure;
  // The mix is recognised by exact equality; when several match, the last index wins.
  int column = -1;
  for (int i = 0; i < 3; ++i)
    if (palette.base[i] == current) column = i;
  if (column < 0)
    for (int i = 0; i < 3; ++i)
      if (palette.mixes[i] == current) column = 3 + i;
  if (column < 0) return pure;
  std::optional<eng::Color> next;
  for (const DrawColorBean& bean : table)
    if (bean.x == pressed && bean.y == column) next = bean.mColor;
  return next;
}

eng::Color MixRules::EaseBrush(eng::Color brush, eng::Color target, float ticks, bool anyDrop) {
  if (!anyDrop) return target;
  const float t = std::min(ticks / 300.f, 1.f);
  return {brush.r + (target.r - brush.r) * t, brush.g + (target.g - brush.g) * t, brush.b + (target.b - brush.b) * t,
          brush.a + (target.a - brush.a) * t};
}

eng::Color MixRules::Display(eng::Color table) { return {table.r / 255.f, table.g / 255.f, table.b / 255.f, 1}; }

std::string MixRules::NumberText(float value) {
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

}  // namespace parlor
