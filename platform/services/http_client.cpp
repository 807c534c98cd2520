#include "platform/services/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "platform/base/guard.h"
#include "platform/base/log.h"

namespace eng {
namespace {

// libcurl's global setup must come before any handle is made; the once flag keeps it to a single
// run even if two clients are built at the same moment.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Logs carry the address without its query, which may hold signatures or tokens.
std::string Printable(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// A line break inside a name or value would end the header early and turn the rest into another
// line. The length 3 is passed explicitly because the search set includes a NUL, at which a plain
// C string would stop.
bool IsHeaderSafe(const std::string& name, const std::string& value) {
  auto clean = [](const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
  };
  return !name.empty() && name.find(':') == std::string::npos && name.find(' ') == std::string::npos && clean(name) &&
         clean(value);
}

constexpr long kMaxRedirects = 8;

// The parts of an address a redirect is judged by; empty fields when it cannot be read.
struct Origin {
  std::string scheme, host, port;

  static Origin Of(const std::string& url) {
    Origin origin;
    CURLU* parsed = curl_url();
    if (!parsed) return origin;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
      auto part = [&](CURLUPart which, unsigned flags, std::string& into) {
        char* text = nullptr;
        if (curl_url_get(parsed, which, &text, flags) == CURLUE_OK && text) into = text;
        curl_free(text);
        std::transform(into.begin(), into.end(), into.begin(), [](unsigned char c) { return std::tolower(c); });
      };
      part(CURLUPART_SCHEME, 0, origin.scheme);
      part(CURLUPART_HOST, 0, origin.host);
      part(CURLUPART_PORT, CURLU_DEFAULT_PORT, origin.port);
    }
    curl_url_cleanup(parsed);
    return origin;
  }
  bool IsLoopback() const {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    if (!host.starts_with("127.")) return false;
    return std::count(host.begin(), host.end(), '.') == 3 &&
           std::all_of(host.begin(), host.end(), [](unsigned char c) { return c == '.' || std::isdigit(c); });
  }
  // Scheme, host and port only: a path could carry anything the server chose to put there.
  std::string Text() const { return scheme + "://" + host + ":" + port; }
};

// Empty when a SameOrigin request may go on from `from` to `to`; otherwise why not.
std::string SameOriginRefusal(const Origin& from, const Origin& to) {
  if (to.scheme == "https") {
    const bool samePort = from.scheme == "https" ? to.port == from.port : to.port == "443";
    return !to.host.empty() && to.host == from.host && samePort ? "" : "another host or port";
  }
  if (to.scheme != "http" || from.scheme != "http" || !from.IsLoopback()) return "not https";
  return to.host == from.host && to.port == from.port ? "" : "another host or port";
}

}  // namespace

struct HttpClient::Impl {
  struct Transfer {
    HttpRequest request;
    std::shared_ptr<HttpCall::State> state;
    Callback callback;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    bool tooLarge = false;
    // Set when the request was refused before it reached libcurl.
    std::string refused;
    // Set when the answer was a redirect this request does not follow.
    std::string redirectRefused;
    bool redirectTimedOut = false;
    long redirects = 0;
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still points at the header list. It must have left the
    // multi handle by then, which is what Remove() is for.
    ~Transfer() {
      if (easy) curl_easy_cleanup(easy);
      curl_slist_free_all(headers);
    }
  };

  CURLM* multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> active;
  bool polling = false;

  static size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // With a limit of 100 and 90 bytes stored, a chunk of 10 still fits but one of 20 does not.
    // Returning fewer bytes than were offered makes libcurl abort the transfer, and the flag lets
    // Conclude() name the real cause.
    if (transfer->body.size() + bytes > transfer->request.maxBodyBytes) {
      transfer->tooLarge = true;
      return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
  }

