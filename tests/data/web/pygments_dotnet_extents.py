#!/usr/bin/env python3
"""Prints the comment, string and number extents that Pygments' C# or C++ lexer finds in files,
as byte offsets: per file a line "F index", then "C start end", "S start end" or "N start end"
per token, and "A start end" for a C# attribute, which the lexer takes whole with its arguments.
Usage: pygments_dotnet_extents.py cs|cpp FILE..."""
import sys

from pygments.lexers import CppLexer, CSharpLexer
from pygments.token import Comment, Name, Number, String

# A header name of an include line is a string here.

LEXERS = {"cs": CSharpLexer, "cpp": CppLexer}


def extents(lexer, path, out):
    data = open(path, "rb").read().decode("utf-8", "replace")
    offset = 0
    for kind, text in lexer.get_tokens(data):
        length = len(text.encode("utf-8"))
        if kind in String or kind in Comment.PreprocFile:
            out.append("S %d %d" % (offset, offset + length))
        elif kind in Comment and kind not in Comment.Preproc:
            out.append("C %d %d" % (offset, offset + length))
        elif kind in Name.Attribute:
            out.append("A %d %d" % (offset, offset + length))
        elif kind in Number:
            out.append("N %d %d" % (offset, offset + length))
        offset += length


def main():
    lexer = LEXERS[sys.argv[1]](stripnl=False, ensurenl=False)
    out = []
    for index, path in enumerate(sys.argv[2:]):
        out.append("F %d" % index)
        extents(lexer, path, out)
    sys.stdout.write("\n".join(out) + "\n")


main()
