# velmora_library(TARGET FOLDER): TARGET is the library whose code is the repository's folder
# FOLDER. Project headers are included by their path from the repository root ("platform/X.h"),
# which is the include root of every library and of everything that links one, so an include
# names the real header.
#
# A library may include the headers of its own folder and of the libraries it links, directly or
# through their public links, and nothing else of the repository: an include that runs up a
# layer (platform/ including ui/, ui/ including launcher/) fails the build. Each library gets a
# check that runs before its compilation and again whenever a source or header of its folder
# changes (cmake/CheckIncludeLayers.cmake): it reads the lines of every *.h and *.cpp under FOLDER,
# Windows-only files included on every system, that start with '#include "' or '#include <'
# (blanks allowed before and after the '#'), and names the file, the line and the include it
# refuses. An include written any other way (through a macro, after a comment on its line, over
# a continued line) is not read. The libraries a target may include are read from its link
# libraries once every folder has been added, so the links are the one list of the layers.
function(velmora_library target folder)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    else()
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    endif()
    set_property(TARGET ${target} PROPERTY VELMORA_FOLDER ${folder})
    set_property(GLOBAL APPEND PROPERTY VELMORA_LIBRARIES ${target})
endfunction()

# _velmora_targets_in(ENTRIES OUT): the targets named in a list of link libraries. An entry
# linked only ($<LINK_ONLY:...>: a static library's private link) gives its user no headers.
function(_velmora_targets_in entries out)
    string(REGEX REPLACE "\\$<LINK_ONLY:[^>]*>" "" entries "${entries}")
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" names "${entries}")
    set(targets)
    foreach(name IN LISTS names)
        if(TARGET ${name})
            list(APPEND targets ${name})
        endif()
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# _velmora_visible_targets(TARGET OUT): the targets whose include directories TARGET gets: the
# ones it links and, through each of them, the ones they link publicly.
function(_velmora_visible_targets target out)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(direct ${target} LINK_LIBRARIES)
    endif()
    _velmora_targets_in("${direct}" pending)
    set(seen)
    while(pending)
        list(POP_FRONT pending next)
        if(next IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${next})
        get_target_property(public ${next} INTERFACE_LINK_LIBRARIES)
        _velmora_targets_in("${public}" more)
        list(APPEND pending ${more})
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Adds the include check of every library, after the last folder has set its links.
function(_velmora_add_include_checks)
    get_property(libraries GLOBAL PROPERTY VELMORA_LIBRARIES)
    set(script ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeLayers.cmake)
    foreach(library IN LISTS libraries)
        get_target_property(folder ${library} VELMORA_FOLDER)
        set(allowed ${folder})
        _velmora_visible_targets(${library} visible)
        foreach(target IN LISTS visible)
            get_target_property(other ${target} VELMORA_FOLDER)
            if(other AND NOT other IN_LIST allowed)
                list(APPEND allowed ${other})
            endif()
        endforeach()
        file(GLOB_RECURSE files CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        # What the check reads, written only when it changes: a new link or file reruns it.
        set(settings ${CMAKE_BINARY_DIR}/include-layers/${library}.cmake)
        set(stamp ${CMAKE_BINARY_DIR}/include-layers/${library}.stamp)
        file(CONFIGURE OUTPUT ${settings} CONTENT
             "set(LIBRARY [[${library}]])\nset(ROOT [[${PROJECT_SOURCE_DIR}]])\nset(FOLDER [[${folder}]])\nset(ALLOWED [[${allowed}]])\nset(FILES [[${files}]])\n"
             @ONLY)
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -DSTAMP=${stamp} -P ${script}
            DEPENDS ${files} ${settings} ${script}
            COMMENT "Checking the includes of ${folder}/"
            VERBATIM)
        add_custom_target(${library}_include_check DEPENDS ${stamp})
        add_dependencies(${library} ${library}_include_check)
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velmora_add_include_checks)
