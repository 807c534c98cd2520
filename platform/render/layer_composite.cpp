/*
 * Caches the result of composing a picture with its mask or second texture. Refresh compares its
 * inputs with those of the last call: different inputs recompose everything, the same ones just
 * the area changed since the versions last seen.
 */
#include "platform/render/layer_composite.h"

#include "platform/render/blend_kernels.h"

namespace eng {

const TexturePtr& LayerComposite::Refresh(const TexturePtr& main, const Material& material) {
  TexturePtr companion = material.GetTexture(material.Kind() == ShaderKind::SecondTexture ? "_SecondTex" : "_MaskTex");
  int reverse = material.GetInt("_MaskReverse");
  // The weak pointers let the cache recognise its inputs without keeping them alive.
  bool same = output_ && main_.lock() == main && companion_.lock() == companion && kind_ == material.Kind() &&
              reverse_ == reverse && output_->Width() == main->Width() && output_->Height() == main->Height();
  IntRect area;
  if (!same) {
    if (!output_ || output_->Width() != main->Width() || output_->Height() != main->Height())
      output_ = std::make_shared<Texture>(Image(main->Width(), main->Height()), main->Name() + " (composite)");
    main_ = main;
    companion_ = companion;
    kind_ = material.Kind();
    reverse_ = reverse;
    area = main->Pixels().Bounds();
  } else {
    // `mainSeen_` and `companionSeen_` must still hold the last call's versions here; they are
    // moved on only after both changes are read.
    area = main->ChangedSince(mainSeen_);
    if (companion) {
      // A companion pixel stands for a block of picture pixels: widen by one block to cover rounding.
      IntRect c = companion->ChangedSince(companionSeen_);
      if (!c.Empty()) {
        // Block size rounded up. With 10 picture columns over 4 companion columns sx is 3, so a
        // change in companion column 1 runs from 10 / 4 = 2 to 20 / 4 + 3 = 8, covering columns 2
        // to 7.
        int sx = (main->Width() + companion->Width() - 1) / companion->Width();
        int sy = (main->Height() + companion->Height() - 1) / companion->Height();
        long x0 = static_cast<long>(c.x) * main->Width() / companion->Width();
        long y0 = static_cast<long>(c.y) * main->Height() / companion->Height();
        long x1 = static_cast<long>(c.Right()) * main->Width() / companion->Width() + sx;
        long y1 = static_cast<long>(c.Bottom()) * main->Height() / companion->Height() + sy;
        area = area.Union(
            IntRect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)}
                .Intersect(main->Pixels().Bounds()));
      }
    }
  }
  mainSeen_ = main->Version();
  companionSeen_ = companion ? companion->Version() : 0;
  // When nothing changed, the output is neither composed nor marked, so its users see no change
  // either.
  if (!area.Empty()) {
    BlendKernels::ComposeLayer(output_->MutablePixels().View(), main->Pixels().View(), material, area);
    output_->MarkChanged(area);
  }
  return output_;
}

}  // namespace eng
