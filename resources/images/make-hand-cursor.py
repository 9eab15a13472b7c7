#!/usr/bin/env python3
"""Draws the link's hand cursor (32 x 32, monochrome) into Hand.cur (run after changing it)."""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent
HOT_SPOT = (6, 0)
# 'k' black, 'w' white, '.' transparent.
ROWS = [
    '.....kk.........', '....kwwk........', '....kwwk........', '....kwwk........', '....kwwkkk......',
    '....kwwkwwkkk...', '....kwwkwwkwwkk.', 'kkk.kwwkwwkwwkwk', 'kwwkkwwwwwwwwkwk', 'kwwwkwwwwwwwwwwk',
    '.kwwkwwwwwwwwwwk', '..kwwwwwwwwwwwwk', '..kwwwwwwwwwwwk.', '...kwwwwwwwwwwk.', '...kwwwwwwwwwk..',
    '....kwwwwwwwwk..', '....kwwwwwwwwk..', '....kkkkkkkkkk..',
]
SIZE = 32


def bit_rows(pick):
    """Rows bottom up, 4 bytes each, a set bit where pick(cell) holds."""
    data = b''
    for y in reversed(range(SIZE)):
        row = ROWS[y] if y < len(ROWS) else ''
        bits = 0
        for x in range(SIZE):
            cell = row[x] if x < len(row) else '.'
            if pick(cell):
                bits |= 1 << (SIZE - 1 - x)
        data += struct.pack('>I', bits)
    return data


# XOR bits: white shows white over the AND mask's black; AND bits: transparent cells keep the screen.
xor_bits = bit_rows(lambda c: c == 'w')
and_bits = bit_rows(lambda c: c == '.')
header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 1, 0, len(xor_bits) + len(and_bits), 0, 0, 2, 0)
palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
image = header + palette + xor_bits + and_bits
directory = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', SIZE, SIZE, 2, 0, HOT_SPOT[0], HOT_SPOT[1],
                                                      len(image), 6 + 16)
(here / 'Hand.cur').write_bytes(directory + image)
