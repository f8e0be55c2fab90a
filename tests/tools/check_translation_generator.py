#!/usr/bin/env python3
"""Runs the translation catalogue's generator on the translation files of
tests/fixtures/translations/: each faulty one must stop it with FILE:LINE: and its reason, and
the good one must become a catalogue with its texts and, apart, the list of the English texts.

    check_translation_generator.py GENERATOR FIXTURES SCRATCH
"""

import os
import subprocess
import sys

# Folder of the translation file, the line the refusal names, a word of its reason.
REFUSED = [
    ("syntax", "de.po", 7, "quoted string"),
    ("count", "fr.po", 10, "argument"),
    ("reordered", "it.po", 13, "exactly once"),
    ("percent", "es.po", 10, "'%d'"),
    ("encoding", "pl.po", 10, "not UTF-8"),
]

# What the catalogue of the good file must hold, and must not.
GOOD_HOLDS = [
    # the caption's layout escapes; non-ASCII UTF-8 bytes as octal escapes
    'constexpr char english0[] = "A \\"quoted\\" caption";',
    '{english0, "Eine \\"zitierte\\" \\303\\234berschrift"}',
    # the literal joined across lines, the format's reordering and continued msgstr
    'constexpr char english3[] = "Download the runtime now?";',
    '{english2, "Version %3$s von %1$s (%2$s)"}',
    # the font header fields
    '"de", "Segoe UI,Tahoma", 0,',
    # a translation of a text the program does not show is kept (and warned about)
    '{"No longer shown", "Nicht mehr gezeigt"}',
]
# a text only in a comment; the fuzzy translation; the list of English texts (the tests' alone)
GOOD_LACKS = ["Only in a comment", "Sichern", "englishTexts"]

# What the list of English texts must hold, and must not: the texts in the order found, as
# literals of its own.
ENGLISH_HOLDS = [
    """constexpr const char* englishTexts[] = {
    "A \\"quoted\\" caption",""",
    '    "Download the runtime now?",',
    "std::span<const char* const> EnglishTexts()",
]
ENGLISH_LACKS = ["Only in a comment", "english0"]


def run(generator, fixtures, scratch, po):
    inputs = os.path.join(scratch, "inputs.txt")
    with open(inputs, "w", encoding="utf-8") as file:
        file.write(f"po {po}\nlayout {os.path.join(fixtures, 'Window.layout')}\n"
                   f"source {os.path.join(fixtures, 'Texts.cpp')}\n")
    output = os.path.join(scratch, "catalogue.cpp")
    english_output = os.path.join(scratch, "english.cpp")
    for path in (output, english_output):
        if os.path.exists(path):
            os.remove(path)
    result = subprocess.run([sys.executable, generator, "--inputs", inputs, "--output", output,
                             "--english-output", english_output],
                            capture_output=True, text=True)
    texts = []
    for path in (output, english_output):
        texts.append("")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as file:
                texts[-1] = file.read()
    return result, texts[0], texts[1]


def main():
    generator, fixtures, scratch = sys.argv[1:4]
    os.makedirs(scratch, exist_ok=True)
    failures = []
    for folder, name, line, reason in REFUSED:
        po = os.path.join(fixtures, folder, name)
        result, text, english = run(generator, fixtures, scratch, po)
        where = f"{po}:{line}: "
        if result.returncode == 0 or text or english:
            failures.append(f"{folder}: accepted (exit {result.returncode})")
        elif where not in result.stderr or reason not in result.stderr:
            failures.append(f"{folder}: expected '{where}...{reason}...', got: {result.stderr}")

    po = os.path.join(fixtures, "good", "de.po")
    result, text, english = run(generator, fixtures, scratch, po)
    if result.returncode != 0:
        failures.append(f"good: refused: {result.stderr}")
    for wanted in GOOD_HOLDS:
        if wanted not in text:
            failures.append(f"good: the catalogue lacks {wanted}")
    for unwanted in GOOD_LACKS:
        if unwanted in text:
            failures.append(f"good: the catalogue holds {unwanted}")
    for wanted in ENGLISH_HOLDS:
        if wanted not in english:
            failures.append(f"good: the list of English texts lacks {wanted}")
    for unwanted in ENGLISH_LACKS:
        if unwanted in english:
            failures.append(f"good: the list of English texts holds {unwanted}")
    if f"{po}:26: warning:" not in result.stderr:
        failures.append(f"good: no warning for the text the program does not show: {result.stderr}")

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
