#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_validator.h"
#include "sample_data.h"
#include "support/scratch_folder.h"

namespace parlor {
namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

const std::string& kPacked = sample::kPackedDir;

TEST(DataValidator, PackedAssetsPass) {
  std::ostringstream out;
  EXPECT_EQ(ValidateDataMain(kPacked, out), 0) << out.str();
  std::string printed = out.str();
  EXPECT_NE(printed.find(": all good: "), std::string::npos) << printed;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
}

TEST(DataValidator, AFolderThatIsNotThereFails) {
  std::ostringstream out;
  EXPECT_EQ(ValidateDataMain(kPacked + "/no-such-folder", out), 1);
  EXPECT_NE(out.str().find("no-such-folder: not a folder"), std::string::npos) << out.str();
}

TEST(DataValidator, SampleDataPasses) {
  auto files = sample::Files();
  auto report = DataValidator().ValidateFiles(sample::SourceOf(files), "sample");
  EXPECT_TRUE(report.Ok()) << Joined(report.faults);
  EXPECT_EQ(report.summary,
            "sample: all good: 2 levels, 2 colour tables, 200 made levels, 1 conversations, 56 texts in 3 languages");
}

struct Breakage {
  const char* file;
  std::string from;               // replaced where it first occurs ("" = the whole text)
  std::optional<std::string> to;  // nothing = the file is gone
  const char* fault;              // a fragment of one fault line
};

TEST(DataValidator, EachBreakageGivesALineNamingTheFault) {
  const std::vector<Breakage> cases = {
      {"MainConfig.json", "", std::nullopt, "MainConfig.json: cannot be read (missing?)"},
      {"MainConfig.json", "\"bottom\"", "\"Bottom\"", "MainConfig.json: /bannerPos: \"Bottom\" is neither"},
      {"MainConfig.json", "\"showInter\": 1", "\"showInter\": \"yes\"", "/showInter: expected a whole number"},
      {"MainConfig.json", "30", "-5", "/interTimeInterval: -5 seconds is negative"},
      {"MainConfig.json", "\"showReward\"", "\"showRewards\"", "MainConfig.json: /: unknown member \"showRewards\""},
      {"MultiLanguage.txt", "ID_141\t中文\tEnglish\tไทย\n", "", "MultiLanguage.txt: the key ID_141 is missing"},
      {"MultiLanguage.txt", "ID_142", "ID_141", "line 9 (ID_141): the key is already on line 8"},
      {"MultiLanguage.txt", "\tEnglish\tไทย\n", "\tEnglish\n", "line 2 (ID_101): has no text for Thai"},
      {"MultiLanguage.txt", "English\tThai", "Thai\tEnglish", "line 1: the header names the languages"},
      {"MultiLanguage.txt", "中文", "\xe4\xb8", "line 2: not valid UTF-8"},
      {"MultiLanguage.txt", "\tEnglish\tไทย", "\t\tไทย", "line 2: the text for \"English\" is empty"},
      {"MultiLanguage.txt", "ID_101", "Agree", "line 2: the key \"Agree\" is not ID_ and a number"},
      {"TaskConfig.json", "<C>", "<X>", "TaskConfig.json: /careDescribeData/0/2: begins with \"<X>\""},
      {"TaskConfig.json", "<S>Hello!", "<S>", "/careDescribeData/0/0: a <S> line without text"},
      {"TaskConfig.json", "<C>", "<W>lipstick", "/careDescribeData/0/2: a <W> line stands for her want and takes no"},
      {"MultiLanguage.txt", "ID_474\t中文\tEnglish\tไทย\n", "", "MultiLanguage.txt: the key ID_474 is missing"},
      {"TaskConfig.json", "]]", "], []]", "/careDescribeData/1: an empty conversation"},
      {"TaskConfig.json", "]]}", "]]", "TaskConfig.json: broken JSON, line 1"},
      {"TaskConfig.json", R"([["<S>Hello!", "<M>This shade, please.", "<C>"]])", "[]",
       "TaskConfig.json: /careDescribeData: holds no conversation"},
      {"TaskConfig.json", "<S>Hello!", "<S", "/careDescribeData/0/0: begins with \"<S\""},
      {"TaskConfig.json", "<S>Hello!", "<S>ID_777",
       "/careDescribeData/0/0: the text key ID_777 is not in MultiLanguage.txt for ChineseSimplified"},
      {"TaskConfig.json", "<S>Hello!", "<S>ID_777", "the text key ID_777 is not in MultiLanguage.txt for Thai"},
      {"LevelConfig.json", "\"Type\": \"KouHong\"", "\"Type\": \"Kouhong\"", "/0/Type: \"Kouhong\" is none of"},
      {"LevelConfig.json", "\"Type\": \"KouHong\"", "\"Type\": \"KouHong\", \"Type\": \"YanYing\"",
       "LevelConfig.json: /0/Type: the member \"Type\" is given twice"},
      {"LevelConfig.json", "\"OriginColorNum\": [1, 1, 0]", "\"OriginColorNum\": [2, 2, 0]",
       "the recipe [2, 2, 0] can reach only 75%"},
      {"LevelConfig.json", "\"OriginColorNum\": [1, 1, 0]", "\"OriginColorNum\": [0, 0, 0]",
       "the recipe [0, 0, 0] can reach only 0%"},
      {"LevelConfig.json", "\"OriginColorNum\": [1, 1, 0]", "\"OriginColorNum\": [-1, 2, 0]",
       "/0/OriginColorNum: [-1, 2, 0] holds a negative"},
      {"LevelConfig.json", "\"TargetColor\": [229, 95, 123]", "\"TargetColor\": [256, 0, 0]",
       "/0/TargetColor: [256, 0, 0] goes beyond 0..255"},
      {"LevelConfig.json", "\"IsOpenZhuangShi\": 1", "\"IsOpenZhuangShi\": 2", "/0/IsOpenZhuangShi: is 2"},
      {"LevelConfig.json", "\"OriginKouHong\": 2", "\"OriginKouHong\": 4",
       "/0/OriginKouHong: 4 is not a variant; use 0 to 3"},
      {"LevelConfig.json", "\"OriginMeiMao\": 2", "\"OriginMeiMao\": -1",
       "/0/OriginMeiMao: -1 is not a variant; use 0 to 2"},
      {"LevelConfig.json", "\"OriginTouFa\": 4", "\"OriginTouFa\": 5",
       "/0/OriginTouFa: 5 is not a variant; use -1 (none) or 0 to 4"},
      {"LevelConfig.json", "\"InterAdPos\": [2, 4]", "\"InterAdPos\": [2, 5]",
       "/0/InterAdPos/1: 5 is beyond the 5 accessory steps"},
      {"LevelConfig.json", "\"ErHuanAdPos\": [2]", "\"ErHuanAdPos\": [4]",
       "/0/ErHuanAdPos/0: 4 is beyond the 4 earring cards"},
      {"LevelConfig.json", "\"YiFuAdPos\": [1, 4]", "\"YiFuAdPos\": [4, 4]", "/0/YiFuAdPos/1: 4 is listed twice"},
      {"LevelConfig.json", "\"InterAdPos\": [2, 4], ", "", "/0/InterAdPos: missing"},
      {"LevelConfig.json", "\"LevelIndex\": 1", "\"LevelIndex\": 7", "/1/LevelIndex: is 7 under the key 1"},
      {"LevelConfig.json", "\"1\": {", "\"2\": {", "level 1 is missing"},
      {"LevelConfig.json", "\"Type\"", "\"type\"", "LevelConfig.json: /0: unknown member \"type\""},
      {"LevelConfig.json", "\"lv0\"", "\"../MainConfig\"", "/0/ColorName: \"../MainConfig\" is not a plain file name"},
      {"LevelConfig.json", "\"lv0\"", "\"nope\"", "nope.csv: cannot be read; level 0 names it"},
      {"lv0.csv", "", std::nullopt, "lv0.csv: cannot be read; level 0 names it"},
      {"lv0.csv", "229,95,123,244", "229,95,124,244",
       "mix 1+2 is (229, 95, 123) at (x 0, y 1) but (229, 95, 124) at (x 1, y 0)"},
      {"lv0.csv", "193,77,109\n", "193,77,108\n", "the mix of all three is (193, 77, 109) at (x 2, y 3) but"},
      {"lv0.csv", ",161,77,110", "", "lv0.csv: row 2 has 5 colours; it needs 6"},
      {"lv0.csv", "214,40,76", "214,4o,76",
       "lv0.csv: line 1 (x 0, y 0): needs three whole numbers, found \"214,4o,76\""},
      {"lv0.csv", "120,40,80", "120,400,80", "lv0.csv: line 3 (x 2, y 2): colour (120, 400, 80) goes beyond 0..255"},
      {"lv0.csv", "120,40,80", "214,40,76", "base 1 and base 3 are both (214, 40, 76)"},
      {"lv0.csv", "\n167,40,78,182", "\n1,2,3\n167,40,78,182", "lv0.csv: has 4 rows; the board reads the first 3 only"},
  };
  for (const auto& c : cases) {
    auto files = sample::Files();
    std::string& text = files[c.file];
    if (!c.to) {
      files.erase(c.file);
    } else if (c.from.empty()) {
      text = *c.to;
    } else {
      auto at = text.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.file << " has no " << c.from;
      text.replace(at, c.from.size(), *c.to);
    }
    auto report = DataValidator().ValidateFiles(sample::SourceOf(files), "sample");
    EXPECT_FALSE(report.Ok()) << c.fault;
    EXPECT_NE(Joined(report.faults).find(c.fault), std::string::npos) << "wanted: " << c.fault << "\ngot:\n"
                                                                      << Joined(report.faults);
  }
}

TEST(DataValidator, RecipesReachOneHundredOnlyWithOneToThreeDrops) {
  struct Case {
    std::vector<int> recipe;
    int best;
  };
  const std::vector<Case> cases = {{{1, 0, 0}, 100}, {{1, 1, 0}, 100},
                                   {{0, 2, 0}, 100}, {{1, 1, 1}, 100},
                                   {{2, 1, 0}, 100}, {{2, 2, 0}, 75},
                                   {{4, 0, 0}, 75},  {{1, 1, 3}, 60},
                                   {{0, 0, 0}, 0},   {{2147483647, 2147483647, 2147483647}, 0}};
  for (const auto& c : cases) EXPECT_EQ(DataValidator::BestRecipeProgress(c.recipe), c.best);
}

// Whatever the bytes, the check ends with fault lines; it never crashes or hangs.
TEST(DataValidator, JunkInAnyFileIsReportedNeverFatal) {
  const std::vector<std::string> junk = {
      "",
      std::string("\0\1\2\3\xff\xfe", 6),
      std::string(200000, '['),
      std::string(100000, '{') + std::string(100000, '}'),
      "{\"0\": {\"OriginColorNum\": [1e999, 2, 3]}}",
      "{\"careDescribeData\": [[" + std::string(5000, '"') + "]]}",
      "{\"0\": " + std::string(60, '[') + std::string(60, ']') + "}",
      "\xef\xbb\xbf{}",
      std::string(300000, ','),
      std::string(100000, '\t') + "\n" + std::string(100000, '\n'),
  };
  for (const char* file : {"MainConfig.json", "MultiLanguage.txt", "TaskConfig.json", "LevelConfig.json", "lv0.csv"}) {
    for (const std::string& bytes : junk) {
      auto files = sample::Files();
      files[file] = bytes;
      auto report = DataValidator().ValidateFiles(sample::SourceOf(files), "sample");
      EXPECT_LE(report.faults.size(), DataValidator::kMaxFaults + 1);
      for (const auto& line : report.faults) EXPECT_FALSE(line.empty());
    }
  }
}

TEST(DataValidator, MutatedPackedFilesNeverCrashTheCheck) {
  std::map<std::string, std::string> packed;
  auto real = sample::ReadPacked;
  for (const char* name :
       {"MainConfig.json", "MultiLanguage.txt", "TaskConfig.json", "LevelConfig.json", "Color_0.csv"}) {
    packed[name] = *real(name);
  }
  std::mt19937 random(20240611);
  const char interesting[] = {'{', '}', '[', ']', '"', ',', ':', '\\', '\n', '\t', '\r', '-', '9', '\0', '\xff'};
  for (int round = 0; round < 400; ++round) {
    auto files = packed;
    auto it = std::next(files.begin(), random() % files.size());
    std::string& text = it->second;
    int edits = 1 + random() % 8;
    for (int e = 0; e < edits && !text.empty(); ++e) {
      std::size_t at = random() % text.size();
      switch (random() % 4) {
        case 0:
          text[at] = static_cast<char>(random());
          break;
        case 1:
          text[at] = interesting[random() % sizeof(interesting)];
          break;
        case 2:
          text.erase(at, 1 + random() % 16);
          break;
        default:
          text.insert(at, text.substr(random() % text.size(), 1 + random() % 32));
          break;
      }
    }
    // The mutated set reads the other tables from the packed folder.
    auto source = [&](const std::string& name, std::string&) -> std::optional<std::string> {
      auto found = files.find(name);
      return found != files.end() ? std::optional<std::string>(found->second) : real(name);
    };
    auto report = DataValidator().ValidateFiles(source, "mutated");
    for (const auto& line : report.faults) ASSERT_FALSE(line.empty()) << it->first;
  }
}

// One fault, one line: a member the parser refused, or that is missing, is not reported again as wrong.
TEST(DataValidator, EachFaultIsReportedOnce) {
  const std::vector<Breakage> cases = {
      {"LevelConfig.json", "\"TargetColor\": [229, 95, 123]", "\"TargetColor\": [229, \"x\", 123]", "/0/TargetColor"},
      {"LevelConfig.json", "\"OriginColorNum\": [1, 1, 0]", "\"OriginColorNum\": [1, 1.5, 0]", "/0/OriginColorNum"},
      {"LevelConfig.json", "\"Type\": \"KouHong\", ", "", "/0/Type"},
      {"LevelConfig.json", "\"Type\": \"KouHong\"", "\"Type\": [\"KouHong\"]", "/0/Type"},
      {"LevelConfig.json", "\"ColorName\": \"lv0\", ", "", "/0/ColorName"},
  };
  for (const auto& c : cases) {
    auto files = sample::Files();
    std::string& text = files[c.file];
    const auto at = text.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), *c.to);
    const auto report = DataValidator().ValidateFiles(sample::SourceOf(files), "sample");
    const auto naming = std::count_if(report.faults.begin(), report.faults.end(),
                                      [&](const std::string& line) { return line.find(c.fault) != std::string::npos; });
    EXPECT_EQ(naming, 1) << *c.to << "\n" << Joined(report.faults);
  }
}

