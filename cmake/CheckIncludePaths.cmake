# The include paths of one layer's folder (cmake/Layers.cmake), read from the text at build time:
#   cmake -DSETTINGS=<layer>.cmake -DSTAMP=<layer>.stamp -P CheckIncludePaths.cmake
# SETTINGS sets ROOT (the repository), FOLDER (the layer's folder) and FILES (its C and C++
# files). Each '#include "..."' and '#include <...>' line is held to the rules:
# - no path climbs with "..", and no header of the repository is included by a path relative to
#   the including file: project headers are included by their path from the repository root;
# - a path that starts with a folder of the repository is written in quotes ('<...>' is for
#   system and third-party headers).
# Which layers a header may come from is not read here but from what the compiler read
# (cmake/check_layer_includes.py), which no spelling of an include escapes. Fails naming the
# file, the line and the include of each one that breaks a rule; touches STAMP when all keep them.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

set(problems)
foreach(file IN LISTS FILES)
    file(RELATIVE_PATH shown ${ROOT} ${file})
    get_filename_component(file_dir ${file} DIRECTORY)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(include IN LISTS includes)
        string(REGEX MATCH "include[ \t]*([\"<])([^\">]*)[\">]" quoted "${include}")
        set(form "${CMAKE_MATCH_1}")
        set(path "${CMAKE_MATCH_2}")
        if(form STREQUAL "<")
            set(written "<${path}>")
        else()
            set(written "\"${path}\"")
        endif()
        set(problem)
        string(REGEX MATCH "^[^/]+" top "${path}")
        if(path MATCHES "(^|/)\\.\\.(/|$)")
            string(CONCAT problem "it climbs out of its folder: include project headers by "
                   "their path from the repository root")
        elseif(path MATCHES "/" AND IS_DIRECTORY ${ROOT}/${top})
            if(form STREQUAL "<")
                string(CONCAT problem "a project header: write it in quotes, "
                       "#include \"${path}\"")
            endif()
        elseif(form STREQUAL "<")
            # A system or third-party header.
        elseif(EXISTS ${file_dir}/${path})
            file(RELATIVE_PATH from_root ${ROOT} ${file_dir}/${path})
            string(CONCAT problem "it is relative to the including file: write it from the "
                   "repository root, #include \"${from_root}\"")
        endif()
        if(problem)
            # The line number of the include: the lines before its first occurrence, plus one.
            file(READ ${file} text)
            string(FIND "${text}" "${include}" offset)
            string(SUBSTRING "${text}" 0 ${offset} before)
            string(REGEX MATCHALL "\n" breaks "${before}")
            list(LENGTH breaks line)
            math(EXPR line "${line} + 1")
            list(APPEND problems "${shown}:${line}: #include ${written}: ${problem}")
        endif()
    endforeach()
endforeach()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Include paths that ${FOLDER}/ may not have:\n  ${text}\n")
endif()
file(TOUCH ${STAMP})
