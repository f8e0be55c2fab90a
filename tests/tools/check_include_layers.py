#!/usr/bin/env python3
"""Runs the include check of the library layers on the sources of tests/fixtures/include-layers/,
a repository of two folders where platform/ may include only from itself: each source that breaks
a rule must fail the check naming the file, the line, the include as written and a word of the
reason, and the one that keeps them must pass.

    check_include_layers.py CMAKE CHECKER FIXTURES SCRATCH
"""

import os
import subprocess
import sys

# The source under platform/, the line the refusal names, the include as written, a word of its
# reason; None: the check passes.
CASES = [
    ("Kept.cpp", None, None, None),
    ("Upward.cpp", 2, '#include "ui/Form.h"', "may include only from platform/"),
    ("UpwardAngled.cpp", 3, "#include <ui/Form.h>", "may include only from platform/"),
    ("OwnAngled.cpp", 1, "#include <platform/Files.h>", 'write it in quotes, #include "platform/Files.h"'),
    ("Relative.cpp", 1, '#include "Files.h"', '#include "platform/Files.h"'),
    ("Climbing.cpp", 1, '#include "../ui/Form.h"', "climbs out of its folder"),
]


def main():
    cmake, checker, fixtures, scratch = sys.argv[1:5]
    os.makedirs(scratch, exist_ok=True)
    failures = []
    for source, line, written, reason in CASES:
        settings = os.path.join(scratch, source + ".cmake")
        stamp = os.path.join(scratch, source + ".stamp")
        if os.path.exists(stamp):
            os.remove(stamp)
        with open(settings, "w", encoding="utf-8") as out:
            out.write(f'set(LIBRARY platform)\nset(ROOT "{fixtures}")\nset(FOLDER platform)\n'
                      f'set(ALLOWED platform)\nset(FILES "{fixtures}/platform/{source}")\n')
        run = subprocess.run([cmake, f"-DSETTINGS={settings}", f"-DSTAMP={stamp}", "-P", checker],
                             capture_output=True, text=True)
        said = run.stdout + run.stderr
        if line is None:
            if run.returncode != 0 or not os.path.exists(stamp):
                failures.append(f"{source}: refused, but keeps every rule:\n{said}")
            continue
        expected = f"platform/{source}:{line}: {written}: "
        if run.returncode == 0 or os.path.exists(stamp):
            failures.append(f"{source}: passed, but breaks a rule")
        elif expected not in said or reason not in said:
            failures.append(f"{source}: expected '{expected}' and '{reason}' in:\n{said}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
