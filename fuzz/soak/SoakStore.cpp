/*
 * Builds the one text the store file may hold after a number of saves, and recovers that number
 * from a text. SavesIn sums the key values, then compares the input with what ExpectedText builds
 * from that sum.
 */
#include "fuzz/soak/SoakStore.h"

#include "velmoradll/IniDocument.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace Soak {

std::string KeyName(int index) {
    return "k" + std::to_string(index);
}

// Save index + 1 is the first to set a key, so it is 0 until then. After 11 saves k2 holds (11 - 1
// - 2) / 8 + 1 = 2, while k3 still holds 1.
int32_t ValueAfter(int64_t saves, int index) {
    return saves > index ? static_cast<int32_t>((saves - 1 - index) / cKeys + 1) : 0;
}

std::string ExpectedText(int64_t saves) {
    std::string text = "; crash soak: every line that is not a Soak key must survive each save\n"
                       "[Other]\n"
                       "name = kept as written  \n"
                       "a line without equals\n"
                       "\n"
                       "[Soak]\n";
    for (int i = 0; i < cKeys; ++i)
        text += KeyName(i) + "=" + std::to_string(ValueAfter(saves, i)) + "\n";
    text += "# after the keys\n"
            "[Broken header\n"
            "k0=not the soak key\n";
    return text;
}

std::optional<int64_t> SavesIn(const std::string& text) {
    const velmoradll::TIniDocument document = velmoradll::TIniDocument::Parse(text);
    int64_t saves = 0;
    for (int i = 0; i < cKeys; ++i) {
        const std::optional<std::string> value = document.Find(cSection, KeyName(i));
        if (!value)
            return std::nullopt;
        int32_t number = 0;
        const char* end = value->data() + value->size();
        auto [at, error] = std::from_chars(value->data(), end, number);
        if (error != std::errc() || at != end || number < 0)
            return std::nullopt;
        saves += number;
    }
    // The sum alone is not enough: k0=0 with k1=1 also adds up to 1, but one save must leave k0=1.
    if (text != ExpectedText(saves))
        return std::nullopt;
    return saves;
}

int64_t ReadAcknowledged(const std::filesystem::path& file) {
    std::istringstream in(ReadFile(file));
    int64_t saves = 0;
    in >> saves;
    return saves;
}

// A file that cannot be opened gives an empty string, which ReadAcknowledged turns into 0.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Soak
