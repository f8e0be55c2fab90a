#!/usr/bin/env python3
"""Fails when the libraries the release program links hold a function of ours that nothing in the
program calls: code only tests or benchmarks use belongs in tests/support.

GNU ld on PE, which links the x64 builds, keeps every function that has unwind data (its script
keeps all of .eh_frame, and each function's frame description points at it), so such a function
would ship in a program it links. lld, which links the 32-bit release, drops it; this check holds
the rule whichever linker links. It redoes the reachability without the unwind data: from the
program's entry points and static constructors it follows the relocations between the sections of
the objects the link takes (one section per function and per datum: the release build compiles
with -ffunction-sections -fdata-sections), never out of unwind or debug data, and names every code
section of our own objects that stays unreached.

What it cannot see: a function reached only through a vtable that the program builds but whose
slot only tests call (a virtual function is reached with its vtable), a function whose address
sits in a replaceable pointer the program keeps (the pointer reaches it), and a branch of a
reached function that only tests take (it sees whole functions).

    scripts/check-unreached-code.py BUILD_DIR TARGET    checks the link of BUILD_DIR's TARGET
                                                        (as ninja names it: bin/X.exe)
    scripts/check-unreached-code.py --self-test         checks the checker on a small program

OBJDUMP names the objdump to use (default: the one beside the link's compiler, else objdump).
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

# Edges out of these sections do not make a function reached: the linker keeps them whole.
UNWIND_OR_DEBUG = re.compile(r"^\.(eh_frame|pdata|xdata|debug|gcc_except_table|rsrc|drectve)")
# What the C runtime calls and the linker keeps whatever references it.
ROOT_SECTIONS = re.compile(r"^\.(ctors|dtors|init_array|fini_array|CRT\$|tls)")
ENTRY_SYMBOLS = {"main", "wmain", "WinMain", "wWinMain", "DllMain", "DllEntryPoint"}


def plain_symbol(name):
    """The C/C++ name of a COFF symbol: i686 prefixes an underscore and stdcall appends @N."""
    if name.startswith("_") and not name.startswith("_Z") and not name.startswith("__imp"):
        name = name[1:]
    return name.split("@")[0] if "@" in name and not name.startswith("_Z") else name


class Object:
    """One object file of the link: its sections, symbols and relocations."""

    def __init__(self, label):
        self.label = label
        self.sections = {}  # index (1-based, as the symbol table counts) -> (name, flags)
        self.by_name = {}  # section name -> [index]
        self.symbols = {}  # symbol -> section index (defined here)
        self.external = set()  # symbols defined here that other objects may name
        self.relocs = {}  # section name -> [target]
        self.undefined = set()


def parse_objdump(text, label_prefix):
    """Reads `objdump -h -t -r` of an object or an archive into Objects."""
    objects = []
    current = None
    mode = None
    reloc_section = None
    pending_header = None
    for line in text.splitlines():
        member = re.match(r"^(\S.*?):\s+file format ", line)
        if member:
            current = Object(label_prefix + member.group(1))
            objects.append(current)
            mode = None
            continue
        if current is None:
            continue
        if line.startswith("Sections:"):
            mode = "sections"
            continue
        if line.startswith("SYMBOL TABLE:"):
            mode = "symbols"
            continue
        found = re.match(r"^RELOCATION RECORDS FOR \[(.*)\]:", line)
        if found:
            mode = "relocs"
            reloc_section = found.group(1)
            current.relocs.setdefault(reloc_section, [])
            continue
        if mode == "sections":
            header = re.match(r"^\s*(\d+) (\S+)\s+[0-9a-f]{8}", line)
            if header:
                pending_header = (int(header.group(1)) + 1, header.group(2))
            elif pending_header:
                index, name = pending_header
                current.sections[index] = (name, line.strip())
                current.by_name.setdefault(name, []).append(index)
                pending_header = None
        elif mode == "symbols":
            sym = re.match(r"^\[\s*\d+\]\(sec\s+(-?\d+)\)\(fl [^)]*\)\(ty\s+\w+\)\(scl\s+(\d+)\)"
                           r" \(nx \d+\) 0x[0-9a-f]+ (.*)$", line)
            if sym:
                section, storage, name = int(sym.group(1)), int(sym.group(2)), sym.group(3)
                if section > 0:
                    current.symbols.setdefault(name, section)
                    if storage == 2:
                        current.external.add(name)
                elif section == 0 and storage == 2:
                    current.undefined.add(name)
        elif mode == "relocs":
            rel = re.match(r"^[0-9a-f]+\s+\S+\s+(\S+)", line)
            if rel and rel.group(1) != "VALUE":
                target = re.sub(r"[+-]0x[0-9a-f]+$", "", rel.group(1))
                current.relocs[reloc_section].append(target)
    return objects


def link_inputs(build_dir, target):
    """The compiler, the objects and the archives (whole-archive or not) of the target's link.

    Ninja's command for a link may run steps before it, joined with "&&" (CMake's PRE_LINK steps,
    such as the layer check, which names the same objects), each after a "cd": the link is the
    step that writes the target (-o TARGET), and its relative paths start from the folder the
    last "cd" before it entered.
    """
    commands = subprocess.run(["ninja", "-C", build_dir, "-t", "commands", target],
                              check=True, capture_output=True, text=True).stdout
    words = shlex.split(commands.strip().splitlines()[-1])
    steps, step = [], []
    for word in words + ["&&"]:
        if word == "&&":
            steps.append(step)
            step = []
        else:
            step.append(word)
    folder = os.path.abspath(build_dir)
    link = None
    for step in steps:
        if step[:1] == ["cd"] and len(step) == 2:
            folder = os.path.join(folder, step[1])
        elif any(a == "-o" and b == target for a, b in zip(step, step[1:])):
            link = step
            break
    if link is None:
        sys.exit(f"{build_dir}: no step of the link of {target} writes it (-o {target})")
    objects, archives, whole = [], [], False
    for word in link[1:]:
        if "--whole-archive" in word:
            whole = True
        elif "--pop-state" in word or "--no-whole-archive" in word:
            whole = False
        elif word.endswith((".obj", ".o")):
            objects.append(os.path.join(folder, word))
        elif word.endswith(".a") and not word.startswith("-"):
            archives.append((os.path.join(folder, word), whole))
    return link[0], objects, archives


def find_objdump(compiler):
    if os.environ.get("OBJDUMP"):
        return os.environ["OBJDUMP"]
    beside = re.sub(r"(g\+\+|clang\+\+|c\+\+)(-posix|-win32)?$", "objdump", compiler)
    for candidate in (beside, "x86_64-w64-mingw32-objdump", "objdump"):
        if shutil.which(candidate):
            return candidate
    sys.exit("No objdump found: set OBJDUMP.")


def dump(objdump, path, label):
    text = subprocess.run([objdump, "-h", "-t", "-r", path], check=True, capture_output=True,
                          text=True).stdout
    return parse_objdump(text, label)


def unreached(objdump, objects, archives):
    """Code sections of the linked objects that no entry point reaches, as demangled names."""
    linked = []
    for path in objects:
        linked += dump(objdump, path, os.path.basename(path) + ":")
    optional = []
    for path, whole in archives:
        members = dump(objdump, path, os.path.basename(path) + "(")
        (linked if whole else optional).extend(members)

    # An archive member is linked when a linked object names a symbol it defines, from any of
    # its sections: the linker pulls members before it collects garbage.
    defined_in = {}
    for obj in linked + optional:
        for name in obj.external:
            defined_in.setdefault(name, obj)
    included = set(map(id, linked))
    pending = list(linked)
    while pending:
        obj = pending.pop()
        for name in obj.undefined:
            owner = defined_in.get(name)
            if owner is not None and id(owner) not in included:
                included.add(id(owner))
                linked.append(owner)
                pending.append(owner)

    # One node per section; the copies of a COMDAT section (an inline function, a template)
    # are one node, as the linker keeps one.
    def node(obj, index):
        name, flags = obj.sections[index]
        return ("comdat", name) if "LINK_ONCE" in flags else (id(obj), name, index)

    node_of_symbol = {}
    for obj in linked:
        for name in obj.external:
            node_of_symbol.setdefault(name, node(obj, obj.symbols[name]))
    edges, code, roots = {}, {}, []
    for obj in linked:
        for index, (name, flags) in obj.sections.items():
            here = node(obj, index)
            if "CODE" in flags and "CONTENTS" in flags:
                code.setdefault(here, (obj, name))
            if ROOT_SECTIONS.match(name):
                roots.append(here)
        for name, section in obj.symbols.items():
            if plain_symbol(name) in ENTRY_SYMBOLS and name in obj.external:
                roots.append(node(obj, section))
        for section_name, targets in obj.relocs.items():
            if UNWIND_OR_DEBUG.match(section_name):
                continue
            for source in obj.by_name.get(section_name, []):
                out = edges.setdefault(node(obj, source), set())
                for target in targets:
                    if target in obj.by_name:
                        out.update(node(obj, i) for i in obj.by_name[target])
                    elif target in obj.symbols:
                        out.add(node(obj, obj.symbols[target]))
                    elif target in node_of_symbol:
                        out.add(node_of_symbol[target])

    reached = set()
    pending = list(roots)
    while pending:
        here = pending.pop()
        if here in reached:
            continue
        reached.add(here)
        pending.extend(edges.get(here, ()))

    names = []
    for here, (obj, section) in code.items():
        if here in reached or not section.startswith(".text$"):
            continue
        # A deleting destructor sits in its class's vtable whether or not anything deletes
        # through it; the compiler makes it, not our code.
        if section.endswith("D0Ev"):
            continue
        names.append((section[len(".text$"):], obj.label))
    if not names:
        return []
    mangled = [n for n, _ in names]
    demangled = subprocess.run(["c++filt"], input="\n".join(mangled), check=True,
                               capture_output=True, text=True).stdout.splitlines()
    return sorted(f"{d}  [{label}]" for d, (_, label) in zip(demangled, names))


def ours(name):
    """Our own code: not the standard library's templates instantiated for it."""
    return not re.match(r"^(std::|__gnu_cxx::|void std::|\w+ std::|__cxx)", name)


