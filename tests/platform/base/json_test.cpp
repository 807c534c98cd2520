#include <gtest/gtest.h>

#include <string>

#include "platform/base/json.h"

namespace {

TEST(Json, BadTextNamesLineAndColumnWithoutThrowing) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Columns count from 1. "[1, 2" has five characters, so its missing end is at column 6; the
  // invalid byte in the last row is the eighth.
  const Case cases[] = {
      {"{\"a\": 1,\n \"b\": }", "line 2, column 7"},
      {"", "line 1, column 1"},
      {"[1, 2", "line 1, column 6"},
      {"{\"a\": \"\xff\"}", "line 1, column 8"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(eng::ParseJson(c.text, &error), std::nullopt) << c.text;
    EXPECT_TRUE(error.starts_with(c.where)) << error;
  }
}

// Copying, writing or comparing a value recurses once per level: a deep text is refused before it is read.
TEST(Json, TextsNestedTooDeepAreRefusedAndTheLimitItselfIsRead) {
  const int limit = eng::kMaxJsonDepth;
  struct Case {
    std::string text;
    bool read;
  };
  const Case cases[] = {
      {std::string(limit, '[') + std::string(limit, ']'), true},
      {std::string(70000, '['), false},
      {std::string(limit + 1, '[') + std::string(limit + 1, ']'), false},
      {"[\"" + std::string(limit + 1, '[') + "\"]", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    std::string error;
    std::optional<eng::Json> parsed = eng::ParseJson(c.text, &error);
    EXPECT_EQ(parsed.has_value(), c.read) << error;
    if (parsed) {
      eng::Json copy = *parsed;
      EXPECT_EQ(eng::DumpJson(copy), c.text);
    } else if (c.text.size() > static_cast<size_t>(limit)) {
      EXPECT_NE(error.find("deeper"), std::string::npos) << error;
    }
  }
}

TEST(Json, MembersKeepTheirOrderAndBadTextsDumpSafely) {
  std::optional<eng::Json> parsed = eng::ParseJson(R"({"z": 1, "a": [true, "x"], "m": null})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(eng::DumpJson(*parsed), R"({"z":1,"a":[true,"x"],"m":null})");
  // The byte 0xff is never valid UTF-8, so the dump writes U+FFFD (EF BF BD) in its place.
  eng::Json broken = {{"name", std::string("ok\xff")}};
  EXPECT_EQ(eng::DumpJson(broken), "{\"name\":\"ok\xEF\xBF\xBD\"}");
}

}  // namespace
