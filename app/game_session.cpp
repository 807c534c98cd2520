#include "app/game_session.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <cstdio>
#include <iostream>

#include "app/app_audio.h"
#include "app/command_line.h"
#include "app/first_frame_pictures.h"
#include "app/paint_mask_dump.h"
#include "app/sdk_test_scene_setup.h"
#include "bridge/native_host.h"
#include "data/config_mgr.h"
#include "kit/game_root.h"
#include "kit/game_settings.h"
#include "platform/audio/recording_audio_device.h"
#include "platform/base/log.h"
#include "platform/host/frame_loop.h"
#include "platform/host/scene_renderer.h"
#include "platform/host/web_page.h"
#include "platform/input/gamepad_input.h"
#include "platform/input/input.h"
#include "platform/render/png_codec.h"
#include "platform/scene/game_time.h"
#include "platform/scene/tween_service.h"
#include "platform/services/file_system.h"
#include "platform/services/http_client.h"
#include "platform/services/url_opener.h"
#include "platform/ui/font_cache.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"
#include "platform/world2d/camera.h"
#include "play/progress.h"
#include "screens/back_button.h"

namespace parlor {
namespace {

constexpr int kDefaultHeadlessFrames = 600;
// After a script ends, a few more frames let its last taps take effect.
constexpr int kFramesAfterScript = 30;
// A headless frame waits for the network transfers under way at most this long (each has its own limit).
constexpr double kNetworkWaitSeconds = 30;
// A start-up that could not read its configuration.
constexpr int kExitStartupFailed = 1;

}  // namespace

GameSession::GameSession(const RunOptions& options, const GameSettings& settings,
                         std::unique_ptr<eng::ScriptedPointer> script)
    : options_(options),
      script_(std::move(script)),
      ui_(world_),
      capture_(world_, &ui_),
      progressNotice_(eng::FileSystem::DataDir()) {
  world_.MakeCurrent();
  // Sound opens once the window is there (SDL's video comes first), on a thread of its own.
  AppAudio::Open(!options_.headless);
  if (!options_.audioOutPath.empty()) StartRecording();
  if (script_) {
    script_->SetResolver([this](const std::string& path) { return eng::FrameCapture::ScreenCenter(world_, path); });
    script_->SetScreenshot([this](const std::string& file, std::string& error) {
      // In a window the window's renderer draws it: it holds the frame's copies already, where the
      // screenshot's own renderer would make a second set.
      return window_ ? (eng::SceneRenderer::Render(world_, FrameRenderer(), &ui_),
                        eng::PngCodec::Save(FrameRenderer().Canvas(), file, error))
                     : capture_.Save(file, error);
    });
    script_->SetBack([] { BackButton::Press(); });
    script_->SetDump([this](const std::string& dir) { return PaintMaskDump::Write(world_, dir); });
    script_->SetRectResolver([this](const std::string& path) { return eng::FrameCapture::ScreenRect(world_, path); });
    script_->SetStateResolver([this](const std::string& path) -> std::optional<bool> {
      eng::GameObject* object = world_.Find(path);
      auto* control = object ? object->GetComponent<eng::Selectable>() : nullptr;
      if (!control) return std::nullopt;
      return control->IsInteractable();
    });
    // expect-log looks through every line written since the run began (some come from other threads).
    struct Lines {
      std::mutex mutex;
      std::vector<std::string> written;
    };
    auto lines = std::make_shared<Lines>();
    eng::Log::SetSink([lines](eng::LogLevel, std::string_view line) {
      std::lock_guard lock(lines->mutex);
      lines->written.emplace_back(line);
    });
    script_->SetLogSearch([lines](const std::string& text) {
      std::lock_guard lock(lines->mutex);
      return std::any_of(lines->written.begin(), lines->written.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
    });
  }
  if (options_.autoplay > 0)
    autoplay_ = std::make_unique<AutoPlayer>(
        world_, options_.autoplay,
        [this](const std::string& path) { return eng::FrameCapture::ScreenCenter(world_, path); },
        [this](const std::string& path) { return eng::FrameCapture::ScreenRect(world_, path); },
        [](const std::string& line) { std::printf("%s\n", line.c_str()), std::fflush(stdout); });
  world_.Tweens().SetDefaultEase(settings.defaultEase);
  eng::Input::Reset();
  world_.AddHook(eng::FramePhase::Input, [this] {
    if (script_) script_->Step(eng::Time::Now());
    if (autoplay_) autoplay_->Step(eng::Time::Now());
  });
  // After the script's keys, in the same frame.
  keys_ = std::make_unique<KeyboardPlay>(world_, ui_);
  if (script_) script_->SetFocusResolver([this] { return keys_->FocusedPath(); });
  eng::GamepadInput::SetBack([] { BackButton::Press(); });
  world_.AddHook(eng::FramePhase::Services, [this] {
    NativeHost::Messages()->Drain();
    progressNotice_.Update();
  });
  SdkTestSceneSetup::Install(world_, ui_, capture_);
  if (eng::WebPage::InBrowser())
    eng::WebPage::SetProbe([this](const std::string& path) -> std::optional<eng::WebPage::Found> {
      std::optional<eng::Rect> rect = eng::FrameCapture::ScreenRect(world_, path);
      // Shown without an area of its own (a tool's root): its centre.
      if (const std::optional<eng::Vec2> centre = rect ? std::nullopt : eng::FrameCapture::ScreenCenter(world_, path))
        rect = eng::Rect{centre->x, centre->y, 0, 0};
      if (!rect) return std::nullopt;
      eng::GameObject* object = world_.Find(path);
      const auto* text = object ? object->GetComponent<eng::UiText>() : nullptr;
      return eng::WebPage::Found{*rect, text ? text->Text() : std::string()};
    });
  if (options_.headless) LeaveLinksUnopened();
}

void GameSession::StartRecording() {
  eng::WavFileWriter file;
  if (!file.Open(options_.audioOutPath, audioError_)) return;
  AppAudio::Wrap([this, &file](std::shared_ptr<eng::AudioDevice> playing) {
    recorder_ = std::make_shared<eng::RecordingAudioDevice>(std::move(playing), std::move(file));
    return recorder_;
  });
}

void GameSession::LeaveLinksUnopened() {
  // A headless run has no desktop to open links on; it says which it leaves unopened.
  eng::UrlOpener::SetHandler([](const std::string& url) {
    eng::Log::Info("headless run: link not opened: " + url);
    return false;
  });
}

void GameSession::OpenWindow() {
  // The first frame's pictures are decoded on the worker pool while the window opens.
  const auto present = eng::PresentChoice::Parse(options_.present).value_or(eng::PresentChoice::Mode::Auto);
  const auto renderer = eng::RendererChoice::Parse(options_.renderer).value_or(eng::RendererChoice::Mode::Auto);
  // A GPU resizes the pictures itself: only their decoding is done ahead for it.
  const bool onGpu = eng::RendererChoice::Choose(renderer, false, eng::PresentChoice::HasRenderNode()).mode ==
                     eng::RendererChoice::Mode::Gpu;
  FirstFramePictures pictures;
  pictures.Start(world_, ui_, !onGpu);
  window_ = GameWindow::Open(world_, ui_, present, {options_.windowWidth, options_.windowHeight}, ReportQuit, renderer);
  if (window_) {
    // A browser lets a page make sound only once the player has touched it.
    if (eng::WebPage::InBrowser()) window_->Host().OnFirstPress(AppAudio::StartOpening);
    else AppAudio::StartOpening();
  } else {
    std::cerr << "parlor: no display for a window; running headless\n";
    options_.headless = true;
    LeaveLinksUnopened();
  }
  pictures.Finish(window_ ? &window_->Host().GetRenderer() : nullptr);
}

GameSession::~GameSession() {
  eng::WebPage::SetProbe(nullptr);
  SdkTestSceneSetup::Uninstall();
}

void GameSession::ReportQuit() {
  if (GameRoot* root = GameRoot::Ins.Get()) root->OnApplicationQuit();
}

void GameSession::Loop(const SceneRegistry::Builder& scene) {
  Begin(scene);
  while (Frame()) {}
}

void GameSession::Begin(const SceneRegistry::Builder& scene) {
  GameRoot::ClearQuitRequest();
  scene(world_);
  if (!options_.headless) OpenWindow();
  if (options_.checkRedraw) FrameRenderer().CheckRedraws(true);
  limit_ = options_.frames.value_or(script_ || autoplay_ || window_ ? 1 << 30 : kDefaultHeadlessFrames);
  afterScript_ = 0;
  endRequested_ = false;
  lastStart_ = {};
  // Frames on timers come as fast as they can: the fixed step keeps the game's time what it would be.
  fixedStep_ = !window_ || eng::FrameLoop::OnTimers() || options_.fixedStepInWindow;
}

bool GameSession::Frame() {
  using Clock = eng::FrameStats::Clock;
  if (ran_ >= limit_ || endRequested_) return false;
  eng::WindowHost::FrameStart begun;
  if (window_) begun = window_->Host().BeginFrame();
  if (!begun.open) return false;
  // Headless, the fixed clock does not run ahead of the network: every run sees the same answers on the same frames.
  if (!window_) eng::HttpClient::Main().WaitForTransfers(kNetworkWaitSeconds);
  const float dt = fixedStep_ ? options_.dt : begun.seconds;
  const Clock::time_point start = Clock::now();
  world_.Tick(dt);
  if (recorder_) recorder_->Advance(dt);
  ++ran_;
  if (!window_ && options_.checkRedraw) DrawForRedrawCheck();
  else if (!window_) DrawPendingCaptures();
  if (frameStats_)
    RecordFrame(start - lastStart_, begun.polling + (Clock::now() - start), ran_ == 1, begun.pointerMoves);
  lastStart_ = start;
  SaveEveryKFrames();
  if (script_ && script_->Failed()) return false;
  if (GameRoot::QuitRequested()) return false;
  if (autoplay_ && autoplay_->Done()) return false;
  if (script_ && !options_.frames && script_->Finished() && ++afterScript_ >= kFramesAfterScript) return false;
  return ran_ < limit_ && !endRequested_;
}

eng::Renderer& GameSession::FrameRenderer() { return window_ ? window_->Host().GetRenderer() : capture_.GetRenderer(); }

void GameSession::DrawForRedrawCheck() {
  // Headless frames are otherwise drawn only when looked at; the check looks at every one.
  eng::SceneRenderer::Render(world_, capture_.GetRenderer(), &ui_);
  capture_.GetRenderer().Canvas();
}

void GameSession::DrawPendingCaptures() {
  // Headless frames are drawn only when asked for; a camera waiting for a capture (a photo) asks.
  if (eng::Camera::AnyPendingCapture()) eng::SceneRenderer::Render(world_, capture_.GetRenderer(), &ui_);
}

void GameSession::RecordFrame(std::chrono::nanoseconds interval, std::chrono::nanoseconds work, bool first,
                              int pointerMoves) {
  using Ms = std::chrono::duration<double, std::milli>;
  eng::FrameStats::Frame frame;
  frame.done_ms = Ms(eng::FrameStats::Clock::now().time_since_epoch()).count();
  frame.pointer_moves = pointerMoves;
  if (autoplay_) {
    frame.shown = autoplay_->Screen();
    std::replace(frame.shown.begin(), frame.shown.end(), ' ', '_');
  }
  frame.interval_ms = first ? 0 : Ms(interval).count();
  frame.work_ms = Ms(work).count();
  if (window_) {
    const eng::Renderer::FrameFigures& drawn = window_->Host().GetRenderer().LastFrame();
    frame.draw_ms = drawn.draw_ms;
    frame.pixels = drawn.pixels;
  }
  frameStats_->Add(frame);
}

void GameSession::SaveEveryKFrames() {
  if (options_.screenshotEvery <= 0 || options_.screenshotDir.empty() || ran_ % options_.screenshotEvery != 0) return;
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%06d.png", ran_);
  if (!capture_.Save(options_.screenshotDir + name, captureError_)) eng::Log::Error(captureError_);
}

int GameSession::ShutDown(const std::string& dataDir) {
  const bool shotFailed = !options_.screenshotPath.empty() && !capture_.Save(options_.screenshotPath, captureError_);
  if (shotFailed) std::cerr << "parlor: --screenshot: " << captureError_ << "\n";
  ReportQuit();
  if (frameStats_) frameStats_->Finish();
  const eng::Renderer::RedrawCheck checked = FrameRenderer().Checked();
  window_.reset();
  world_.Clear();
  if (recorder_ && !recorder_->Finish(audioError_)) recorder_.reset();
  const bool audioFailed = !options_.audioOutPath.empty() && !recorder_;
  if (audioFailed) std::cerr << "parlor: --audio-out: " << audioError_ << "\n";
  recorder_.reset();
  AppAudio::Close();
  eng::FontCache::CloseAll();
  const bool progressKept = Progress::Main().IsKept();
  Progress::Main().Save();
  Progress::Main().Close();

  // The script's fault is already in the log, once.
  if (script_ && script_->Failed()) return CommandLine::kExitBadInput;
  if (shotFailed || audioFailed) return CommandLine::kExitBadInput;
  if (options_.checkRedraw) {
    std::fprintf(stderr, "parlor: --check-redraw: %ld frames compared with a full redraw, %ld differed\n",
                 checked.frames, checked.differed);
    if (checked.differed > 0 || checked.frames == 0) return kExitStartupFailed;
  }
  const bool startupFailed = ConfigMgr::Ins().StartupFailed();
  if (autoplay_ && !autoplay_->Done()) {
    std::fprintf(stderr, "parlor: --autoplay: the run ended after %d of %d levels\n", autoplay_->FinishedLevels(),
                 options_.autoplay);
    return kExitStartupFailed;
  }
  if (autoplay_ && autoplay_->Failed()) {
    std::fprintf(stderr, "parlor: --autoplay: stuck on %s after %d of %d levels\n", autoplay_->Stuck().c_str(),
                 autoplay_->FinishedLevels(), options_.autoplay);
    return kExitStartupFailed;
  }
  std::fprintf(stderr, "Palette Parlor ran %s: scene \"%s\", %d frames, %.2f s of game time; progress %s in %s%s\n",
               options_.headless ? "headless" : "in a window", options_.scene.c_str(), ran_, eng::Time::Now(),
               progressKept ? "is kept" : "could not be kept", dataDir.c_str(),
               startupFailed ? "; start-up failed: the configuration could not be read" : "");
  // A headless run is a check: progress that was not kept fails it.
  return startupFailed || (!progressKept && options_.headless) ? kExitStartupFailed : 0;
}

}  // namespace parlor
