# Cross-build for 32-bit Windows with mingw-w64 (posix threads variant): the release build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(MINGW_PREFIX i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Linked by lld (cmake/link-through-lld.sh says why and how): with --gc-sections it drops an
# unreferenced function with its unwind data, which GNU ld on PE keeps. GCC's driver still
# chooses the start files (crtbegin.o, crtend.o) and the libraries, so the DWARF unwind tables
# are registered and exceptions work as with GNU ld.
find_program(VELMORA_LD_LLD ld.lld)
if(NOT VELMORA_LD_LLD)
    message(FATAL_ERROR "The 32-bit build links with ld.lld, which is not installed (Debian: lld; "
                        "scripts/install-deps.sh installs it).")
endif()
foreach(kind EXE SHARED MODULE)
    string(PREPEND CMAKE_${kind}_LINKER_FLAGS_INIT
           "-wrapper ${CMAKE_CURRENT_LIST_DIR}/link-through-lld.sh,${VELMORA_LD_LLD} ")
endforeach()
