#!/usr/bin/env python3
"""A model of the print layout's row and page arithmetic for fixed-pitch fonts, written apart from
the program: every single byte is one cell of 100 units, a double-byte character two, a row holds
what fits in the column width, a character is never split, and an empty line takes one row. The
page is A4 at 600 dpi with a 4 mm border, no margins, no header, rows 1000 units high.

Writes page-model.txt: each case's lines (hex, code page 932) and the pages and page starts
(1-based line and byte offset) the model gives."""
import random

PRINTABLE_WIDTH, PRINTABLE_HEIGHT, CELL, ROW = 4773, 6828, 100, 1000


def chars(line):
    i = 0
    while i < len(line):
        b = line[i]
        n = 2 if (0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC) and i + 1 < len(line) else 1
        yield i, n
        i += n


def rows_of(line, width):
    """The byte offset where each row of the line begins."""
    starts, x = [0], 0
    for offset, n in chars(line):
        w = CELL * n
        if x + w > width and x > 0:
            starts.append(offset)
            x = 0
        x += w
    return starts


def layout(lines, columns):
    width = PRINTABLE_WIDTH // columns
    per_page = (PRINTABLE_HEIGHT // ROW) * columns
    rows = [(number, start) for number, line in enumerate(lines, 1) for start in rows_of(line, width)]
    starts = [rows[i] for i in range(0, len(rows), per_page)] or [(1, 0)]
    return len(starts), starts


def document(rng, count, wide):
    lines = []
    for _ in range(count):
        length = rng.choice([0, 5, 30, 47, 48, 60, 95, 120])
        text = ''.join(rng.choice('あいう漢字' if wide and rng.random() < 0.4 else 'abcdef ') for _ in range(length))
        lines.append(text.strip(' ').encode('cp932'))
    return lines


def main():
    rng = random.Random(29)
    cases = [('short-lines', [b'x'] * 13, 1), ('two-columns', [b'x'] * 25, 2)]
    for i in range(4):
        cases.append((f'ascii-{i}', document(rng, 40, False), 1 + i % 2))
    for i in range(4):
        cases.append((f'japanese-{i}', document(rng, 40, True), 1 + i % 3))
    with open('page-model.txt', 'w') as out:
        out.write('# Made by make-page-model.py; case NAME COLUMNS, line HEX, expect PAGES LINE:OFFSET...\n')
        for name, lines, columns in cases:
            pages, starts = layout(lines, columns)
            out.write(f'case {name} {columns}\n')
            for line in lines:
                out.write(f'line {line.hex()}\n')
            out.write('expect %d %s\n' % (pages, ' '.join(f'{n}:{o}' for n, o in starts)))


main()
