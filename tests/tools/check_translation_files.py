#!/usr/bin/env python3
"""Checks the files translators work on, in resources/translations/:

- launcher.pot is the template the build makes from the layouts and the sources;
- gettext's msgfmt --check-format --check-header accepts the template and every CODE.po without
  an error or a warning (msgfmt prints its warnings and still succeeds: any output fails);
- every CODE.po has a full header: no field empty, the project's fields as in the template, the
  language's own fields (date, translator, team, language, plural forms) set;
- every entry of a CODE.po carries the template's notes and format flag, so that a translator
  reads the same note in every file (msgmerge brings them over).

    check_translation_files.py GENERATOR TRANSLATIONS MADE_TEMPLATE
"""

import difflib
import glob
import importlib.util
import os
import re
import shutil
import subprocess
import sys

REQUIRED = ["Project-Id-Version", "Report-Msgid-Bugs-To", "PO-Revision-Date", "Last-Translator",
            "Language-Team", "Language", "MIME-Version", "Content-Type",
            "Content-Transfer-Encoding", "Plural-Forms"]
# Fields of the project, written once in the template (the generator's header).
PROJECT_FIELDS = ["Project-Id-Version", "Report-Msgid-Bugs-To"]
# Fields each language sets for itself: the template's wording of them must not stay.
LANGUAGE_FIELDS = ["PO-Revision-Date", "Last-Translator", "Language-Team", "Language",
                   "Plural-Forms"]
DATE = re.compile(r"[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}[+-][0-9]{4}")


def load_generator(path):
    # Its parser reads the files as the build does; no bytecode cache is left in the sources.
    sys.dont_write_bytecode = True
    found = importlib.util.spec_from_file_location("embed_translations", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def header_fields(generator, path, text):
    """The header's fields in order, as (name, value), and the line of its msgid."""
    header = generator.po_entries(path, text)[0]
    fields = []
    for line in header.msgstr.split("\n"):
        name, colon, value = line.partition(":")
        if colon:
            fields.append((name.strip(), value.strip()))
    return fields, header.line


def commented_entries(generator, path, text):
    """Each entry's msgid with its line, its notes (#.) and whether it is c-format."""
    entries = {}
    for block in re.split(r"\n\s*\n", text):
        lines = [line.strip() for line in block.strip().split("\n")]
        if not any(line.startswith("msgid ") for line in lines) or lines[0].startswith("#~"):
            continue
        notes = [line[2:].strip() for line in lines if line.startswith("#.")]
        flags = [flag.strip() for line in lines if line.startswith("#,")
                 for flag in line[2:].split(",")]
        start = next(i for i, line in enumerate(lines) if line.startswith("msgid "))
        msgid = generator.po_string(path, 0, lines[start][len("msgid "):])
        for line in lines[start + 1:]:
            if not line.startswith('"'):
                break
            msgid += generator.po_string(path, 0, line)
        number = text[:text.find(block.strip())].count("\n") + 1 + start
        entries[msgid] = (number, notes, "c-format" in flags)
    return entries


def check_template(template, made):
    if read(template) == read(made):
        return []
    diff = difflib.unified_diff(read(template).splitlines(), read(made).splitlines(),
                                template, made, lineterm="", n=1)
    return [f"{template} is not the template the build makes from the layouts and the sources "
            f"({made}): take the made one (cmake --build --preset native --target "
            "translation_template) and bring every language up to it with msgmerge (README, "
            "Languages). What differs:\n" + "\n".join(list(diff)[:40])]


def check_msgfmt(paths):
    msgfmt = shutil.which("msgfmt")
    if not msgfmt:
        return ["msgfmt not found: gettext is needed (scripts/install-deps.sh installs it)"]
    failures = []
    for path in paths:
        result = subprocess.run([msgfmt, "--check-format", "--check-header", "-o", os.devnull,
                                 path], capture_output=True, text=True)
        if result.returncode != 0 or result.stderr.strip() or result.stdout.strip():
            failures.append(f"msgfmt --check-format --check-header {path} (exit "
                            f"{result.returncode}):\n{result.stderr}{result.stdout}".rstrip())
    return failures


def check_header(generator, path, template_fields):
    fields, line = header_fields(generator, path, read(path))
    values = dict(fields)
    where = f"{path}:{line}: the header"
    failures = [f"{where} has no {name}" for name in REQUIRED if name not in values]
    failures += [f"{where}'s {name} is empty: give it a value"
                 + ("" if name in REQUIRED else " or leave the field out")
                 for name, value in fields if not value]
    failures += [f"{where}'s {name} is {values[name]!r}, not the template's "
                 f"{template_fields[name]!r}" for name in PROJECT_FIELDS
                 if values.get(name) and values[name] != template_fields[name]]
    failures += [f"{where}'s {name} is still the template's {values[name]!r}"
                 for name in LANGUAGE_FIELDS if values.get(name) == template_fields[name]]
    date = values.get("PO-Revision-Date", "")
    if date and date != template_fields["PO-Revision-Date"] and not DATE.fullmatch(date):
        failures.append(f"{where}'s PO-Revision-Date {date!r} is not YYYY-MM-DD HH:MM+ZZZZ")
    return failures


def check_notes(generator, path, template, template_entries):
    failures = []
    for msgid, (line, notes, c_format) in commented_entries(generator, path, read(path)).items():
        if msgid == "" or msgid not in template_entries:
            continue
        _, wanted_notes, wanted_c_format = template_entries[msgid]
        if notes != wanted_notes or c_format != wanted_c_format:
            failures.append(
                f"{path}:{line}: the notes or the c-format flag of {msgid!r} are not the "
                f"template's: msgmerge --update --no-wrap --no-fuzzy-matching --backup=none "
                f"{path} {template} brings them over")
    return failures


def main():
    generator_path, translations, made = sys.argv[1:4]
    generator = load_generator(generator_path)
    template = os.path.join(translations, "launcher.pot")
    languages = sorted(glob.glob(os.path.join(translations, "*.po")))
    failures = check_template(template, made)
    failures += check_msgfmt([template] + languages)
    template_fields = dict(header_fields(generator, template, read(template))[0])
    template_entries = commented_entries(generator, template, read(template))
    for path in languages:
        failures += check_header(generator, path, template_fields)
        failures += check_notes(generator, path, template, template_entries)
    for failure in failures:
        print(failure, file=sys.stderr)
    if not languages:
        print(f"no translation file in {translations}", file=sys.stderr)
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
