#include "screens/level_road.h"

#include "data/config_mgr.h"
#include "data/level_config_data.h"
#include "kit/fun.h"
#include "play/progress.h"

namespace parlor {

int LevelRoad::CurLevelIndex() { return Progress::Main().CurLevelIndex(); }

const LevelConfigData* LevelRoad::CurrentLevel() { return Level(CurLevelIndex()); }

const LevelConfigData* LevelRoad::Level(int index) {
  const LevelConfigData* level = ConfigMgr::Ins().LevelRecord(index);
  if (!level) Fun::LogError("There is no level " + std::to_string(index));
  return level;
}

eng::Color LevelRoad::FromBytes(const std::vector<int>& rgb) {
  if (rgb.size() != 3) {
    Fun::LogError("A colour is not three numbers 0..255");
    return {0, 0, 0, 1};
  }
  // Dividing by 255.f keeps the fractions: {255, 51, 0} becomes 1, 0.2, 0 with alpha 1.
  return {rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f, 1};
}

eng::Color LevelRoad::TargetColor() {
  const LevelConfigData* level = CurrentLevel();
  return level ? FromBytes(level->TargetColor) : eng::Color{0, 0, 0, 1};
}

eng::Color LevelRoad::ShadeColor() {
  const LevelConfigData* level = CurrentLevel();
  return level ? FromBytes(level->YinYingColor) : eng::Color{0, 0, 0, 1};
}

}  // namespace parlor
