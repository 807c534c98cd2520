#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/services/file_system.h"
#include "platform/services/http_client.h"

namespace eng {
namespace {

// clang-format off
// The browser's fetch, one transfer per id: started, then asked once a frame how it stands. The answer's
// bytes are read as they come, so one longer than its cap is stopped there; the time limit aborts it.
// Redirects: "none" refuses any (the browser hides where it would lead), "same-origin" lets the browser
// follow and refuses an answer that came from elsewhere, "any" follows.
EM_JS(void, parlor_fetch_start, (int id, const char* method, const char* url, const char* headers, const char* body,
                                 int bodyLength, double timeoutMs, double maxBytes, const char* redirects), {
  var transfers = Module.parlorTransfers || (Module.parlorTransfers = {});
  var t = {state: 0, status: 0, error: "", chunks: [], length: 0, expected: 0, aborter: new AbortController()};
  transfers[id] = t;
  var address = UTF8ToString(url);
  var mode = UTF8ToString(redirects);
  var init = {method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)), signal: t.aborter.signal,
              redirect: mode == "none" ? "manual" : "follow", credentials: "omit", cache: "no-store"};
  if (init.method == "POST") init.body = HEAPU8.slice(body, body + bodyLength);
  var timedOut = false;
  var timer = timeoutMs > 0 ? setTimeout(function() { timedOut = true; t.aborter.abort(); }, timeoutMs) : 0;
  function end(state, error) {
    if (timer) clearTimeout(timer);
    if (t.state == 0) { t.state = state; t.error = error || ""; }
  }
  function sameOrigin(from, to) {
    try {
      var a = new URL(from), b = new URL(to);
      var h = a.hostname, parts = h.split(".");
      var loopback = h == "localhost" || h == "[::1]" ||
                     (parts.length == 4 && parts[0] == "127" && parts.every(function(p) { return p != "" && !isNaN(p); }));
      if (b.protocol == "https:") return b.hostname == a.hostname && (a.protocol == "https:" ? b.port == a.port : b.port == "");
      return b.protocol == "http:" && a.protocol == "http:" && loopback && b.host == a.host;
    } catch (e) { return false; }
  }
  fetch(address, init).then(function(response) {
    if (response.type == "opaqueredirect") return end(2, "redirect refused: this request follows none");
    if (response.redirected && mode == "same-origin" && !sameOrigin(address, response.url))
      return end(2, "redirect refused: another host or port, or not https");
    t.status = response.status;
    t.expected = Number(response.headers.get("Content-Length")) || 0;
    if (!response.body) return end(1);
    var reader = response.body.getReader();
    function pump() {
      return reader.read().then(function(part) {
        if (part.done) return end(1);
        t.length += part.value.length;
        if (t.length > maxBytes) { end(2, "answer longer than " + maxBytes + " bytes"); t.aborter.abort(); return; }
        t.chunks.push(part.value);
        return pump();
      });
    }
    return pump();
  }).catch(function(e) {
    end(timedOut ? 4 : 2, timedOut ? "no complete answer within " + timeoutMs / 1000 + " s" : String(e && e.message || e));
  });
});
// 0: under way, 1: answered, 2: no answer (or refused), 4: out of time.
EM_JS(int, parlor_fetch_state, (int id), { return Module.parlorTransfers[id].state; });
EM_JS(int, parlor_fetch_status, (int id), { return Module.parlorTransfers[id].status; });
EM_JS(double, parlor_fetch_received, (int id), { return Module.parlorTransfers[id].length; });
EM_JS(double, parlor_fetch_expected, (int id), { return Module.parlorTransfers[id].expected; });
EM_JS(void, parlor_fetch_copy, (int id, char* into), {
  var at = into;
  Module.parlorTransfers[id].chunks.forEach(function(c) { HEAPU8.set(c, at); at += c.length; });
});
EM_JS(char*, parlor_fetch_error, (int id), {
  var text = Module.parlorTransfers[id].error;
  var size = lengthBytesUTF8(text) + 1;
  var into = _malloc(size);
  stringToUTF8(text, into, size);
  return into;
});
EM_JS(void, parlor_fetch_forget, (int id, int abort), {
  var t = Module.parlorTransfers[id];
  if (abort && t.state == 0) t.aborter.abort();
  delete Module.parlorTransfers[id];
});
// The page's check of the client's rules (scripts/web-tools/network_test.mjs) asks through this:
// Module.parlorHttp({url, method, body, redirects: "any"|"none"|"same-origin", maxBytes, timeoutSeconds,
// header: [name, value]}) answers {outcome, status, body, error} once the game's frames have polled it in.
EM_JS(void, parlor_install_http_check, (), {
  var answers = {}, next = 1;
  Module.parlorHttp = function(r) {
    var ticket = next++;
    var text = function(s) { var n = lengthBytesUTF8(s) + 1, p = _malloc(n); stringToUTF8(s, p, n); return p; };
    var header = r.header || ["", ""];
    var args = [r.method || "GET", r.url, r.body || "", r.redirects || "any", header[0], header[1]].map(text);
    return new Promise(function(done) {
      answers[ticket] = done;
      _parlor_http_try(ticket, args[0], args[1], args[2], args[3], args[4], args[5], r.maxBytes || 67108864,
                       r.timeoutSeconds === undefined ? 30 : r.timeoutSeconds);
      args.forEach(function(p) { _free(p); });
    });
  };
  Module.parlorHttpAnswer = function(ticket, outcome, status, body, error) {
    var done = answers[ticket];
    delete answers[ticket];
    if (done) done({outcome: outcome, status: status, body: body, error: error});
  };
});
EM_JS(void, parlor_http_answer, (int ticket, const char* outcome, int status, const char* body, const char* error), {
  Module.parlorHttpAnswer(ticket, UTF8ToString(outcome), status, UTF8ToString(body), UTF8ToString(error));
});
// clang-format on

