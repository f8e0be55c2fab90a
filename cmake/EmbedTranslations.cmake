# The translation catalogue, generated at build time by resources/tools/embed_translations.py:
# every resources/translations/CODE.po, checked and compiled into the static library
# translation_catalogue. The same run lists the English texts the program shows (the captions of
# the layouts and the literal texts the sources pass to translation::Text and its kin) in a
# source of their own, the library translation_english_texts, which only the test programs link:
# the tests check every language against the list, the program has no use for it. It also makes
# the translators' template (launcher.pot in the build folder's translation/): the texts with the
# notes the layouts and sources give them. The committed resources/translations/launcher.pot
# must be the same (a test compares them); the target translation_template copies the made one
# over it.
#
# velmora_add_translation_catalogue(): defines translation_catalogue and
# translation_english_texts (once, from translation/).
# velmora_embed_translations(TARGET): links the catalogue into a program. A program without it
# shows English only.
#
# A new translation file, layout or source is picked up without an edit here (the globs are
# checked at every build); the catalogue is regenerated when any of them or the script changes.

function(velmora_add_translation_catalogue)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(root ${PROJECT_SOURCE_DIR})
    file(GLOB translations CONFIGURE_DEPENDS ${root}/resources/translations/*.po)
    file(GLOB layouts CONFIGURE_DEPENDS ${root}/resources/*.layout)
    # The sources of every layer (VELMORA_LAYERS), so that a new layer's texts are found too.
    set(source_patterns)
    foreach(folder IN LISTS VELMORA_LAYERS)
        list(APPEND source_patterns ${root}/${folder}/*.cpp ${root}/${folder}/*.h)
    endforeach()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${source_patterns})
    # A layer inside another (ui/win32 in ui) is found twice.
    list(REMOVE_DUPLICATES sources)
    list(SORT translations)
    list(SORT layouts)
    list(SORT sources)

    # The script's inputs, one "KIND PATH" a line (a file: no command-line length limit),
    # rewritten only when the list changes.
    set(list_text)
    foreach(kind_files IN ITEMS "po;translations" "layout;layouts" "source;sources")
        list(GET kind_files 0 kind)
        list(GET kind_files 1 variable)
        foreach(file IN LISTS ${variable})
            string(APPEND list_text "${kind} ${file}\n")
        endforeach()
    endforeach()
    set(folder ${CMAKE_BINARY_DIR}/translation)
    set(inputs ${folder}/catalogue-inputs.txt)
    set(output ${folder}/TranslationCatalogue.cpp)
    set(english_output ${folder}/EnglishTexts.cpp)
    set(template_output ${folder}/launcher.pot)
    set_property(GLOBAL PROPERTY VELMORA_TRANSLATION_TEMPLATE ${template_output})
    set(script ${root}/resources/tools/embed_translations.py)
    # The layouts are read by the program's own reader (resources/tools/LayoutTexts.cpp), built
    # for the machine that runs the build: with the host's compiler in a cross build.
    if(CMAKE_CROSSCOMPILING)
        include(ExternalProject)
        set(reader ${CMAKE_BINARY_DIR}/host-tools/layout_texts${CMAKE_HOST_EXECUTABLE_SUFFIX})
        ExternalProject_Add(layout_texts_host
            SOURCE_DIR ${root}/resources/tools
            BINARY_DIR ${CMAKE_BINARY_DIR}/host-tools
            CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
            INSTALL_COMMAND ""
            # Its own build decides what is out of date; its program is rewritten only then.
            BUILD_ALWAYS TRUE
            BUILD_BYPRODUCTS ${reader})
        set(reader_target layout_texts_host)
    else()
        add_executable(layout_texts ${root}/resources/tools/LayoutTexts.cpp
                                    ${root}/ui/LayoutReader.cpp)
        target_include_directories(layout_texts PRIVATE ${root})
        set(reader $<TARGET_FILE:layout_texts>)
        set(reader_target layout_texts)
    endif()
    file(CONFIGURE OUTPUT ${inputs} CONTENT "${list_text}" @ONLY)
    # The script rewrites each source only when it changes, so that an edit elsewhere in a source
    # does not recompile the catalogue; the stamp records that it ran, so that it does not run
    # again (and repeat its warnings) at every build.
    set(stamp ${folder}/TranslationCatalogue.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        BYPRODUCTS ${output} ${english_output} ${template_output}
        COMMAND Python3::Interpreter ${script} --inputs ${inputs} --output ${output}
                --english-output ${english_output} --template-output ${template_output}
                --layout-reader ${reader}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${translations} ${layouts} ${sources} ${inputs} ${script} ${reader_target}
                ${reader}
        COMMENT "Generating the translation catalogue"
        VERBATIM)
    add_custom_target(translation_catalogue_generate DEPENDS ${stamp})
    # Never part of a build: a build writes nothing into the sources.
    add_custom_target(translation_template
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${template_output}
                ${root}/resources/translations/launcher.pot
        DEPENDS ${stamp}
        COMMENT "Copying the translators' template to resources/translations/launcher.pot"
        VERBATIM)
    add_library(translation_catalogue STATIC ${output})
    add_dependencies(translation_catalogue translation_catalogue_generate)
    target_link_libraries(translation_catalogue PRIVATE translation)
    # Built only when a test program links it; its header is tests/support/EnglishTexts.h.
    add_library(translation_english_texts STATIC EXCLUDE_FROM_ALL ${english_output})
    add_dependencies(translation_english_texts translation_catalogue_generate)
    target_include_directories(translation_english_texts PRIVATE ${root})
endfunction()

function(velmora_embed_translations target)
    # The registrations are static initialisers nothing refers to: link them whole, or the
    # linker drops them from the archive.
    target_link_libraries(${target} PRIVATE
                          "$<LINK_LIBRARY:WHOLE_ARCHIVE,translation_catalogue>")
endfunction()
