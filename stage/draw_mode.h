#pragma once

namespace parlor {

// How a paint surface's mask reveals its layer: Draw shows the layer where the mask is painted,
// Erase where it is still clear.
enum class DrawMode { Draw = 0, Erase = 1 };

}  // namespace parlor
