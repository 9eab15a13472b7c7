#!/usr/bin/env python3
"""Writes base/SjisClassTable.inc, the character classes and case pairs of code page 932.

Each code gets the classes of the character it decodes to (Python's cp932 codec and unicodedata):
letters (L*, and Nl such as the Roman numerals) are alpha, Lu upper and Ll lower; Nd digits;
punctuation, symbols and other numbers (P*, S*, No) punct; Zs and the controls 09-0D space; all of
those but the controls are print. A code that is no character (unassigned, a lone lead byte, the
user-defined area, the four private-use single bytes) has no class. A case pair is an upper-case
letter and its lower-case form when both are in code page 932.

Usage: tools/gen-sjis-class-table.py [OUTPUT]   (default: base/SjisClassTable.inc beside this script)
"""
import os
import sys
import unicodedata

TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))

ALPHA, DIGIT, SPACE, PUNCT, UPPER, LOWER, PRINT = 1, 2, 4, 8, 16, 32, 64


def decode(data):
    try:
        return data.decode("cp932")
    except UnicodeDecodeError:
        return None


def classes(text):
    if text is None:
        return 0
    unit = ord(text)
    category = unicodedata.category(text)
    if 0x09 <= unit <= 0x0D:
        return SPACE
    if category == "Zs":
        return SPACE | PRINT
    if category[0] == "L" or category == "Nl":
        bits = ALPHA | PRINT
        if category == "Lu":
            bits |= UPPER
        if category == "Ll":
            bits |= LOWER
        return bits
    if category == "Nd":
        return DIGIT | PRINT
    if category[0] in "PS" or category == "No":
        return PUNCT | PRINT
    return 0


def code_of(data):
    return data[0] if len(data) == 1 else data[0] << 8 | data[1]


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "base", "SjisClassTable.inc")

    single = []
    text_of = {}
    for b in range(256):
        text = None if b in LEADS else decode(bytes([b]))
        single.append(classes(text))
        if text is not None:
            text_of[b] = text
    double = []
    for lead in LEADS:
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            text = decode(bytes([lead, trail])) if trail != 0x7F else None
            double.append(classes(text))
            if text is not None:
                text_of[lead << 8 | trail] = text

    codes_of = {}
    for code, text in text_of.items():
        codes_of.setdefault(text, []).append(code)
    pairs = []
    for code, text in sorted(text_of.items()):
        if unicodedata.category(text) != "Lu" or text != text.upper():
            continue
        lower = text.lower()
        if len(lower) != 1 or lower == text or lower not in codes_of:
            continue
        if len(codes_of[lower]) != 1 or len(codes_of[text]) != 1:
            raise SystemExit("case pair with a duplicate code: U+%04X" % ord(text))
        pairs.append((code, codes_of[lower][0]))
    if [lower for _, lower in pairs] != sorted(lower for _, lower in pairs):
        raise SystemExit("case pairs are not in the same order by both codes")

    def rows(values, fmt, per_line):
        return "\n".join("    " + ", ".join(fmt % v for v in values[i:i + per_line]) + ","
                         for i in range(0, len(values), per_line))

    text = [
        "// Code page 932 character classes and case pairs, written by tools/gen-sjis-class-table.py; do not edit.",
        "",
        "constexpr unsigned char kAlpha = %d, kDigit = %d, kSpace = %d, kPunct = %d, kUpper = %d, kLower = %d, kPrint = %d;"
        % (ALPHA, DIGIT, SPACE, PUNCT, UPPER, LOWER, PRINT),
        "",
        "// Classes of each single byte; 0 for lead bytes.",
        "constexpr unsigned char kSingleByteClass[256] = {",
        rows(single, "0x%02X", 16),
        "};",
        "",
        "// Classes of each double-byte code, %d trail slots (%02X-%02X) per lead byte in order 81-9F, E0-FC."
        % (TRAIL_LAST - TRAIL_FIRST + 1, TRAIL_FIRST, TRAIL_LAST),
        "constexpr unsigned char kDoubleByteClass[%d] = {" % len(double),
        rows(double, "0x%02X", 16),
        "};",
        "",
        "struct CasePair {",
        "    unsigned short upper;",
        "    unsigned short lower;",
        "};",
        "",
        "// Every upper-case letter with its lower-case form, in ascending order of both.",
        "constexpr CasePair kCasePairs[%d] = {" % len(pairs),
        rows(["{0x%04X, 0x%04X}" % p for p in pairs], "%s", 6),
        "};",
        "",
    ]
    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(text))


if __name__ == "__main__":
    main()
