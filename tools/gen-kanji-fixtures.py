#!/usr/bin/env python3
"""Writes the kanji-code test fixtures of tests/data/kanji with glibc's iconv.

The Japanese tutor of Debian's vim-runtime (the same text in EUC-JP, cp932 and UTF-8) is copied
and converted by iconv into JIS, UTF-16 LE/BE with and without mark, UTF-7 and UTF-8 with mark;
every pair of JIS X 0208 rows 1-94 is listed in Shift JIS and in EUC-JP together with iconv's
conversion of each, one character per line (an empty line where iconv has no conversion).
"""
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "tests", "data", "kanji")
TUTOR = "/usr/share/vim/vim90/tutor"


def iconv(data, source, target):
    # -c leaves out what has no form in the target; the exit status is then 1.
    result = subprocess.run(["iconv", "-c", "-f", source, "-t", target], input=data, capture_output=True)
    if result.returncode not in (0, 1):
        sys.exit("iconv %s -> %s failed: %s" % (source, target, result.stderr.decode()))
    return result.stdout


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def per_line(lines, source, target):
    converted = iconv(b"\n".join(lines) + b"\n", source, target).split(b"\n")[:-1]
    if len(converted) != len(lines):
        sys.exit("iconv %s -> %s changed the line count" % (source, target))
    return b"\n".join(converted) + b"\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for name in ("tutor.ja.euc", "tutor.ja.sjis", "tutor.ja.utf-8"):
        shutil.copyfile(os.path.join(TUTOR, name), os.path.join(OUT, name))
    euc = open(os.path.join(TUTOR, "tutor.ja.euc"), "rb").read()
    sjis = open(os.path.join(TUTOR, "tutor.ja.sjis"), "rb").read()
    if iconv(euc, "EUC-JP", "CP932") != sjis:
        sys.exit("the tutor's EUC-JP and cp932 texts differ")
    derived = {
        "tutor.ja.jis": iconv(euc, "EUC-JP", "ISO-2022-JP"),
        "tutor.ja.utf-16le": iconv(euc, "EUC-JP", "UTF-16LE"),
        "tutor.ja.utf-16be": iconv(euc, "EUC-JP", "UTF-16BE"),
        "tutor.ja.utf-7": iconv(euc, "EUC-JP", "UTF-7"),
    }
    derived["tutor.ja.utf-16le-bom"] = b"\xff\xfe" + derived["tutor.ja.utf-16le"]
    derived["tutor.ja.utf-16be-bom"] = b"\xfe\xff" + derived["tutor.ja.utf-16be"]
    derived["tutor.ja.utf-8-bom"] = b"\xef\xbb\xbf" + iconv(euc, "EUC-JP", "UTF-8")
    codes = {"jis": "ISO-2022-JP", "utf-16le": "UTF-16LE", "utf-16be": "UTF-16BE", "utf-7": "UTF-7",
             "utf-16le-bom": "UTF-16", "utf-16be-bom": "UTF-16", "utf-8-bom": "UTF-8"}
    for name, data in derived.items():
        if iconv(data, codes[name[len("tutor.ja."):]], "CP932").lstrip(b"\xef\xbb\xbf") != sjis:
            sys.exit("%s does not convert back to the cp932 text" % name)
        write(name, data)

    leads = list(range(0x81, 0xA0)) + list(range(0xE0, 0xF0))
    trails = [t for t in range(0x40, 0xFD) if t != 0x7F]
    sjis_pairs = [bytes([l, t]) for l in leads for t in trails]
    write("jis0208-sjis.txt", b"\n".join(sjis_pairs) + b"\n")
    write("jis0208-sjis-iconv-euc.txt", per_line(sjis_pairs, "CP932", "EUC-JP"))
    euc_pairs = [bytes([a, b]) for a in range(0xA1, 0xFF) for b in range(0xA1, 0xFF)]
    write("jis0208-euc.txt", b"\n".join(euc_pairs) + b"\n")
    write("jis0208-euc-iconv-sjis.txt", per_line(euc_pairs, "EUC-JP", "CP932"))


if __name__ == "__main__":
    main()
