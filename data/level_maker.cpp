#include "data/level_maker.h"

#include <algorithm>
#include <cstdlib>

#include "data/color_mix.h"
#include "data/seeded_random.h"
#include "data/variant_counts.h"

namespace parlor {
namespace {

using Rgb = ColorMix::Rgb;
using Bases = ColorMix::Bases;
using Drops = ColorMix::Drops;

// The seeded streams of a level, one per aspect.
enum Aspect : std::uint64_t { kColours = 1, kLook, kAds, kChat };

// Shades a customer asks for, by kind; a made target stays near one of them.
const Rgb kEyeshadowShades[] = {{245, 171, 133}, {163, 130, 160}, {205, 137, 77}, {140, 77, 113},
                                {233, 173, 150}, {193, 157, 217}, {212, 117, 97}, {150, 118, 105},
                                {200, 140, 130}, {120, 90, 140},  {176, 150, 86}, {118, 150, 120}};
const Rgb kLipstickShades[] = {{229, 95, 123}, {248, 130, 110}, {203, 137, 120}, {187, 40, 83},
                               {173, 57, 43},  {213, 40, 80},   {177, 103, 130}, {236, 120, 160},
                               {130, 40, 80},  {226, 82, 62},   {200, 34, 52},   {210, 150, 150}};
// Blush is worn soft: light pinks, peaches, corals and roses.
const Rgb kBlushShades[] = {{242, 140, 150}, {247, 160, 140}, {232, 120, 130}, {250, 150, 120},
                            {220, 110, 140}, {240, 170, 170}, {210, 120, 120}, {236, 128, 108},
                            {200, 100, 130}, {245, 150, 175}, {225, 135, 110}, {190, 90, 110}};

template <size_t N>
const Rgb& AnyOf(SeededRandom& random, const Rgb (&shades)[N]) {
  return shades[random.Below(static_cast<int>(N))];
}

// How far along the road the level is, 0 at the table's end up to kRamp, where difficulty stops growing.
constexpr int kFirstMadeLevel = 14;
constexpr int kRamp = 400;
int Progression(int index) { return std::clamp(index - kFirstMadeLevel, 0, kRamp); }

// A known good set, for the rare level whose draws all miss.
const Bases kFallbackBases = {{{240, 128, 96}, {250, 214, 170}, {150, 96, 72}}};
constexpr Drops kFallbackRecipe = {1, 1, 0};

int Clamp(int v) { return std::clamp(v, 0, 255); }

int Distance(const Rgb& a, const Rgb& b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

int Chroma(const Rgb& c) { return *std::max_element(c.begin(), c.end()) - *std::min_element(c.begin(), c.end()); }
int Lightness(const Rgb& c) {
  return (*std::max_element(c.begin(), c.end()) + *std::min_element(c.begin(), c.end())) / 2;
}

// A shift of each channel within `spread`, at least one channel by half of it or more.
Rgb Offset(SeededRandom& random, int spread) {
  Rgb v{random.Between(-spread, spread), random.Between(-spread, spread), random.Between(-spread, spread)};
  const int strong = random.Below(3);
  if (std::abs(v[strong]) < spread / 2) v[strong] = random.Chance(50) ? spread : -spread;
  return v;
}

Rgb Shifted(const Rgb& c, const Rgb& v, int times) {
  return {Clamp(c[0] + v[0] * times), Clamp(c[1] + v[1] * times), Clamp(c[2] + v[2] * times)};
}

// Two or three drops of two or three different bases; never one base alone.
Drops Recipe(SeededRandom& random, int progression) {
  const int threeDropPercent = 35 + progression * 40 / kRamp;
  if (!random.Chance(threeDropPercent)) {
    Drops two{1, 1, 1};
    two[random.Below(3)] = 0;
    return two;
  }
  if (random.Chance(40)) return {1, 1, 1};
  Drops drops{0, 0, 0};
  const int twice = random.Below(3), once = (twice + 1 + random.Below(2)) % 3;
  drops[twice] = 2;
  drops[once] = 1;
  return drops;
}

// Whether the board can tell the bases and the two-colour mixes apart, the bases differ enough to be told
// apart by eye, and the target is a shade worth asking for.
bool Pleasing(const Bases& bases, const Rgb& target, const Rgb& wanted, int apart) {
  if (Distance(bases[0], bases[1]) < apart || Distance(bases[0], bases[2]) < apart ||
      Distance(bases[1], bases[2]) < apart)
    return false;
  const auto rows = ColorMix::TableRows(bases);
  const Rgb board[6] = {rows[0][0], rows[1][1], rows[2][2], rows[0][1], rows[0][2], rows[1][2]};
  for (int i = 0; i < 6; ++i)
    for (int j = i + 1; j < 6; ++j)
      if (board[i] == board[j]) return false;
  // Bases pressed against the ends of the range come out garish or muddy.
  for (const Rgb& base : bases)
    if (*std::min_element(base.begin(), base.end()) <= 0 || *std::max_element(base.begin(), base.end()) >= 255 ||
        Lightness(base) < 40)
      return false;
  const int lightness = Lightness(target);
  return Chroma(target) >= 40 && lightness >= 60 && lightness <= 215 && Distance(target, wanted) <= 60;
}

struct Colours {
  Bases bases;
  Drops recipe;
};

Colours MakeColours(int index, const std::string& kind) {
  SeededRandom random(static_cast<std::uint64_t>(index), kColours);
  const int progression = Progression(index);
  // Base colours draw closer as the road goes on, but never so close that the eye cannot part them.
  const int spread = 72 - progression * 32 / kRamp;
  const int apart = 30;
  for (int attempt = 0; attempt < 64; ++attempt) {
    const Rgb& shade = kind == "SaiHong"   ? AnyOf(random, kBlushShades)
                       : kind == "KouHong" ? AnyOf(random, kLipstickShades)
                                           : AnyOf(random, kEyeshadowShades);
    const Rgb wanted{Clamp(shade[0] + random.Between(-16, 16)), Clamp(shade[1] + random.Between(-16, 16)),
                     Clamp(shade[2] + random.Between(-16, 16))};
    const Drops recipe = Recipe(random, progression);
    // The used bases lie around the wanted shade so that their mix comes back to it; an unused base is a
    // decoy in a direction of its own.
    const Rgb v = Offset(random, spread), w = Offset(random, spread);
    Bases bases{};
    std::array<int, 3> used{}, unused{};
    int usedCount = 0, unusedCount = 0;
    for (int b = 0; b < 3; ++b) (recipe[b] > 0 ? used[usedCount++] : unused[unusedCount++]) = b;
    if (usedCount == 2) {
      const int more = recipe[used[0]] >= recipe[used[1]] ? used[0] : used[1];
      const int less = more == used[0] ? used[1] : used[0];
      // Two drops of one base and one of the other balance when the single drop goes twice as far.
      bases[more] = Shifted(wanted, v, 1);
      bases[less] = Shifted(wanted, v, -recipe[more] / recipe[less]);
      bases[unused[0]] = Shifted(wanted, w, 1);
    } else {
      bases[0] = Shifted(wanted, v, 1);
      bases[1] = Shifted(wanted, w, 1);
      bases[2] = Shifted(wanted, Rgb{-v[0] - w[0], -v[1] - w[1], -v[2] - w[2]}, 1);
    }
    const Rgb target = ColorMix::Mix(bases, recipe);
    if (Pleasing(bases, target, wanted, apart)) return {bases, recipe};
  }
  return {kFallbackBases, kFallbackRecipe};
}

// Distinct card positions behind a rewarded video: one or two, never the first card.
std::vector<int> LockedCards(SeededRandom& random, int cards) {
  std::vector<int> locked{random.Between(1, cards - 1)};
  if (random.Chance(35)) {
    const int second = random.Between(1, cards - 1);
    if (second != locked[0]) locked.push_back(second);
  }
  std::sort(locked.begin(), locked.end());
  return locked;
}

void DressLook(LevelConfigData& level, int index) {
  const VariantCounts counts;
  SeededRandom random(static_cast<std::uint64_t>(index), kLook);
  level.OriginKouHong = random.Below(counts.kouHong);
  level.OriginYanYing = random.Below(counts.yanYing);
  level.OriginSaiHong = random.Below(counts.saiHong);
  level.OriginMeiTong = random.Below(counts.meiTong);
  level.OriginYanXian = random.Below(counts.yanXian);
  level.OriginJiaJieMao = random.Below(counts.jiaJieMao);
  level.OriginMeiMao = random.Below(counts.meiMao);
  // With the accessory steps she starts in her own hair and clothes; without, she comes dressed.
  const bool dressed = level.IsOpenZhuangShi == 0;
  auto maybe = [&random, dressed](int count, int nonePercent) {
    if (!dressed) return -1;
    return random.Chance(nonePercent) ? -1 : random.Below(count);
  };
  level.OriginYiFu = maybe(counts.yiFu, 0);
  level.OriginTouFa = maybe(counts.touFa, 0);
  level.OriginTouShi = maybe(counts.touShi, 50);
  level.OriginXiangLian = maybe(counts.xiangLian, 50);
  level.OriginErHuan = maybe(counts.erHuan, 30);
}

void PlaceAds(LevelConfigData& level, int index) {
  if (level.IsOpenZhuangShi != 1) return;
  const VariantCounts counts;
  SeededRandom random(static_cast<std::uint64_t>(index), kAds);
  // An interstitial at the start of one or two accessory steps, never the first.
  level.InterAdPos = {random.Between(1, counts.accessorySteps - 1)};
  if (random.Chance(40)) {
    const int second = random.Between(1, counts.accessorySteps - 1);
    if (second != level.InterAdPos[0]) level.InterAdPos.push_back(second);
  }
  std::sort(level.InterAdPos.begin(), level.InterAdPos.end());
  level.TouFaAdPos = LockedCards(random, counts.touFa);
  level.YiFuAdPos = LockedCards(random, counts.yiFu);
  level.TouShiAdPos = LockedCards(random, counts.touShi);
  level.ErHuanAdPos = LockedCards(random, counts.erHuan);
  level.XiangLianAdPos = LockedCards(random, counts.xiangLian);
}

// The chat parts and the first key of each; every part has kChoices texts.
constexpr int kChatParts = 4;
constexpr int kChoices = 8;
constexpr int kFirstKey[kChatParts] = {401, 409, 417, 425};

// The choice of a chat part. Levels go in blocks of four, each block shuffling one half of the choices
// and the next block the other half, so no choice comes back within four levels in a row.
int ChatChoice(int index, int part) {
  const int half = kChoices / 2;
  const int block = index / half;
  SeededRandom random(static_cast<std::uint64_t>(block), kChat * 16 + static_cast<std::uint64_t>(part));
  int order[half];
  for (int i = 0; i < half; ++i) order[i] = i;
  for (int i = half - 1; i > 0; --i) std::swap(order[i], order[random.Below(i + 1)]);
  return (block % 2) * half + order[index % half];
}

std::string ChatKey(int part, int choice) { return "ID_" + std::to_string(kFirstKey[part] + choice); }

}  // namespace

std::string LevelMaker::KindOf(int index) {
  if (index % 3 == 2) return "SaiHong";
  return index % 2 == 1 ? "KouHong" : "YanYing";
}

LevelConfigData LevelMaker::Make(int index) {
  LevelConfigData level;
  level.LevelIndex = index;
  level.Type = KindOf(index);
  level.IsOpenZhuangShi = index % 3 == 0 ? 0 : 1;
  const Colours colours = MakeColours(index, level.Type);
  const Rgb target = ColorMix::Mix(colours.bases, colours.recipe);
  level.TargetColor = ColorMix::ToList(target);
  level.YinYingColor = ColorMix::ToList(ColorMix::Shade(target));
  level.ColorName = kColorNamePrefix + std::to_string(index);
  level.OriginColor1 = ColorMix::ToList(colours.bases[0]);
  level.OriginColor2 = ColorMix::ToList(colours.bases[1]);
  level.OriginColor3 = ColorMix::ToList(colours.bases[2]);
  level.OriginColorNum = {colours.recipe[0], colours.recipe[1], colours.recipe[2]};
  DressLook(level, index);
  PlaceAds(level, index);
  level.Init();
  return level;
}

std::string LevelMaker::ColorTableText(const LevelConfigData& level) {
  auto rgb = [](const std::vector<int>& list) {
    return list.size() == 3 ? Rgb{list[0], list[1], list[2]} : Rgb{0, 0, 0};
  };
  return ColorMix::TableText({rgb(level.OriginColor1), rgb(level.OriginColor2), rgb(level.OriginColor3)});
}

TaskData LevelMaker::Chat(int index) {
  auto line = [index](const char* tag, int part) { return tag + ChatKey(part, ChatChoice(index, part)); };
  TaskData task;
  task.careDescribeData = {{line("<S>", 0), line("<M>", 1), line("<M>", 2), "<C>", line("<S>", 3)}};
  return task;
}

std::vector<std::string> LevelMaker::ChatKeys() {
  std::vector<std::string> keys;
  for (int part = 0; part < kChatParts; ++part)
    for (int choice = 0; choice < kChoices; ++choice) keys.push_back(ChatKey(part, choice));
  return keys;
}

}  // namespace parlor
