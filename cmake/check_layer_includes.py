#!/usr/bin/env python3
"""Holds the files a target's compilations read to the layers (cmake/Layers.cmake). Run by the
build before the target is linked or archived, once its objects are compiled:

    check_layer_includes.py --root ROOT --build BUILD --target NAME --layer FOLDER
                            --layers A,B,... --may A,B,... [--headers]
                            OBJECT... [@LIBRARY:C,D,... OBJECT...]...

What each object's compilation read is Ninja's record of the compiler's dependency file, in
BUILD/.ninja_deps: every file the preprocessor opened, whatever spelling brought it in. A file
of the repository (ROOT, outside BUILD) must belong to the target's own layer FOLDER or to one of
MAY, the layers of the targets it links; LAYERS lists every layer, lowest first, and a file
belongs to the innermost layer whose folder holds it. Anything else fails the check, naming the
source, the file it read and both layers. An object of a C or C++ source that Ninja has no record
of fails it too: its compilation would go unchecked.

The objects after @LIBRARY:C,D,... are those of a library of no layer that the target is built
with: they are held to FOLDER too, with C, D, ... (the layers of what LIBRARY links) for MAY.
With --headers, each object is one header of FOLDER compiled on its own (NAME names them all),
and the header, the first file of the repository it read, is named as what read the others.
"""

import argparse
import os
import struct
import sys

SIGNATURE = b"# ninjadeps\n"
COMPILED = {".c", ".cc", ".cpp", ".cxx", ".c++", ".m", ".mm"}


class Refusal(Exception):
    pass


