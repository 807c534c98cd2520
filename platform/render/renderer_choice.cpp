#include "platform/render/renderer_choice.h"

namespace eng {

std::optional<RendererChoice::Mode> RendererChoice::Parse(const std::string& name) {
  if (name == "auto") return Mode::Auto;
  if (name == "gpu") return Mode::Gpu;
  if (name == "cpu") return Mode::Cpu;
  return std::nullopt;
}

const char* RendererChoice::NameOf(Mode mode) {
  switch (mode) {
    case Mode::Auto:
      return "auto";
    case Mode::Gpu:
      return "gpu";
    case Mode::Cpu:
      return "cpu";
  }
  return "auto";
}

RendererChoice::Chosen RendererChoice::Choose(Mode asked, bool headless, bool gpuRenderNode) {
  if (headless) return {Mode::Cpu, asked == Mode::Gpu ? "headless runs draw on the CPU" : "headless"};
  switch (asked) {
    case Mode::Gpu:
      return {Mode::Gpu, "asked for the GPU"};
    case Mode::Cpu:
      return {Mode::Cpu, "asked for the CPU"};
    case Mode::Auto:
      break;
  }
  if (gpuRenderNode) return {Mode::Gpu, "a GPU render node is there"};
  return {Mode::Cpu, "no GPU render node, so the GPU could only run in software"};
}

}  // namespace eng
