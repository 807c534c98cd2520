#pragma once
#include <string>
#include <vector>

#include "data/task_data.h"

namespace parlor {

// Puts a level's chat together: which conversation she tells, and the line in which she names what she
// wants (an eyeshadow, a lipstick or a blush) for the level's kind.
class ChatComposer {
 public:
  // A conversation line that stands for her want; it becomes one of her own lines.
  static constexpr const char* kWantMarker = "<W>";
  // The wording of the want lines, per kind; neighbouring levels never share one.
  static constexpr int kWantWordings = 4;

  // The text key of her want on level `levelIndex` of kind `type` (a level Type); empty for a kind
  // nobody asks for.
  static std::string WantKey(const std::string& type, int levelIndex);
  // Every want text key, for the text table's check.
  static std::vector<std::string> WantKeys();

  // The table's conversation of level `levelIndex`: they take turns, so no two levels within the number
  // of conversations tell the same one. Null when the table holds none.
  static const std::vector<std::string>* TableConversation(const TaskData& table, int levelIndex);
  // A made level's conversation with her want after her occasion.
  static std::vector<std::string> MadeConversation(const TaskData& made);
  // `conversation` as the chat shows it: the want marker becomes her line naming what she wants (left out
  // for a kind nobody asks for); every other line stays as it is.
  static std::vector<std::string> Lines(const std::vector<std::string>& conversation, const std::string& type,
                                        int levelIndex);
};

}  // namespace parlor
