#include "platform/services/http_client.h"

// The parts of the HTTP client every build shares: the transfer itself is the desktop's (libcurl) or the
// browser's (fetch).
namespace eng {

const char* HttpOutcomeName(HttpOutcome outcome) {
  switch (outcome) {
    case HttpOutcome::Pending:
      return "Pending";
    case HttpOutcome::Success:
      return "Success";
    case HttpOutcome::ConnectionError:
      return "ConnectionError";
    case HttpOutcome::ProtocolError:
      return "ProtocolError";
    case HttpOutcome::Timeout:
      return "Timeout";
  }
  return "Unknown";
}

const HttpResult& HttpCall::Result() const {
  static const HttpResult none{HttpOutcome::ConnectionError, 0, {}, "no request"};
  return state_ ? state_->result : none;
}

float HttpCall::Progress() const {
  if (!state_) return 0;
  if (state_->done && state_->result.outcome == HttpOutcome::Success) return 1;
  return state_->progress;
}

void HttpCall::Cancel() {
  if (!state_ || state_->done) return;
  state_->cancelled = true;
  state_->done = true;
  state_->result = HttpResult{HttpOutcome::ConnectionError, 0, {}, "cancelled"};
}

}  // namespace eng
