#pragma once
#include <string>
#include <vector>

#include "data/level_config_data.h"
#include "data/task_data.h"

namespace parlor {

// The levels past the level table, each made from its number alone: the same number gives the same
// level on every machine and in every run. Every third made level is blush, the others eyeshadow or
// lipstick by their number's parity, with the accessory steps on two levels of every three, like the
// table's; the base colours draw closer and three-drop recipes come more often as the numbers grow.
class LevelMaker {
 public:
  // Levels are made up to this index; the road ends there.
  static constexpr int kLastLevel = 999'999;
  // A made level's ColorName: this and its number. No file bears it: the table is made with the level.
  static constexpr const char* kColorNamePrefix = "Made_";

  // Level `index` (0 .. kLastLevel) with every member the table's levels have, AdPosDict built.
  static LevelConfigData Make(int index);
  // The kind of level `index` (its Type): "SaiHong" when index % 3 == 2, else "KouHong" for an odd
  // index and "YanYing" for an even one.
  static std::string KindOf(int index);
  // The colour table of a made level, as the text of a colour file.
  static std::string ColorTableText(const LevelConfigData& level);
  // The customer's conversation of level `index` as a task record of one conversation: the salon's
  // greeting, her occasion, what she wants, her photo and the shade's name. No part repeats within
  // four levels in a row.
  static TaskData Chat(int index);
  // The text keys the made chats use.
  static std::vector<std::string> ChatKeys();
};

}  // namespace parlor
