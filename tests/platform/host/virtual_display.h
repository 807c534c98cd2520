#pragma once
#include <sys/types.h>

#include <string>

#include "platform/render/image.h"
#include "support/scratch_folder.h"

// An X server of the test's own (Xvfb) whose screen is kept in a file: reading it back gives the pixels the
// display really shows, not what a program believes it sent.
class VirtualDisplay {
 public:
  // Starts the server with one screen of this size and depth (24 or 16 bits); Name() is empty when it could
  // not start.
  VirtualDisplay(int width, int height, int depth = 24);
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", for DISPLAY.
  const std::string& Name() const { return name_; }
  // The screen as it is now, opaque RGBA (channels of fewer bits widened to 8); empty (with `error`) when it
  // cannot be read.
  eng::Image Screen(std::string& error) const;

 private:
  ScratchFolder folder_;
  pid_t server_ = -1;
  std::string name_;
};