// What the game reads past is one warning per file, not a fault per line.
TEST(DataValidator, LineEndsAndByteOrderMarksAreOneWarningEach) {
  auto files = sample::Files();
  std::string crlf;
  for (char c : files["MultiLanguage.txt"]) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  files["MultiLanguage.txt"] = "\xEF\xBB\xBF" + crlf;
  files["lv0.csv"] = "\xEF\xBB\xBF" + files["lv0.csv"];
  const auto report = DataValidator().ValidateFiles(sample::SourceOf(files), "sample");
  EXPECT_TRUE(report.Ok()) << Joined(report.faults);
  EXPECT_EQ(Joined(report.warnings),
            "MultiLanguage.txt: starts with a byte-order mark; the game skips it\n"
            "MultiLanguage.txt: has CR LF line ends; the game reads them as plain line feeds\n"
            "lv0.csv: starts with a byte-order mark; the game skips it\n");
}

// Whatever stands in a file's place, the check answers at once, naming what it found.
TEST(DataValidator, OnlyRegularFilesOfSensibleSizeAreRead) {
  namespace fs = std::filesystem;
  ScratchFolder scratch;
  const fs::path dir = scratch.Path() / "Local";
  fs::copy(std::string(PARLOR_SOURCE_DIR) + "/assets/Local", dir);
  fs::remove(dir / "MainConfig.json");
  ASSERT_EQ(mkfifo((dir / "MainConfig.json").c_str(), 0644), 0);
  fs::remove(dir / "TaskConfig.json");
  fs::create_directory(dir / "TaskConfig.json");
  fs::remove(dir / "MultiLanguage.txt");
  fs::create_symlink("/dev/zero", dir / "MultiLanguage.txt");
  const DataValidator::Report report = DataValidator().Validate(dir.string());
  const std::string all = Joined(report.faults);
  EXPECT_NE(all.find("MainConfig.json: cannot be read (is a named pipe, not a regular file)"), std::string::npos)
      << all;
  EXPECT_NE(all.find("TaskConfig.json: cannot be read (is a folder, not a file)"), std::string::npos) << all;
  EXPECT_NE(all.find("MultiLanguage.txt: cannot be read (is a device, not a regular file)"), std::string::npos) << all;
}

}  // namespace
}  // namespace parlor
