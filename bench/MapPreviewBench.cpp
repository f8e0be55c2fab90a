// Time of the preview's work with the stand-in core library's generator: one generation and drawing
// at the default settings (1,200 trees on 10000 x 10000, factor 20) and at the largest map the game
// is tuned for (100,000 trees on 40000 x 40000, factor 44), a plain fill of the same picture as the
// yardstick, and fitting a map 2,147,483,647 units wide to the screen.
#include "corelib/VelmoraDLL_Import.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "tests/support/FillRect.h"
#include "tests/support/PreviewHostForm.h"
#include "tests/support/TestBackend.h"
#include "ui/Bitmap32.h"
#include "ui/Color.h"
#include "velmoradll/MapGenerator.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The stand-in library's generator (its portable library, linked in) behind the binding's
// table; the store reads answer the caller's default, as an empty store does.
velmoradll::TMapGenerator gGenerator;

int32_t ReadDefault(const char*, const char*, int32_t defaultValue) {
    return defaultValue;
}
int32_t LoadParameters() {
    return 1;
}
int32_t RandomSeed() {
    return velmoradll::TMapGenerator::RandomSeed();
}
int32_t UseSeed(int32_t seed) {
    gGenerator.UseSeed(seed);
    return seed;
}
int32_t WaypointCount(int32_t trees) {
    return velmoradll::TMapGenerator::WaypointCount(trees);
}
int32_t GenerateMap(int32_t trees, int32_t radius, int32_t sizeX, int32_t sizeZ,
                    coreapi::TDWordPoint* treeArray, coreapi::TDWordPoint* waypointArray) {
    // The two point types are the same (x, z) pair of unsigned 32-bit integers.
    return gGenerator.Generate(trees, radius, sizeX, sizeZ,
                               reinterpret_cast<velmoradll::TDWordPoint*>(treeArray),
                               reinterpret_cast<velmoradll::TDWordPoint*>(waypointArray));
}

void BindCoreLibrary() {
    static const bool bound = [] {
        corelib::TVelmoraDLL& core = corelib::Core();
        core.INI_ReadInt = ReadDefault;
        core.INI_ReadBool = ReadDefault;
        core.MAP_RandomSeed = RandomSeed;
        core.MAP_UseSeed = UseSeed;
        core.MAP_LoadParameters = LoadParameters;
        core.MAP_GetWaypointArrayElements = WaypointCount;
        core.MAP_GenerateMap = GenerateMap;
        return true;
    }();
    (void)bound;
}

// A preview shown once for a map on a 1920 x 1080 screen (the test backend's), so the factor and
// picture are set.
struct TPreview {
    TScopedTestBackend backend;
    TPreviewHostForm host;
    std::unique_ptr<mapgen::TMapGenForm> form;

    TPreview(int32_t trees, int32_t mapSize) {
        BindCoreLibrary();
        host.seTrees.SetValue(trees);
        host.seMapSizeX.SetValue(mapSize);
        host.seMapSizeZ.SetValue(mapSize);
        form = std::make_unique<mapgen::TMapGenForm>(
            mapgen::TMainWindowLink{host.seTrees, host.seMapSizeX, host.seMapSizeZ, host.treeradius,
                                    host.seed_value, host});
        form->ShowModal();
    }
};

// Args: tree count, map side.
void RegenerateAndDraw(benchmark::State& state) {
    TPreview preview(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    int32_t seed = 1;
    for (auto _ : state) {
        preview.form->RegenerateMap(seed++);
        benchmark::DoNotOptimize(preview.form->MapImage.Picture().Pixels.data());
    }
    state.counters["factor"] = preview.form->miniatureFactor;
    state.counters["width"] = preview.form->MapImage.Picture().Width;
    state.counters["height"] = preview.form->MapImage.Picture().Height;
}
BENCHMARK(RegenerateAndDraw)
    ->Args({1200, 10000})
    ->Args({100000, 40000})
    ->Unit(benchmark::kMillisecond);

// The drawing alone, to tell it apart from the generator's share.
void DrawMap(benchmark::State& state) {
    TPreview preview(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        preview.form->DrawMap();
        benchmark::DoNotOptimize(preview.form->MapImage.Picture().Pixels.data());
    }
}
BENCHMARK(DrawMap)->Args({1200, 10000})->Args({100000, 40000})->Unit(benchmark::kMillisecond);

// The yardstick: a fresh picture of the preview's size, made as the drawing makes its own (white,
// in the memory of the one before), filled once.
void PlainFill(benchmark::State& state) {
    TPreview preview(0, static_cast<int32_t>(state.range(0)));
    const ui::TBitmap32& drawn = preview.form->MapImage.Picture();
    ui::TBitmap32 picture;
    for (auto _ : state) {
        picture.Release();
        picture.Reset(drawn.Width, drawn.Height, ui::clWhite);
        FillRect(picture, 0, 0, picture.Width, picture.Height, ui::RGBColor(128, 128, 0));
        benchmark::DoNotOptimize(picture.Pixels.data());
    }
}
BENCHMARK(PlainFill)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A map as wide as a 32-bit size goes, from the stored factor 20.
void FitToScreenHugeMap(benchmark::State& state) {
    TPreview preview(0, 10000);
    preview.host.seMapSizeX.SetValue(2147483647);
    for (auto _ : state) {
        preview.form->miniatureFactor = 20;
        preview.form->FitToScreen();
        benchmark::DoNotOptimize(preview.form->miniatureFactor);
    }
    state.counters["factor"] = preview.form->miniatureFactor;
}
BENCHMARK(FitToScreenHugeMap)->Unit(benchmark::kMicrosecond);

} // namespace
