// Listing the display modes of an adapter that reports 10,000 modes: how long one listing takes
// (the main window builds its resolution list this way at every start).
#include "launcher/DisplayModeList.h"
#include "platform/DisplayAdapter.h"
#include "tests/support/FakePlatform.h"

#include <benchmark/benchmark.h>

namespace {

// 10,000 modes as a driver reports them: sizes ascending, each size in three depths and at
// several refresh rates, so 4 of every 7 repeat a mode already met.
std::vector<platform::TDisplaySettings> ReportedModes(size_t count) {
    std::vector<platform::TDisplaySettings> modes;
    modes.reserve(count);
    const uint32_t depths[] = {16, 24, 32};
    for (uint32_t size = 0; modes.size() < count; ++size) {
        const uint32_t width = 320 + 8 * size, height = 200 + 5 * size;
        for (int refresh = 0; refresh < 3 && modes.size() < count; ++refresh)
            for (uint32_t bits : depths)
                if (modes.size() < count && (refresh < 2 || bits == 32))
                    modes.push_back({width, height, bits});
    }
    return modes;
}

void ListDisplayModes10000(benchmark::State& state) {
    TFakeDisplayAdapter adapter; // one primary device, answered from memory
    adapter.modes[cFakePrimaryDisplay] = ReportedModes(10000);
    size_t entries = 0;
    for (auto _ : state) {
        std::vector<std::wstring> list;
        ListDisplayModes(list, adapter);
        entries = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["entries"] = double(entries);
}
BENCHMARK(ListDisplayModes10000)->Unit(benchmark::kMillisecond);

} // namespace
