#pragma once
#include <functional>
#include <optional>
#include <string>

#include "kit/base_ui.h"
#include "mixing/toning_script.h"
#include "platform/base/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace parlor {

class LevelConfigData;

// The colour mixing screen: loads the level's colour table, starts the board with the level's
// shade, shading colour and recipe, and hands a committed mix (mixed colour, shading colour, whole
// percentage) on to the unlock screen before it closes. Made afresh for every level.
class MixColorUI : public eng::Cloneable<MixColorUI, BaseUI> {
 public:
  // The screen's prefab (the screen manager builds the screen from it).
  static constexpr const char* kPrefab = "Mixing/MixColorUI";
  using HandOff = std::function<void(ArgTuplePtr mix)>;
  // What the screen takes from the stage: the board's parts.
  struct StageLink {
    BoardStageParts board;
  };
  using StageLookup = std::function<StageLink()>;

  eng::Handle<ToningScript> mToningScript;
  // Where this screen's committed mix goes instead of the default (a scene of its own, tests).
  HandOff handOff;
  // Where every committed mix goes: the game opens the unlock screen with it.
  static void SetDefaultHandOff(HandOff handOff) { DefaultHandOff() = std::move(handOff); }
  // How every screen finds the stage, handed in by the app that wires the two; without one the board
  // paints through a square of its own.
  static void SetStageLookup(StageLookup lookup) { StageLookupOf() = std::move(lookup); }

  void OnInit() override;
  // An int as the first item picks the level to mix; otherwise the stored current level.
  void OnOpen(ArgTuplePtr tuple) override;

  // The board kind of a level's makeup kind: 1 eyeshadow, 2 lipstick, 0 none.
  static int BoardKind(const std::string& type);
  // The one line shown instead of the board when it cannot start; empty while none.
  std::string Reason() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  eng::Routine Opening();
  eng::Routine LoadColorConfig(bool& loaded);
  const LevelConfigData* Level() const;
  void OnCommit(eng::Color color1, eng::Color color2, float progress);
  void ShowReason(const std::string& line);
  BoardStageParts StageParts();

  static HandOff& DefaultHandOff() {
    static HandOff handOff;
    return handOff;
  }
  static StageLookup& StageLookupOf() {
    static StageLookup lookup;
    return lookup;
  }
  StageLink Stage() const;
  int LevelIndex() const;

  std::optional<int> levelIndex_;
  eng::Handle<eng::GameObject> ownSquare_;
  eng::Handle<eng::GameObject> reason_;
};

}  // namespace parlor
