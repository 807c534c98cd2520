// Opening the gallery on a folder of 300 photos (each with its thumbnail kept beside it).
// BM_GalleryOpen300 is the tap on the gallery button: the folder listed, the cards in view laid out and the
// first frame's thumbnails read. BM_GalleryOpen300Filled runs on until every card in view shows its
// thumbnail. Neither grows with the folder beyond the listing: only the cards in view are read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "data/gp_localize_mgr.h"
#include "data/gp_localized_text.h"
#include "platform/base/log.h"
#include "platform/content/prefab.h"
#include "platform/render/png_codec.h"
#include "platform/scene/world.h"
#include "platform/services/file_system.h"
#include "platform/services/pictures_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "screens/gallery_ui.h"
#include "screens/photo_album.h"
#include "screens/screen_types.h"

namespace {

using namespace parlor;
namespace fs = std::filesystem;

// Set up before the timed loop and torn down after it. The world owns the gallery, so the pointer
// is only borrowed.
struct GalleryOf300 {
  static constexpr int kPhotos = 300;
  eng::World world;
  fs::path folder;
  GalleryUI* gallery = nullptr;

  GalleryOf300() {
    eng::FileSystem::SetAssetsDir(std::string(PARLOR_SOURCE_DIR) + "/assets");
    eng::Log::SetQuiet(true);
    // The process id keeps two runs at the same time out of each other's folder.
    folder = fs::temp_directory_path() / ("parlor-gallery-bench-" + std::to_string(::getpid()));
    MakeFolder();
    eng::PicturesFolder::SetPath(folder.string());
    // GameObject::Create takes no world, so this one must be current before the first object is
    // made.
    world.MakeCurrent();
    // Types are registered before the layout is instantiated, so that its components can be
    // created by name.
    GPLocalizedText::RegisterPrefabType();
    ScreenTypes::RegisterAll();
    eng::GameObject* managers = eng::GameObject::Create("Managers");
    auto* texts = managers->AddComponent<GPLocalizeMgr>();
    if (auto table = eng::FileSystem::ReadText(std::string(PARLOR_SOURCE_DIR) + "/assets/Local/MultiLanguage.txt"))
      texts->OnInit(*table);
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::RectTransform>();
    // The layout must load and carry a GalleryUI, as the result is used directly. OnInit comes
    // once, before any OnOpen.
    gallery = eng::Prefab::Instantiate("Screens/GalleryUI", canvas)->GetComponent<GalleryUI>();
    gallery->OnInit();
  }
  ~GalleryOf300() {
    // The folder path and the quiet log are process-wide settings, so they are put back for the
    // benchmarks that follow.
    eng::PicturesFolder::Reset();
    eng::Log::SetQuiet(false);
    std::error_code ec;
    // The overload with an error code does not throw when the folder cannot be removed, which
    // matters in a destructor.
    fs::remove_all(folder, ec);
  }
  // Encodes one photo and one thumbnail, then copies the files 300 times, which is far cheaper
  // than encoding each. If a save fails, copy_file throws because its source is missing.
  void MakeFolder() {
    fs::create_directories(folder / ".thumbs");
    eng::Image photo(1440, 2560), thumb(PhotoAlbum::kThumbWidth, PhotoAlbum::kThumbHeight);
    photo.Fill(eng::Rgba8{230, 120, 160, 255});
    thumb.Fill(eng::Rgba8{230, 120, 160, 255});
    std::string error;
    eng::PngCodec::Save(photo, (folder / "one.png").string(), error);
    eng::PngCodec::Save(thumb, (folder / "thumb.png").string(), error);
    for (int i = 0; i < kPhotos; ++i) {
      char name[40];
      // The index counts minutes, so every name differs: photo 75 gets 01.15 and photo 299 gets
      // 04.59, both on the first day. The day would advance only after 1,440 photos.
      std::snprintf(name, sizeof name, "2026-12-%02d %02d.%02d.00.png", 1 + i / 1440, i / 60 % 24, i % 60);
      fs::copy_file(folder / "one.png", folder / name);
      fs::copy_file(folder / "thumb.png", folder / ".thumbs" / name);
    }
    // The two templates must go, or the folder would list more than the 300 photos.
    fs::remove(folder / "one.png");
    fs::remove(folder / "thumb.png");
  }
  // Cards that are switched off do not count, and a grid with no active card passes as shown.
  bool AllInViewShown() const {
    for (size_t i = 0; i < gallery->grid->ChildCount(); ++i) {
      eng::GameObject* card = gallery->grid->Child(i);
      if (card->ActiveSelf() && !card->Find("Picture")->GetComponent<eng::UiImage>()->GetSprite()) return false;
    }
    return true;
  }
};

void BM_GalleryOpen300(benchmark::State& state) {
  GalleryOf300 scene;
  for (auto _ : state) {
    scene.gallery->OnOpen(nullptr);
    benchmark::DoNotOptimize(scene.gallery->Photos().size());
    // Closing is left out of the time but is needed, so that every iteration opens a closed
    // gallery.
    state.PauseTiming();
    scene.gallery->OnClose();
    state.ResumeTiming();
  }
  state.counters["photos"] = static_cast<double>(scene.gallery->Photos().size());
}
BENCHMARK(BM_GalleryOpen300)->Unit(benchmark::kMillisecond);

void BM_GalleryOpen300Filled(benchmark::State& state) {
  GalleryOf300 scene;
  int frames = 0;
  for (auto _ : state) {
    scene.gallery->OnOpen(nullptr);
    frames = 0;
    // The check comes before the tick, so a gallery filled by OnOpen itself counts 0 frames. The
    // limit of 60 ends the wait if a thumbnail never arrives.
    while (!scene.AllInViewShown() && frames < 60) {
      scene.world.Tick(1.f / 60);
      ++frames;
    }
    state.PauseTiming();
    // Taken while the gallery is still open, before OnClose can change its state.
    state.counters["thumbnails_read"] = scene.gallery->ThumbnailLoads();
    scene.gallery->OnClose();
    state.ResumeTiming();
  }
  // This is the count of the last iteration, not an average; 60 means the limit may have been hit.
  state.counters["frames"] = frames;
}
BENCHMARK(BM_GalleryOpen300Filled)->Unit(benchmark::kMillisecond);

}  // namespace
