# The layers of the program and the rules that keep them apart. VELMORA_LAYERS, set before this
# file is included, lists the layers lowest first, each a folder of the repository; the folders
# are added in that order. A target built from a layer's code is registered in its folder's
# CMakeLists.txt with velmora_in_layer(TARGET...), which also makes the repository root its
# include root: project headers are included by their path from the root ("platform/Utf8.h"), so
# an include names the real header.
#
# Three rules, each failing with the names it needs to be fixed:
# - Links, at configure time: a registered target links only targets of its own layer and of the
#   layers before it, also through any other target it links (a library of generated code, say),
#   and a library of this build by its target's name, never by the path of its file, which would
#   link past the target. An upward link fails the configuration, naming both targets and both
#   layers; a file of the build folder, naming the target and the file. A link item is a target
#   only by its whole name: a folder of a path is none.
# - Includes, at build time, from what the compiler read: before a registered target is linked
#   (or archived), cmake/check_layer_includes.py reads Ninja's record of the dependency files of
#   its objects, every file each compilation read, however its include was spelled (a macro, a
#   comment before it, a continued line, #include_next, any extension) or with none (the
#   compiler's -include). A header of the repository outside the target's own layer and the
#   layers of the targets it links (directly, or through their public links) fails the build,
#   naming the source, the header and both layers; so does a header of a folder that is no
#   layer. The same check reads the compilations of each library of no layer the target is built
#   with (held to the target's layer, with the layers that library links); of a registered
#   object library, which has no link step, in a build step of its own; and of each header of a
#   layer compiled on its own, held to the layers its layer's targets may read, so that a header
#   read only by a later layer's sources reaches no further than its own layer. A change of the
#   links or of the list changes the check's command, so the check runs again. Only a Ninja
#   generator keeps the record: with another the configuration stops.
# - Include paths, at build time, from the text: cmake/CheckIncludePaths.cmake reads the
#   #include lines of every C and C++ file of a layer's folder, Windows-only ones included on
#   every system, before the layer's targets compile: no path relative to the including file or
#   climbing with "..", and a project header in quotes.

# velmora_in_layer(TARGET...): the targets are built from the code of the layer of the current
# folder.
function(velmora_in_layer)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder IN_LIST VELMORA_LAYERS)
        message(FATAL_ERROR "${folder}/ is no layer of VELMORA_LAYERS (${VELMORA_LAYERS}): "
                            "${ARGN} cannot be registered in it")
    endif()
    foreach(target IN LISTS ARGN)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        else()
            target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        endif()
        set_property(TARGET ${target} PROPERTY VELMORA_LAYER ${folder})
        set_property(GLOBAL APPEND PROPERTY VELMORA_LAYER_TARGETS ${target})
        # (A deferred call's arguments are expanded when it runs: the name goes in now.)
        cmake_language(EVAL CODE
                       "cmake_language(DEFER CALL _velmora_add_include_check [[${target}]])")
    endforeach()
endfunction()

# velmora_layer_targets(OUT [TYPE...]): the registered targets, in the order registered; with
# TYPEs (STATIC_LIBRARY, EXECUTABLE, ...), only those of these types.
function(velmora_layer_targets out)
    get_property(targets GLOBAL PROPERTY VELMORA_LAYER_TARGETS)
    if(ARGN)
        set(kept)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type IN_LIST ARGN)
                list(APPEND kept ${target})
            endif()
        endforeach()
        set(targets ${kept})
    endif()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# _velmora_link_items(ENTRIES OUT): the items of a list of link libraries, out of the generator
# expressions around them ($<LINK_ONLY:x>, $<LINK_LIBRARY:FEATURE,x>, $<$<CONFIG:Debug>:x>,
# $<TARGET_FILE:x> each give x, and the words beside it). An item is a whole name or path: a path
# to a library file is no target named by one of its folders.
function(_velmora_link_items entries out)
    string(REGEX REPLACE "\\$<[A-Za-z0-9_]*:|\\$<|>:|[>,]" ";" items "${entries}")
    list(REMOVE_ITEM items "")
    set(${out} "${items}" PARENT_SCOPE)
