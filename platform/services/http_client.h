#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class HttpMethod { Get, Post };

enum class HttpOutcome {
  Pending,
  Success,
  ConnectionError,  // no answer: refused, unreachable, bad address, unreadable file, cancelled
  ProtocolError,    // the server answered with a status of 400 or more
  Timeout,          // no complete answer within the time limit
};

const char* HttpOutcomeName(HttpOutcome outcome);

// Which redirects a request follows. The client checks every hop itself; a redirect it does not
// follow ends the transfer as a ConnectionError whose error text says so.
enum class HttpRedirects {
  // Up to 8 hops, to http or https anywhere.
  Any,
  // None: a 3xx answer is a failure.
  None,
  // Only to https on the request's own host (its own port, or 443 from plain http), or, when the
  // request goes by plain http to a loopback host, to that same host and port; up to 8 hops.
  SameOrigin,
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  // http://, https:// or file:// (packed copies). Redirects may only lead to http or https.
  std::string url;
  HttpRedirects redirects = HttpRedirects::Any;
  std::vector<std::pair<std::string, std::string>> headers;
  // Sent with Post only.
  std::string body;
  // Whole transfer, connecting included; 0 waits for ever.
  double timeoutSeconds = 30;
  // A longer answer is cut off and fails, so a broken server cannot exhaust memory.
  std::size_t maxBodyBytes = std::size_t{64} << 20;
};

struct HttpResult {
  HttpOutcome outcome = HttpOutcome::Pending;
  // The HTTP status (0 for file:// and when nothing was answered; the 3xx of a refused redirect).
  long status = 0;
  // The answer's bytes, also for error statuses.
  std::string body;
  // What went wrong, for logs; empty on success.
  std::string error;
};

// A handle to one transfer, cheap to copy and to ask. A transfer goes on when its handles are
// dropped; the result stays readable through any handle after the client is gone.
class HttpCall {
 public:
  HttpCall() = default;

  // True once the transfer has finished, failed or been cancelled (and for an empty handle).
  bool Done() const { return !state_ || state_->done; }
  const HttpResult& Result() const;
  HttpOutcome Outcome() const { return Result().outcome; }
  long Status() const { return Result().status; }
  // How much of the answer has arrived, 0..1 (1 once it has all come; 0 while its size is unknown).
  float Progress() const;
  const std::string& Body() const { return Result().body; }

  // Stops the transfer; its callback will not run. The result reads ConnectionError.
  void Cancel();

 private:
  friend class HttpClient;
  struct State {
    bool done = false;
    bool cancelled = false;
    HttpResult result;
    float progress = 0;
  };
  explicit HttpCall(std::shared_ptr<State> state) : state_(std::move(state)) {}

  std::shared_ptr<State> state_;
};

// HTTP and file transfers that never hold up the frame: Start() only queues the request, and
// Poll(), called once a frame on the main thread, advances every transfer and runs the callbacks
// of those that ended.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResult&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client the engine loop polls.
  static HttpClient& Main();

  // Queues a transfer. A request that cannot be sent at all (bad header, empty address) ends at
  // the next Poll() with ConnectionError, like any failure; callbacks never run inside Start().
  HttpCall Start(HttpRequest request, Callback onDone = {});
  void Poll();
  // Transfers not yet ended.
  std::size_t ActiveCount() const;
  // Blocks until every transfer under way has ended (or failed by its own time limit), at most
  // maxSeconds; the next Poll() then hands out their results. Headless runs wait here so the
  // network's speed never changes what a run does.
  void WaitForTransfers(double maxSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
