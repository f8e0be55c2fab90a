# Makes the release zip from the current build and unpacks it into DEST, so that tests run the
# very files players get. Usage:
#   cmake -DBINARY_DIR=<build> -DPACKAGE=<zip path> -DDEST=<folder> -P UnpackReleasePackage.cmake
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BINARY_DIR}/CPackConfig.cmake
                WORKING_DIRECTORY ${BINARY_DIR}
                OUTPUT_QUIET
                RESULT_VARIABLE packed)
if(NOT packed EQUAL 0 OR NOT EXISTS ${PACKAGE})
    message(FATAL_ERROR "Could not make the release package ${PACKAGE} (cpack: ${packed}).")
endif()
file(REMOVE_RECURSE ${DEST})
file(MAKE_DIRECTORY ${DEST})
file(ARCHIVE_EXTRACT INPUT ${PACKAGE} DESTINATION ${DEST})
foreach(entry VelmoraLauncher.exe ext/VelmoraDLL.dll)
    if(NOT EXISTS ${DEST}/${entry})
        message(FATAL_ERROR "The release package ${PACKAGE} lacks ${entry}.")
    endif()
endforeach()
message(STATUS "Release files: ${DEST}")
