#pragma once
#include <string>
#include <vector>

namespace eng {
class JsonFieldReader;
}

namespace parlor {

// The customers' conversations, "TaskConfig.json". Each line starts with its tag: "<S>" a line
// without avatar, "<M>" a line with the customer's avatar, "<C>" a photo of the wanted shade.
class TaskData {
 public:
  std::vector<std::vector<std::string>> careDescribeData;

  void Read(eng::JsonFieldReader& reader);
};

}  // namespace parlor
