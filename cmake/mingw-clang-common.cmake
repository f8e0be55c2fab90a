# Debian's clang for a mingw-w64 target, with GCC's mingw-w64 headers, libstdc++ and libraries
# (the same runtime the GCC builds link), linked by the GNU mingw-w64 linker.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${MINGW_PREFIX})
set(CMAKE_CXX_COMPILER_TARGET ${MINGW_PREFIX})
set(CMAKE_RC_COMPILER ${MINGW_PREFIX}-windres)
set(CMAKE_SYSROOT /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The posix-threads GCC's own folder ("12-posix"): clang does not find it by itself, nor the C++
# headers in it.
file(GLOB velmora_gcc_dirs LIST_DIRECTORIES true /usr/lib/gcc/${MINGW_PREFIX}/*-posix)
list(SORT velmora_gcc_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET velmora_gcc_dirs 0 velmora_gcc_dir)
if(NOT IS_DIRECTORY ${velmora_gcc_dir}/include/c++)
    message(FATAL_ERROR "No posix-threads mingw-w64 GCC under /usr/lib/gcc/${MINGW_PREFIX}")
endif()
set(CMAKE_CXX_FLAGS_INIT "-nostdinc++")
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
    ${velmora_gcc_dir}/include/c++ ${velmora_gcc_dir}/include/c++/${MINGW_PREFIX})
# -B: the GNU linker of that target; -pthread: libgcc_eh's thread-local emulation needs
# winpthread, which the GCC driver adds by itself. A link also sees the compile flags, where
# -nostdinc++ means nothing.
set(velmora_link "-B /usr/bin/${MINGW_PREFIX}- -L${velmora_gcc_dir} -pthread -Wno-unused-command-line-argument")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${velmora_link} -static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${velmora_link} -static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${velmora_link} -static -static-libgcc -static-libstdc++")
set(CMAKE_C_FLAGS_MINSIZEREL_INIT "-Os -DNDEBUG -ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_MINSIZEREL_INIT "-Os -DNDEBUG -ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT "-Wl,--gc-sections")
set(CMAKE_SHARED_LINKER_FLAGS_MINSIZEREL_INIT "-Wl,--gc-sections")
