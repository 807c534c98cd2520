/*
 * Starts the service with fork and exec, its standard output connected to a pipe, and takes the
 * first line it prints as its address. Reading that line also makes the constructor wait until the
 * service has announced itself.
 */
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

// The project's verification service (parlor-verify-service) in its own process on a free loopback
// port, with the given signing key; stopped and reaped when destroyed.
class VerifyServiceProcess {
 public:
  VerifyServiceProcess(const std::string& keyFile, const std::string& key, const std::string& today = "2026-06-01") {
    // The temporary stream closes at the end of this statement, so the key is on disk before the
    // child starts.
    std::ofstream(keyFile) << key << "\n";
    int out[2];
    if (pipe(out) != 0) {
      ADD_FAILURE() << "no pipe for the service";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(PARLOR_VERIFY_SERVICE, PARLOR_VERIFY_SERVICE, "--key-file", keyFile.c_str(), "--today", today.c_str(),
            static_cast<char*>(nullptr));
      // Reached only if exec fails; _exit skips the exit handlers and buffers inherited from the
      // test.
      _exit(127);
    }
    // With the parent's write end closed, a child that dies early gives end of file instead of a
    // read that never returns.
    close(out[1]);
    FILE* from = fdopen(out[0], "r");
    char line[256] = {};
    if (!from || !fgets(line, sizeof line, from)) ADD_FAILURE() << "the service did not start";
    if (from) fclose(from);
    url_ = line;
    while (!url_.empty() && (url_.back() == '\n' || url_.back() == '\r')) url_.pop_back();
  }
  ~VerifyServiceProcess() {
    // Without a child the id is -1, and kill would then signal every process it may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  VerifyServiceProcess(const VerifyServiceProcess&) = delete;
  VerifyServiceProcess& operator=(const VerifyServiceProcess&) = delete;

  // "http://127.0.0.1:PORT/anti/identity/check"
  const std::string& Url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};
