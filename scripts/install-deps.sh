#!/usr/bin/env bash
# Installs, with apt, the packages the build and the tests need that are not installed yet, and
# prepares the machine to run the 32-bit release program: Wine's 32-bit loader (wine32:i386)
# runs under qemu user-mode emulation, reached through binfmt_misc. Idempotent; needs root (or
# sudo) only when something is missing.
set -euo pipefail
packages=(
    cmake ninja-build ccache g++ make clang libclang-rt-14-dev clang-format
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    # The 32-bit release is linked by lld (cmake/link-through-lld.sh).
    lld
    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
    wine64 wine32:i386 qemu-user-static fonts-wine
    # Wine draws a script only with a font that has it: Latin, Greek and Cyrillic (DejaVu), and
    # Chinese, Japanese and Korean (WenQuanYi Micro Hei, small), for the translated windows.
    fonts-dejavu-core fonts-wqy-microhei
    libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3 libxxf86vm1
    xvfb xauth imagemagick xdotool
    libgtest-dev libbenchmark-dev python3
    # msgfmt checks the translation files as translators' tools read them.
    gettext
)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture (for wine32)"
    $sudo dpkg --add-architecture i386
    need_update=1
fi
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    # One transaction: wine64 and wine32 must come at the same version.
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
elif [ -n "${need_update:-}" ]; then
    $sudo apt-get update -qq
fi

# binfmt_misc hands 32-bit x86 ELF programs (Wine's 32-bit loader) to qemu. Registrations do
# not survive a reboot, so this runs every time and does nothing when they are in place.
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/status" ]; then
    $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if [ ! -e "$binfmt/qemu-i386" ]; then
    echo "Registering qemu-i386 with binfmt_misc"
    printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
        | $sudo tee "$binfmt/register" >/dev/null
fi
if [ "$(cat "$binfmt/qemu-i386" | head -n1)" != "enabled" ]; then
    echo "binfmt_misc entry qemu-i386 is not enabled: 32-bit programs cannot run." >&2
    exit 1
fi
