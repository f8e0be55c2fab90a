#!/usr/bin/env python3
"""Runs the translation catalogue's generator on the translation files of
tests/fixtures/translations/: each faulty one must stop it with FILE:LINE: and its reason, and
the good one must become a catalogue with its texts and, apart, the list of the English texts
and the translators' template. A text without a note for translators stops it too.

The layouts are read by the program's own layout reader (LAYOUT_TEXTS): a caption behind a
comment is none, and a layout that breaks a rule the program checks before it applies one (a value
out of its range, two default buttons, a control described twice, ...) stops the generator, and
so the build, with the program's message after the layout's file name.

    check_translation_generator.py GENERATOR LAYOUT_TEXTS FIXTURES SCRATCH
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
    # a single & in a button's caption (an & in a title and an && in a check box's are fine)
    ("ampersand", "fr.po", 15, "access key"),
]

# Layouts of tests/fixtures/translations/layout/ the program refuses, and so the build: the line,
# a word of why.
LAYOUTS_REFUSED = [
    ("Unquoted.layout", 4, "write it in quotes"),
    ("NotUtf8.layout", 4, "not UTF-8"),
    ("TwoDefaults.layout", 4, "a second default button: Save and Play"),
    ("NameTwice.layout", 4, "Save is described twice"),
    ("TwoFilling.layout", 5, "Map and Picture both fill their parent"),
    ("StepZero.layout", 3, "step=0 is less than 1"),
    ("NegativeWidth.layout", 3, "width=-80 is negative"),
    ("NoPlace.layout", 3, "Seed has no place"),
]

# What the catalogue of the good file must hold, and must not.
GOOD_HOLDS = [
    # the caption's layout escapes; non-ASCII UTF-8 bytes as octal escapes
    'constexpr char english0[] = "A \\"quoted\\" caption";',
    '{english0, "Eine \\"zitierte\\" \\303\\234berschrift"}',
    # the literal joined across lines, the format's reordering and continued msgstr
    'constexpr char english4[] = "Download the runtime now?";',
    '{english3, "Version %3$s von %1$s (%2$s)"}',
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

# What the template must hold, and must not: each text with its notes (a layout's, a source's,
# a note over two comment lines), the flag that has msgfmt check its placeholders, no translation.
TEMPLATE_HOLDS = [
    '"Project-Id-Version: VelmoraLauncher\\n"',
    """#. The window's title.
msgid "A \\"quoted\\" caption"
msgstr """"",
    "#. A button that saves; the note goes on over the comment lines right below it.\nmsgid",
    """#. The title: name, maker and version.
#, c-format
msgid "%s by %s, Version %s"
msgstr """"",
    '#. A question with Yes and No; this note goes on over two lines.\nmsgid "Download the '
    'runtime now?"',
    'msgid "Paths && trees"',
]
TEMPLATE_LACKS = ["Only in a comment", "Behind a comment", "No longer shown", "Sichern", "zitierte"]


def run(generator, reader, fixtures, scratch, po, source=None, layout=None):
    """The generator's result, then what it wrote: the catalogue, the English texts, the
    template ("" for a file not written)."""
    inputs = os.path.join(scratch, "inputs.txt")
    with open(inputs, "w", encoding="utf-8") as file:
        file.write(f"po {po}\nlayout {layout or os.path.join(fixtures, 'Window.layout')}\n"
                   f"source {source or os.path.join(fixtures, 'Texts.cpp')}\n")
    outputs = [os.path.join(scratch, name) for name in ("catalogue.cpp", "english.cpp",
                                                        "launcher.pot")]
    for path in outputs:
        if os.path.exists(path):
            os.remove(path)
    result = subprocess.run([sys.executable, generator, "--inputs", inputs, "--output", outputs[0],
                             "--english-output", outputs[1], "--template-output", outputs[2],
                             "--layout-reader", reader],
                            capture_output=True, text=True)
    texts = []
    for path in outputs:
        texts.append("")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as file:
                texts[-1] = file.read()
    return (result, *texts)


def main():
    generator, reader, fixtures, scratch = sys.argv[1:5]
    os.makedirs(scratch, exist_ok=True)
    failures = []
    good = os.path.join(fixtures, "good", "de.po")
    refused = [(folder, os.path.join(fixtures, folder, name), None, None, line, reason)
               for folder, name, line, reason in REFUSED]
    # a text of the sources without a note for translators, with a good translation file
    note = os.path.join(fixtures, "note", "Texts.cpp")
    refused.append(("note", good, note, None, 12, "no note for translators"))
    # layouts the program refuses, each with the program's message
    for name, line, reason in LAYOUTS_REFUSED:
        layout = os.path.join(fixtures, "layout", name)
        refused.append((name, good, None, layout, line, reason))
    for folder, po, source, layout, line, reason in refused:
        result, text, english, template = run(generator, reader, fixtures, scratch, po, source,
                                              layout)
        where = (f"{layout}: Layout {os.path.splitext(os.path.basename(layout))[0]}, line {line}: "
                 if layout else f"{source or po}:{line}: ")
        if result.returncode == 0 or text or english or template:
            failures.append(f"{folder}: accepted (exit {result.returncode})")
        elif where not in result.stderr or reason not in result.stderr:
            failures.append(f"{folder}: expected '{where}...{reason}...', got: {result.stderr}")

    po = good
    result, text, english, template = run(generator, reader, fixtures, scratch, po)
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
    for wanted in TEMPLATE_HOLDS:
        if wanted not in template:
            failures.append(f"good: the template lacks {wanted}")
    for unwanted in TEMPLATE_LACKS:
        if unwanted in template:
            failures.append(f"good: the template holds {unwanted}")
    if f"{po}:26: warning:" not in result.stderr:
        failures.append(f"good: no warning for the text the program does not show: {result.stderr}")

    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
