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

# _velmora_test_batches(NAME OUT sources...): the sources as files of the build folder that each
# include up to 16 of them (by their path from the repository root), in OUT. One translation unit
# a batch parses GoogleTest's and the windows' headers once instead of once a file: a clean build
# of windows-x64 took 355 s of processor time file by file, 240 s in batches of 8 and 212 s in
# batches of 16. Not CMake's unity build: its batch files name the sources by absolute path, so
# that no other clone's compiler cache entry would ever match. A batch file is rewritten only when
# its list changes; the compiler's dependency file makes an edit of a source rebuild its batch.
# The files of a batch share one anonymous namespace, so two test files of a program may not both
# define a helper of one name outside their tests.
function(_velmora_test_batches name out)
    set(batches)
    set(content "")
    set(count 0)
    list(LENGTH ARGN total)
    set(seen 0)
    foreach(source IN LISTS ARGN)
        file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
        string(APPEND content "#include \"${relative}\"\n")
        math(EXPR count "${count} + 1")
        math(EXPR seen "${seen} + 1")
        if(count EQUAL 16 OR seen EQUAL total)
            list(LENGTH batches index)
            set(batch ${CMAKE_CURRENT_BINARY_DIR}/${name}-batch-${index}.cpp)
            file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
            list(APPEND batches ${batch})
            set(content "")
            set(count 0)
        endif()
    endforeach()
    set(${out} ${batches} PARENT_SCOPE)
endfunction()

# velmora_add_test_program(NAME sources...): a GoogleTest program linked with every project
# library, the translation catalogue and the list of the English texts the program shows,
# registered with ctest as one test (run under Wine for cross-compiled Windows builds), in the
# folder of the programs. Its sources are compiled in batches (_velmora_test_batches); they stay
# in the target as sources that are not compiled on their own, for editors.
function(velmora_add_test_program name)
    _velmora_test_batches(${name} batches ${ARGN})
    set_source_files_properties(${ARGN} PROPERTIES HEADER_FILE_ONLY ON)
    add_executable(${name} ${batches} ${ARGN})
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
