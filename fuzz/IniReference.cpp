/*
 * Splits INI text into classified lines and looks up values in them. SplitIniLines cuts the text
 * and has ReadLine recognise each line as it goes; SectionOfEachLine then ties lines to their
 * headers by index, and FindIniValue combines the two. Since sections are indexes into the same
 * vector, they hold only while that vector is unchanged.
 */
#include "fuzz/IniReference.h"

namespace FuzzReference {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(std::string_view s, std::size_t from) {
    while (from < s.size() && IsBlank(s[from]))
        ++from;
    return from;
}

// The floor stops the walk at the start of the field, so an all-blank field becomes empty instead
// of running into what precedes it.
std::size_t BackOverBlanks(std::string_view s, std::size_t end, std::size_t floor) {
    while (end > floor && IsBlank(s[end - 1]))
        --end;
    return end;
}

// Lines that are blank, comments, without '=' or without a key return early and keep the kind they
// were created with.
void ReadLine(TIniLine& line, bool first) {
    const std::string_view s = line.text;
    std::size_t at = 0;
    // A UTF-8 byte order mark is skipped only on the first line. It stays in the text, so offsets
    // such as prefix count its three bytes.
    if (first && s.size() >= 3 && s.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    at = SkipBlanks(s, at);
    if (at == s.size() || s[at] == ';' || s[at] == '#')
        return;
    if (s[at] == '[') {
        const std::size_t close = s.find(']', at + 1);
        if (close == std::string_view::npos) {
            line.kind = TIniLine::BrokenHeader;
            return;
        }
        const std::size_t begin = SkipBlanks(s, at + 1);
        line.kind = TIniLine::Header;
        line.name = std::string(s.substr(begin, BackOverBlanks(s, close, begin) - begin));
        return;
    }
    const std::size_t equals = s.find('=', at);
    if (equals == std::string_view::npos)
        return;
    const std::size_t keyEnd = BackOverBlanks(s, equals, at);
    if (keyEnd == at)
        return;
    line.kind = TIniLine::Entry;
    line.name = std::string(s.substr(at, keyEnd - at));
    // Blanks around the value are counted, not lost: "key = value" followed by two blanks gives
    // prefix 6 and suffix 2. A ';' after the value has no special meaning and stays part of it.
    const std::size_t valueBegin = SkipBlanks(s, equals + 1);
    const std::size_t valueEnd = BackOverBlanks(s, s.size(), valueBegin);
    line.value = std::string(s.substr(valueBegin, valueEnd - valueBegin));
    line.prefix = valueBegin;
    line.suffix = s.size() - valueEnd;
}

// Folds ASCII letters only, independent of locale; bytes of multi-byte characters compare exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
}

} // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::vector<TIniLine> SplitIniLines(std::string_view text) {
    std::vector<TIniLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        TIniLine line;
        std::size_t newline = text.find('\n', start);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        // The end > start test keeps an empty line from looking at the byte before it. A '\r'
        // elsewhere in a line remains text.
        if (end > start && text[end - 1] == '\r') {
            --end; // "\r\n", or a last line's "\r" whose '\n' was cut off
            line.ending = newline != std::string_view::npos ? "\r\n" : "\r";
        } else if (newline != std::string_view::npos) {
            line.ending = "\n";
        }
        line.text = std::string(text.substr(start, end - start));
        ReadLine(line, lines.empty());
        lines.push_back(std::move(line));
        start = next;
    }
    return lines;
}

// A header belongs to its own section, and a broken header closes the open one: "[a]", "x=1",
// "[b", "y=2" give 0, 0, -1, -1.
std::vector<long> SectionOfEachLine(const std::vector<TIniLine>& lines) {
    std::vector<long> sections(lines.size(), -1);
    long current = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == TIniLine::Header)
            current = long(i);
        else if (lines[i].kind == TIniLine::BrokenHeader)
            current = -1;
        sections[i] = current;
    }
    return sections;
}

// The first match in file order wins, also across repeated headers of the same name. Entries
// outside a section are never found, even when section is empty.
std::optional<std::string> FindIniValue(const std::vector<TIniLine>& lines,
                                        std::string_view section, std::string_view key) {
    const std::vector<long> sections = SectionOfEachLine(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TIniLine& line = lines[i];
        if (line.kind != TIniLine::Entry || sections[i] < 0)
            continue;
        if (SameNameIgnoringCase(lines[std::size_t(sections[i])].name, section) &&
            SameNameIgnoringCase(line.name, key))
            return line.value;
    }
    return std::nullopt;
}

} // namespace FuzzReference
