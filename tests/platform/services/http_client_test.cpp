#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/services/file_system.h"
#include "platform/services/http_client.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

namespace {

using eng::HttpCall;
using eng::HttpClient;
using eng::HttpOutcome;
using eng::HttpRequest;

// Polls like the frame loop does until every call is done (or a generous limit passes).
void PollUntilDone(HttpClient& client, std::initializer_list<HttpCall> calls) {
  // Ten seconds is twice the default request limit of 5 s, so a stuck transfer can end as a
  // Timeout before this helper gives up.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto allDone = [&] {
    for (const HttpCall& call : calls)
      if (!call.Done()) return false;
    return true;
  };
  while (!allDone() && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A fatal assertion returns from this helper alone; the calling test carries on with its own
  // checks.
  ASSERT_TRUE(allDone()) << "transfers still running after 10 s";
}

HttpRequest Get(std::string url, double timeoutSeconds = 5) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeoutSeconds = timeoutSeconds;
  return request;
}

// A loopback port nobody listens on.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port is still zero here, which asks the system for any free one; getsockname then reads
  // back which it chose. The socket never listens, so a connection to that port is refused.
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every route is in place before Start, so no request can meet a half-filled route table.
    server.server.Get("/MainConfig.json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"version":3})", "application/json");
    });
    server.server.Get("/boom", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    server.server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
      server.Hold();
      res.set_content("late", "text/plain");
    });
    server.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    // The redirect target exists and has text in it, so an empty body later means the redirect was
    // not followed, not that the file was absent.
    ASSERT_TRUE(eng::FileSystem::WriteText(secretPath, "private"));
    server.server.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file://" + secretPath);
    });
    server.server.Post("/verify", [this](const httplib::Request& req, httplib::Response& res) {
      // The copy is made before the answer is filled in, so it is complete by the time the client
      // sees the call succeed.
      received = req;
      res.set_content(R"({"code":0})", "application/json");
    });
    server.Start();
  }

  LogCapture log;
  ScratchFolder folder;
  // Initialised from folder, which therefore has to be declared above it.
  std::string secretPath = folder / "secret.txt";
  LoopbackServer server;
  // Declared after the server, so it is destroyed first and drops its transfers while the server
  // still exists.
  HttpClient client;
  httplib::Request received;
};

TEST_F(HttpClientTest, OutcomesOfGetRequests) {
  struct Case {
    std::string url;
    HttpOutcome outcome;
    long status;
    std::string body;
  };
  // An answer with an error status keeps its status and body, as with 500 and "broken". Where no
  // HTTP answer arrives, the status is 0 and the body is empty.
  const Case cases[] = {
      {server.Url("/MainConfig.json"), HttpOutcome::Success, 200, R"({"version":3})"},
      {server.Url("/missing.json"), HttpOutcome::ProtocolError, 404, ""},
      {server.Url("/boom"), HttpOutcome::ProtocolError, 500, "broken"},
      {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", HttpOutcome::ConnectionError, 0, ""},
      {"no address at all", HttpOutcome::ConnectionError, 0, ""},
      {"gopher://127.0.0.1/", HttpOutcome::ConnectionError, 0, ""},
      {"", HttpOutcome::ConnectionError, 0, ""},
  };
  std::vector<HttpCall> calls;
  // All requests start before the first poll, so they overlap in one client; calls[i] belongs to
  // cases[i].
  for (const Case& c : cases) calls.push_back(client.Start(Get(c.url)));
  for (const HttpCall& call : calls) PollUntilDone(client, {call});
  for (std::size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_EQ(calls[i].Outcome(), cases[i].outcome) << calls[i].Result().error;
    EXPECT_EQ(calls[i].Status(), cases[i].status);
    EXPECT_EQ(calls[i].Body(), cases[i].body);
    // Error text is present exactly when the outcome is not Success.
    EXPECT_EQ(calls[i].Result().error.empty(), cases[i].outcome == HttpOutcome::Success);
  }
  EXPECT_EQ(client.ActiveCount(), 0u);
}

// Polls return while the server still holds its answer; the answer arrives on a later poll.
TEST_F(HttpClientTest, PollingNeverWaitsForTheServer) {
  HttpCall call = client.Start(Get(server.Url("/held")));
  // Twenty rounds of 2 ms stay far below the 5 s limit. Release comes only after the loop, so a
  // Poll that waited for the answer would run into that limit and leave the call done too early.
  for (int frame = 0; frame < 20; ++frame) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(call.Done());
  server.Release();
  PollUntilDone(client, {call});
  EXPECT_EQ(call.Outcome(), HttpOutcome::Success);
  EXPECT_EQ(call.Body(), "late");
}

TEST_F(HttpClientTest, SlowAnswerPastTheLimitTimesOut) {
  // Nothing releases /held here, so the 0.2 s limit is what ends the call.
  HttpCall call = client.Start(Get(server.Url("/held"), 0.2));
  PollUntilDone(client, {call});
  EXPECT_EQ(call.Outcome(), HttpOutcome::Timeout);
  EXPECT_TRUE(log.Mentions("/held: Timeout"));
}

TEST_F(HttpClientTest, PostCarriesHeadersAndJsonBodyIntact) {
  HttpRequest request;
  request.method = eng::HttpMethod::Post;
  request.url = server.Url("/verify?sign=secret");
  request.headers = {{"Content-Type", "application/json; charset=utf-8"}, {"X-Check", "a b:c"}};
  // Long enough that a client would otherwise ask the server to continue first.
  request.body = R"({"ai":"测试","name":"ทดสอบ","pad":")" + std::string(4000, 'p') + "\"}";
  HttpCall call = client.Start(request);
  PollUntilDone(client, {call});
  // Fatal, because the checks on the received request mean nothing unless the handler ran.
  ASSERT_EQ(call.Outcome(), HttpOutcome::Success) << call.Result().error;
  EXPECT_EQ(call.Body(), R"({"code":0})");
  EXPECT_EQ(received.body, request.body);
  EXPECT_EQ(received.get_header_value("Content-Type"), "application/json; charset=utf-8");
  EXPECT_EQ(received.get_header_value("X-Check"), "a b:c");
  EXPECT_EQ(received.get_param_value("sign"), "secret");
}

