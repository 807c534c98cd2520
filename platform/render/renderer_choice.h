#pragma once
#include <optional>
#include <string>

namespace eng {

// Who composes a window's frames: the GPU through SDL's renderer, or the CPU's blend loops (the reference,
// and the only path headless). `Auto` takes the GPU only where there is a hardware one: a GPU that runs
// in software would spend the CPU's time twice.
class RendererChoice {
 public:
  enum class Mode { Auto, Gpu, Cpu };
  struct Chosen {
    Mode mode = Mode::Cpu;  // Gpu or Cpu
    std::string why;
  };

  // "auto", "gpu" or "cpu".
  static std::optional<Mode> Parse(const std::string& name);
  static const char* NameOf(Mode mode);
  static Chosen Choose(Mode asked, bool headless, bool gpuRenderNode);
};

}  // namespace eng
