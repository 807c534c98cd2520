#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Runs the game executable with `args`; returns its exit code and what it wrote to stderr and stdout.
struct ParlorRun {
  int exitCode = -1;
  std::string output;
};

// Without --scene the game starts at once: the start-up scene has tests of its own. With `workDir` the
// game runs in that folder (scripts write their screenshots under its out/) and this process stays put.
// `launcher` goes before the executable (a virtual display, say).
inline ParlorRun RunParlor(const std::string& args, const std::string& workDir = {}, const std::string& launcher = {}) {
  ParlorRun run;
  const std::string scene = args.find("--scene") == std::string::npos ? " --scene game" : "";
  const std::string enter = workDir.empty() ? "" : "cd '" + workDir + "' && exec ";
  const std::string command = enter + launcher + std::string(PARLOR_EXE) + " " + args + scene + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Whether a virtual display can be started for the window tests.
inline bool HaveVirtualDisplay() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs the game in a real window on a virtual display of `screen` (WIDTHxHEIGHT).
inline ParlorRun RunParlorInWindow(const std::string& args, const std::string& screen = "720x1280") {
  return RunParlor(args, {}, "xvfb-run -a -s '-screen 0 " + screen + "x24' env -u WAYLAND_DISPLAY ");
}

// Where each line stands in the output, in order; fails on the first missing one.
inline void ExpectInOrder(const std::string& output, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = output.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << output;
    at = found + line.size();
  }
}
