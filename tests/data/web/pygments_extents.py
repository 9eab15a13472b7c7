#!/usr/bin/env python3
"""Prints the comment and string extents that Pygments finds in files, as byte offsets: per file
a line "F index", then one line "C start end" or "S start end" per token.
Usage: pygments_extents.py LEXER FILE..."""
import sys

from pygments.lexers import CssLexer, HtmlLexer, JavascriptLexer
from pygments.token import Comment, String

LEXERS = {"html": HtmlLexer, "js": JavascriptLexer, "css": CssLexer}


def extents(lexer, path, out):
    data = open(path, "rb").read().decode("utf-8", "replace")
    offset = 0
    for kind, text in lexer.get_tokens(data):
        length = len(text.encode("utf-8"))
        if kind in Comment and kind not in Comment.Preproc:
            out.append("C %d %d" % (offset, offset + length))
        elif kind in String and kind not in String.Regex:
            out.append("S %d %d" % (offset, offset + length))
        offset += length


def main():
    lexer = LEXERS[sys.argv[1]](stripnl=False, ensurenl=False)
    out = []
    for index, path in enumerate(sys.argv[2:]):
        out.append("F %d" % index)
        extents(lexer, path, out)
    sys.stdout.write("\n".join(out) + "\n")


main()