endfunction()

# _velmora_targets_in(ENTRIES OUT [VISIBLE]): the targets named in a list of link libraries.
# With VISIBLE, not those linked only ($<LINK_ONLY:...>: a static library's private link), which
# give their user no headers.
function(_velmora_targets_in entries out)
    if(ARGN)
        string(REGEX REPLACE "\\$<LINK_ONLY:[^>]*>" "" entries "${entries}")
    endif()
    _velmora_link_items("${entries}" items)
    set(targets)
    foreach(item IN LISTS items)
        if(TARGET ${item})
            list(APPEND targets ${item})
        endif()
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# _velmora_build_files_in(ENTRIES OUT): the library files a list of link libraries names by a
# path into the build folder (or one relative to it): what a target of this build makes, linked
# past its target, where no layer can be checked.
function(_velmora_build_files_in entries out)
    _velmora_link_items("${entries}" items)
    set(files)
    foreach(item IN LISTS items)
        if(TARGET ${item} OR item MATCHES "^-" OR NOT item MATCHES "[/\\]")
            continue()
        endif()
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${item}" NORMALIZE inside)
        cmake_path(IS_ABSOLUTE item absolute)
        if(inside OR NOT absolute)
            list(APPEND files ${item})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# _velmora_link_entries(TARGET OUT): what TARGET links, privately or publicly, as written.
function(_velmora_link_entries target out)
    get_target_property(type ${target} TYPE)
    set(entries)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(entries ${target} LINK_LIBRARIES)
    endif()
    get_target_property(public ${target} INTERFACE_LINK_LIBRARIES)
    set(${out} "${entries};${public}" PARENT_SCOPE)
endfunction()

# _velmora_links(TARGET OUT): every target TARGET links, privately or publicly.
function(_velmora_links target out)
    _velmora_link_entries(${target} entries)
    _velmora_targets_in("${entries}" links)
    list(REMOVE_DUPLICATES links)
    list(REMOVE_ITEM links ${target})
    set(${out} ${links} PARENT_SCOPE)
endfunction()

# velmora_linked_layer_targets(TARGET OUT): the registered targets TARGET is linked with: those
# it links and, through any target, those they link.
function(velmora_linked_layer_targets target out)
    _velmora_links(${target} pending)
    set(seen)
    set(found)
    while(pending)
        list(POP_FRONT pending next)
        if(next IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${next})
        get_target_property(layer ${next} VELMORA_LAYER)
        if(layer)
            list(APPEND found ${next})
        endif()
        _velmora_links(${next} more)
        list(APPEND pending ${more})
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# _velmora_visible_targets(TARGET OUT): the targets whose headers TARGET sees: the ones it links
# and, through each of them, the ones they link publicly.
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
        _velmora_targets_in("${public}" more VISIBLE)
        list(APPEND pending ${more})
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# _velmora_layer_of(PATH OUT): the layer a path relative to the repository belongs to, the
# innermost whose folder holds it (ui/win32/X.h is of ui/win32, not of ui); empty for none.
function(_velmora_layer_of path out)
    set(owner)
    foreach(layer IN LISTS VELMORA_LAYERS)
        string(LENGTH "${layer}/" length)
        string(SUBSTRING "${path}" 0 ${length} start)
        string(LENGTH "${owner}" owner_length)
        if(start STREQUAL "${layer}/" AND length GREATER owner_length)
            set(owner ${layer})
        endif()
    endforeach()
    set(${out} "${owner}" PARENT_SCOPE)
endfunction()

