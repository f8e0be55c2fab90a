#include "launcher/SettingsTransfer.h"

#include "corelib/VelmoraDLL_Import.h"
#include "launcher/DisplayModeList.h"
#include "ui/IntegerText.h"

#include <optional>
#include <string>
#include <vector>

using corelib::Core;

namespace {

// Flag of a write: 0 for a game setting, 1 for game state the game itself also rewrites.
constexpr int32_t cSettingFlag = 0;
constexpr int32_t cGameStateFlag = 1;

// One visitor made of several lambdas, one for each kind of setting.
template <class... Visitors> struct TOverloaded : Visitors... { using Visitors::operator()...; };
template <class... Visitors> TOverloaded(Visitors...) -> TOverloaded<Visitors...>;

// Splits at every occurrence of the separator, keeping empty parts ("1x" gives "1" and "").
std::vector<std::wstring> SplitAll(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::wstring::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The mode of a list entry that is three integers joined by "x", else none.
std::optional<TDisplayMode> ModeOfEntry(const std::wstring& entry) {
    std::vector<std::wstring> parts = SplitAll(entry, L'x');
    TDisplayMode mode;
    if (parts.size() == 3 && ui::TryStrToInt(parts[0], mode.Width) &&
        ui::TryStrToInt(parts[1], mode.Height) && ui::TryStrToInt(parts[2], mode.Bits))
        return mode;
    return std::nullopt;
}

int32_t& PartOf(TDisplayMode& mode, TModePart part) {
    switch (part) {
    case TModePart::Width:
        return mode.Width;
    case TModePart::Height:
        return mode.Height;
    case TModePart::Bits:
        break;
    }
    return mode.Bits;
}

const TStoredSetting* RowReadAt(std::span<const TStoredSetting> table, int step) {
    for (const TStoredSetting& row : table)
        if (row.readStep == step)
            return &row;
    return nullptr;
}

} // namespace

void ReadSettings(TMainForm& form, std::span<const TStoredSetting> table) {
    TDisplayMode stored; // the resolution as its parts are read
    // The read steps run 1, 2, ... without a gap (the table's build check).
    for (int step = 1;; ++step) {
        const TStoredSetting* row = RowReadAt(table, step);
        if (!row)
            break;
        const char* section = row->section;
        const char* key = row->key;
        const int32_t byDefault = row->defaultValue;
        std::visit(
            TOverloaded{
                [&](const TFlagBox& t) {
                    // Only exactly 1 is true: 2 or any other value leaves the box unticked.
                    (form.*t.box).SetChecked(Core().INI_ReadBool(section, key, byDefault) == 1);
                },
                [&](const TNumberField& t) {
                    (form.*t.field).SetValue(Core().INI_ReadInt(section, key, byDefault));
                },
                [&](const TResolutionPart& t) {
                    PartOf(stored, t.part) = Core().INI_ReadInt(section, key, byDefault);
                    if (t.part != TModePart::Bits)
                        return;
                    ui::TComboBox& list = form.*t.list;
                    int index = list.IndexOf(stored.ToString(), true);
                    list.SetItemIndex(index >= 0 ? index : 0);
                },
                [&](const TUnsignedField& t) {
                    form.*t.field =
                        static_cast<uint32_t>(Core().INI_ReadInt(section, key, byDefault));
                },
                [&](const TGameStateField& t) {
                    form.*t.field = Core().INI_ReadInt(section, key, byDefault);
                },
            },
            row->target);
    }
}

void WriteSettings(TMainForm& form, std::span<const TStoredSetting> table) {
    for (const TStoredSetting& row : table) {
        const char* section = row.section;
        const char* key = row.key;
        std::visit(
            TOverloaded{
                [&](const TFlagBox& t) {
                    Core().INI_WriteBool(section, key, BoolToInt((form.*t.box).Checked()),
                                         cSettingFlag);
                },
                [&](const TNumberField& t) {
                    Core().INI_WriteInt(section, key, (form.*t.field).Value(), cSettingFlag);
                },
                [&](const TResolutionPart& t) {
                    // The resolution is written only as a whole: an entry that is not three
                    // integers joined by "x" leaves all its stored keys as they were.
                    if (std::optional<TDisplayMode> mode = ModeOfEntry((form.*t.list).Text()))
                        Core().INI_WriteInt(section, key, PartOf(*mode, t.part), cSettingFlag);
                },
                [&](const TUnsignedField& t) {
                    Core().INI_WriteInt(section, key, static_cast<int32_t>(form.*t.field),
                                        cSettingFlag);
                },
                [&](const TGameStateField& t) {
                    // Game state is written on every save, whatever the store holds.
                    Core().INI_WriteInt(section, key, form.*t.field, cGameStateFlag);
                },
            },
            row.target);
    }
}
