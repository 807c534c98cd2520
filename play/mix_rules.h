#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/draw_color_bean.h"
#include "platform/base/math.h"
#include "platform/base/rect.h"

namespace parlor {

// The colour mixing board's rules over plain data: a recipe of three drop counts, the counted drops
// (base-colour indices 0..2, oldest first) and the level's colour table. Table colours are 0..255,
// display colours 0..1.
class MixRules {
 public:
  // The board keeps the three latest drops.
  static constexpr size_t kKeptDrops = 3;

  struct Progress {
    float progress = 0;
    // Drops counted per base colour, beyond the recipe's count too.
    std::array<int, 3> counted{};
  };

  // What a release with a press pending does.
  enum class Release {
    kNoDrop,    // no press pending, or released outside the drop area
    kTooEarly,  // in the drop area, but no paint tick since the press (and not the first drop)
    kDrop,      // the pressed colour is counted
  };

  // The base colours and the two-colour mixes, as the colour table gives them.
  struct Palette {
    std::array<eng::Color, 3> base{eng::Color::Clear(), eng::Color::Clear(), eng::Color::Clear()};
    std::array<eng::Color, 3> mixes{eng::Color::Clear(), eng::Color::Clear(), eng::Color::Clear()};
  };

  // 100 divided by the sum of the counts (whole numbers); 0 when they add up to 0 or less.
  static int Step(const std::vector<int>& recipe);
  // Every drop of a colour still short of its count adds one step; every other drop (a colour the
  // recipe does not use, or one beyond its count) takes one away, never below 0; 99 or more is 100.
  // Colour indices outside 0..2 count as nothing; a count missing from a short recipe is 0.
  static Progress Of(const std::vector<int>& recipe, const std::vector<int>& drops);
  // The progress if `pressed` were dropped now; the look-ahead may count a fourth drop.
  static float LookAhead(const std::vector<int>& recipe, const std::vector<int>& drops, int pressed);
  // Whether dropping `pressed` would complete a recipe that `progress` has not yet completed.
  static bool WouldComplete(const std::vector<int>& recipe, const std::vector<int>& drops, int pressed, float progress);
  // The stars a finished level earns by its score: 3 from 90, 2 from 60, 1 below.
  static int Stars(float score);
  // Below 60 the finish offers to play the level again.
  static bool OffersRetry(float score) { return Stars(score) < 2; }
  // The hint badges' numbers: the drops of each colour still needed (0 or less hides the badge).
  static std::array<int, 3> Remaining(const std::vector<int>& recipe, const std::array<int, 3>& counted);
  // Which hint badges a shown hint holds: those of the colours still short of their count after
  // `drops`; a colour that needs nothing more, or that the recipe does not use, has none.
  static std::array<bool, 3> HintBadges(const std::vector<int>& recipe, const std::vector<int>& drops);

  // The drop area: the lower third of a width x height screen (origin bottom left, whole-number
  // third), more than 200 pixels clear of either side, and the whole of the board where it is known
  // (its top part reaches above that third).
  static bool InDropArea(eng::Vec2 screen, int width, int height, const std::optional<eng::Rect>& board = {});
  // A release at `screen`: only the first drop may come without a paint tick since its press.
  static Release JudgeRelease(bool pressPending, eng::Vec2 screen, int width, int height, const std::vector<int>& drops,
                              float ticksSincePress, const std::optional<eng::Rect>& board = {});
  // Counts a drop of `colour`; the oldest goes when there would be more than three.
  static void KeepDrop(std::vector<int>& drops, int colour);

  // Base colours from (0,0), (1,1), (2,2); mixes 1+2, 1+3, 2+3 from (0,1), (0,2), (1,2). A later entry
  // overwrites an earlier one; a missing one stays clear.
  static Palette PaletteOf(const std::vector<DrawColorBean>& table);
  // The brush's table colour after base colour `pressed` is added to the mix `current`; nothing when
  // it stays. Before the first drop, and for a mix in neither array, the pressed base colour; otherwise
  // the table's entry (row `pressed`, column of the mix; the last such entry wins).
  static std::optional<eng::Color> BrushAfterPress(const Palette& palette, const std::vector<DrawColorBean>& table,
                                                   bool anyDrop, eng::Color current, int pressed);
  // Before the first drop the brush is the target at once; after it, it moves by ticks / 300 of the way.
  static eng::Color EaseBrush(eng::Color brush, eng::Color target, float ticks, bool anyDrop);

  // A table colour as shown: red, green and blue over 255, opaque.
  static eng::Color Display(eng::Color table);
  // A number as the board writes it: whole values without decimals, others as short as they go.
  static std::string NumberText(float value);
};

}  // namespace parlor
