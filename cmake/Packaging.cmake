# The release a player downloads: the launcher and the stand-in core library in ext\, with a
# short readme, as VelmoraLauncher-<version>-win32.zip (win64 for the x64 build).
install(TARGETS VelmoraLauncher RUNTIME DESTINATION .)
install(TARGETS VelmoraDLL RUNTIME DESTINATION ext LIBRARY DESTINATION ext)
# The readme names the version project() declares.
configure_file(${CMAKE_SOURCE_DIR}/packaging/README.txt ${CMAKE_BINARY_DIR}/packaging/README.txt
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(VELMORA_PACKAGE_PLATFORM win32)
else()
    set(VELMORA_PACKAGE_PLATFORM win64)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME VelmoraLauncher)
set(CPACK_PACKAGE_VENDOR "Velmora Games")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME VelmoraLauncher-${PROJECT_VERSION}-${VELMORA_PACKAGE_PLATFORM})
# The files sit at the top of the archive, as they sit in the game's folder.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(VELMORA_PACKAGE_FILE ${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip)
include(CPack)
# The package's path for scripts/test.sh, which must not guess the version.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/package-file.txt CONTENT "${VELMORA_PACKAGE_FILE}\n")
