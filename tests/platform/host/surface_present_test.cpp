#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/worker_pool.h"
#include "platform/host/virtual_display.h"
#include "platform/render/letterbox.h"
#include "platform/render/renderer.h"
#include "platform/render/surface_window_presenter.h"
#include "platform/render/window_picture.h"

using namespace eng;

namespace {

constexpr int kCanvasW = 360, kCanvasH = 640;

// A gradient no two neighbours of which are alike, so a picture shrunk or grown wrongly shows.
TexturePtr Gradient() {
  Image img(48, 80);
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      img.Set(x, y,
              {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 3), static_cast<uint8_t>((x * y) & 0xFF), 255});
  return std::make_shared<Texture>(std::move(img), "gradient");
}

// One window on a display of the suite's own (`depth` bits a pixel), drawn into through its surface; what the
// display shows is read back from the server.
template <int depth>
class SurfaceFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = new VirtualDisplay(800, 1000, depth);
    if (display_->Name().empty()) return;
    setenv("DISPLAY", display_->Name().c_str(), 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  static void TearDownTestSuite() {
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    if (!videoStarted_) GTEST_SKIP() << "no virtual display (is Xvfb installed?)";
    window_ = SDL_CreateWindow("surface test", 0, 0, kCanvasW / 2, kCanvasH / 2, SDL_WINDOW_RESIZABLE);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = Renderer::CreateForWindow(SurfaceWindowPresenter::Create(window_), kCanvasW, kCanvasH);
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }

  // A frame of the gradient stretched over the canvas, with a white square at `square`.
  void DrawFrame(Rect square) {
    renderer_->Clear({0.2f, 0.1f, 0.3f, 1});
    renderer_->Draw(gradient_, {0, 0, 48, 80}, {0, 0, kCanvasW, kCanvasH}, Color::White());
    renderer_->FillRect({20, 20, 100, 60}, {0.9f, 0.4f, 0.1f, 1});
    renderer_->FillRect(square, Color::White());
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

  // The window on the display holds the canvas fitted to its letterbox by the window picture's filter (the
  // canvas itself at its own size) between black bars; a display of fewer bits shows each channel within
  // `tolerance`.
  void ExpectWindowShowsCanvas(int tolerance = 0) {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    const IntRect box = Letterbox::Fit(w, h, kCanvasW, kCanvasH);
    const Image& canvas = renderer_->Canvas();
    Image wanted = canvas;
    if (box.w != kCanvasW || box.h != kCanvasH) {
      WindowPicture picture;
      picture.Resize(kCanvasW, kCanvasH, box.w, box.h);
      picture.Update(canvas.View(), {{0, 0, box.w, box.h}}, WorkerPool::Shared());
      wanted = picture.Pixels();
    }
    std::string error;
    const Image screen = display_->Screen(error);
    ASSERT_FALSE(screen.Empty()) << error;
    long differing = 0;
    std::string first;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        Rgba8 want{0, 0, 0, 255};
        if (box.Contains(i, j)) want = wanted.At(i - box.x, j - box.y), want.a = 255;
        const Rgba8 got = screen.At(x + i, y + j);
        if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
            std::abs(got.b - want.b) <= tolerance)
          continue;
        if (differing++ == 0)
          first = "first at (" + std::to_string(i) + ", " + std::to_string(j) + "): shown " + std::to_string(got.r) +
                  "," + std::to_string(got.g) + "," + std::to_string(got.b) + ", wanted " + std::to_string(want.r) +
                  "," + std::to_string(want.g) + "," + std::to_string(want.b);
      }
    EXPECT_EQ(differing, 0) << "in a " << w << " x " << h << " window, " << first;
  }

  static VirtualDisplay* display_;
  static bool videoStarted_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  TexturePtr gradient_ = Gradient();
};

template <int depth>
VirtualDisplay* SurfaceFixture<depth>::display_ = nullptr;
template <int depth>
bool SurfaceFixture<depth>::videoStarted_ = false;

using SurfacePresentTest = SurfaceFixture<24>;
using SixteenBitSurfaceTest = SurfaceFixture<16>;

}  // namespace

// Frames that change in a corner send only that corner; the display still ends up with the whole picture.
TEST_F(SurfacePresentTest, TheDisplayShowsTheWindowPictureAfterPartialUpdates) {
  DrawFrame({200, 300, 40, 40});
  ExpectWindowShowsCanvas();
  DrawFrame({210, 310, 40, 40});
  EXPECT_LT(renderer_->LastFrame().pixels, kCanvasW * kCanvasH / 4);
  ExpectWindowShowsCanvas();
  // A frame that changed nothing leaves the display as it was.
  DrawFrame({210, 310, 40, 40});
  EXPECT_EQ(renderer_->LastFrame().pixels, 0);
  ExpectWindowShowsCanvas();
}

// After a resize the surface is a new one: it is filled whole, bars and all, and partial updates go on.
TEST_F(SurfacePresentTest, ResizedWindowsAreFilledWholeWithBars) {
  struct Case {
    const char* name;
    int w, h;
  } cases[] = {
      {"larger than the canvas, bars at the sides", 700, 900},
      {"smaller, bars at the sides", 400, 300},
      {"the canvas's own size, bars above and below", kCanvasW, 800},
      {"back to the first size", kCanvasW / 2, kCanvasH / 2},
  };
  DrawFrame({200, 300, 40, 40});
  float step = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Resize(c.w, c.h);
    DrawFrame({200 + step, 300, 40, 40});
    ExpectWindowShowsCanvas();
    step += 7;
    DrawFrame({200 + step, 300, 40, 40});
    ExpectWindowShowsCanvas();
  }
}

// A display of 16 bits a pixel gets the same picture, converted to its format.
TEST_F(SixteenBitSurfaceTest, AFormatOfOtherSizesIsConverted) {
  constexpr int kFiveBitStep = 8;
  DrawFrame({200, 300, 40, 40});
  ExpectWindowShowsCanvas(kFiveBitStep);
  DrawFrame({220, 300, 40, 40});
  ExpectWindowShowsCanvas(kFiveBitStep);
  Resize(kCanvasW, 800);
  DrawFrame({230, 300, 40, 40});
  ExpectWindowShowsCanvas(kFiveBitStep);
}
