/*
 * Picks between GL and the window surface: Parse reads the requested mode, and Choose settles it,
 * using the render node test only for Auto.
 */
#include "platform/render/present_choice.h"

#include <filesystem>
#include <system_error>

namespace eng {

std::optional<PresentChoice::Mode> PresentChoice::Parse(const std::string& name) {
  if (name == "auto") return Mode::Auto;
  if (name == "gl") return Mode::Gl;
  if (name == "surface") return Mode::Surface;
  return std::nullopt;
}

const char* PresentChoice::NameOf(Mode mode) {
  switch (mode) {
    case Mode::Auto:
      return "auto";
    case Mode::Gl:
      return "gl";
    case Mode::Surface:
      return "surface";
  }
  // Reached only by a value outside the enumerators.
  return "auto";
}

PresentChoice::Chosen PresentChoice::Choose(Mode asked, bool gpuRenderNode) {
  switch (asked) {
    case Mode::Gl:
      return {Mode::Gl, "asked for GL"};
    case Mode::Surface:
      return {Mode::Surface, "asked for the window surface"};
    case Mode::Auto:
      break;
  }
  if (gpuRenderNode) return {Mode::Gl, "a GPU render node is there"};
  return {Mode::Surface, "no GPU render node, so GL could only run in software"};
}

bool PresentChoice::HasRenderNode(const std::string& folder) {
  std::error_code error;
  // The error code replaces exceptions, so a folder that is missing or unreadable simply gives
  // false. The name must start with the prefix: renderD128 counts, card0 doesn't.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

}  // namespace eng
