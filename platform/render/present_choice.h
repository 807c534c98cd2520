#pragma once
#include <optional>
#include <string>

namespace eng {

// How a window is shown: through SDL's GL renderer (with vsync), or by drawing straight into the window's
// surface. A CPU-drawn game gains nothing from GL that only runs in software, and loading it costs time and
// memory, so `Auto` takes GL only where there is a GPU to run it.
class PresentChoice {
 public:
  enum class Mode { Auto, Gl, Surface };
  struct Chosen {
    Mode mode = Mode::Surface;  // Gl or Surface
    std::string why;
  };

  // "auto", "gl" or "surface".
  static std::optional<Mode> Parse(const std::string& name);
  static const char* NameOf(Mode mode);
  static Chosen Choose(Mode asked, bool gpuRenderNode);
  // Whether `folder` (/dev/dri on Linux) holds a GPU render node (renderD*).
  static bool HasRenderNode(const std::string& folder = "/dev/dri");
};

}  // namespace eng
