#!/usr/bin/env python3
"""Writes base/Cp932Table.inc, the code page 932 <-> UCS-2 tables, from Python's cp932 codec.

Decoding follows the codec code for code. Where several codes decode to one UCS-2 unit (the NEC
and IBM duplicates), encoding picks the code Windows picks: the JIS X 0208 code first, then NEC
row 13 (lead 87), then the IBM extension (FA-FC), and the NEC-selected IBM extension (ED-EE) last.

Usage: tools/gen-cp932-table.py [OUTPUT]   (default: base/Cp932Table.inc beside this script)
"""
import os
import sys

TRAIL_FIRST, TRAIL_LAST = 0x40, 0xFC
TRAILS_PER_LEAD = TRAIL_LAST - TRAIL_FIRST + 1
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))


def decode(data):
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError:
        return 0
    if len(text) != 1 or ord(text) > 0xFFFF:
        raise SystemExit("unexpected decoding of %s: %r" % (data.hex(), text))
    return ord(text)


def preference(code):
    """Lower is preferred when several codes decode to the same unit."""
    if code < 0x100:
        return 0
    lead = code >> 8
    if lead == 0x87:
        return 2
    if 0xFA <= lead <= 0xFC:
        return 3
    if 0xED <= lead <= 0xEE:
        return 4
    return 1


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "base", "Cp932Table.inc")

    single = [0] * 256
    for b in range(256):
        if b not in LEADS:
            single[b] = decode(bytes([b]))
    double = []
    for lead in LEADS:
        for trail in range(TRAIL_FIRST, TRAIL_LAST + 1):
            double.append(decode(bytes([lead, trail])) if trail != 0x7F else 0)

    codes_of = {}
    for b, unit in enumerate(single):
        if unit or b == 0:
            codes_of.setdefault(unit, []).append(b)
    for i, unit in enumerate(double):
        if unit:
            code = LEADS[i // TRAILS_PER_LEAD] << 8 | (TRAIL_FIRST + i % TRAILS_PER_LEAD)
            codes_of.setdefault(unit, []).append(code)
    encode = [0] * 0x10000
    for unit, codes in codes_of.items():
        encode[unit] = min(codes, key=lambda c: (preference(c), c))

    # Encoding as two levels: a page index per high byte (0 = the empty page) and the pages.
    pages = [[0] * 256]
    page_index = []
    for high in range(256):
        page = encode[high << 8:(high + 1) << 8]
        if any(page):
            page_index.append(len(pages))
            pages.append(page)
        else:
            page_index.append(0)

    def rows(values, width, per_line):
        fmt = "0x%%0%dX" % width
        lines = []
        for start in range(0, len(values), per_line):
            lines.append("    " + ", ".join(fmt % v for v in values[start:start + per_line]) + ",")
        return "\n".join(lines)

    text = []
    text.append("// Code page 932 <-> UCS-2 tables, written by tools/gen-cp932-table.py; do not edit.")
    text.append("")
    text.append("// UCS-2 unit of each single byte; 0 for lead bytes (and for 00 itself).")
    text.append("constexpr char16_t kSingleByteToUcs2[256] = {")
    text.append(rows(single, 4, 16))
    text.append("};")
    text.append("")
    text.append("// UCS-2 unit of each double-byte code, %d trail slots (%02X-%02X) per lead byte in order"
                % (TRAILS_PER_LEAD, TRAIL_FIRST, TRAIL_LAST))
    text.append("// 81-9F, E0-FC; 0 where the code is unassigned.")
    text.append("constexpr char16_t kDoubleByteToUcs2[%d] = {" % len(double))
    text.append(rows(double, 4, 16))
    text.append("};")
    text.append("")
    text.append("// Page of each high byte of a UCS-2 unit in kUcs2Pages; page 0 is empty.")
    text.append("constexpr unsigned char kUcs2PageIndex[256] = {")
    text.append(rows(page_index, 2, 16))
    text.append("};")
    text.append("")
    text.append("// Code page 932 code of each UCS-2 unit, by page; 0 where there is none.")
    text.append("constexpr unsigned short kUcs2Pages[%d][256] = {" % len(pages))
    for page in pages:
        text.append("  {")
        text.append(rows(page, 4, 16))
        text.append("  },")
    text.append("};")
    text.append("")

    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(text))


if __name__ == "__main__":
    main()
