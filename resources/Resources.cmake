# The launcher's resource script. Include this from the CMakeLists.txt that adds
# ${VELMORA_LAUNCHER_RC} to the VelmoraLauncher executable (source properties are per folder).
set(VELMORA_LAUNCHER_RC ${CMAKE_CURRENT_LIST_DIR}/VelmoraLauncher.rc)

# The version record and the manifest carry the version project() declares.
set(velmora_generated_resources ${CMAKE_BINARY_DIR}/resources)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VelmoraVersion.h.in
               ${velmora_generated_resources}/VelmoraVersion.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/VelmoraLauncher.manifest.in
               ${velmora_generated_resources}/VelmoraLauncher.manifest @ONLY)

# windres does not report the files a script pulls in, so CMake would not rebuild the
# resources when only the manifest, the icon, the artwork or the version changed.
set(velmora_rc_inputs
    ${velmora_generated_resources}/VelmoraLauncher.manifest
    ${velmora_generated_resources}/VelmoraVersion.h
    ${CMAKE_CURRENT_LIST_DIR}/VelmoraLauncher.ico
    ${CMAKE_CURRENT_LIST_DIR}/MainArtwork.png)
set_source_files_properties(${VELMORA_LAUNCHER_RC} PROPERTIES
    OBJECT_DEPENDS "${velmora_rc_inputs}"
    INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR};${velmora_generated_resources}")
