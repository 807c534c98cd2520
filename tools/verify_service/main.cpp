// parlor-verify-service: the real-name verification service for local play and tests.
//   parlor-verify-service --key-file KEY [--port N] [--today YYYY-MM-DD]
// KEY holds the 32 hexadecimal digits the game's "verificationSigningKey" setting holds. With port 0
// (the default) a free port is taken; the first line written is the address to put into the game's
// "verificationServiceUrl" setting. Runs until stopped (SIGINT or SIGTERM).
#include <httplib.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "platform/services/local_clock.h"
#include "tools/verify_service/identity_check.h"

namespace {

// The service keeps nothing, so a stop request ends the process at once; asking the server to stop
// instead would be lost when the signal comes before it starts listening, and it would run for ever.
void Stop(int) { std::_Exit(0); }

std::string ReadKey(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read the key file";
    return {};
  }
  std::string key;
  in >> key;
  if (key.size() != 32 || key.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    error = path + ": the key must be 32 hexadecimal digits";
    return {};
  }
  return key;
}

}  // namespace

int main(int argc, char** argv) {
  std::string keyFile, today;
  int port = 0;
  CLI::App cli{"Palette Parlor's real-name verification service for local play and tests"};
  cli.add_option("--key-file", keyFile, "File with the shared signing key (32 hexadecimal digits)")->required();
  cli.add_option("--port", port, "Loopback port to listen on (0: any free one)")->check(CLI::Range(0, 65535));
  cli.add_option("--today", today, "Judge ages on this date (YYYY-MM-DD) instead of today");
  CLI11_PARSE(cli, argc, argv);
  std::string error;
  const std::string key = ReadKey(keyFile, error);
  if (key.empty()) {
    std::cerr << "parlor-verify-service: " << error << "\n";
    return 2;
  }
  std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(eng::LocalClock::Now());
  if (!today.empty()) {
    int y = 0;
    unsigned m = 0, d = 0;
    char tail = 0;
    const bool read = std::sscanf(today.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) == 3;
    const std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!read || !date.ok()) {
      std::cerr << "parlor-verify-service: --today: \"" << today << "\" is not a YYYY-MM-DD date\n";
      return 2;
    }
    day = std::chrono::sys_days(date);
  }
  const parlor::IdentityCheck check(key, day);
  httplib::Server server;
  // One request a connection: the game asks rarely, and stopping never waits on an idle one.
  server.set_keep_alive_max_count(1);
  server.Post("/anti/identity/check", [&check](const httplib::Request& request, httplib::Response& response) {
    response.set_content(check.Answer(request.body), "application/json;charset=utf-8");
  });
  const int bound =
      port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    std::cerr << "parlor-verify-service: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::printf("http://127.0.0.1:%d/anti/identity/check\n", bound);
  std::fflush(stdout);
  server.listen_after_bind();
  return 0;
}
