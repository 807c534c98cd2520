// Decoding the pictures a scene's first frame shows: the largest of the character's, one thread, through
// the game's own PNG reader and through SDL_image; and every picture of the character, on the pool.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/worker_pool.h"
#include "platform/render/image_decoder.h"
#include "platform/render/png_decoder.h"
#include "platform/services/file_system.h"

namespace {

// Returns the file still compressed, so that the timed loops decode from memory and never touch
// the disk. An unreadable file gives an empty string.
std::string Packed(const std::string& picture) {
  auto bytes = eng::FileSystem::ReadBytes(std::string(PARLOR_SOURCE_DIR) + "/assets/Resources/" + picture + ".png");
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

void BM_DecodeLargestPicture(benchmark::State& state) {
  const std::string bytes = Packed("juese_03/toufa_0_back");
  // Argument 0 selects the game's reader and 1 SDL_image; the label makes the two rows readable in
  // the results.
  const bool own = state.range(0) == 0;
  state.SetLabel(own ? "game's PNG reader" : "SDL_image");
  for (auto _ : state) {
    std::string error;
    // Both decoders get the same bytes. Only the second fills `error`, which is not reported.
    auto image = own ? eng::PngDecoder::Decode(bytes) : eng::ImageDecoder::Decode(bytes, "toufa_0_back", error);
    if (!image) state.SkipWithError("the picture did not decode");
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_DecodeLargestPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeCharacterPictures(benchmark::State& state) {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(PARLOR_SOURCE_DIR) + "/assets/Resources/juese_03"))
    if (entry.path().extension() == ".png") files.push_back(Packed("juese_03/" + entry.path().stem().string()));
  eng::WorkerPool& pool = eng::WorkerPool::Shared();
  state.SetLabel(std::to_string(files.size()) + " pictures, " + std::to_string(pool.Threads()) + " threads");
  for (auto _ : state)
    pool.Run(static_cast<int>(files.size()),
             [&](int i) { benchmark::DoNotOptimize(eng::PngDecoder::Decode(files[i])); });
}
BENCHMARK(BM_DecodeCharacterPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
