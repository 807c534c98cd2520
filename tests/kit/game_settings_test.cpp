#include <gtest/gtest.h>

#include <string>

#include "kit/game_settings.h"

using namespace parlor;

// A broken settings file is named with the place of the break, and none of its text: it holds keys.
TEST(GameSettings, ParseErrorsNameThePlaceAndNeverEchoTheText) {
  struct Case {
    const char* text;
    const char* place;
  };
  const Case cases[] = {
      {"{\"analyticsAppKey\": \"S3CRET-KEY\"\n  \"termsUrl\": \"x\"}", "line 2, column 12"},
      {"{\"verificationSigningKey\": \"S3CRET-KEY", "line 1, column 39"},
      {"{\"analyticsAppKey\": \"S3CRET-KEY\x01\"}", "line 1, column 32"},
      {"{\"analyticsAppKey\": \"S3CRET-KEY\" ]", "line 1, column 34"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(GameSettings::Parse(c.text, "settings.json", error));
    EXPECT_EQ(error, std::string("settings.json: not valid JSON at ") + c.place);
    EXPECT_EQ(error.find("S3CRET"), std::string::npos) << error;
  }
}

// The reader would keep one of two values in silence; the file must say each setting once.
TEST(GameSettings, ASettingGivenTwiceIsRefusedByName) {
  const std::pair<const char*, const char*> cases[] = {
      {"{\"termsUrl\": \"a\",\n \"termsUrl\": \"b\"}", "settings.json: the setting \"termsUrl\" is given twice"},
      {"{\"loadLocal\": true, \"\\u006coadLocal\": false}", "settings.json: the setting \"loadLocal\" is given twice"},
  };
  for (const auto& [text, says] : cases) {
    std::string error;
    EXPECT_FALSE(GameSettings::Parse(text, "settings.json", error)) << text;
    EXPECT_EQ(error, says);
  }
  std::string error;
  EXPECT_TRUE(GameSettings::Parse("{\"termsUrl\": \"a\", \"privacyUrl\": \"a\"}", "settings.json", error)) << error;
}
