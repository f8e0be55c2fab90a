// The crash soak's writer: saves the store in a loop through the library's own export
// (INI_WriteInt, the call the launcher and the game make), continuing from what the file holds,
// and after each save that returned success records the count of saves in the acknowledgement
// file. It is meant to be killed at any moment; it also stops by itself after a minute.
//
//   store_soak_writer STORE ACKNOWLEDGED
#include "fuzz/soak/SoakStore.h"
#include "velmoradll/VelmoraDLL.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s STORE ACKNOWLEDGED\n", argv[0]);
        return 64;
    }
    setenv("VELMORA_STORE", argv[1], 1);
    const std::optional<int64_t> start = Soak::SavesIn(Soak::ReadFile(argv[1]));
    if (!start) {
        std::fprintf(stderr, "writer: the store is not a complete save\n");
        return 3;
    }
    const int ack = ::open(argv[2], O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (ack < 0) {
        std::perror("writer: acknowledgement file");
        return 3;
    }
    // Fixed width, written in place in one call: a kill leaves the old or the new count.
    auto acknowledge = [ack](int64_t saves) {
        char line[24];
        std::snprintf(line, sizeof line, "%20" PRId64 "\n", saves);
        return ::pwrite(ack, line, 21, 0) == 21;
    };
    // What this writer found counts as seen: the last writer may have been killed between its
    // last save and that save's acknowledgement.
    if (!acknowledge(*start)) {
        std::perror("writer: acknowledgement");
        return 3;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    for (int64_t saves = *start; std::chrono::steady_clock::now() < deadline;) {
        const int key = static_cast<int>(saves % Soak::cKeys);
        const int32_t value = Soak::ValueAfter(saves + 1, key);
        if (INI_WriteInt(Soak::cSection, Soak::KeyName(key).c_str(), value, 0) != 1) {
            std::fprintf(stderr, "writer: save %" PRId64 " failed\n", saves + 1);
            return 2;
        }
        ++saves;
        if (!acknowledge(saves)) {
            std::perror("writer: acknowledgement");
            return 3;
        }
    }
    return 0;
}
