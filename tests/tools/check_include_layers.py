#!/usr/bin/env python3
"""Runs the layer checks of cmake/ on tests/fixtures/include-layers/, a repository of the layers
base, platform, ui and ui/native:

- builds it with Ninja: each target whose compilation read a file it may not must fail, naming
  the source, the file and both layers, however the include was spelled (or with no include
  line, through the compiler's -include), and so must an object library, a library of no layer
  that a target links, and the headers of a layer, each compiled on its own; the others build;
- configures it with an upward link, directly, through a library of no layer and to a library
  file of the build by its path: the configuration must fail naming both sides, and a library of
  the system in a folder named like a target must configure;
- configures it with a generator that keeps no record of what a compilation read: the
  configuration must stop naming that generator and the ones the checks support;
- runs the include path check on each source of paths/: a path relative to the including file,
  climbing with "..", or a project header in angle brackets must fail it naming the file, the
  line, the include as written and a word of the reason, and the one that keeps them must pass.

    check_include_layers.py CMAKE NINJA CXX CMAKE_DIR FIXTURES SCRATCH
"""

import os
import re
import shutil
import subprocess
import sys

ABOVE = "(layer ui/, above platform/)"
# The target, the source, what the refusal says it read and why; None: it builds.
BUILDS = [
    ("Kept", None, None),
    ("ui", None, None),
    ("ui_native", None, None),
    ("Upward", "platform/Upward.cpp", f"ui/Form.h {ABOVE}"),
    ("MacroInclude", "platform/MacroInclude.cpp", f"ui/Form.h {ABOVE}"),
    ("CommentFirst", "platform/CommentFirst.cpp", f"ui/Form.h {ABOVE}"),
    ("CommentInside", "platform/CommentInside.cpp", f"ui/Form.h {ABOVE}"),
    ("Continued", "platform/Continued.cpp", f"ui/Form.h {ABOVE}"),
    ("IncludeNext", "platform/IncludeNext.cpp", f"ui/Form.h {ABOVE}"),
    ("ForcedInclude", "platform/ForcedInclude.cpp", f"ui/Form.h {ABOVE}"),
    ("OtherExtension", "platform/OtherExtension.cpp", f"ui/Form.hpp {ABOVE}"),
    ("Unlinked", "platform/Unlinked.cpp",
     "base/Types.h (layer base/, which Unlinked does not link)"),
    ("NoLayer", "platform/NoLayer.cpp", "tools/Helper.h (tools/ is no layer)"),
    ("PortableReadsNative", "ui/PortableReadsNative.cpp",
     "ui/native/Peer.h (layer ui/native/, above ui/)"),
    ("ObjectUpward", "platform/ObjectUpward.cpp", f"ui/Form.h {ABOVE}"),
    # helper, of no layer, is held to the layer of HelperUser, which links it.
    ("HelperUser", "platform/helper/Helper.cpp", f"ui/Form.h {ABOVE}"),
    # Read only by ui/Form.cpp, which may read ui/Form.h: the header, compiled on its own, may not.
    ("velmora_headers_platform", "platform/ReachesUp.h", f"ui/Form.h {ABOVE}"),
    ("velmora_headers_ui", None, None),
]

# VELMORA_UPWARD_LINK, and the link the configuration must refuse ({build}: the fixture's build
# folder); None: it configures.
LINKS = [
    ("direct", "Upward (layer platform/) links ui (layer ui/)"),
    ("through", "Upward (layer platform/) links ui (layer ui/) through helpers"),
    ("file", "Upward (layer platform/) links the file {build}/archives/libui.a"),
    ("outside", None),
]

# A generator the checks cannot serve, and what the stopped configuration must name.
GENERATORS = [
    ("Unix Makefiles", ["the generator Unix Makefiles keeps none", "Ninja, Ninja Multi-Config"]),
]

# The source under paths/, the line the refusal names, the include as written, a word of its
# reason; None: the check passes.
PATHS = [
    ("Kept.cpp", None, None, None),
    ("UpwardAngled.cpp", 3, "#include <ui/Form.h>", 'write it in quotes, #include "ui/Form.h"'),
    ("OwnAngled.cpp", 1, "#include <platform/Files.h>", 'write it in quotes, #include "platform/Files.h"'),
    ("Relative.cpp", 1, '#include "Files.h"', '#include "paths/Files.h"'),
    ("Climbing.cpp", 1, '#include "../ui/Form.h"', "climbs out of its folder"),
]


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout + done.stderr


