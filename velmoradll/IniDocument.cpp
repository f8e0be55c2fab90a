#include "velmoradll/IniDocument.h"

#include <algorithm>

namespace velmoradll {

namespace {

constexpr std::string_view cByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Text that reads back unchanged from a line of its own: no line breaks, no outer blanks.
bool IsLineSafe(std::string_view s) {
    if (s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return false;
    return s.empty() || (!IsBlank(s.front()) && !IsBlank(s.back()));
}

bool IsWritableSection(std::string_view s) {
    return !s.empty() && IsLineSafe(s) && s.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view s) {
    return !s.empty() && IsLineSafe(s) && s.find('=') == std::string_view::npos &&
           s.front() != ';' && s.front() != '#' && s.front() != '[';
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

TIniDocument TIniDocument::Parse(std::string_view text, std::string_view defaultNewline) {
    TIniDocument doc;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string line;
        std::string ending;
        if (end == std::string_view::npos) {
            line = text.substr(pos);
            pos = text.size();
            // A '\r' at the very end is a "\r\n" whose '\n' was cut off (a file saved by a
            // program that stopped early). Read as part of the line it would turn "k=1\r" into
            // the value "1\r", which the next save, completing the line end, would turn into "1".
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
                ending = "\r";
                if (doc.newline.empty())
                    doc.newline = "\r\n";
            }
        } else {
            line = text.substr(pos, end - pos);
            ending = "\n";
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
                ending = "\r\n";
            }
            pos = end + 1;
            if (doc.newline.empty())
                doc.newline = ending;
        }
        doc.lines.push_back(Classify(std::move(line), std::move(ending), doc.lines.empty()));
    }
    if (doc.newline.empty())
        doc.newline = defaultNewline.empty() ? "\n" : std::string(defaultNewline);
    doc.LinkSections();
    return doc;
}

TIniDocument::TLine TIniDocument::Classify(std::string text, std::string ending, bool first) {
    TLine line;
    line.text = std::move(text);
    line.ending = std::move(ending);
    std::string_view s = line.text;
    std::size_t begin = first && s.starts_with(cByteOrderMark) ? cByteOrderMark.size() : 0;
    while (begin < s.size() && IsBlank(s[begin]))
        ++begin;
    if (begin == s.size() || s[begin] == ';' || s[begin] == '#')
        return line;
    if (s[begin] == '[') {
        std::size_t close = s.find(']', begin + 1);
        if (close == std::string_view::npos) {
            line.kind = TLineKind::BrokenSection;
        } else {
            line.kind = TLineKind::Section;
            line.name = Trim(s.substr(begin + 1, close - begin - 1));
        }
        return line;
    }
    std::size_t equals = s.find('=', begin);
    if (equals == std::string_view::npos)
        return line;
    std::string_view key = Trim(s.substr(begin, equals - begin));
    if (key.empty())
        return line;
    line.kind = TLineKind::Entry;
    line.name = key;
    line.valueBegin = equals + 1;
    while (line.valueBegin < s.size() && IsBlank(s[line.valueBegin]))
        ++line.valueBegin;
    line.valueEnd = s.size();
    while (line.valueEnd > line.valueBegin && IsBlank(s[line.valueEnd - 1]))
        --line.valueEnd;
    return line;
}

void TIniDocument::LinkSections() {
    std::size_t current = npos;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        switch (lines[i].kind) {
        case TLineKind::Section:
            current = i;
            break;
        case TLineKind::BrokenSection:
            current = npos;
            break;
        case TLineKind::Entry:
            lines[i].section = current;
            break;
        case TLineKind::Other:
            break;
        }
    }
}

std::string TIniDocument::Text() const {
    std::string text;
    for (const TLine& line : lines) {
        text += line.text;
        text += line.ending;
    }
    return text;
}

std::size_t TIniDocument::FindEntry(std::string_view section, std::string_view key) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TLine& line = lines[i];
        if (line.kind == TLineKind::Entry && line.section != npos && EqualNoCase(line.name, key) &&
            EqualNoCase(lines[line.section].name, section))
            return i;
    }
    return npos;
}

std::size_t TIniDocument::FindSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == TLineKind::Section && EqualNoCase(lines[i].name, section))
            return i;
    return npos;
}

std::optional<std::string> TIniDocument::Find(std::string_view section,
                                              std::string_view key) const {
    std::size_t i = FindEntry(section, key);
    if (i == npos)
        return std::nullopt;
    const TLine& line = lines[i];
    return line.text.substr(line.valueBegin, line.valueEnd - line.valueBegin);
}

void TIniDocument::Insert(std::size_t at, std::string text) {
    // A last line without line end gets one, so the new line does not run into it; one cut
    // short after its '\r' gets its '\n'.
    if (at == lines.size() && at > 0 && lines[at - 1].ending.empty())
        lines[at - 1].ending = newline;
    else if (at == lines.size() && at > 0 && lines[at - 1].ending == "\r")
        lines[at - 1].ending = "\r\n";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                 Classify(std::move(text), newline, false));
}

bool TIniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!IsWritableSection(section) || !IsWritableKey(key) || !IsLineSafe(value))
        return false;
    std::size_t entry = FindEntry(section, key);
    if (entry != npos) {
        TLine& line = lines[entry];
        line.text.replace(line.valueBegin, line.valueEnd - line.valueBegin, value);
        line.valueEnd = line.valueBegin + value.size();
        return true;
    }
    std::string newEntry = std::string(key) + "=" + std::string(value);
    std::size_t header = FindSection(section);
    if (header != npos) {
        // After the section's last key, so comments and blank lines before the next section
        // stay where they are.
        std::size_t at = header + 1;
        for (std::size_t i = header + 1; i < lines.size(); ++i) {
            if (lines[i].kind == TLineKind::Section || lines[i].kind == TLineKind::BrokenSection)
                break;
            if (lines[i].kind == TLineKind::Entry)
                at = i + 1;
        }
        Insert(at, std::move(newEntry));
    } else {
        if (!lines.empty() && !Trim(lines.back().text).empty())
            Insert(lines.size(), "");
        Insert(lines.size(), "[" + std::string(section) + "]");
        Insert(lines.size(), std::move(newEntry));
    }
    LinkSections();
    return true;
}

} // namespace velmoradll