def check(build_dir, target):
    compiler, objects, archives = link_inputs(build_dir, target)
    objdump = find_objdump(compiler)
    found = [n for n in unreached(objdump, objects, archives) if ours(n)]
    if found:
        print(f"{target}: {len(found)} function(s) of ours that nothing in the program calls "
              "(only tests or benchmarks, or nobody); move them to the tests' support or remove "
              "them:", file=sys.stderr)
        for name in found:
            print("  " + name, file=sys.stderr)
        return 1
    print(f"{target}: every function of ours in the program is reached from its entry point")
    return 0


SELF_TEST_SOURCE = r"""
#include <stdexcept>
namespace product {
struct TShape { virtual ~TShape() = default; virtual int Area() const = 0; };
struct TSquare : TShape { int side = 2; int Area() const override { return side * side; } };
int Used(int x) { if (x < 0) throw std::runtime_error("negative"); return x + 1; }
int OnlyATestCallsThis(int x) { if (x < 0) throw std::runtime_error("negative"); return x * 3; }
static int CalledByTheUnused() { return 7; }
int CallsOnlyTheUnused() { return CalledByTheUnused() + OnlyATestCallsThis(1); }
static int atStart = Used(1);
}
product::TShape* volatile shape = new product::TSquare;
int main(int argc, char**) {
    return shape->Area() + product::Used(argc) + product::atStart;
}
"""


