#!/usr/bin/env python3
"""Writes tests/data/base/cp932/iconv-samples.txt: code page 932 facts from glibc's iconv, a peer
independent of the Python codec that the converter's tables come from.

Each line is "CODE UNIT DIRECTION": CODE the code page 932 code in hex, UNIT the UCS-2 unit iconv
decodes it to, DIRECTION "<>" when iconv also encodes UNIT back to CODE, ">" when it encodes UNIT to
another code (a duplicate). Codes iconv does not decode are left out.
"""
import os
import subprocess
import sys

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
STEP = 29  # every STEP-th double-byte code, plus every duplicate


def iconv(data, source, target):
    result = subprocess.run(["iconv", "-f", source, "-t", target], input=data, capture_output=True)
    return result.stdout if result.returncode == 0 else None


def code_bytes(code):
    return bytes([code]) if code < 0x100 else bytes([code >> 8, code & 0xFF])


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "base", "cp932", "iconv-samples.txt")
    codes = [b for b in range(1, 0x100) if b not in LEADS]
    codes += [lead << 8 | trail for lead in LEADS for trail in range(0x40, 0xFD) if trail != 0x7F]
    decoded = {}
    for code in codes:
        text = iconv(code_bytes(code), "CP932", "UTF-16LE")
        if text and len(text) == 2:
            decoded[code] = int.from_bytes(text, "little")
    codes_of = {}
    for code, unit in decoded.items():
        codes_of.setdefault(unit, []).append(code)
    chosen = []
    for index, code in enumerate(sorted(decoded)):
        if code < 0x100 or index % STEP == 0 or len(codes_of[decoded[code]]) > 1:
            chosen.append(code)
    lines = ["# code page 932 code, UCS-2 unit, <> round trip or > decode only; from glibc iconv CP932",
             "# written by tools/gen-cp932-samples.py"]
    for code in chosen:
        unit = decoded[code]
        back = iconv(chr(unit).encode("utf-16le"), "UTF-16LE", "CP932")
        direction = "<>" if back == code_bytes(code) else ">"
        lines.append("%X %04X %s" % (code, unit, direction))
    with open(out_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
