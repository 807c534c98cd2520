#include "platform/render/gpu_stretch.h"

#include <algorithm>
#include <utility>

namespace eng {

GpuStretch::Axis GpuStretch::Along(int fromStart, int fromSize, int textureSize, float outStart, float outEnd,
                                   bool mirrored) {
  const float out = outEnd - outStart, size = static_cast<float>(textureSize);
  // Steps along the output from the part's first pixel's side: (share of the output, source position).
  std::vector<std::pair<float, float>> steps;
  const float first = static_cast<float>(fromStart), last = static_cast<float>(fromStart + fromSize);
  // Enlarged, the output's outer half source pixel would sample beyond the part: the edge pixel's centre
  // holds there. At the texture's own edge the GPU clamps the same way by itself.
  const bool enlarged = out > static_cast<float>(fromSize);
  const float half = 0.5f / static_cast<float>(fromSize);
  if (enlarged && fromStart > 0) {
    steps.push_back({0.f, first + 0.5f});
    steps.push_back({half, first + 0.5f});
  } else {
    steps.push_back({0.f, first});
  }
  if (enlarged && fromStart + fromSize < textureSize) {
    steps.push_back({1.f - half, last - 0.5f});
    steps.push_back({1.f, last - 0.5f});
  } else {
    steps.push_back({1.f, last});
  }
  if (mirrored) {
    for (auto& step : steps) step.first = 1.f - step.first;
    std::reverse(steps.begin(), steps.end());
  }
  Axis axis;
  for (const auto& [share, source] : steps) {
    axis.at.push_back(outStart + share * out);
    axis.coord.push_back(source / size);
  }
  return axis;
}

}  // namespace eng
