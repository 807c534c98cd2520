#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

// Runs the game executable with `args`; returns its exit code and what it wrote to stderr and stdout.
struct ParlorRun {
  int exitCode = -1;
  std::string output;
};

// Without --scene the game starts at once: the start-up scene has tests of its own. With `workDir` the
// game runs in that folder (scripts write their screenshots under its out/) and this process stays put.
inline ParlorRun RunParlor(const std::string& args, const std::string& workDir = {}) {
  ParlorRun run;
  const std::string scene = args.find("--scene") == std::string::npos ? " --scene game" : "";
  const std::string enter = workDir.empty() ? "" : "cd '" + workDir + "' && exec ";
  const std::string command = enter + std::string(PARLOR_EXE) + " " + args + scene + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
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