# _velmora_check_links(TARGET): fails the configuration when TARGET links, directly or through
# targets of no layer, a target of a later layer, or a library file of the build by its path.
function(_velmora_check_links target)
    get_target_property(layer ${target} VELMORA_LAYER)
    list(FIND VELMORA_LAYERS ${layer} rank)
    set(pending ${target})
    set(seen)
    set(problems)
    while(pending)
        list(POP_FRONT pending next)
        if(next IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${next})
        get_target_property(other ${next} VELMORA_LAYER)
        if(NOT other OR next STREQUAL target)
            # TARGET, or not a layer's: what it links is linked into TARGET too.
            _velmora_link_entries(${next} entries)
            _velmora_build_files_in("${entries}" files)
            foreach(file IN LISTS files)
                string(CONCAT problem "${target} (layer ${layer}/) links the file ${file}"
                       "${via_${next}}, of the build folder: link its target")
                list(APPEND problems "${problem}")
            endforeach()
            _velmora_links(${next} more)
            foreach(linked IN LISTS more)
                if(NOT DEFINED via_${linked} AND NOT next STREQUAL target)
                    set(via_${linked} "${via_${next}} through ${next}")
                endif()
            endforeach()
            list(APPEND pending ${more})
            continue()
        endif()
        list(FIND VELMORA_LAYERS ${other} other_rank)
        if(other_rank GREATER rank)
            list(APPEND problems
                 "${target} (layer ${layer}/) links ${next} (layer ${other}/)${via_${next}}")
        endif()
    endwhile()
    if(problems)
        list(JOIN problems "\n  " text)
        list(JOIN VELMORA_LAYERS ", " order)
        message(FATAL_ERROR
            "A link the layers refuse:\n  ${text}\nA target links only targets of its own layer "
            "and of the layers before it, and a library of this build by its target's name, not "
            "by the path of its file; VELMORA_LAYERS lists the layers lowest first: ${order}")
    endif()
endfunction()

# The include check reads Ninja's record of what each compilation read. No other generator keeps
# one: a build there would check nothing, so it does not configure.
set(VELMORA_LAYER_GENERATORS "Ninja" "Ninja Multi-Config")
if(NOT CMAKE_GENERATOR IN_LIST VELMORA_LAYER_GENERATORS)
    list(JOIN VELMORA_LAYER_GENERATORS ", " supported)
    message(FATAL_ERROR
        "The layer checks read Ninja's record of what each compilation read: the generator "
        "${CMAKE_GENERATOR} keeps none. Configure with a generator the checks support: "
        "${supported} (cmake -G Ninja).")
endif()