// Requests the client will not make, or answers it will not take.
TEST_F(HttpClientTest, RefusedRequestsAndAnswersFailWithAReason) {
  HttpRequest injected = Get(server.Url("/MainConfig.json"));
  // Sent as it stands, the line break would end X-Token and make X-Injected a header of its own.
  injected.headers = {{"X-Token", "t\r\nX-Injected: 1"}};
  HttpRequest tooBig = Get(server.Url("/big"));
  // The route answers with 5000 bytes, five times this limit.
  tooBig.maxBodyBytes = 1000;
  HttpCall calls[] = {client.Start(injected), client.Start(tooBig), client.Start(Get(server.Url("/to-file")))};
  for (const HttpCall& call : calls) PollUntilDone(client, {call});
  for (const HttpCall& call : calls) EXPECT_EQ(call.Outcome(), HttpOutcome::ConnectionError) << call.Result().error;
  EXPECT_NE(calls[0].Result().error.find("X-Token"), std::string::npos);
  EXPECT_NE(calls[1].Result().error.find("1000 bytes"), std::string::npos);
  // The text "private" must not reach the caller through a redirect from http to file.
  EXPECT_EQ(calls[2].Body(), "");
}

// Two loopback servers on different ports are two origins: what each policy lets a request reach.
TEST_F(HttpClientTest, RedirectPoliciesDecideEachHop) {
  using eng::HttpRedirects;
  LoopbackServer other;
  // The client's pooled connection must not hold up this server's stop.
  other.server.set_keep_alive_max_count(1);
  int otherHits = 0;
  other.server.Get("/MainConfig.json", [&](const httplib::Request&, httplib::Response& res) {
    ++otherHits;
    res.set_content("elsewhere", "text/plain");
  });
  other.server.Post("/verify", [&](const httplib::Request&, httplib::Response& res) {
    ++otherHits;
    res.set_content(R"({"code":"6000"})", "application/json");
  });
  other.Start();
  server.server.Get("/hop-same", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(server.Url("/MainConfig.json"));
  });
  server.server.Get("/hop-other", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(other.Url("/MainConfig.json?name=secret"));
  });
  server.server.Get("/loop", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop", 307); });
  server.server.Post("/verify-307", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect(other.Url("/verify"), 307);
  });
  struct Case {
    HttpRedirects policy;
    eng::HttpMethod method;
    std::string path;
    HttpOutcome outcome;
    std::string bodyOrError;
    int otherHits;
  };
  const std::string otherOrigin = "http://127.0.0.1:" + other.Url("").substr(other.Url("").rfind(':') + 1);
  const Case cases[] = {
      {HttpRedirects::Any, eng::HttpMethod::Get, "/hop-other", HttpOutcome::Success, "elsewhere", 1},
      {HttpRedirects::None, eng::HttpMethod::Get, "/hop-same", HttpOutcome::ConnectionError,
       "(status 302); this request follows none", 0},
      {HttpRedirects::None, eng::HttpMethod::Post, "/verify-307", HttpOutcome::ConnectionError,
       "(status 307); this request follows none", 0},
      {HttpRedirects::SameOrigin, eng::HttpMethod::Get, "/hop-same", HttpOutcome::Success, R"({"version":3})", 0},
      {HttpRedirects::SameOrigin, eng::HttpMethod::Get, "/hop-other", HttpOutcome::ConnectionError,
       "(status 302) to " + otherOrigin + ", refused: another host or port", 0},
      {HttpRedirects::SameOrigin, eng::HttpMethod::Post, "/verify-307", HttpOutcome::ConnectionError, "refused", 0},
      {HttpRedirects::SameOrigin, eng::HttpMethod::Get, "/loop", HttpOutcome::ConnectionError, "after 8 redirects", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(static_cast<int>(c.policy)));
    otherHits = 0;
    HttpRequest request = Get(server.Url(c.path));
    request.method = c.method;
    request.body = "{\"name\":\"secret\"}";
    request.redirects = c.policy;
    HttpCall call = client.Start(request);
    PollUntilDone(client, {call});
    EXPECT_EQ(call.Outcome(), c.outcome) << call.Result().error;
    const std::string& seen = c.outcome == HttpOutcome::Success ? call.Body() : call.Result().error;
    EXPECT_NE(seen.find(c.bodyOrError), std::string::npos) << seen;
    EXPECT_EQ(otherHits, c.otherHits);
    if (c.outcome != HttpOutcome::Success) {
      EXPECT_TRUE(log.Mentions(c.bodyOrError));
    }
  }
  // A refused target is named by its origin only.
  EXPECT_FALSE(log.Mentions("name=secret"));
}

