#pragma once

// The store file of the crash soak and what it must hold after any number of saves.
//
// The writer saves one key per call, as the launcher and the game do through INI_WriteInt:
// save n (counting from 1) sets key "k<(n-1) % 8>" of section "Soak" to (n-1) / 8 + 1, so after
// 8·N saves every key holds generation N, and the sum of the values is the number of saves.
// Around the keys stand lines the store does not own (a comment, a foreign section, malformed
// lines), which every save must keep byte for byte. So after s saves the file has exactly one
// possible text, ExpectedText(s).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Soak {

constexpr int cKeys = 8;
constexpr const char* cSection = "Soak";

std::string KeyName(int index);
int32_t ValueAfter(int64_t saves, int index);
std::string ExpectedText(int64_t saves);

// The number of saves the file holds, from the values the library reads back; nullopt when the
// file is not exactly ExpectedText of that number (corrupt, truncated, a foreign line lost).
std::optional<int64_t> SavesIn(const std::string& text);

// The number of saves the writer has seen succeed, kept in a small file it rewrites in place.
int64_t ReadAcknowledged(const std::filesystem::path& file);

std::string ReadFile(const std::filesystem::path& file);

} // namespace Soak
