#!/usr/bin/env python3
"""Generates the translation catalogue the launcher embeds.

    embed_translations.py --inputs LIST --output FILE.cpp --english-output ENGLISH.cpp
                          --layout-reader LAYOUT_TEXTS [--template-output TEMPLATE.pot]

LIST names the inputs, one a line: "po PATH" (a translation, resources/translations/CODE.po),
"layout PATH" (a window layout) or "source PATH" (a C++ source or header of the program).

The English texts are every caption of the layouts (read by LAYOUT_TEXTS, the program's own
layout reader, so that a caption the program shows is never missed here) and every string literal that is the first
argument of translation::Text, WideText, Format or WideFormat in the sources, in the order
found; each has a note for translators, a "Translators:" comment right before it (see NOTE_TAG).
Each translation file must be a UTF-8 gettext file without contexts or plural forms whose
translations take the same arguments as their English texts, and without a single "&" in the
translation of a button's or check box's caption (an access key the English has not); a text
without a note, or anything else, stops the build with "FILE:LINE: reason". A translation of a
text the program does not show is only warned about.

The output is a C++ source that registers every language with the translation library through
static initialisers. The English output is a source of its own for the tests: EnglishTexts()
(tests/support/EnglishTexts.h), the list of the English texts, so that they can check that every
language translates all of them; the program itself never needs the list. The template is the
gettext template translators start from: the English texts with their notes. Each output is
rewritten only when it changes.
"""

import argparse
import json
import os
import re
import subprocess
import sys


class Refusal(Exception):
    """A fault of an input file that stops the build: the file, the line and why."""

    def __init__(self, path, line, reason):
        super().__init__(f"{path}:{line}: {reason}")


def warn(path, line, reason):
    print(f"{path}:{line}: warning: {reason}", file=sys.stderr)


# --- the English texts -------------------------------------------------------------------------

# A comment that starts so is a note for translators on the text that follows it: in a layout, a
# "# Translators: ..." line (the comment lines right below it go on with it) before the line of
# the caption; in a source, a "// Translators: ..." comment before the call.
NOTE_TAG = "Translators:"


class Text:
    """An English text where it was found: its file and line, its note for translators (or None)
    and, for a caption, the kind of its layout line ("form", "button", "label", ...)."""

    def __init__(self, text, path, line, note, kind=None):
        self.text, self.path, self.line, self.note, self.kind = text, path, line, note, kind


def layout_texts(path, reader):
    """The captions of a layout file, as the program reads them: the layout reader (READER,
    resources/tools/LayoutTexts.cpp, built from the program's own reader) lists its lines, and
    a layout the program would refuse stops the build with the program's message."""
    result = subprocess.run([reader, path], capture_output=True)
    if result.returncode != 0:
        raise LayoutRefusal(result.stderr.decode("utf-8", errors="replace").strip())
    texts, note, in_note, last_comment = [], None, False, None
    for line in json.loads(result.stdout.decode("utf-8")):
        number = line["line"]
        if "comment" in line:
            if last_comment != number - 1:
                in_note = False  # a blank line ends a note's comment lines
            last_comment = number
            comment = line["comment"].strip()
            if comment.startswith(NOTE_TAG):
                note, in_note = comment[len(NOTE_TAG):].strip(), True
            elif in_note and comment:
                note += " " + comment
            else:
                in_note = False
            continue
        in_note, last_comment = False, None
        if line["caption"] is not None:
            texts.append(Text(line["caption"], path, number, note, line["kind"]))
        note = None
    return texts


class LayoutRefusal(Exception):
    """A layout the program would refuse, with the program's message."""


SIMPLE_ESCAPES = {
    ord("n"): b"\n", ord("t"): b"\t", ord("r"): b"\r", ord("a"): b"\a", ord("b"): b"\b",
    ord("f"): b"\f", ord("v"): b"\v", ord("\\"): b"\\", ord('"'): b'"', ord("'"): b"'",
    ord("?"): b"?",
}


