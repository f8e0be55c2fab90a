#pragma once

// The stored settings as one table: where each value lives in the store (section, key), the value
// the store gives when it holds none, where it goes on the main window and how it is stored.
// Reading (at start and for "Reset to default") and saving walk the same rows.

#include "launcher/VelmoraLauncherMain.h"

#include <cstdint>
#include <span>
#include <variant>

// The kinds of setting, each with the control or field it goes to.

// A check box: ticked only when the store holds exactly 1; stored as 1 or 0.
struct TFlagBox {
    ui::TCheckBox TMainForm::*box;
};

// A spin field: its value, as the store holds it.
struct TNumberField {
    ui::TSpinEdit TMainForm::*field;
};

// Which number of a display-mode text "WIDTHxHEIGHTxBITS" a key holds.
enum class TModePart { Width, Height, Bits };

// One number of the resolution list's entry. The three parts of a list are read one after the
// other and then select their entry; each is written only when the whole entry splits into three
// integers.
struct TResolutionPart {
    ui::TComboBox TMainForm::*list;
    TModePart part;
};

// A 32-bit unsigned field the window keeps without showing it; stored as the same bit pattern.
struct TUnsignedField {
    uint32_t TMainForm::*field;
};

// A 32-bit field holding game state that the game itself also rewrites (flag 1 in the store).
struct TGameStateField {
    int32_t TMainForm::*field;
};

using TSettingTarget =
    std::variant<TFlagBox, TNumberField, TResolutionPart, TUnsignedField, TGameStateField>;

// A read step of zero: the setting is written, never read back.
constexpr int cNotRead = 0;

// One stored setting. Rows are in the order "Save and play game" writes them; `readStep` is the
// setting's place (from 1) in the order the window reads them.
struct TStoredSetting {
    const char* section;
    const char* key;
    int32_t defaultValue;
    TSettingTarget target;
    int readStep;
};

// Every stored setting of the main window.
std::span<const TStoredSetting> StoredSettings();

// Checks a table is walkable; the build applies them to StoredSettings' rows.

// The read steps of the rows that are read are 1, 2, ... each once.
constexpr bool ReadStepsAreWhole(std::span<const TStoredSetting> table) {
    int read = 0;
    for (const TStoredSetting& row : table)
        read += row.readStep != cNotRead;
    for (int step = 1; step <= read; ++step) {
        int rows = 0;
        for (const TStoredSetting& row : table)
            rows += row.readStep == step;
        if (rows != 1)
            return false;
    }
    return true;
}

// Each resolution list has its width, height and bits read in that order, one right after the
// other, once (its entry is selected when the bits have been read).
constexpr bool ResolutionPartsReadTogether(std::span<const TStoredSetting> table) {
    auto partReadAt = [&](int step) -> const TResolutionPart* {
        for (const TStoredSetting& row : table)
            if (row.readStep == step && step != cNotRead)
                return std::get_if<TResolutionPart>(&row.target);
        return nullptr;
    };
    for (const TStoredSetting& row : table) {
        const auto* part = std::get_if<TResolutionPart>(&row.target);
        if (!part)
            continue;
        if (row.readStep == cNotRead)
            return false;
        const int first = row.readStep - static_cast<int>(part->part);
        for (int offset = 0; offset < 3; ++offset) {
            const TResolutionPart* neighbour = partReadAt(first + offset);
            if (!neighbour || neighbour->list != part->list ||
                static_cast<int>(neighbour->part) != offset)
                return false;
        }
        for (const TStoredSetting& other : table) {
            const auto* same = std::get_if<TResolutionPart>(&other.target);
            if (&other != &row && same && same->list == part->list && same->part == part->part)
                return false;
        }
    }
    return true;
}
