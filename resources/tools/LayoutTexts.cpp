// What the translation catalogue's generator (embed_translations.py) takes from a window layout,
// read by the program's own layout reader, so that the catalogue sees exactly the captions the
// program shows:
//
//     layout_texts FILE.layout
//
// prints the layout's lines in order as a JSON array: {"line": N, "comment": TEXT} for a line
// that is a comment only (what follows its '#'), {"line": N, "kind": KIND, "caption": TEXT or
// null} for the form's line and each control's. It checks the layout by the rules the program
// checks before it applies one (ui::ParseLayout, ui::CheckLayout), taking each control as the
// forms build their members (in the form, not aligned, not the default button): a layout that
// breaks one stops the build with the program's message, after the file's name, and exit status 1.
#include "ui/Layout.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Each control as the forms build their members before a layout applies: in the form, not
// aligned, not the button Enter presses.
class TAsBuilt final : public ui::TLayoutBefore {
public:
    std::string_view Parent(std::string_view) const override { return {}; }
    bool FillsParent(std::string_view) const override { return false; }
    bool Default(std::string_view) const override { return false; }
};

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: layout_texts FILE.layout\n";
        return 2;
    }
    const std::string path = argv[1];
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The name the program registers it under: the file's stem.
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    try {
        std::vector<std::pair<int, std::string>> lines;
        const auto keepComment = [](void* context, int line, std::string_view comment) {
            static_cast<std::vector<std::pair<int, std::string>>*>(context)->emplace_back(
                line, "{\"line\": " + std::to_string(line) +
                          ", \"comment\": " + Json(std::string(comment)) + "}");
        };
        const std::vector<ui::TLayoutEntry> entries =
            ui::ParseLayout(name, text.str(), keepComment, &lines);
        ui::CheckLayout(name, entries, TAsBuilt());
        for (const ui::TLayoutEntry& entry : entries) {
            const std::string* caption = entry.Find("caption");
            lines.emplace_back(entry.Line,
                               "{\"line\": " + std::to_string(entry.Line) +
                                   ", \"kind\": " + Json(entry.Kind) +
                                   ", \"caption\": " + (caption ? Json(*caption) : "null") + "}");
        }
        std::sort(lines.begin(), lines.end());
        std::cout << "[";
        for (size_t i = 0; i < lines.size(); ++i)
            std::cout << (i ? ",\n " : "\n ") << lines[i].second;
        std::cout << "\n]\n";
    } catch (const ui::TLayoutError& error) {
        std::cerr << path << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
