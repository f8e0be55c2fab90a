# The shared parts of the test programs: tests/support (the GoogleTest main, the recording core
# library, the helpers) as one library compiled once per build, and velmora_add_test_program.
file(GLOB velmora_test_support_sources CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
# AllocationLimit.cpp replaces the global operator new: it goes into the one program that runs
# out of memory on purpose (tests/CMakeLists.txt), not into every program this library is in.
list(FILTER velmora_test_support_sources EXCLUDE REGEX "/AllocationLimit\\.cpp$")
add_library(velmora_test_support STATIC ${velmora_test_support_sources})
target_link_libraries(velmora_test_support PUBLIC GTest::gtest ${VELMORA_TEST_LIBRARIES}
                                                  translation_english_texts)

# velmora_test_code(TARGET): the test's own code is compiled for a short build, at -Og with line
# tables only: what is tested, the product's libraries, keeps the build's optimisation, and a
# test TU then takes about half the time (GoogleTest's macros expand into much code). (Headers
# precompiled per test program made a clean build slower, here by a fifth: each program compiles
# its own, and loading one costs about what parsing the headers does.)
function(velmora_test_code target)
    if(NOT MSVC)
        target_compile_options(${target} PRIVATE -Og -g1)
    endif()
endfunction()
velmora_test_code(velmora_test_support)
if(TARGET gtest)
    velmora_test_code(gtest) # GoogleTest's own sources are test code too
endif()

# velmora_add_test_program(NAME sources...): a GoogleTest program linked with every project
# library, the translation catalogue and the list of the English texts the program shows,
# registered with ctest as one test (run under Wine for cross-compiled Windows builds), in the
# folder of the programs.
function(velmora_add_test_program name)
    add_executable(${name} ${ARGN})
    # Compiled in batches of up to 16 sources (one translation unit each): GoogleTest's and
    # the windows' headers are then parsed once a batch instead of once a file. A clean build of
    # windows-x64 took 355 s of processor time file by file, 240 s in batches of 8 and 212 s in
    # batches of 16. The files of a batch share one anonymous namespace, so two test files may
    # not both define a helper of one name outside their tests.
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # The repository root, from which the tests include their own headers ("tests/support/X.h"),
    # comes with the libraries as their include root.
    target_link_libraries(${name} PRIVATE velmora_test_support)
    velmora_test_code(${name})
    # The tests see the program's texts as it ships them, in every embedded language.
    velmora_embed_translations(${name})
    if(TARGET VelmoraDLL)
        add_dependencies(${name} VelmoraDLL)
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no WORKING_DIRECTORY ${VELMORA_BIN_DIR})
endfunction()

# velmora_add_wine_test(NAME PREFIX COMMAND...): a test that runs in a Wine prefix of its own,
# VELMORA_WINE_PREFIX_DIR/PREFIX (a system DPI or a display language is set when a prefix is
# made). Registered only where the Windows build is cross-compiled and its tests run under Wine:
# on Windows itself nothing sets a DPI or a language for one program.
function(velmora_add_wine_test name prefix)
    if(NOT CMAKE_CROSSCOMPILING)
        return()
    endif()
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh ${VELMORA_WINE_PREFIX_DIR}/${prefix}
                     ${ARGN}
             WORKING_DIRECTORY ${VELMORA_BIN_DIR})
endfunction()
