#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_parlor.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs a shell command; gives its exit code and what it printed.
ParlorRun Shell(const std::string& command) {
  ParlorRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool Have(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

// `cmake --install` lays out a desktop game: the program, its assets and fonts beside it, the desktop file,
// icons, metainfo and man page; the installed program plays a level from anywhere without --assets-dir.
TEST(InstallTest, InstalledGameHasEveryFileAndPlaysALevelFromAnotherFolder) {
  ScratchFolder scratch;
  const fs::path prefix = scratch.Path() / "prefix";
  const fs::path build = fs::path(PARLOR_EXE).parent_path().parent_path();
  ParlorRun run = Shell("cmake --install '" + build.string() + "' --prefix '" + prefix.string() + "'");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const fs::path share = prefix / "share";
  const fs::path game = share / "palette-parlor";
  std::vector<fs::path> expected = {
      prefix / "bin/palette-parlor",
      game / "settings.json",
      game / "Local/LevelConfig.json",
      game / "Local/MultiLanguage.txt",
      game / "Resources/UI/logo.png",
      game / "art/juese_03/layers.json",
      game / "fonts/DejaVuSans.ttf",
      game / "fonts/wqy-microhei.ttc",
      game / "fonts/Loma.otf",
      game / "fonts/fonts-dejavu-core.copyright",
      game / "fonts/fonts-wqy-microhei.copyright",
      game / "fonts/fonts-tlwg-loma-otf.copyright",
      share / "applications/com.paletteparlor.game.desktop",
      share / "metainfo/com.paletteparlor.game.metainfo.xml",
      share / "icons/hicolor/scalable/apps/palette-parlor.svg",
      share / "man/man6/palette-parlor.6",
      share / "doc/palette-parlor/copyright",
  };
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    expected.push_back(share / "icons/hicolor" / (side + "x" + side) / "apps/palette-parlor.png");
  }
  for (const fs::path& file : expected) {
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_GT(fs::file_size(file), 0u) << file;
  }
  EXPECT_NE(fs::status(prefix / "bin/palette-parlor").permissions() & fs::perms::owner_exec, fs::perms::none);
  // Only what the game loads: no art sources.
  EXPECT_FALSE(fs::exists(game / "art/juese_03/10_face.svg"));

  if (Have("desktop-file-validate")) {
    run = Shell("desktop-file-validate '" + (share / "applications/com.paletteparlor.game.desktop").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output, "") << "warnings count too";
  }
  if (Have("appstreamcli")) {
    run = Shell("appstreamcli validate --no-net --explain '" +
                (share / "metainfo/com.paletteparlor.game.metainfo.xml").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
  if (Have("man")) {
    run = Shell("MANWIDTH=80 man -l '" + (share / "man/man6/palette-parlor.6").string() + "' | grep -c -- --window");
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }

  // Started from an unrelated folder, by its installed name, with nothing telling it where its assets are.
  const fs::path elsewhere = scratch.Path() / "elsewhere";
  fs::create_directories(elsewhere);
  const std::string program = (prefix / "bin/palette-parlor").string();
  const std::string data = (scratch.Path() / "data").string();
  run = Shell("cd '" + elsewhere.string() + "' && '" + program + "' --headless --autoplay 1 --data-dir '" + data + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("ran headless"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("cannot open font"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("no font found"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing is written where the game is started";

  // The installed copy is what it reads: a broken installed settings file is the one named.
  std::ofstream(game / "settings.json") << "{ broken";
  run = Shell("cd '" + elsewhere.string() + "' && '" + program + "' --headless --data-dir '" + data + "'");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find((game / "settings.json").string()), std::string::npos) << run.output;
  // Given --assets-dir, that folder wins over the installed copy.
  run = Shell("cd '" + elsewhere.string() + "' && '" + program + "' --headless --frames 2 --assets-dir '" +
              std::string(PARLOR_SOURCE_DIR) + "/assets' --data-dir '" + data + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
}
