# velmora_embed_layouts(target layoutfile...): compiles window layout files into the program so
# that TForm::ApplyLayout finds each text under its file stem ("MainForm" for MainForm.layout).
# The texts are regenerated whenever a layout file changes.
set(VELMORA_EMBED_LAYOUTS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedLayoutsScript.cmake
    CACHE INTERNAL "Generates the source that registers embedded layouts")

function(velmora_embed_layouts target)
    set(files)
    foreach(file IN LISTS ARGN)
        get_filename_component(absolute ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        list(APPEND files ${absolute})
    endforeach()
    string(REPLACE ";" "|" joined "${files}")
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_layouts.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DLAYOUTS=${joined}
                -P ${VELMORA_EMBED_LAYOUTS_SCRIPT}
        DEPENDS ${files} ${VELMORA_EMBED_LAYOUTS_SCRIPT}
        COMMENT "Embedding layouts of ${target}"
        VERBATIM)
    # The registrations are static initialisers nothing refers to: link them whole, or the
    # linker drops them from the archive.
    add_library(${target}_layouts STATIC ${output})
    target_link_libraries(${target}_layouts PRIVATE ui)
    target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_layouts>")
endfunction()