def refusals(log):
    """What each failed target said: ninja's "FAILED: OUTPUT" up to the next build line. The
    output is a library's archive, or the stamp of a check that has no link step to run before
    (an object library's, the headers of a layer)."""
    found = {}
    for block in re.split(r"^(?=FAILED: |\[\d+/\d+\] )", log, flags=re.M):
        failed = re.match(r"FAILED: \S*?(?:lib(\w+)\.a|layer-checks/(\w+)\.stamp)", block)
        if failed:
            found[failed.group(1) or failed.group(2)] = block
    return found


def check_builds(cmake, build, failures):
    # Every target at once; -k 0 keeps going past each refusal.
    code, log = run([cmake, "--build", build, "--", "-k", "0"])
    refused = refusals(log)
    for target, source, read in BUILDS:
        said = refused.get(target)
        if source is None:
            if said is not None:
                failures.append(f"{target}: refused, but reads only what it may:\n{said}")
            continue
        expected = f"  {source} read {read}"
        if said is None:
            failures.append(f"{target}: built, but {source} reads {read.split()[0]}")
        elif expected not in said:
            failures.append(f"{target}: expected '{expected}' in:\n{said}")
    if code == 0:
        failures.append("the fixture built, with refusals expected")


def check_links(cmake, build, failures):
    for how, expected in LINKS:
        code, said = run([cmake, f"-DVELMORA_UPWARD_LINK={how}", build])
        if expected is None:
            if code != 0:
                failures.append(f"a link ({how}): refused, but links no target above:\n{said}")
            continue
        expected = expected.format(build=build)
        if code == 0:
            failures.append(f"an upward link ({how}) configured")
        elif expected not in said:
            failures.append(f"an upward link ({how}): expected '{expected}' in:\n{said}")


def check_generators(cmake, cxx, cmake_dir, fixtures, scratch, failures):
    for generator, expected in GENERATORS:
        build = os.path.join(scratch, re.sub(r"\W", "-", generator))
        code, said = run([cmake, "-S", fixtures, "-B", build, "-G", generator,
                          f"-DCMAKE_CXX_COMPILER={cxx}", f"-DVELMORA_CMAKE_DIR={cmake_dir}"])
        # CMake wraps a message's lines.
        flowing = " ".join(said.split())
        if code == 0:
            failures.append(f"{generator}: configured, but the include check cannot run there")
        elif not all(text in flowing for text in expected):
            failures.append(f"{generator}: expected {expected} in:\n{said}")


def check_paths(cmake, checker, fixtures, scratch, failures):
    for source, line, written, reason in PATHS:
        settings = os.path.join(scratch, source + ".cmake")
        stamp = os.path.join(scratch, source + ".stamp")
        if os.path.exists(stamp):
            os.remove(stamp)
        with open(settings, "w", encoding="utf-8") as out:
            out.write(f'set(ROOT "{fixtures}")\nset(FOLDER paths)\n'
                      f'set(FILES "{fixtures}/paths/{source}")\n')
        code, said = run([cmake, f"-DSETTINGS={settings}", f"-DSTAMP={stamp}", "-P", checker])
        if line is None:
            if code != 0 or not os.path.exists(stamp):
                failures.append(f"paths/{source}: refused, but keeps every rule:\n{said}")
            continue
        expected = f"paths/{source}:{line}: {written}: "
        if code == 0 or os.path.exists(stamp):
            failures.append(f"paths/{source}: passed, but breaks a rule")
        elif expected not in said or reason not in said:
            failures.append(f"paths/{source}: expected '{expected}' and '{reason}' in:\n{said}")


def main():
    cmake, ninja, cxx, cmake_dir, fixtures, scratch = sys.argv[1:7]
    build = os.path.join(scratch, "build")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    failures = []
    code, said = run([cmake, "-S", fixtures, "-B", build, "-G", "Ninja",
                      f"-DCMAKE_MAKE_PROGRAM={ninja}", f"-DCMAKE_CXX_COMPILER={cxx}",
                      f"-DVELMORA_CMAKE_DIR={cmake_dir}"])
    if code != 0:
        failures.append(f"the fixture did not configure:\n{said}")
    else:
        check_builds(cmake, build, failures)
        # The same folder again: the compiler is known, only the links change.
        check_links(cmake, build, failures)
    check_generators(cmake, cxx, cmake_dir, fixtures, scratch, failures)
    check_paths(cmake, os.path.join(cmake_dir, "CheckIncludePaths.cmake"), fixtures, scratch,
                failures)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
