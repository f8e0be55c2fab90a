#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoradll {

// Whether two section or key names are the same but for ASCII letter case, as Windows INI
// files match them.
bool EqualNoCase(std::string_view a, std::string_view b);

// The text of a settings file as lines: finds and changes one key while every other line
// (unknown sections and keys, comments, blank and malformed lines) stays byte for byte in place.
//
// Format: "[Section]" headers and "key=value" lines; lines starting with ';' or '#' are comments.
// Lines end with "\r\n" or "\n"; a '\r' at the very end of the text ends the last line too.
// Section and key names match case-insensitively (ASCII), as Windows INI files do; blanks around
// names and values are not part of them. A key before any section, a line without '=' and a
// header without ']' are kept verbatim but never match; the keys under a broken header belong to
// no section, so they cannot be mistaken for keys of the section above it. When a section occurs
// twice, its first occurrence of a key is the one read and written.
class TIniDocument {
public:
    // defaultNewline ends the lines this document adds when the text has no line end of its own.
    static TIniDocument Parse(std::string_view text, std::string_view defaultNewline = "\n");

    std::string Text() const;

    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Sets the key's value in place, or adds the key at the end of its section, or adds the
    // section at the end of the text. Returns false, changing nothing, when a name or the value
    // could not be read back as written (empty name, line breaks, ']' in a section, '=' in a
    // key, leading or trailing blanks).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

private:
    enum class TLineKind { Other, Section, BrokenSection, Entry };

    struct TLine {
        std::string text;   // as in the file, without its line end
        std::string ending; // "\r\n", "\n", "" for a last line without line end, or "\r"
                            // for a last line whose "\r\n" was cut short
        TLineKind kind = TLineKind::Other;
        std::string name;           // section name or key, without blanks
        std::size_t valueBegin = 0; // Entry: the value's place in text
        std::size_t valueEnd = 0;   //
        std::size_t section = npos; // Entry: index of the line of its section header
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static TLine Classify(std::string text, std::string ending, bool first);
    void LinkSections();
    std::size_t FindEntry(std::string_view section, std::string_view key) const;
    std::size_t FindSection(std::string_view section) const;
    void Insert(std::size_t at, std::string text);

    std::vector<TLine> lines;
    std::string newline;
};

} // namespace velmoradll
