#pragma once
#include <exception>
#include <string>

#include "platform/base/log.h"

namespace eng {

// Runs `f`; an exception ends only this call and is logged with `what` (none escapes a frame).
template <class F>
bool Guarded(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + ": " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + ": unknown error");
  }
  return false;
}

}  // namespace eng
