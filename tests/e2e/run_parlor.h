#pragma once
#include <sys/wait.h>
#include <cstdio>
#include <string>

// Runs the game executable with `args`; returns its exit code and what it wrote to stderr and stdout.
struct ParlorRun {
  int exitCode = -1;
  std::string output;
};

inline ParlorRun RunParlor(const std::string& args) {
  ParlorRun run;
  const std::string command = std::string(PARLOR_EXE) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}
