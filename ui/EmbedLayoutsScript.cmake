# Run by velmora_embed_layouts at build time: -DOUTPUT=file.cpp -DLAYOUTS=a.layout|b.layout
string(REPLACE "|" ";" files "${LAYOUTS}")
set(code "// Generated from the layout files by velmora_embed_layouts; do not edit.\n")
string(APPEND code "#include \"ui/Layout.h\"\n\n#include <string>\n\nnamespace {\n")
set(index 0)
foreach(file IN LISTS files)
    get_filename_component(stem ${file} NAME_WE)
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND code "\n// ${stem}\nconst unsigned char layout${index}[] = {${bytes}0};\n")
    string(APPEND code "[[maybe_unused]] const bool registered${index} = (ui::RegisterLayout(\"${stem}\", "
                       "std::string(reinterpret_cast<const char*>(layout${index}), "
                       "sizeof layout${index} - 1)), true);\n")
    math(EXPR index "${index} + 1")
endforeach()
string(APPEND code "\n} // namespace\n")
# Rewrite only on change, so that an unchanged text does not recompile.
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
    if(old STREQUAL code)
        return()
    endif()
endif()
file(WRITE ${OUTPUT} "${code}")