TEST_F(HttpClientTest, CallbacksRunOnceFromPollAndMayStartMore) {
  int firstRuns = 0;
  // A default call already counts as done, so waiting on it means something only after the first
  // callback has assigned it. That is why the two waits below are separate.
  HttpCall second;
  std::thread::id ranOn;
  HttpCall first = client.Start(Get(server.Url("/MainConfig.json")), [&](const eng::HttpResult& result) {
    ++firstRuns;
    ranOn = std::this_thread::get_id();
    EXPECT_EQ(result.outcome, HttpOutcome::Success);
    second = client.Start(Get(server.Url("/boom")));
  });
  int cancelledRuns = 0;
  HttpCall cancelled = client.Start(Get(server.Url("/held")), [&](const eng::HttpResult&) { ++cancelledRuns; });
  cancelled.Cancel();
  // The exception must stay inside Poll: it ends up in the log, and the other calls still finish.
  HttpCall throwing = client.Start(Get(server.Url("/MainConfig.json")),
                                   [](const eng::HttpResult&) { throw std::runtime_error("handler bug"); });
  // Start itself runs no callback, even for a call that was cancelled at once.
  EXPECT_EQ(firstRuns, 0);
  PollUntilDone(client, {first, throwing, cancelled});
  PollUntilDone(client, {second});
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(second.Outcome(), HttpOutcome::ProtocolError);
  EXPECT_EQ(cancelledRuns, 0);
  EXPECT_EQ(cancelled.Outcome(), HttpOutcome::ConnectionError);
  EXPECT_TRUE(log.Mentions("handler bug"));
  server.Release();
}

TEST(HttpClient, ReadsFileAddresses) {
  ScratchFolder folder;
  std::string path = folder / "MainConfig.json";
  // The explicit length of 12 (7 for the JSON, 1 for the NUL, 4 for "tail") keeps the bytes after
  // the NUL, which a plain C string would lose.
  ASSERT_TRUE(eng::FileSystem::WriteText(path, std::string("{\"a\":1}\0tail", 12)));
  LogCapture log;
  HttpClient client;
  HttpCall found = client.Start(Get("file://" + path));
  HttpCall missing = client.Start(Get("file://" + folder / "missing.json"));
  PollUntilDone(client, {found, missing});
  EXPECT_EQ(found.Outcome(), HttpOutcome::Success) << found.Result().error;
  EXPECT_EQ(found.Body(), std::string("{\"a\":1}\0tail", 12));
  EXPECT_EQ(missing.Outcome(), HttpOutcome::ConnectionError);
}

TEST(HttpClient, CallsOutliveTheirClient) {
  LoopbackServer server;
  server.server.Get("/held", [&](const httplib::Request&, httplib::Response&) { server.Hold(); });
  server.Start();
  HttpCall call;
  {
    // The inner scope destroys the client while its request is still held; the call must remain
    // readable and report that it ended.
    HttpClient client;
    call = client.Start(Get(server.Url("/held")));
    client.Poll();
  }
  EXPECT_TRUE(call.Done());
  EXPECT_EQ(call.Outcome(), HttpOutcome::ConnectionError);
  EXPECT_TRUE(HttpCall().Done());
}

}  // namespace
