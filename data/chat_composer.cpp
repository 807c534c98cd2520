#include "data/chat_composer.h"

#include <algorithm>

namespace parlor {
namespace {

// The kinds she may ask for and the first of each kind's want texts.
struct WantTexts {
  const char* type;
  int firstKey;
};
constexpr WantTexts kWants[] = {{"YanYing", 470}, {"KouHong", 474}, {"SaiHong", 478}};

std::string Key(int number) { return "ID_" + std::to_string(number); }

}  // namespace

std::string ChatComposer::WantKey(const std::string& type, int levelIndex) {
  for (const WantTexts& want : kWants)
    if (type == want.type) return Key(want.firstKey + (levelIndex % kWantWordings + kWantWordings) % kWantWordings);
  return {};
}

std::vector<std::string> ChatComposer::WantKeys() {
  std::vector<std::string> keys;
  for (const WantTexts& want : kWants)
    for (int i = 0; i < kWantWordings; ++i) keys.push_back(Key(want.firstKey + i));
  return keys;
}

const std::vector<std::string>* ChatComposer::TableConversation(const TaskData& table, int levelIndex) {
  const auto& conversations = table.careDescribeData;
  if (conversations.empty()) return nullptr;
  const int count = static_cast<int>(conversations.size());
  return &conversations[static_cast<std::size_t>((levelIndex % count + count) % count)];
}

std::vector<std::string> ChatComposer::MadeConversation(const TaskData& made) {
  if (made.careDescribeData.empty()) return {};
  std::vector<std::string> lines = made.careDescribeData.front();
  // The salon's greeting and her occasion come first.
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(2, lines.size())), kWantMarker);
  return lines;
}

std::vector<std::string> ChatComposer::Lines(const std::vector<std::string>& conversation, const std::string& type,
                                             int levelIndex) {
  std::vector<std::string> lines;
  lines.reserve(conversation.size());
  for (const std::string& line : conversation) {
    if (line != kWantMarker) {
      lines.push_back(line);
      continue;
    }
    const std::string key = WantKey(type, levelIndex);
    if (!key.empty()) lines.push_back("<M>" + key);
  }
  return lines;
}

}  // namespace parlor
