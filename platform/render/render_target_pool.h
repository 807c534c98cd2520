#pragma once
#include <cstddef>

#include "platform/render/texture.h"

namespace eng {

// Temporary render targets (RGBA8 CPU pictures) reused by size. A released target keeps its pixels;
// whoever takes it next clears it.
class RenderTargetPool {
 public:
  static TexturePtr GetTemporary(int width, int height);
  // Gives the target back; null or a target that is already back is ignored.
  static void ReleaseTemporary(const TexturePtr& target);
  // Takes a target in use out of the pool for good: it is neither in use nor free, and its memory goes
  // once its last holder drops it. Null or a target the pool does not hold is ignored.
  static void Detach(const TexturePtr& target);
  static size_t FreeCount();
  static size_t InUseCount();
  // Forgets the released targets (their memory goes once nobody else holds them).
  static void DropFree();
};

}  // namespace eng
