#include "velmoradll/CoreSettings.h"

#include "velmoradll/IniDocument.h"
#include "velmoradll/IniStore.h"
#include "velmoradll/StoreFile.h"

#include <algorithm>
#include <cstring>

namespace velmoradll {

namespace {

struct TFactoryValue {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// What the game itself reports when nothing is stored.
constexpr TFactoryValue cFactoryValues[] = {
    {"Product", "Title", "Velmora"},
    {"Product", "Author", "Velmora Games"},
    {"Product", "Version", "1.0.0"},
};

} // namespace

int32_t TCoreSettings::Initialize(int32_t newMode) {
    mode.store(newMode);
    return newMode == cModeDefaults || newMode == cModeStored ? 1 : 0;
}

void TCoreSettings::Uninitialize() {
    mode.store(0);
}

std::optional<std::string> TCoreSettings::FactoryValue(std::string_view section,
                                                       std::string_view key) {
    for (const TFactoryValue& v : cFactoryValues)
        if (EqualNoCase(v.section, section) && EqualNoCase(v.key, key))
            return std::string(v.value);
    return std::nullopt;
}

std::optional<int32_t> TCoreSettings::ParseInt32(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > int64_t{INT32_MAX} + 1)
            return std::nullopt;
    }
    int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<std::string> TCoreSettings::Lookup(const char* section, const char* key) const {
    if (!section || !key)
        return std::nullopt;
    if (!ReadsDefaults())
        if (auto stored = TIniStore(DefaultStorePath()).Read(section, key))
            return stored;
    return FactoryValue(section, key);
}

int32_t TCoreSettings::ReadInt(const char* section, const char* key, int32_t defaultValue) const {
    if (auto text = Lookup(section, key))
        if (auto value = ParseInt32(*text))
            return *value;
    return defaultValue;
}

int32_t TCoreSettings::ReadBool(const char* section, const char* key, int32_t defaultValue) const {
    // The stored integer as it is: a 2 reads as 2, and the caller decides what counts as true.
    return ReadInt(section, key, defaultValue);
}

int32_t TCoreSettings::ReadString(const char* section, const char* key, const char* defaultValue,
                                  char* buffer, int32_t bufferSize) const {
    if (!buffer || bufferSize <= 0)
        return 0;
    std::optional<std::string> stored = Lookup(section, key);
    std::string_view text =
        stored ? std::string_view(*stored) : std::string_view(defaultValue ? defaultValue : "");
    std::size_t n = std::min(text.size(), static_cast<std::size_t>(bufferSize) - 1);
    std::copy_n(text.data(), n, buffer);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

int32_t TCoreSettings::WriteInt(const char* section, const char* key, int32_t value) const {
    if (!section || !key)
        return 0;
    return TIniStore(DefaultStorePath()).Write(section, key, std::to_string(value)) ? 1 : 0;
}

} // namespace velmoradll
