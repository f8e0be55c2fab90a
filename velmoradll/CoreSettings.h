#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmoradll {

// The core state and the typed reads and writes of the settings store behind the INI_ exports.
// In the stored mode (3, and before any COR_Initialize) a read returns the stored value, else
// the game's factory value, else the caller's default; in the defaults mode (1) it returns the
// factory value, else the caller's default. Writes go to the store in every mode.
class TCoreSettings {
public:
    static constexpr int32_t cModeDefaults = 1;
    static constexpr int32_t cModeStored = 3;

    // Any mode other than 1 reads stored values. Returns 1 for the modes 1 and 3, else 0.
    int32_t Initialize(int32_t mode);
    void Uninitialize();
    bool ReadsDefaults() const { return mode.load() == cModeDefaults; }

    // Null section or key pointers read the default and write nothing.
    int32_t ReadInt(const char* section, const char* key, int32_t defaultValue) const;
    int32_t ReadBool(const char* section, const char* key, int32_t defaultValue) const;
    // Returns the number of bytes copied before the NUL.
    int32_t ReadString(const char* section, const char* key, const char* defaultValue, char* buffer,
                       int32_t bufferSize) const;
    // Returns 1 when stored, else 0.
    int32_t WriteInt(const char* section, const char* key, int32_t value) const;

    // The game's own value for a key, if it has one: section "Product" names the game.
    static std::optional<std::string> FactoryValue(std::string_view section, std::string_view key);

    // Decimal text of a signed 32-bit integer, an optional sign included; nothing else.
    static std::optional<int32_t> ParseInt32(std::string_view text);

private:
    std::optional<std::string> Lookup(const char* section, const char* key) const;

    std::atomic<int32_t> mode{0};
};

} // namespace velmoradll
