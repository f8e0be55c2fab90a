// Decoding the main window's artwork, which the launcher does once at every start (the PNG the
// program embeds).
#include "ui/Bitmap32.h"
#include "ui/PngDecoder.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

void DecodeArtwork(benchmark::State& state) {
    std::ifstream file(VELMORA_ARTWORK, std::ios::binary);
    const std::vector<uint8_t> png{std::istreambuf_iterator<char>(file), {}};
    ui::TBitmap32 picture;
    for (auto _ : state) {
        if (!ui::DecodePng(png.data(), png.size(), picture))
            state.SkipWithError("the artwork does not decode");
        benchmark::DoNotOptimize(picture.Pixels.data());
    }
    state.counters["bytes"] = double(png.size());
}
BENCHMARK(DecodeArtwork)->Unit(benchmark::kMillisecond);

} // namespace