  // Prepares the libcurl handle; an empty text means ready, anything else says why not.
  std::string Configure(Transfer& t) {
    const HttpRequest& r = t.request;
    if (r.url.empty()) return "no address";
    for (const auto& [name, value] : r.headers)
      if (!IsHeaderSafe(name, value)) return "header \"" + name + "\" holds characters a header cannot carry";
    t.easy = curl_easy_init();
    if (!t.easy) return "out of memory";
    curl_easy_setopt(t.easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Redirects other than Any are followed here, one checked hop at a time (FollowRedirect).
    curl_easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, r.redirects == HttpRedirects::Any ? 1L : 0L);
    curl_easy_setopt(t.easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(t.easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, &Impl::Receive);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    if (r.timeoutSeconds > 0) curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeoutSeconds));
    for (const auto& [name, value] : r.headers) {
      std::string line = value.empty() ? name + ";" : name + ": " + value;
      t.headers = curl_slist_append(t.headers, line.c_str());
    }
    if (r.method == HttpMethod::Post) {
      curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
      curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, r.body.data());
      curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
      // Without this, larger bodies wait for a "100 Continue" that many servers never send.
      t.headers = curl_slist_append(t.headers, "Expect:");
    }
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    if (CURLMcode code = curl_multi_add_handle(multi, t.easy); code != CURLM_OK) return curl_multi_strerror(code);
    return {};
  }

  static long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(std::min(seconds, 1e6) * 1000)); }

  // For a finished hop of a request whose redirects the client checks: true when the transfer
  // goes on to the redirect's target; a redirect that may not be followed is noted for Conclude.
  bool FollowRedirect(Transfer& t, CURLcode code) {
    if (t.request.redirects == HttpRedirects::Any || code != CURLE_OK || !t.easy) return false;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status < 300 || status > 399) return false;
    const std::string hop = "the answer is a redirect (status " + std::to_string(status) + ")";
    if (t.request.redirects == HttpRedirects::None) {
      t.redirectRefused = hop + "; this request follows none";
      return false;
    }
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    const std::string target = location ? location : "";
    const Origin to = Origin::Of(target);
    if (target.empty()) {
      t.redirectRefused = hop + " without a target";
      return false;
    }
    if (std::string why = SameOriginRefusal(Origin::Of(t.request.url), to); !why.empty()) {
      t.redirectRefused = hop + " to " + to.Text() + ", refused: " + why + "; only https on the same host is followed";
      return false;
    }
    if (t.redirects >= kMaxRedirects) {
      t.redirectRefused = hop + " after " + std::to_string(kMaxRedirects) + " redirects";
      return false;
    }
    double left = 0;
    if (t.request.timeoutSeconds > 0) {
      left = t.request.timeoutSeconds -
             std::chrono::duration<double>(std::chrono::steady_clock::now() - t.startedAt).count();
      if (left <= 0) {
        t.redirectRefused = hop + " with no time left to follow it";
        t.redirectTimedOut = true;
        return false;
      }
    }
    curl_multi_remove_handle(multi, t.easy);
    ++t.redirects;
    t.body.clear();
    t.tooLarge = false;
    t.errorText[0] = 0;
    curl_easy_setopt(t.easy, CURLOPT_URL, target.c_str());
    // Like browsers: 303, and 301/302 after a POST, fetch the target; 307 and 308 repeat the request.
    if (status == 303 || (t.request.method == HttpMethod::Post && (status == 301 || status == 302)))
      curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    if (left > 0) curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, Milliseconds(left));
    if (CURLMcode added = curl_multi_add_handle(multi, t.easy); added != CURLM_OK) {
      t.redirectRefused = hop + " that cannot be followed (" + curl_multi_strerror(added) + ")";
      return false;
    }
    return true;
  }

  HttpResult Conclude(Transfer& t, CURLcode code) {
    HttpResult result;
    if (!t.refused.empty()) {
      result.outcome = HttpOutcome::ConnectionError;
      result.error = t.refused;
      return result;
    }
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &result.status);
    if (!t.redirectRefused.empty()) {
      result.outcome = t.redirectTimedOut ? HttpOutcome::Timeout : HttpOutcome::ConnectionError;
      result.error = t.redirectRefused;
      return result;
    }
    result.body = std::move(t.body);
    if (code == CURLE_OK) {
      result.outcome = result.status >= 400 ? HttpOutcome::ProtocolError : HttpOutcome::Success;
      if (result.status >= 400) result.error = "status " + std::to_string(result.status);
      return result;
    }
    result.outcome = code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::Timeout : HttpOutcome::ConnectionError;
    if (t.tooLarge) {
      result.error = "answer longer than " + std::to_string(t.request.maxBodyBytes) + " bytes";
    } else {
      result.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    }
    return result;
  }

  void Remove(Transfer& t) {
    if (t.easy) curl_multi_remove_handle(multi, t.easy);
  }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  InitCurlOnce();
  impl_->multi = curl_multi_init();
}

