#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FuzzReference {

// One line of a settings file as the INI rules read it, written from the rules alone (no code
// shared with TIniDocument): "[Section]" headers (a header without ']' is broken and ends the
// section above it), "key=value" entries, ';' and '#' comments, blanks around names and values
// not part of them, a byte order mark allowed before the first line. Lines end with "\n" or
// "\r\n"; a '\r' at the very end ends the last line too.
struct TIniLine {
    enum TKind { Other, Header, BrokenHeader, Entry };

    std::string text;   // without its line end
    std::string ending; // "\n", "\r\n", or for the last line "" or a cut-off "\r"
    TKind kind = Other;
    std::string name;       // header: section name; entry: key
    std::string value;      // entry: value
    std::size_t prefix = 0; // entry: bytes of text before the value
    std::size_t suffix = 0; // entry: bytes of text after the value
};

std::vector<TIniLine> SplitIniLines(std::string_view text);

// The value of a key: the first entry of that key under a header of that section, names
// compared without regard to ASCII case; a key under a broken header or before any header
// belongs to no section.
std::optional<std::string> FindIniValue(const std::vector<TIniLine>& lines,
                                        std::string_view section, std::string_view key);

// Index of the header of the section each line belongs to, or -1.
std::vector<long> SectionOfEachLine(const std::vector<TIniLine>& lines);

bool SameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace FuzzReference