std::string Printable(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

bool IsHeaderSafe(const std::string& name, const std::string& value) {
  auto clean = [](const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
  };
  return !name.empty() && name.find(':') == std::string::npos && name.find(' ') == std::string::npos && clean(name) &&
         clean(value);
}

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

const char* RedirectMode(HttpRedirects redirects) {
  switch (redirects) {
    case HttpRedirects::None:
      return "none";
    case HttpRedirects::SameOrigin:
      return "same-origin";
    case HttpRedirects::Any:
      break;
  }
  return "any";
}

}  // namespace

struct HttpClient::Impl {
  struct Transfer {
    int id = 0;
    HttpRequest request;
    std::shared_ptr<HttpCall::State> state;
    Callback callback;
    bool started = false;
    // Set when the request was refused before it reached the browser, or ended without it (a packed file).
    std::optional<HttpResult> early;
  };
  std::vector<std::unique_ptr<Transfer>> active;
  int nextId = 1;
  bool polling = false;

  // Why a request cannot be sent; empty when it can.
  static std::string Refusal(const HttpRequest& r) {
    if (r.url.empty()) return "empty address";
    for (const auto& [name, value] : r.headers)
      if (!IsHeaderSafe(name, value)) return "bad header \"" + name + "\"";
    if (!r.url.starts_with("http://") && !r.url.starts_with("https://") && !r.url.starts_with("file://"))
      return "only http, https and file addresses are fetched";
    return {};
  }

  // A packed copy, read from the game's own files.
  static HttpResult ReadFile(const HttpRequest& r) {
    const std::string path = r.url.substr(std::string("file://").size());
    auto bytes = FileSystem::ReadText(path);
    if (!bytes) return {HttpOutcome::ConnectionError, 0, {}, "cannot read " + path};
    if (bytes->size() > r.maxBodyBytes)
      return {HttpOutcome::ConnectionError, 0, {}, "answer longer than " + std::to_string(r.maxBodyBytes) + " bytes"};
    return {HttpOutcome::Success, 0, std::move(*bytes), {}};
  }

  void Begin(Transfer& t) {
    t.started = true;
    std::string headers = "{";
    for (const auto& [name, value] : t.request.headers)
      headers += (headers.size() > 1 ? "," : "") + JsonText(name) + ":" + JsonText(value);
    headers += "}";
    const bool post = t.request.method == HttpMethod::Post;
    parlor_fetch_start(t.id, post ? "POST" : "GET", t.request.url.c_str(), headers.c_str(), t.request.body.data(),
                       static_cast<int>(t.request.body.size()), t.request.timeoutSeconds * 1000,
                       static_cast<double>(t.request.maxBodyBytes), RedirectMode(t.request.redirects));
  }