def self_test():
    compiler = shutil.which("x86_64-w64-mingw32-g++-posix") or shutil.which(
        "i686-w64-mingw32-g++-posix")
    if not compiler:
        sys.exit("self-test: no mingw-w64 g++ found")
    objdump = find_objdump(compiler)
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, "program.cpp")
        os.makedirs(os.path.join(scratch, "obj"))
        obj = os.path.join(scratch, "obj", "program.obj")
        with open(source, "w") as f:
            f.write(SELF_TEST_SOURCE)
        subprocess.run([compiler, "-Os", "-ffunction-sections", "-fdata-sections", "-c", source,
                        "-o", obj], check=True)
        # The link as CMake writes it for a target with a PRE_LINK step: a step that names the
        # object by its full path runs first, and the link's paths are relative to the folder of
        # the last "cd".
        with open(os.path.join(scratch, "build.ninja"), "w") as f:
            f.write(f"rule link\n"
                    f"  command = cd {scratch}/obj && python3 -c pass {obj} && cd {scratch} && "
                    f"{compiler} -Os obj/program.obj -o program.exe -Wl,--gc-sections\n"
                    f"build program.exe: link obj/program.obj\n")
        linker, objects, archives = link_inputs(scratch, "program.exe")
        if linker != compiler or objects != [obj] or archives:
            print(f"self-test failed: read the link as {linker} {objects} {archives}",
                  file=sys.stderr)
            return 1
        found = [n.split("  [")[0] for n in unreached(objdump, objects, archives) if ours(n)]
    expected = ["product::CallsOnlyTheUnused()", "product::OnlyATestCallsThis(int)"]
    leftover = [n for n in found if n not in expected]
    missing = [n for n in expected if n not in found]
    # CalledByTheUnused is inlined at -Os; the square's Area is reached through its vtable.
    if missing or leftover:
        print(f"self-test failed: missed {missing}, wrongly named {leftover}", file=sys.stderr)
        return 1
    print("self-test: reads the link after a step before it, and names exactly the two functions "
          "nothing reaches")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(self_test())
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(check(sys.argv[1], sys.argv[2]))
