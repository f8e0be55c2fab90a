# Sourced by the build commands. velmora_compiler_cache: compiles through ccache when it is
# installed, with the cache outside the clone (CCACHE_DIR, by default ~/.cache/ccache): a new
# clone on a machine that has built the project before compiles only what differs. Paths inside
# the clone are hashed relative to it, and the build folder is left out of the hash, so that
# every clone of the same sources hits the same entries. It applies to build folders configured
# from now on (CMake reads the launcher when a folder is first configured).
# velmora_compiler_cache_report: prints what the cache served since velmora_compiler_cache.
velmora_compiler_cache() {
    command -v ccache >/dev/null || return 0
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
    export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
    # The five builds of one version take about 50 MB: the limit keeps many versions.
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-4G}
    ccache --zero-stats >/dev/null
}

velmora_compiler_cache_report() {
    command -v ccache >/dev/null || return 0
    echo "Compiler cache ($CCACHE_DIR):"
    ccache --print-stats 2>/dev/null | grep -E '^(direct_cache_hit|preprocessed_cache_hit|cache_miss)' |
        sed 's/^/  /'
}
