#include "platform/render/render_target_pool.h"

#include <algorithm>
#include <string>
#include <vector>

namespace eng {
namespace {

struct Pool {
  std::vector<TexturePtr> free;
  std::vector<TexturePtr> inUse;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

TexturePtr RenderTargetPool::GetTemporary(int width, int height) {
  Pool& p = ThePool();
  auto it = std::find_if(p.free.begin(), p.free.end(),
                         [&](const TexturePtr& t) { return t->Width() == width && t->Height() == height; });
  TexturePtr target;
  if (it != p.free.end()) {
    target = *it;
    p.free.erase(it);
  } else {
    target = Texture::Create(width, height, "RenderTarget " + std::to_string(width) + "x" + std::to_string(height));
  }
  p.inUse.push_back(target);
  return target;
}

void RenderTargetPool::ReleaseTemporary(const TexturePtr& target) {
  Pool& p = ThePool();
  auto it = std::find(p.inUse.begin(), p.inUse.end(), target);
  // A second release finds the target no longer in inUse, so it cannot enter free twice and reach
  // two takers.
  if (!target || it == p.inUse.end()) return;
  p.inUse.erase(it);
  p.free.push_back(target);
}

void RenderTargetPool::Detach(const TexturePtr& target) {
  if (target) std::erase(ThePool().inUse, target);
}

size_t RenderTargetPool::FreeCount() { return ThePool().free.size(); }
size_t RenderTargetPool::InUseCount() { return ThePool().inUse.size(); }
void RenderTargetPool::DropFree() { ThePool().free.clear(); }

}  // namespace eng
