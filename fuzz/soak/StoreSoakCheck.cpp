// The crash soak's checker, run after each kill of the writer. Prints one line:
//   ok SAVES TEMP        the store holds exactly the text after SAVES saves (TEMP: 1 when a
//                        temporary file was left, i.e. the kill came in the middle of a save)
//   corrupt              the store is not the text of any number of saves
//   lost SAVES N         the store holds fewer saves than the writer saw succeed; N keys lost
//                        the value it acknowledged
//   ahead SAVES SEEN     the store holds more than one save the writer did not acknowledge: the
//                        soak's own bookkeeping is wrong
// and exits 0 only for "ok". With --init it writes the store as before the first save.
//
//   store_soak_check [--init] STORE ACKNOWLEDGED
#include "fuzz/soak/SoakStore.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    const bool init = argc == 4 && std::strcmp(argv[1], "--init") == 0;
    if (argc != 3 && !init) {
        std::fprintf(stderr, "usage: %s [--init] STORE ACKNOWLEDGED\n", argv[0]);
        return 64;
    }
    const std::filesystem::path store = argv[argc - 2], acknowledged = argv[argc - 1];
    if (init) {
        std::ofstream(store, std::ios::binary) << Soak::ExpectedText(0);
        std::ofstream(acknowledged, std::ios::binary) << "0\n";
        return 0;
    }

    const std::optional<int64_t> saves = Soak::SavesIn(Soak::ReadFile(store));
    const int64_t seen = Soak::ReadAcknowledged(acknowledged);
    if (!saves) {
        std::printf("corrupt\n");
        return 1;
    }
    // A kill between a save and its acknowledgement leaves the store one save ahead; more than
    // one ahead cannot happen and would mean the soak itself is wrong.
    if (*saves > seen + 1) {
        std::printf("ahead %" PRId64 " %" PRId64 "\n", *saves, seen);
        return 1;
    }
    if (*saves < seen) {
        int lost = 0;
        for (int i = 0; i < Soak::cKeys; ++i)
            lost += Soak::ValueAfter(*saves, i) != Soak::ValueAfter(seen, i);
        std::printf("lost %" PRId64 " %d\n", *saves, lost);
        return 1;
    }
    std::filesystem::path temporary = store;
    temporary += ".tmp";
    std::printf("ok %" PRId64 " %d\n", *saves, std::filesystem::exists(temporary) ? 1 : 0);
    return 0;
}
