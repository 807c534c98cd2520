/*
 * Walks each root object of the world, inactive children included, and writes a picture and a
 * share for every surface that can be painted and has a target layer. The first failure ends the
 * dump with false, and files written before it stay on disk.
 */
#include "app/paint_mask_dump.h"

#include <cstdio>
#include <fstream>

#include "platform/base/log.h"
#include "platform/render/png_codec.h"
#include "platform/scene/world.h"
#include "platform/services/file_system.h"
#include "stage/drawable_ext.h"

namespace parlor {

bool PaintMaskDump::Write(const eng::World& world, const std::string& dir) {
  if (!eng::FileSystem::CreateDirectories(dir)) return false;
  std::ofstream shares(dir + "/shares.txt", std::ios::trunc);
  if (!shares) return false;
  for (size_t i = 0; i < world.RootCount(); ++i)
    for (DrawableExt* surface : world.Root(i)->GetComponentsInChildren<DrawableExt>(true)) {
      eng::SpriteRenderer* layer = surface->targetRenderer.Get();
      if (!surface->canPaint || !layer) continue;
      // The layer's object name is both the file name and the key in shares.txt, which ties a
      // picture to its line.
      const std::string name = layer->gameObject()->Name();
      std::string error;
      if (!eng::PngCodec::Save(surface->PaintedRegion(), dir + "/" + name + ".png", error)) {
        eng::Log::Error("dump: " + error);
        return false;
      }
      char share[32];
      std::snprintf(share, sizeof share, "%.6f", surface->GetPaintPercent());
      shares << name << ' ' << share << '\n';
    }
  return static_cast<bool>(shares);
}

}  // namespace parlor