# The checks' scripts, beside this file.
set(VELMORA_LAYERS_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The interpreter itself, not a launcher in front of it (a version manager's shim takes a
# quarter of a second to start): the include check runs once per target linked.
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
                OUTPUT_VARIABLE VELMORA_PYTHON OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# _velmora_layers_read(TARGET LAYER OUT): the layers other than LAYER whose files TARGET's
# compilations may read: those of the targets whose headers it sees.
function(_velmora_layers_read target layer out)
    set(may)
    _velmora_visible_targets(${target} visible)
    foreach(other IN LISTS visible)
        get_target_property(other_layer ${other} VELMORA_LAYER)
        if(other_layer AND NOT other_layer STREQUAL layer AND NOT other_layer IN_LIST may)
            list(APPEND may ${other_layer})
        endif()
    endforeach()
    set(${out} ${may} PARENT_SCOPE)
endfunction()

# _velmora_unlayered_links(TARGET OUT): the libraries of no layer whose code TARGET is built with:
# those it links and, through them, those they link, up to a target of a layer (checked itself)
# or an imported one (not built here).
function(_velmora_unlayered_links target out)
    _velmora_links(${target} pending)
    set(seen)
    set(found)
    while(pending)
        list(POP_FRONT pending next)
        get_target_property(aliased ${next} ALIASED_TARGET)
        if(aliased)
            set(next ${aliased})
        endif()
        if(next IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${next})
        get_target_property(layer ${next} VELMORA_LAYER)
        get_target_property(imported ${next} IMPORTED)
        if(layer OR imported)
            continue()
        endif()
        get_target_property(type ${next} TYPE)
        if(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
            list(APPEND found ${next})
        endif()
        _velmora_links(${next} more)
        list(APPEND pending ${more})
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# _velmora_check_command(OUT NAME LAYER MAY [ARG...]): the include check's command line for the
# objects and options in ARGs, held to LAYER and the layers MAY.
function(_velmora_check_command out name layer may)
    list(JOIN may "," may_text)
    list(JOIN VELMORA_LAYERS "," layers_text)
    set(${out} ${VELMORA_PYTHON} -S ${VELMORA_LAYERS_SCRIPTS}/check_layer_includes.py
               --root ${PROJECT_SOURCE_DIR} --build ${CMAKE_BINARY_DIR} --target ${name}
               --layer=${layer} --layers=${layers_text} "--may=${may_text}" ${ARGN}
        PARENT_SCOPE)
endfunction()

# _velmora_add_check_step(NAME OBJECTS COMMAND...): the include check as a step of every build,
# once OBJECTS are compiled, for what has no link step to run it before (an object library, the
# headers of a layer). Ninja names its stamp, layer-checks/NAME.stamp, when it fails.
function(_velmora_add_check_step name objects)
    set(stamp ${CMAKE_BINARY_DIR}/layer-checks/${name}.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${ARGN}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${objects} ${VELMORA_LAYERS_SCRIPTS}/check_layer_includes.py
        COMMENT "Checking what the compilations of ${name} read"
        COMMAND_EXPAND_LISTS
        VERBATIM)
    add_custom_target(${name}_layer_check ALL DEPENDS ${stamp})
endfunction()

# _velmora_add_include_check(TARGET): the check of what TARGET's compilations read, run before it
# is linked, with the layers it may read from on its command line: a change of them runs it
# again. Called at the end of TARGET's folder, once the folder has set its links (a build event
# is added in the target's own folder); a link to a later layer, which this list leaves out,
# fails the configuration anyway. A library of no layer that TARGET is built with is part of it:
# its compilations are held to TARGET's layer, with the layers of what it links itself.
function(_velmora_add_include_check target)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
        return()
    endif()
    get_target_property(layer ${target} VELMORA_LAYER)
    _velmora_layers_read(${target} ${layer} may)
    set(objects $<TARGET_OBJECTS:${target}>)
    set(arguments ${objects})
    _velmora_unlayered_links(${target} helpers)
    foreach(helper IN LISTS helpers)
        _velmora_layers_read(${helper} ${layer} helper_may)
        list(JOIN helper_may "," helper_may_text)
        list(APPEND objects $<TARGET_OBJECTS:${helper}>)
        list(APPEND arguments "@${helper}:${helper_may_text}" $<TARGET_OBJECTS:${helper}>)
    endforeach()
    _velmora_check_command(command ${target} ${layer} "${may}" ${arguments})
    if(type STREQUAL "OBJECT_LIBRARY")
        _velmora_add_check_step(${target} "${objects}" ${command})
    else()
        add_custom_command(TARGET ${target} PRE_LINK
            COMMAND ${command}
            COMMAND_EXPAND_LISTS
            VERBATIM)
    endif()
endfunction()

# _velmora_add_header_check(LAYER FILES TARGETS): compiles each header of LAYER (of FILES, its
# folder's) on its own, with the include folders and definitions of LAYER's targets (of TARGETS),
# and checks what each read against the layers those targets may read: a header read only by a
# later layer's sources, which may read what it reaches, is held to its own layer. Preprocessing
# is all the check needs (-E; MSVC's compiler has no such step that writes an object, and
# compiles it). A layer with no target on this system has none compiled, and a header named for
# Windows (X_win.h) is compiled in Windows builds only.
function(_velmora_add_header_check layer files targets)
    set(headers ${files})
    list(FILTER headers INCLUDE REGEX "\\.(h|hh|hpp|hxx|inl|ipp)$")
    if(NOT WIN32)
        list(FILTER headers EXCLUDE REGEX "_win\\.[A-Za-z]+$")
    endif()
    set(own)
    set(may)
    foreach(target IN LISTS targets)
        get_target_property(target_layer ${target} VELMORA_LAYER)
        if(target_layer STREQUAL layer)
            list(APPEND own ${target})
            _velmora_layers_read(${target} ${layer} read)
            list(APPEND may ${read})
        endif()
    endforeach()
    if(NOT own OR NOT headers)
        return()
    endif()
    list(REMOVE_DUPLICATES may)
    string(MAKE_C_IDENTIFIER ${layer} id)
    set(name velmora_headers_${id})
    set(sources)
    foreach(header IN LISTS headers)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
        set(source ${CMAKE_BINARY_DIR}/layer-headers/${relative}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${relative}\"\n" @ONLY)
        list(APPEND sources ${source})
    endforeach()
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${sources})
    foreach(target IN LISTS own)
        get_target_property(type ${target} TYPE)
        set(prefix)
        if(type STREQUAL "INTERFACE_LIBRARY")
            set(prefix INTERFACE_)
        endif()
        target_include_directories(${name} PRIVATE
                                   $<TARGET_PROPERTY:${target},${prefix}INCLUDE_DIRECTORIES>)
        target_compile_definitions(${name} PRIVATE
                                   $<TARGET_PROPERTY:${target},${prefix}COMPILE_DEFINITIONS>)
    endforeach()
    if(NOT CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
        target_compile_options(${name} PRIVATE -E)
    endif()
    _velmora_check_command(command ${name} ${layer} "${may}" --headers $<TARGET_OBJECTS:${name}>)
    _velmora_add_check_step(${name} $<TARGET_OBJECTS:${name}> ${command})
endfunction()

# Checks the links and adds the include path checks, once every folder has set its links.
function(_velmora_check_layers)
    velmora_layer_targets(targets)
    foreach(target IN LISTS targets)
        _velmora_check_links(${target})
    endforeach()

    # The include paths, per layer: the files of its folder, not those of a layer inside it.
    set(path_script ${VELMORA_LAYERS_SCRIPTS}/CheckIncludePaths.cmake)
    foreach(layer IN LISTS VELMORA_LAYERS)
        # One walk of the folder (each glob is walked again at every build), then the C and C++
        # files of it.
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${layer}/*)
        list(FILTER found INCLUDE REGEX "\\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inl|ipp)$")
        set(files)
        foreach(file IN LISTS found)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
            _velmora_layer_of(${relative} owner)
            if(owner STREQUAL layer)
                list(APPEND files ${file})
            endif()
        endforeach()
        list(SORT files)
        string(MAKE_C_IDENTIFIER ${layer} name)
        # What the check reads, written only when it changes: a new file reruns it.
        set(settings ${CMAKE_BINARY_DIR}/include-paths/${name}.cmake)
        set(stamp ${CMAKE_BINARY_DIR}/include-paths/${name}.stamp)
        file(CONFIGURE OUTPUT ${settings} CONTENT
             "set(ROOT [[${PROJECT_SOURCE_DIR}]])\nset(FOLDER [[${layer}]])\nset(FILES [[${files}]])\n"
             @ONLY)
        add_custom_command(
            OUTPUT ${stamp}
            COMMAND ${CMAKE_COMMAND} -DSETTINGS=${settings} -DSTAMP=${stamp} -P ${path_script}
            DEPENDS ${files} ${settings} ${path_script}
            COMMENT "Checking the include paths of ${layer}/"
            VERBATIM)
        # Part of every build, also for a layer with no target on this system (ui/win32 on
        # Linux): its files are read everywhere.
        add_custom_target(include_paths_${name} ALL DEPENDS ${stamp})
        _velmora_add_header_check(${layer} "${files}" "${targets}")
        foreach(target IN LISTS targets)
            get_target_property(own ${target} VELMORA_LAYER)
            if(own STREQUAL layer)
                add_dependencies(${target} include_paths_${name})
            endif()
        endforeach()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velmora_check_layers)
