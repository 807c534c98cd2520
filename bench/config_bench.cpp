#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/config_parser.h"
#include "data/text_table_parser.h"

namespace {

// The path starts at the source directory set by the build, so the working directory does not
// matter. A file that cannot be opened yields an empty string, not an error.
std::string ReadPacked(const std::string& name) {
  std::ifstream in(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The four files the game waits for at start, parsed as the loader does.
void BM_ParseStartupFiles(benchmark::State& state) {
  const std::string main = ReadPacked("MainConfig.json");
  const std::string texts = ReadPacked("MultiLanguage.txt");
  const std::string tasks = ReadPacked("TaskConfig.json");
  const std::string levels = ReadPacked("LevelConfig.json");
  for (auto _ : state) {
    auto m = parlor::ConfigParser::ParseConfig(main);
    auto t = parlor::TextTableParser::Parse(texts, "English");
    auto c = parlor::ConfigParser::ParseTaskConfig(tasks);
    auto l = parlor::ConfigParser::ParseLevelConfig(levels);
    // A parse that gives up early would look fast, so a failure marks the run as an error.
    if (!m.Ok() || !t.Ok() || !c.Ok() || !l.Ok()) state.SkipWithError("a packed file does not parse");
    benchmark::DoNotOptimize(l.value);
  }
  // Each iteration parses all four texts, so their sizes are summed.
  state.SetBytesProcessed(state.iterations() * (main.size() + texts.size() + tasks.size() + levels.size()));
}
BENCHMARK(BM_ParseStartupFiles)->Unit(benchmark::kMicrosecond);

// Levels are numbered from 0, and each number serves as key, LevelIndex and colour name suffix, so
// no two keys clash. The comma goes before every entry but the first, which leaves none trailing.
std::string LevelTable(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    text += (i ? ",\n\"" : "\n\"") + n + R"(": {"LevelIndex": )" + n + R"(, "Type": "YanYing",
      "TargetColor": [245, 171, 133], "YinYingColor": [172, 120, 93], "ColorName": "Color_)" +
            n + R"(",
      "OriginColor1": [240, 128, 96], "OriginColor2": [250, 214, 170], "OriginColor3": [150, 96, 72],
      "OriginColorNum": [1, 1, 0], "IsOpenZhuangShi": 1, "OriginKouHong": 2, "OriginYanYing": 1,
      "OriginSaiHong": 0, "OriginMeiTong": 1, "OriginYanXian": 2, "OriginJiaJieMao": 0, "OriginMeiMao": 1,
      "OriginYiFu": -1, "OriginTouFa": -1, "OriginTouShi": -1, "OriginXiangLian": -1, "OriginErHuan": -1,
      "InterAdPos": [1, 3], "TouFaAdPos": [3], "YiFuAdPos": [2, 4], "TouShiAdPos": [3], "ErHuanAdPos": [1],
      "XiangLianAdPos": [2]})";
  }
  return text + "\n}";
}

void BM_ParseLevelTable1000(benchmark::State& state) {
  const std::string text = LevelTable(1000);
  for (auto _ : state) {
    auto levels = parlor::ConfigParser::ParseLevelConfig(text);
    // Counting the records also catches a parse that succeeds but drops some.
    if (levels.value.size() != 1000) state.SkipWithError("the generated table does not parse");
    benchmark::DoNotOptimize(levels.value);
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ParseLevelTable1000)->Unit(benchmark::kMillisecond);

}  // namespace