// Handlers do not run here, but unfinished calls get a final result, so code holding a handle does
// not wait on a transfer that can no longer end.
HttpClient::~HttpClient() {
  for (auto& t : impl_->active) {
    impl_->Remove(*t);
    if (!t->state->done) {
      t->state->done = true;
      t->state->result = HttpResult{HttpOutcome::ConnectionError, 0, {}, "the client was shut down"};
    }
  }
  // Frees the easy handles, already detached above, before the multi handle is cleaned up.
  impl_->active.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient& HttpClient::Main() {
  static HttpClient client;
  return client;
}

HttpCall HttpClient::Start(HttpRequest request, Callback onDone) {
  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->request = std::move(request);
  transfer->state = std::make_shared<HttpCall::State>();
  transfer->callback = std::move(onDone);
  if (!impl_->multi) {
    transfer->refused = "no transfer engine";
  } else {
    transfer->refused = impl_->Configure(*transfer);
  }
  // A null easy handle tells Remove() and the progress loop in Poll() to leave this transfer
  // alone.
  if (!transfer->refused.empty() && transfer->easy) {
    curl_easy_cleanup(transfer->easy);
    transfer->easy = nullptr;
  }
  HttpCall call(transfer->state);
  // Refused transfers are queued as well, so their failure is delivered by Poll() like any other.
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
  int running = 0;
  if (impl_->multi) curl_multi_perform(impl_->multi, &running);

  std::vector<std::pair<std::unique_ptr<Impl::Transfer>, CURLcode>> ended;
  auto take = [&](Impl::Transfer* which, CURLcode code) {
    auto it = std::find_if(impl_->active.begin(), impl_->active.end(), [&](const auto& t) { return t.get() == which; });
    if (it == impl_->active.end()) return;
    impl_->Remove(**it);
    ended.emplace_back(std::move(*it), code);
    impl_->active.erase(it);
  };
  int queued = 0;
  while (CURLMsg* message = impl_->multi ? curl_multi_info_read(impl_->multi, &queued) : nullptr) {
    if (message->msg != CURLMSG_DONE) continue;
    Impl::Transfer* transfer = nullptr;
    const CURLcode code = message->data.result;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    if (transfer && !transfer->state->cancelled && impl_->FollowRedirect(*transfer, code)) continue;
    take(transfer, code);
  }
  std::vector<Impl::Transfer*> early;
  for (const auto& t : impl_->active)
    if (!t->refused.empty() || t->state->cancelled) early.push_back(t.get());
  for (Impl::Transfer* t : early) take(t, CURLE_OK);

  for (const auto& t : impl_->active) {
    curl_off_t received = 0, expected = -1;
    if (!t->easy) continue;
    curl_easy_getinfo(t->easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    if (expected > 0) t->state->progress = std::min(1.f, static_cast<float>(double(received) / double(expected)));
  }
  for (auto& [transfer, code] : ended) {
    if (transfer->state->cancelled) continue;
    transfer->state->result = impl_->Conclude(*transfer, code);
    transfer->state->done = true;
    const HttpResult& result = transfer->state->result;
    if (result.outcome != HttpOutcome::Success) {
      Log::Warning(std::string("HttpClient: ") + (transfer->request.method == HttpMethod::Post ? "POST " : "GET ") +
                   Printable(transfer->request.url) + ": " + HttpOutcomeName(result.outcome) + " (" + result.error +
                   ")");
    }
  }
  for (auto& entry : ended) {
    auto& transfer = entry.first;
    if (transfer->state->cancelled || !transfer->callback) continue;
    std::string what = "HttpClient: the handler for " + Printable(transfer->request.url);
    Guarded(what.c_str(), [&] { transfer->callback(transfer->state->result); });
  }
}

std::size_t HttpClient::ActiveCount() const { return impl_->active.size(); }

void HttpClient::WaitForTransfers(double maxSeconds) {
  if (!impl_->multi || impl_->active.empty()) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
  for (;;) {
    int running = 0;
    // Completion messages are left unread here, so the next Poll() finds them and delivers the
    // results.
    if (curl_multi_perform(impl_->multi, &running) != CURLM_OK || running == 0) return;
    if (std::chrono::steady_clock::now() >= until) return;
    // Sleeps until there is network activity, but at most 10 ms, so the deadline is checked
    // regularly.
    curl_multi_poll(impl_->multi, nullptr, 0, 10, nullptr);
  }
}

}  // namespace eng