def read_deps_log(path):
    """Ninja's deps log: the paths it names (by id) and, for each output id, the ids of the
    inputs of its latest record. The log is appended to while the build runs, a whole record at
    a time; a record cut short at the end is one still being written and not ours."""
    try:
        with open(path, "rb") as log:
            data = log.read()
    except FileNotFoundError:
        raise Refusal(f"{path} does not exist: Ninja records there what each compilation read")
    if not data.startswith(SIGNATURE) or len(data) < len(SIGNATURE) + 4:
        raise Refusal(f"{path} is not a Ninja deps log")
    (version,) = struct.unpack_from("<i", data, len(SIGNATURE))
    # Before the inputs: the output's id and its modification time (two words since version 4).
    if version not in (3, 4):
        raise Refusal(f"{path} is a Ninja deps log of version {version}, which this check cannot read")
    head = 3 if version == 4 else 2
    paths, latest = [], {}
    offset, end = len(SIGNATURE) + 4, len(data)
    while offset + 4 <= end:
        (size,) = struct.unpack_from("<I", data, offset)
        is_deps, size = size >> 31, size & 0x7FFFFFFF
        start = offset + 4
        if start + size > end:
            break
        if is_deps:
            (output,) = struct.unpack_from("<i", data, start)
            latest[output] = (start + 4 * head, size // 4 - head)
        else:
            (checksum,) = struct.unpack_from("<I", data, start + size - 4)
            if ~checksum & 0xFFFFFFFF != len(paths):
                raise Refusal(f"{path}: a path record out of order at byte {offset}")
            paths.append(os.fsdecode(data[start:start + size - 4].rstrip(b"\0")))
        offset = start + size

    def inputs(output_id):
        start, count = latest[output_id]
        return [paths[i] for i in struct.unpack_from(f"<{count}i", data, start)]

    return {path: index for index, path in enumerate(paths)}, latest, inputs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--target", required=True)
    parser.add_argument("--layer", required=True)
    parser.add_argument("--layers", required=True)
    parser.add_argument("--may", default="")
    parser.add_argument("--headers", action="store_true")
    parser.add_argument("objects", nargs="*")
    options = parser.parse_args()

    root = os.path.normpath(options.root)
    build = os.path.normpath(options.build)
    layers = options.layers.split(",")
    may = {layer for layer in options.may.split(",") if layer}
    own = options.layer
    # Innermost first, so that ui/win32/X.h is of ui/win32 and not of ui.
    by_depth = sorted(layers, key=len, reverse=True)

    def in_folder(path, folder):
        return path == folder or path.startswith(folder + os.sep)

    def of_repository(path):
        """The path of a file relative to the repository, or None: outside it or generated."""
        path = os.path.normpath(os.path.join(build, path))
        if not in_folder(path, root) or (build != root and in_folder(path, build)):
            return None
        return os.path.relpath(path, root).replace(os.sep, "/")

    def layer_of(relative):
        return next((layer for layer in by_depth if relative.startswith(layer + "/")), None)

    ids, latest, inputs = read_deps_log(os.path.join(build, ".ninja_deps"))

    def problems_of(objects, may, reader):
        """What the compilations of OBJECTS read that they may not; READER: who does not link."""
        problems = []
        for obj in objects:
            name = os.path.relpath(os.path.normpath(obj), build).replace(os.sep, "/")
            output = ids.get(name)
            if output is None or output not in latest:
                if os.path.splitext(os.path.splitext(name)[0])[1].lower() in COMPILED:
                    problems.append(f"{name}: Ninja has no record of what its compilation read")
                continue
            read = inputs(output)
            # The object is named for its source (Utf8.cpp.o); the depfile names the source, after
            # what the compiler reads first (clang: a sanitizer's list), then every file in the
            # order it was opened: the first file of a layer is the one the source's own code
            # brought in. A header's own compilation is of a source of the build folder that
            # includes only the header.
            if options.headers:
                source = next((of_repository(path) for path in read if of_repository(path)), name)
            else:
                stem = os.path.splitext(os.path.basename(name))[0]
                source = next((of_repository(path) for path in read
                               if os.path.basename(path) == stem and of_repository(path)), name)
            found = {}
            for path in read:
                relative = of_repository(path)
                if relative is None:
                    continue
                layer = layer_of(relative)
                if layer != own and layer not in may:
                    found.setdefault(layer, []).append(relative)
            for layer, files in found.items():
                more = f" and {len(files) - 1} more of {layer}/" if len(files) > 1 and layer else ""
                if layer is None:
                    why = f"{files[0].split('/')[0]}/ is no layer"
                elif layers.index(layer) > layers.index(own):
                    why = f"layer {layer}/, above {own}/"
                else:
                    why = f"layer {layer}/, which {reader} does not link"
                problems.append(f"{source} read {files[0]}{more} ({why})")
        return problems

    # The target's own objects, then those of each library of no layer it is built with.
    groups = [(None, may, [])]
    for item in options.objects:
        if item.startswith("@"):
            library, _, library_may = item[1:].partition(":")
            groups.append((library, {layer for layer in library_may.split(",") if layer}, []))
        else:
            groups[-1][2].append(item)

    failed = False
    for library, group_may, objects in groups:
        if library is not None:
            who = f"{library}, a library of no layer that {options.target} (layer {own}/) links,"
            problems = problems_of(objects, group_may, library)
        elif options.headers:
            who = f"the headers of {own}/, each compiled on its own,"
            problems = problems_of(objects, group_may, f"no target of {own}/")
        else:
            who = f"{options.target} (layer {own}/)"
            problems = problems_of(objects, group_may, options.target)
        if not problems:
            continue
        failed = True
        allowed = ", ".join(f"{layer}/" for layer in layers if layer in group_may) or "none"
        print(f"Files that {who} may not read:", file=sys.stderr)
        for problem in problems:
            print(f"  {problem}", file=sys.stderr)
        if library is not None:
            print(f"A library of no layer is held to the layer of the target it is built into, "
                  f"and reads the layers it links itself ({allowed})", file=sys.stderr)
        elif options.headers:
            print(f"A header reads the files of its own layer and of the layers its layer's "
                  f"targets link ({allowed})", file=sys.stderr)
        else:
            print(f"A target reads the files of its own layer and of the layers it links "
                  f"({allowed})", file=sys.stderr)
    if failed:
        print(f"The layers, lowest first: {', '.join(layers)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Refusal as refusal:
        print(f"Layer check: {refusal}", file=sys.stderr)
        sys.exit(1)
