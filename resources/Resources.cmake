# The launcher's resource script. Include this from the CMakeLists.txt that adds
# ${VELMORA_LAUNCHER_RC} to the VelmoraLauncher executable (source properties are per folder).
set(VELMORA_LAUNCHER_RC ${CMAKE_CURRENT_LIST_DIR}/VelmoraLauncher.rc)

# windres does not report the files a script pulls in, so CMake would not rebuild the
# resources when only the manifest, the icon or the artwork changed.
set_source_files_properties(${VELMORA_LAUNCHER_RC} PROPERTIES
    OBJECT_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/VelmoraLauncher.manifest;${CMAKE_CURRENT_LIST_DIR}/VelmoraLauncher.ico;${CMAKE_CURRENT_LIST_DIR}/MainArtwork.bmp"
    INCLUDE_DIRECTORIES ${CMAKE_CURRENT_LIST_DIR})
