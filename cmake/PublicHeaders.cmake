# velmora_public_headers(TARGET FOLDER): gives TARGET one include root of its own, a generated
# folder that holds FOLDER/<header> for each header under FOLDER, each forwarding to the source.
# A library sees the headers of exactly the libraries it links, so an include that runs upward
# (platform/ including ui/, ui/ including launcher/) does not compile. Forwarding headers rather
# than links: they work on every system, Windows without developer mode included.
function(velmora_public_headers target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder}
         ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    foreach(header IN LISTS headers)
        # Written only when the text changes, so a reconfigure rebuilds nothing.
        file(CONFIGURE OUTPUT ${root}/${folder}/${header}
             CONTENT "#pragma once\n#include \"${CMAKE_SOURCE_DIR}/${folder}/${header}\"\n"
             @ONLY)
    endforeach()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
