# The include check of one library (cmake/IncludeLayers.cmake), run at build time:
#   cmake -DSETTINGS=<library>.cmake -DSTAMP=<library>.stamp -P CheckIncludeLayers.cmake
# SETTINGS sets LIBRARY (the target), ROOT (the repository), FOLDER (the library's folder),
# ALLOWED (the folders it may include from: its own and those of the libraries it links) and
# FILES (every source and header under FOLDER). Each '#include "..."' and '#include <...>' line
# is held to the rules:
# - a path that starts with a folder of the repository starts with one of ALLOWED, in either
#   form, and is written in quotes ('<...>' is for system and third-party headers);
# - no path climbs with "..", and no header of the repository is included by a path relative to
#   the including file: project headers are included by their path from the repository root.
# Fails naming the file, the line and the include of each one that breaks them; touches STAMP
# when all keep them.
cmake_minimum_required(VERSION 3.25)
include(${SETTINGS})

set(allowed_text)
foreach(folder IN LISTS ALLOWED)
    string(APPEND allowed_text " ${folder}/")
endforeach()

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
            if(NOT top IN_LIST ALLOWED)
                string(CONCAT problem "${FOLDER}/ may include only from${allowed_text} (its "
                       "own folder and the libraries ${LIBRARY} links), not from ${top}/")
            elseif(form STREQUAL "<")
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
    message(FATAL_ERROR "Includes that ${LIBRARY} (${FOLDER}/) may not have:\n  ${text}\n")
endif()
file(TOUCH ${STAMP})
