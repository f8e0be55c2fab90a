# velmora_add_test_program(NAME sources...): a GoogleTest program linked with every project
# library, the translation catalogue and the list of the English texts the program shows,
# compiled with tests/support/*.cpp, and registered with ctest as one test (run under Wine for
# Windows builds).
function(velmora_add_test_program name)
    file(GLOB support_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
    add_executable(${name} ${ARGN} ${support_sources})
    # The repository root, from which the tests include their own headers ("tests/support/X.h"),
    # comes with the libraries as their include root.
    target_link_libraries(${name} PRIVATE GTest::gtest ${VELMORA_TEST_LIBRARIES}
                                          translation_english_texts)
    # The tests see the program's texts as it ships them, in every embedded language.
    velmora_embed_translations(${name})
    target_compile_definitions(${name} PRIVATE
        VELMORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELMORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    if(TARGET VelmoraDLL)
        add_dependencies(${name} VelmoraDLL)
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
