#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Makes a layout text findable by TForm::ApplyLayout under that name. The build embeds
// resources/<Name>.layout this way (velmora_embed_layouts); tests register their own.
void RegisterLayout(std::string name, std::string text);
// The registered text, or null.
const std::string* FindLayout(std::string_view name);

// One line of a layout: "form NAME key=value..." or "control NAME KIND key=value...".
struct TLayoutEntry {
    std::string Name;
    std::string Kind; // "form" for the form line
    std::map<std::string, std::string, std::less<>> Properties;
    int Line = 0;
};

// Parses a layout text; throws std::runtime_error naming the line on a malformed one.
std::vector<TLayoutEntry> ParseLayout(std::string_view text);

} // namespace ui
