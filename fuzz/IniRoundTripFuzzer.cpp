// Fuzz target: a settings file, then a few writes to it. TIniDocument must read every value as
// the reference reader does, refuse exactly the writes that would not read back, give the
// written values after writing the text out and reading it again, keep every other value, and
// keep every line it did not change (foreign, comment, malformed) byte for byte and in order.
#include "fuzz/FuzzCheck.h"
#include "fuzz/IniReference.h"
#include "velmoradll/IniDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using FuzzReference::FindIniValue;
using FuzzReference::TIniLine;
using velmoradll::TIniDocument;

namespace {

struct TWrite {
    std::string section, key, value;
};

struct TPair {
    std::string section, key;
};

std::string Lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c | 0x20);
    return s;
}

std::pair<std::string, std::string> Identity(const std::string& section, const std::string& key) {
    return {Lowered(section), Lowered(key)};
}

bool HasOuterBlank(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}

bool HasLineBreakOrNul(const std::string& s) {
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The rules' reasons to refuse a write: it would not read back as written. A NUL counts too:
// other readers of the file (the game, Windows' own INI functions) stop at it.
bool MustRefuse(const TWrite& w) {
    for (const std::string* s : {&w.section, &w.key, &w.value})
        if (HasLineBreakOrNul(*s) || HasOuterBlank(*s))
            return true;
    return w.section.empty() || w.key.empty() || w.section.find(']') != std::string::npos ||
           w.key.find('=') != std::string::npos || w.key.front() == ';' || w.key.front() == '#' ||
           w.key.front() == '[';
}

// A name for a write: one of the file's own names most of the time, so writes meet existing
// keys and sections, else a fresh one.
std::string PickName(FuzzedDataProvider& input, const std::vector<std::string>& names) {
    const uint8_t choice = input.ConsumeIntegral<uint8_t>();
    if (choice < 160 && !names.empty())
        return names[choice % names.size()];
    if (choice < 200)
        return choice % 2 ? "Game" : "game";
    return input.ConsumeRandomLengthString(24);
}

// Text for a message: control and non-ASCII bytes as \xNN.
std::string Escaped(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string Show(const std::optional<std::string>& value) {
    return value ? "\"" + Escaped(*value) + "\"" : "(none)";
}

// Every line of before is in after, in order: unchanged, or an entry whose value alone was
// written. The last line may have gained a line end.
void CheckLinesKept(const std::vector<TIniLine>& before, const std::vector<TIniLine>& after,
                    const std::map<std::pair<std::string, std::string>, std::string>& written) {
    const std::vector<long> sections = FuzzReference::SectionOfEachLine(before);
    std::size_t j = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const TIniLine& old = before[i];
        // The last line gains a line end when lines are added after it.
        const bool last = i + 1 == before.size();
        auto endingKept = [&](const std::string& now) {
            return now == old.ending || (last && old.ending.empty() && !now.empty()) ||
                   (last && old.ending == "\r" && now == "\r\n");
        };
        // An entry whose key was written may hold the written value between its old prefix
        // and suffix (the blanks around the value and the line's own layout stay).
        std::optional<std::string> rewritten;
        if (old.kind == TIniLine::Entry && sections[i] >= 0) {
            auto w = written.find(Identity(before[std::size_t(sections[i])].name, old.name));
            if (w != written.end())
                rewritten = old.text.substr(0, old.prefix) + w->second +
                            old.text.substr(old.text.size() - old.suffix);
        }
        auto kept = [&](const TIniLine& now) {
            return endingKept(now.ending) && (now.text == old.text || now.text == rewritten);
        };
        while (j < after.size() && !kept(after[j]))
            ++j;
        FUZZ_REQUIRE(j < after.size(), "line %zu \"%s\" lost by the writes", i,
                     Escaped(old.text).c_str());
        ++j;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string newline = input.ConsumeBool() ? "\r\n" : "\n";
    const int writeCount = input.ConsumeIntegralInRange(0, 6);
    // The file comes first in the input, so a seed file reads as text from its first byte.
    const std::string text = input.ConsumeRandomLengthString(size);

    const std::vector<TIniLine> lines = FuzzReference::SplitIniLines(text);
    std::vector<std::string> sectionNames, keyNames;
    std::vector<TPair> pairs;
    const std::vector<long> sections = FuzzReference::SectionOfEachLine(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == TIniLine::Header)
            sectionNames.push_back(lines[i].name);
        if (lines[i].kind == TIniLine::Entry) {
            keyNames.push_back(lines[i].name);
            if (sections[i] >= 0 && pairs.size() < 256)
                pairs.push_back({lines[std::size_t(sections[i])].name, lines[i].name});
        }
    }

    TIniDocument document = TIniDocument::Parse(text, newline);
    FUZZ_REQUIRE(document.Text() == text, "text does not round-trip");
    for (const TPair& p : pairs)
        FUZZ_REQUIRE(document.Find(p.section, p.key) == FindIniValue(lines, p.section, p.key),
                     "[%s] %s reads %s, reference %s", Escaped(p.section).c_str(),
                     Escaped(p.key).c_str(), Show(document.Find(p.section, p.key)).c_str(),
                     Show(FindIniValue(lines, p.section, p.key)).c_str());

    std::map<std::pair<std::string, std::string>, std::string> written;
    for (int n = 0; n < writeCount; ++n) {
        TWrite w;
        w.section = PickName(input, sectionNames);
        w.key = PickName(input, keyNames);
        w.value = input.ConsumeBool() ? std::to_string(input.ConsumeIntegral<int32_t>())
                                      : input.ConsumeRandomLengthString(24);
        const std::string before = document.Text();
        const bool stored = document.Set(w.section, w.key, w.value);
        FUZZ_REQUIRE(stored == !MustRefuse(w), "write [%s] %s=%s %s", Escaped(w.section).c_str(),
                     Escaped(w.key).c_str(), Escaped(w.value).c_str(),
                     stored ? "taken" : "refused");
        if (!stored) {
            FUZZ_REQUIRE(document.Text() == before, "refused write changed the text");
            continue;
        }
        FUZZ_REQUIRE(document.Find(w.section, w.key) == w.value, "[%s] %s does not read %s",
                     Escaped(w.section).c_str(), Escaped(w.key).c_str(), Escaped(w.value).c_str());
        written[Identity(w.section, w.key)] = w.value;
        if (pairs.size() < 512)
            pairs.push_back({w.section, w.key});
    }

    // Written out and read again, as the store does on its next read.
    const std::string saved = document.Text();
    const TIniDocument reread = TIniDocument::Parse(saved, newline);
    const std::vector<TIniLine> savedLines = FuzzReference::SplitIniLines(saved);
    FUZZ_REQUIRE(reread.Text() == saved, "saved text does not round-trip");
    for (const TPair& p : pairs) {
        auto w = written.find(Identity(p.section, p.key));
        const std::optional<std::string> expected =
            w != written.end() ? std::optional(w->second) : FindIniValue(lines, p.section, p.key);
        FUZZ_REQUIRE(reread.Find(p.section, p.key) == expected,
                     "after saving, [%s] %s reads %s, expected %s", Escaped(p.section).c_str(),
                     Escaped(p.key).c_str(), Show(reread.Find(p.section, p.key)).c_str(),
                     Show(expected).c_str());
        FUZZ_REQUIRE(FindIniValue(savedLines, p.section, p.key) == expected,
                     "after saving, the reference reads [%s] %s as %s, expected %s",
                     Escaped(p.section).c_str(), Escaped(p.key).c_str(),
                     Show(FindIniValue(savedLines, p.section, p.key)).c_str(),
                     Show(expected).c_str());
    }
    CheckLinesKept(lines, savedLines, written);
    return 0;
}