def cpp_tokens(data):
    """The tokens of a C++ source (bytes) that matter here: ("str", bytes) for each string
    literal, decoded; ("word", name) for identifiers; ("punct", character) otherwise. Comments,
    character literals and raw strings are skipped, so their contents never look like calls."""
    i, n = 0, len(data)
    while i < n:
        c = data[i]
        if c in b" \t\r\n\f\v":
            i += 1
        elif data.startswith(b"//", i):
            end = data.find(b"\n", i)
            end = n if end < 0 else end
            comment = data[i + 2:end].strip()
            i = end
            if comment.startswith(NOTE_TAG.encode()):
                # A note for translators goes on over the // lines right below it.
                start, words = i, [comment[len(NOTE_TAG):].strip()]
                while True:
                    m = re.match(rb"[ \t]*\r?\n[ \t]*//([^\r\n]*)", data[i:])
                    if not m or m.group(1).strip().startswith(NOTE_TAG.encode()):
                        break
                    words.append(m.group(1).strip())
                    i += m.end()
                yield ("note", b" ".join(words).decode("utf-8", errors="replace"), start)
        elif data.startswith(b"/*", i):
            end = data.find(b"*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == ord('"') or (data.startswith(b'u8"', i)):
            start = i
            i += 1 if c == ord('"') else 3
            value = bytearray()
            while i < n and data[i] != ord('"'):
                if data[i] == ord("\\") and i + 1 < n:
                    e = data[i + 1]
                    if e in SIMPLE_ESCAPES:
                        value += SIMPLE_ESCAPES[e]
                        i += 2
                    elif ord("0") <= e <= ord("7"):
                        m = re.match(rb"[0-7]{1,3}", data[i + 1:i + 4])
                        value.append(int(m.group(0), 8) & 0xFF)
                        i += 1 + len(m.group(0))
                    elif e == ord("x"):
                        m = re.match(rb"[0-9a-fA-F]+", data[i + 2:])
                        value.append(int(m.group(0), 16) & 0xFF if m else 0)
                        i += 2 + (len(m.group(0)) if m else 0)
                    else:
                        value.append(e)
                        i += 2
                else:
                    value.append(data[i])
                    i += 1
            i += 1
            yield ("str", bytes(value), start)
        elif c == ord("R") and data.startswith(b'R"', i):
            m = re.match(rb'R"([^()\\ ]{0,16})\(', data[i:])
            if not m:
                i += 1
                continue
            end = data.find(b")" + m.group(1) + b'"', i + m.end())
            i = n if end < 0 else end + len(m.group(1)) + 2
            yield ("raw", b"")
        elif c == ord("'"):
            i += 1
            while i < n and data[i] != ord("'"):
                i += 2 if data[i] == ord("\\") else 1
            i += 1
            yield ("punct", "'")
        elif ord("0") <= c <= ord("9"):
            # A number, digit separators (1'000) included: they are no character literal.
            m = re.match(rb"[0-9](?:'?[0-9A-Za-z_.])*", data[i:])
            i += m.end()
            yield ("number", "")
        elif (ord("A") <= c <= ord("Z")) or (ord("a") <= c <= ord("z")) or c == ord("_"):
            m = re.match(rb"[A-Za-z_][A-Za-z0-9_]*", data[i:])
            yield ("word", m.group(0).decode("ascii"))
            i += m.end()
        elif c >= 0x80:  # a byte of a non-ASCII identifier
            i += 1
        else:
            yield ("punct", chr(c))
            i += 1


TRANSLATING_FUNCTIONS = {"Text", "WideText", "Format", "WideFormat"}


def source_texts(path):
    """The first arguments of translation::Text(...) and its kin that are string literals
    (adjacent literals joined), each with the note for translators written before it."""
    with open(path, "rb") as file:
        data = file.read()
    tokens = list(cpp_tokens(data))
    texts, note = [], None
    for i, token in enumerate(tokens):
        if token[0] == "note":
            note = token[1]
        elif (token == ("word", "translation") and i + 5 < len(tokens)
                and tokens[i + 1] == ("punct", ":") and tokens[i + 2] == ("punct", ":")
                and tokens[i + 3][0] == "word" and tokens[i + 3][1] in TRANSLATING_FUNCTIONS
                and tokens[i + 4] == ("punct", "(") and tokens[i + 5][0] == "str"):
            value = b""
            j = i + 5
            while j < len(tokens) and tokens[j][0] == "str":
                value += tokens[j][1]
                j += 1
            line = data.count(b"\n", 0, tokens[i + 5][2]) + 1
            texts.append(Text(value.decode("utf-8", errors="replace"), path, line, note))
            note = None
    return texts


# --- translation files -------------------------------------------------------------------------

PO_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\"}


def po_string(path, line_number, text):
    """The value of a quoted PO string ("..." with its escapes)."""
    text = text.strip()
    if len(text) < 2 or not text.startswith('"') or not text.endswith('"'):
        raise Refusal(path, line_number, "expected a quoted string")
    value, i, body = [], 0, text[1:-1]
    while i < len(body):
        c = body[i]
        if c == "\\":
            if i + 1 >= len(body) or body[i + 1] not in PO_ESCAPES:
                raise Refusal(path, line_number, f"unknown escape {body[i:i + 2]!r}")
            value.append(PO_ESCAPES[body[i + 1]])
            i += 2
        elif c == '"':
            raise Refusal(path, line_number, 'a quote inside a string must be written \\"')
        else:
            value.append(c)
            i += 1
    return "".join(value)


class Entry:
    """One msgid/msgstr pair of a translation file, with the line of its msgid."""

    def __init__(self, line):
        self.line = line
        self.msgstr_line = line
        self.msgid = None
        self.msgstr = None
        self.fuzzy = False


def po_entries(path, text):
    """The entries of a gettext file, in order, the header entry included. Obsolete entries
    (#~) are skipped; contexts and plural forms are refused."""
    entries = []
    entry, field, flags = None, None, []

    def finish(line_number):
        nonlocal entry, field, flags
        if entry is not None:
            if entry.msgstr is None:
                raise Refusal(path, line_number, "msgid without msgstr")
            entries.append(entry)
        entry, field, flags = None, None, []

    lines = text.split("\n")
    for number, line in enumerate(lines, start=1):
        stripped = line.strip()
        if not stripped:
            finish(number)
            continue
        if stripped.startswith("#~"):
            continue
        if stripped.startswith("#,"):
            if entry is not None and entry.msgstr is not None:
                finish(number)
            flags += [flag.strip() for flag in stripped[2:].split(",")]
            continue
        if stripped.startswith("#"):
            if entry is not None and entry.msgstr is not None:
                finish(number)
            continue
        keyword, _, rest = stripped.partition(" ")
        if stripped.startswith('"'):
            if field is None:
                raise Refusal(path, number, "a string continues no msgid or msgstr")
            setattr(entry, field, getattr(entry, field) + po_string(path, number, stripped))
        elif keyword == "msgctxt":
            raise Refusal(path, number, "msgctxt is not used: each English text has one translation")
        elif keyword == "msgid_plural" or keyword.startswith("msgstr["):
            raise Refusal(path, number, "plural forms are not used")
        elif keyword == "msgid":
            if entry is not None:
                if entry.msgstr is None:
                    raise Refusal(path, number, "msgid follows a msgid without its msgstr")
                finish(number)
            entry = Entry(number)
            entry.fuzzy = "fuzzy" in flags
            entry.msgid = po_string(path, number, rest)
            field = "msgid"
        elif keyword == "msgstr":
            if entry is None or field != "msgid":
                raise Refusal(path, number, "msgstr without a msgid before it")
            entry.msgstr = po_string(path, number, rest)
            entry.msgstr_line = number
            field = "msgstr"
        else:
            raise Refusal(path, number, f"unexpected {keyword!r}: not gettext syntax")
    finish(len(lines))
    return entries


PLACEHOLDER = re.compile(r"%(?:%|s|([1-9])\$s|.?)", re.S)


def arguments(path, line, text, what):
    """How many arguments a format takes: "%s" each take the next, or "%1$s" to "%N$s" each
    once; "%%" is a percent sign. Anything else, or both kinds mixed, is refused."""
    sequential, numbered = 0, []
    for match in PLACEHOLDER.finditer(text):
        token = match.group(0)
        if token == "%%":
            continue
        if token == "%s":
            sequential += 1
        elif match.group(1):
            numbered.append(int(match.group(1)))
        else:
            raise Refusal(path, line, f"{what} has the unknown % sequence {token!r} "
                                      "(write %% for a percent sign)")
    if sequential and numbered:
        raise Refusal(path, line, f"{what} mixes %s with numbered placeholders")
    if numbered:
        if sorted(numbered) != list(range(1, len(numbered) + 1)):
            raise Refusal(path, line, f"{what} must use each of %1$s to %{len(numbered)}$s "
                                      f"exactly once, not {text!r}")
        return len(numbered)
    return sequential


CODE = re.compile(r"^[a-z]{2,3}(_[A-Z]{2})?$")


class Language:
    def __init__(self, code, faces, charset, entries):
        self.code, self.faces, self.charset, self.entries = code, faces, charset, entries


def read_header(path, entry):
    fields = {}
    for line in entry.msgstr.split("\n"):
        name, colon, value = line.partition(":")
        if colon:
            fields[name.strip().lower()] = value.strip()
    return fields


def single_ampersand(text):
    """Whether the text has an "&" that is not half of "&&": in a button's or check box's
    caption Windows takes it for an access key, underlines the next character and drops it."""
    return "&" in text.replace("&&", "")


def parse_po(path, access_key_captions=frozenset()):
    """The language of a translation file: its code (the file's name), fonts and the entries
    it translates (msgid, msgstr); refuses a file that is not fit to embed. access_key_captions
    are the English texts shown on buttons and check boxes, where "&" marks an access key."""
    code = os.path.splitext(os.path.basename(path))[0]
    if not CODE.match(code):
        raise Refusal(path, 1, f"the file name {code!r} is not a language code such as de or pt_BR")
    with open(path, "rb") as file:
        data = file.read()
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        raise Refusal(path, data.count(b"\n", 0, error.start) + 1, "not UTF-8") from None
    entries = po_entries(path, text.replace("\r\n", "\n"))
    if not entries or entries[0].msgid != "":
        raise Refusal(path, 1, 'the header entry (msgid "") must come first')
    header = entries[0]
    fields = read_header(path, header)
    content_type = fields.get("content-type", "")
    match = re.search(r"charset=([^\s;]+)", content_type, re.I)
    if not match or match.group(1).lower().replace("-", "") != "utf8":
        raise Refusal(path, header.line,
                      "the header must say Content-Type: text/plain; charset=UTF-8")
    declared = fields.get("language", "")
    if declared.replace("-", "_").lower() != code.lower():
        raise Refusal(path, header.line,
                      f"the header's Language: {declared!r} is not the file's {code!r}")
    faces = ",".join(face.strip() for face in fields.get("x-font-faces", "").split(",")
                     if face.strip())
    charset_text = fields.get("x-font-charset", "1")
    if not re.fullmatch(r"[0-9]{1,3}", charset_text) or int(charset_text) > 255:
        raise Refusal(path, header.line, f"X-Font-Charset {charset_text!r} is not a GDI "
                                         "character set (0 to 255)")
    translated, seen = [], {}
    for entry in entries[1:]:
        if entry.msgid == "":
            raise Refusal(path, entry.line, "a second header entry (empty msgid)")
        if entry.msgid in seen:
            raise Refusal(path, entry.line,
                          f"msgid {entry.msgid!r} again (first on line {seen[entry.msgid]})")
        seen[entry.msgid] = entry.line
        wanted = arguments(path, entry.line, entry.msgid, "the msgid")
        if entry.fuzzy or not entry.msgstr:
            continue
        if (entry.msgid in access_key_captions and single_ampersand(entry.msgstr)
                and not single_ampersand(entry.msgid)):
            raise Refusal(path, entry.msgstr_line,
                          f"the msgstr {entry.msgstr!r} of a button's or check box's caption has "
                          "a single &, which Windows takes for an access key (it underlines the "
                          "next character and drops the &): write && for an &")
        given = arguments(path, entry.msgstr_line, entry.msgstr, "the msgstr")
        if given != wanted:
            raise Refusal(path, entry.msgstr_line,
                          f"the msgstr takes {given} argument(s), its msgid {wanted}: "
                          f"{entry.msgstr!r} for {entry.msgid!r}")
        translated.append((entry.msgid, entry.msgstr, entry.line))
    return Language(code, faces, int(charset_text), translated)


# --- the generated source ----------------------------------------------------------------------


def literal(text):
    """A C++ literal of the text's UTF-8 bytes: non-ASCII bytes and controls as 3-digit octal
    escapes, which end after three digits and so never take in the character that follows."""
    out = ['"']
    for byte in text.encode("utf-8"):
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif byte == 0x0A:
            out.append("\\n")
        elif byte < 0x20 or byte >= 0x7F:
            out.append(f"\\{byte:03o}")
        else:
            out.append(chr(byte))
    out.append('"')
    return "".join(out)


def generate(english, languages):
    ids = {text: index for index, text in enumerate(english)}
    size = sum(len(text.encode("utf-8")) + 1 for text in english)
    lines = [
        "// Generated by resources/tools/embed_translations.py from the translation files, the",
        "// layouts and the sources; do not edit.",
        '#include "translation/Translation.h"',
        "",
        "namespace {",
        "",
        "// The English texts, each once: the languages' entries point at them (a text no language",
        "// translates is not used).",
    ]
    for index, text in enumerate(english):
        lines.append(f"[[maybe_unused]] constexpr char english{index}[] = {literal(text)};")
    for language in languages:
        name = language.code
        lines += ["", f"// {language.code}"]
        rows = []
        for msgid, msgstr, _ in language.entries:
            key = f"english{ids[msgid]}" if msgid in ids else literal(msgid)
            rows.append(f"    {{{key}, {literal(msgstr)}}},")
            size += len(msgstr.encode("utf-8")) + 1
            if msgid not in ids:
                size += len(msgid.encode("utf-8")) + 1
        if rows:
            lines += [f"constexpr translation::TEntry entries_{name}[] = {{"] + rows + ["};"]
            entries = f"entries_{name}, {len(rows)}"
        else:
            entries = "nullptr, 0"
        lines += [
            f"constexpr translation::TLanguageData language_{name} = {{{literal(language.code)}, "
            f"{literal(language.faces)}, {language.charset}, {entries}}};",
            f"[[maybe_unused]] const bool registered_{name} = "
            f"translation::RegisterLanguage(language_{name});",
        ]
    lines += ["", "} // namespace", ""]
    return "\n".join(lines), size


def generate_english(english):
    """The source of EnglishTexts(): the English texts in the order found, as literals of its
    own (the catalogue's constants are private to the program's catalogue)."""
    lines = [
        "// Generated by resources/tools/embed_translations.py from the layouts and the sources;",
        "// do not edit.",
        '#include "tests/support/EnglishTexts.h"',
        "",
    ]
    if english:
        lines += ["namespace {", "", "constexpr const char* englishTexts[] = {"]
        lines += [f"    {literal(text)}," for text in english]
        lines += ["};", "", "} // namespace", "",
                  "std::span<const char* const> EnglishTexts() {",
                  "    return englishTexts;",
                  "}", ""]
    else:
        lines += ["std::span<const char* const> EnglishTexts() {",
                  "    return {};",
                  "}", ""]
    return "\n".join(lines)


def po_quote(text):
    """A PO string of the text: one line, or one per line of the text after an empty first."""
    def quoted(part):
        return '"' + (part.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
                      .replace("\t", "\\t")) + '"'
    if "\n" not in text[:-1]:
        return quoted(text)
    parts = re.findall(r"[^\n]*\n|[^\n]+", text)
    return '""\n' + "\n".join(quoted(part) for part in parts)


# The template's header. A translation file starts from it and sets the fields that are the
# language's (the tests refuse a language file that keeps one of them as it is here). The
# project's name carries no version: the files belong to whichever version embeds them.
TEMPLATE_HEADER = [
    ("Project-Id-Version", "VelmoraLauncher"),
    ("Report-Msgid-Bugs-To", "the Velmora launcher's issue tracker"),
    ("PO-Revision-Date", "the date and time of the file's last change, e.g. 2026-12-17 21:30+0100"),
    ("Last-Translator", "who changed the file last, e.g. Name <address>"),
    ("Language-Team", "the language's name in English"),
    ("Language", "the language's code, as in the file's name: de, pt_BR"),
    ("MIME-Version", "1.0"),
    ("Content-Type", "text/plain; charset=UTF-8"),
    ("Content-Transfer-Encoding", "8bit"),
    ("Plural-Forms", "the language's rule as gettext's manual gives it, e.g. nplurals=2; "
                     "plural=(n != 1);"),
]


def generate_template(texts):
    """The gettext template (launcher.pot): the header, then each English text in the order
    found with its notes, each once, and an empty translation. Nothing in it depends on the
    time or the machine, so the committed template can be compared with the one made."""
    lines = [
        "# The texts of the Velmora launcher, the template of every resources/translations/CODE.po.",
        "# Generated by resources/tools/embed_translations.py from the layouts and the sources;",
        "# do not edit: the notes are the \"Translators:\" comments there.",
        'msgid ""',
        'msgstr ""',
    ]
    lines += [po_quote(f"{name}: {value}\n") for name, value in TEMPLATE_HEADER]
    for text, notes in texts.items():
        lines.append("")
        lines += [f"#. {note}" for note in notes]
        if re.search(r"%(?:[1-9]\$)?s|%%", text):
            lines.append("#, c-format")
        lines += [f"msgid {po_quote(text)}", 'msgstr ""']
    lines.append("")
    return "\n".join(lines)


def write_if_changed(path, code):
    try:
        with open(path, encoding="utf-8") as file:
            if file.read() == code:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        file.write(code)


def read_inputs(path):
    kinds = {"po": [], "layout": [], "source": []}
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.rstrip("\n")
            if line:
                kind, _, name = line.partition(" ")
                kinds[kind].append(name)
    return kinds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--inputs", required=True, help="the list of input files")
    parser.add_argument("--output", required=True, help="the catalogue's C++ source to write")
    parser.add_argument("--english-output", required=True,
                        help="the C++ source of the English texts' list to write")
    parser.add_argument("--template-output", help="the gettext template (.pot) to write")
    parser.add_argument("--layout-reader", required=True,
                        help="the program that lists a layout's lines (layout_texts)")
    options = parser.parse_args()
    inputs = read_inputs(options.inputs)

    found = []
    for path in inputs["layout"]:
        try:
            found += layout_texts(path, options.layout_reader)
        except LayoutRefusal as refusal:
            print(refusal, file=sys.stderr)
            return 1
    for path in sorted(inputs["source"]):
        found += source_texts(path)
    # Each text once, in the order found, with the distinct notes of all its places.
    notes, first = {}, {}
    for text in found:
        first.setdefault(text.text, text)
        text_notes = notes.setdefault(text.text, [])
        if text.note and text.note not in text_notes:
            text_notes.append(text.note)
    english, known = list(notes), set(notes)
    access_key_captions = {text.text for text in found if text.kind in ("button", "checkbox")}

    failed = False
    for text, text_notes in notes.items():
        if not text_notes:
            where = first[text]
            print(Refusal(where.path, where.line,
                          f"the text {text!r} has no note for translators: write where it is "
                          f"shown and what it means in a \"{NOTE_TAG} ...\" comment right "
                          "before it"), file=sys.stderr)
            failed = True

    languages = []
    for path in sorted(inputs["po"], key=os.path.basename):
        try:
            language = parse_po(path, access_key_captions)
        except Refusal as refusal:
            print(refusal, file=sys.stderr)
            failed = True
            continue
        for msgid, _, line in language.entries:
            if msgid not in known:
                warn(path, line, f"msgid {msgid!r} is not a text the program shows")
        languages.append(language)
    if failed:
        return 1

    code, size = generate(english, languages)
    code = code.replace("namespace {\n", f"// Languages: {len(languages)}; English texts: "
                        f"{len(english)}; UTF-8 text: {size} bytes.\nnamespace {{\n", 1)
    write_if_changed(options.output, code)
    write_if_changed(options.english_output, generate_english(english))
    if options.template_output:
        write_if_changed(options.template_output, generate_template(notes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
