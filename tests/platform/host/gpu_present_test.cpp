#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/worker_pool.h"
#include "platform/host/virtual_display.h"
#include "platform/render/gpu_compositor.h"
#include "platform/render/letterbox.h"
#include "platform/render/png_codec.h"
#include "platform/render/renderer.h"
#include "platform/render/window_picture.h"
#include "support/scratch_folder.h"

using namespace eng;

namespace {

constexpr int kCanvasW = 360, kCanvasH = 640;

TexturePtr Gradient() {
  Image img(48, 80);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      img.Set(x, y, {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 3), static_cast<uint8_t>(x + y), 255});
  return std::make_shared<Texture>(std::move(img), "gradient");
}

// A window on a display of the suite's own whose frames are composed on the GPU (Mesa's software one
// here); what the display shows is read back from the server.
class GpuPresentTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = new VirtualDisplay(800, 1000);
    if (display_->Name().empty()) return;
    setenv("DISPLAY", display_->Name().c_str(), 1);
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  static void TearDownTestSuite() {
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
#ifdef __SANITIZE_ADDRESS__
    // Mesa's software GPU compiles its shaders with LLVM, whose frame registration deadlocks with the
    // sanitizer's slow unwinder (needed for the leak suppressions): the GPU runs are checked in the plain build.
    GTEST_SKIP() << "the GPU path under llvmpipe is checked in the plain build only";
#endif
    if (!videoStarted_) GTEST_SKIP() << "no virtual display (is Xvfb installed?)";
    window_ = SDL_CreateWindow("gpu test", 0, 0, kCanvasW, kCanvasH, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    std::string error;
    std::unique_ptr<GpuCompositor> gpu = GpuCompositor::Create(window_, kCanvasW, kCanvasH, error);
    if (!gpu) GTEST_SKIP() << "no GPU renderer on the virtual display: " << error;
    gpu_ = gpu.get();
    renderer_ = Renderer::CreateOnGpu(std::move(gpu), kCanvasW, kCanvasH);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }

  void DrawFrame() {
    renderer_->Clear({0.2f, 0.1f, 0.3f, 1});
    renderer_->Draw(gradient_, {0, 0, 48, 80}, {0, 0, kCanvasW, kCanvasH}, Color::White());
    renderer_->FillRect({20, 20, 100, 60}, {0.9f, 0.4f, 0.1f, 1});
    renderer_->Present();
  }

  void Resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    SDL_PumpEvents();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
  }

  // The window holds the canvas fitted to its letterbox between black bars. The GPU composes a smaller
  // window at its own size, where the window picture shrinks the canvas: within a few levels, apart from
  // the pixels on a sharp edge (the filled rectangle's), which the one blends and the other takes whole.
  void ExpectWindowShowsCanvas() {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    const IntRect box = Letterbox::Fit(w, h, kCanvasW, kCanvasH);
    const Image& canvas = renderer_->Canvas();
    WindowPicture picture;
    picture.Resize(kCanvasW, kCanvasH, box.w, box.h);
    picture.Update(canvas.View(), {{0, 0, box.w, box.h}}, WorkerPool::Shared());
    std::string error;
    const Image screen = display_->Screen(error);
    ASSERT_FALSE(screen.Empty()) << error;
    constexpr int kTolerance = 4;
    long inBars = 0, inBox = 0;
    std::string first;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const bool inside = box.Contains(i, j);
        const Rgba8 want = inside ? picture.Pixels().At(i - box.x, j - box.y) : Rgba8{0, 0, 0, 255};
        const Rgba8 got = screen.At(x + i, y + j);
        if (std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
            std::abs(got.b - want.b) <= kTolerance)
          continue;
        ++(inside ? inBox : inBars);
        if (first.empty())
          first = "first at (" + std::to_string(i) + ", " + std::to_string(j) + "): shown " + std::to_string(got.r) +
                  "," + std::to_string(got.g) + "," + std::to_string(got.b) + ", wanted " + std::to_string(want.r) +
                  "," + std::to_string(want.g) + "," + std::to_string(want.b);
      }
    EXPECT_EQ(inBars, 0) << "in a " << w << " x " << h << " window, " << first;
    // The rectangle's outline, one pixel wide.
    const long edge = 2 * (100 + 60) * box.w / kCanvasW + 8;
    EXPECT_LE(inBox, edge) << "in a " << w << " x " << h << " window, " << first;
  }

  static VirtualDisplay* display_;
  static bool videoStarted_;
  SDL_Window* window_ = nullptr;
  GpuCompositor* gpu_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  TexturePtr gradient_ = Gradient();
};

VirtualDisplay* GpuPresentTest::display_ = nullptr;
bool GpuPresentTest::videoStarted_ = false;

}  // namespace

// A window given another size (the player's drag, the full screen) shows the frame letterboxed at once,
// though the frame itself did not change; a frame that changes nothing after that draws nothing.
TEST_F(GpuPresentTest, ResizedWindowsShowTheSameFrameLetterboxed) {
  DrawFrame();
  ExpectWindowShowsCanvas();
  for (const auto& [w, h] : {std::pair{600, 400}, std::pair{200, 700}, std::pair{kCanvasW, kCanvasH}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    Resize(w, h);
    DrawFrame();
    ExpectWindowShowsCanvas();
    DrawFrame();
    EXPECT_EQ(renderer_->LastFrame().pixels, 0);
  }
}

// A picture read from its file gives its pixels back once the GPU holds it. Drawing it again, stretched
// whole and in small parts (as a panel's pieces), must neither decode it again nor change how a draw is
// made, which would draw a frame that did not change: a still screen draws and shows nothing.
TEST_F(GpuPresentTest, StillFramesOfReleasedPicturesDecodeDrawAndShowNothing) {
  ScratchFolder folder;
  Image plain(100, 100);
  plain.Fill(plain.Bounds(), {40, 160, 90, 255});
  std::string error;
  const std::string file = folder / "plain.png";
  ASSERT_TRUE(PngCodec::Save(plain, file, error)) << error;
  TexturePtr picture = Texture::FromPngFile(file, "plain", error);
  ASSERT_NE(picture, nullptr) << error;
  // Decoded already, as a loader reading it would leave it.
  picture->Pixels();
  auto drawFrame = [&] {
    renderer_->Clear({0.2f, 0.1f, 0.3f, 1});
    renderer_->Draw(picture, {0, 0, 100, 100}, {10, 10, 200, 200}, Color::White());
    for (int piece = 0; piece < 9; ++piece)
      renderer_->Draw(picture, {piece * 10, piece * 5, 10, 10}, {220.f, 10.f + piece * 25, 20, 20}, Color::White());
  };
  drawFrame();
  renderer_->Present();
  ASSERT_FALSE(picture->IsDecoded()) << "the GPU holds it: its pixels are given back";
  const long shown = gpu_->Done().presented;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("still frame " + std::to_string(frame));
    drawFrame();
    EXPECT_FALSE(picture->IsDecoded());
    renderer_->Present();
    EXPECT_EQ(renderer_->LastFrame().pixels, 0);
    EXPECT_EQ(gpu_->Done().presented, shown);
  }
  ExpectWindowShowsCanvas();
}
