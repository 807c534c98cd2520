#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/json.h"

// The events log a run wrote, a line per native call: the method and its arguments other than the
// activity and the context, JSON arguments as written.
inline std::vector<std::string> ReadEventLines(const std::filesystem::path& path) {
  std::vector<std::string> events;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto json = eng::ParseJson(line);
    if (!json) continue;
    std::string text = (*json)["method"].get<std::string>();
    for (const auto& arg : (*json)["args"]) {
      if (arg == "activity" || arg == "context") continue;
      text += " " + (arg.is_string() ? arg.get<std::string>() : arg.dump());
    }
    events.push_back(text);
  }
  return events;
}

inline std::string DumpEventLines(const std::vector<std::string>& events) {
  std::string text;
  for (const std::string& event : events) text += "  " + event + "\n";
  return text;
}