  // The result of a transfer that has ended; null while it is under way.
  static std::optional<HttpResult> Ended(Transfer& t) {
    if (t.early) return t.early;
    const int state = parlor_fetch_state(t.id);
    const double expected = parlor_fetch_expected(t.id);
    if (expected > 0) t.state->progress = std::min(1.f, static_cast<float>(parlor_fetch_received(t.id) / expected));
    if (state == 0) return std::nullopt;
    HttpResult result;
    if (state == 1) {
      result.status = parlor_fetch_status(t.id);
      result.body.resize(static_cast<std::size_t>(parlor_fetch_received(t.id)));
      parlor_fetch_copy(t.id, result.body.data());
      result.outcome = result.status >= 400 ? HttpOutcome::ProtocolError : HttpOutcome::Success;
      if (result.status >= 400) result.error = "status " + std::to_string(result.status);
    } else {
      result.outcome = state == 4 ? HttpOutcome::Timeout : HttpOutcome::ConnectionError;
      char* error = parlor_fetch_error(t.id);
      result.error = error;
      std::free(error);
    }
    parlor_fetch_forget(t.id, 0);
    return result;
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) { parlor_install_http_check(); }

extern "C" EMSCRIPTEN_KEEPALIVE void parlor_http_try(int ticket, const char* method, const char* url, const char* body,
                                                     const char* redirects, const char* headerName,
                                                     const char* headerValue, double maxBytes, double timeoutSeconds) {
  HttpRequest request;
  request.method = std::string_view(method) == "POST" ? HttpMethod::Post : HttpMethod::Get;
  request.url = url;
  request.body = body;
  const std::string_view mode(redirects);
  request.redirects = mode == "none"          ? HttpRedirects::None
                      : mode == "same-origin" ? HttpRedirects::SameOrigin
                                              : HttpRedirects::Any;
  if (*headerName) request.headers.emplace_back(headerName, headerValue);
  request.maxBodyBytes = static_cast<std::size_t>(maxBytes);
  request.timeoutSeconds = timeoutSeconds;
  HttpClient::Main().Start(std::move(request), [ticket](const HttpResult& r) {
    parlor_http_answer(ticket, HttpOutcomeName(r.outcome), static_cast<int>(r.status), r.body.c_str(), r.error.c_str());
  });
}

HttpClient::~HttpClient() {
  for (const auto& t : impl_->active)
    if (t->started) parlor_fetch_forget(t->id, 1);
}

HttpClient& HttpClient::Main() {
  static HttpClient client;
  return client;
}

HttpCall HttpClient::Start(HttpRequest request, Callback onDone) {
  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->id = impl_->nextId++;
  transfer->request = std::move(request);
  transfer->state = std::make_shared<HttpCall::State>();
  transfer->callback = std::move(onDone);
  if (std::string refused = Impl::Refusal(transfer->request); !refused.empty())
    transfer->early = HttpResult{HttpOutcome::ConnectionError, 0, {}, refused};
  else if (transfer->request.url.starts_with("file://")) transfer->early = Impl::ReadFile(transfer->request);
  else impl_->Begin(*transfer);
  HttpCall call(transfer->state);
  impl_->active.push_back(std::move(transfer));
  return call;
}

void HttpClient::Poll() {
  // A callback that polls again must not end transfers under the outer loop.
  if (impl_->polling) return;
  impl_->polling = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{impl_->polling};
  std::vector<std::unique_ptr<Impl::Transfer>> ended;
  for (auto it = impl_->active.begin(); it != impl_->active.end();) {
    Impl::Transfer& t = **it;
    if (t.state->cancelled) {
      if (t.started && !t.early) parlor_fetch_forget(t.id, 1);
      it = impl_->active.erase(it);
      continue;
    }
    std::optional<HttpResult> result = Impl::Ended(t);
    if (!result) {
      ++it;
      continue;
    }
    t.state->result = std::move(*result);
    t.state->done = true;
    if (t.state->result.outcome != HttpOutcome::Success)
      Log::Warning(std::string("HttpClient: ") + (t.request.method == HttpMethod::Post ? "POST " : "GET ") +
                   Printable(t.request.url) + ": " + HttpOutcomeName(t.state->result.outcome) + " (" +
                   t.state->result.error + ")");
    ended.push_back(std::move(*it));
    it = impl_->active.erase(it);
  }
  for (auto& transfer : ended) {
    if (transfer->state->cancelled || !transfer->callback) continue;
    std::string what = "HttpClient: the handler for " + Printable(transfer->request.url);
    Guarded(what.c_str(), [&] { transfer->callback(transfer->state->result); });
  }
}

std::size_t HttpClient::ActiveCount() const { return impl_->active.size(); }

// A page cannot wait for the network: the answers come between frames.
void HttpClient::WaitForTransfers(double) {}

}  // namespace eng
