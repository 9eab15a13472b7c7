#!/usr/bin/env python3
"""Draws the program icon and the tool-bar strip as plain pixel art (run after changing a glyph)."""
import pathlib
import struct

here = pathlib.Path(__file__).resolve().parent
BUTTON_WIDTH, BUTTON_HEIGHT = 16, 15
BACKGROUND = (192, 192, 192)  # the tool bar's transparent grey

# One glyph per button, 16 columns by 15 rows: '.' background, letters pick a colour.
COLORS = {'k': (0, 0, 0), 'w': (255, 255, 255), 'b': (0, 0, 160), 'y': (224, 192, 0), 'r': (192, 0, 0),
          'g': (0, 128, 0), 'd': (128, 128, 128)}
GLYPHS = {
    'new': ['...kkkkkkk......', '...kwwwwwkk.....', '...kwwwwwkwk....', '...kwwwwwkkkk...', '...kwwwwwwwwk...',
            '...kwwwwwwwwk...', '...kwwwwwwwwk...', '...kwwwwwwwwk...', '...kwwwwwwwwk...', '...kwwwwwwwwk...',
            '...kwwwwwwwwk...', '...kwwwwwwwwk...', '...kkkkkkkkkk...', '................', '................'],
    'open': ['................', '..........kkk...', '.........k...k.k', '..............kk', '.kkk.........kkk',
             'kyyykkkkkkk.....', 'kywywywywyk.....', 'kwywykkkkkkkkk..', 'kywykdddddddddk.', 'kwykdddddddddk..',
             'kykdddddddddk...', 'kkdddddddddk....', 'kkkkkkkkkkk.....', '................', '................'],
    'save': ['................', '.kkkkkkkkkkkkk..', '.kbkwwwwwwwkbk..', '.kbkwwwwwwwkbk..', '.kbkwwwwwwwkbk..',
             '.kbkwwwwwwwkbk..', '.kbbkkkkkkkbbk..', '.kbbbbbbbbbbbk..', '.kbbkkkkkkkbbk..', '.kbbkkkkkwkbbk..',
             '.kbbkkkkkwkbbk..', '.kbbkkkkkwkbbk..', '..kkkkkkkkkkkk..', '................', '................'],
    'cut': ['................', '...k.....k......', '...k.....k......', '...k.....k......', '...kk...kk......',
            '....k...k.......', '....kk.kk.......', '.....kkk........', '......k.........', '.....b.bbb......',
            '...bbb.b..b.....', '..b..b.b..b.....', '..b..b.b..b.....', '..b..b..bb......', '...bb...........'],
    'copy': ['kkkkkk..........', 'kwwwwkk.........', 'kwkkwkwk........', 'kwwwwkkkk.......', 'kwkkkkkkbbbbb...',
             'kwwwwwbbwwwwbb..', 'kwkkkkbwbkkwbwb.', 'kwwwwwbwwwwwbbbb', 'kkkkkkbwbkkkkkwb', '......bwwwwwwwwb',
             '......bwbkkkkkwb', '......bwwwwwwwwb', '......bbbbbbbbbb', '................', '................'],
    'paste': ['....kkkk........', '.kkkkyykkkk.....', 'kdddkkkkdddk....', 'kdkkkkkkkkdk....', 'kdddddddddk.....',
              'kdddddkkkkkkk...', 'kdddddkwwwwwkk..', 'kdddddkwkkkwkwk.', 'kdddddkwwwwwkkkk', 'kdddddkwkkkkkkwk',
              'kdddddkwwwwwwwwk', '.kkkkkkwkkkkkkwk', '......kwwwwwwwwk', '......kkkkkkkkkk', '................'],
    'undo': ['................', '................', '....g...........', '...gg...........', '..gggggggg......',
             '.ggggggggggg....', '..gggggggggggg..', '...gg.......ggg.', '....g........gg.', '..............gg',
             '..............gg', '.............gg.', '............gg..', '................', '................'],
    'redo': ['................', '................', '...........r....', '...........rr...', '......rrrrrrrr..',
             '....rrrrrrrrrrr.', '..rrrrrrrrrrrr..', '.rrr.......rr...', '.rr........r....', 'rr..............',
             'rr..............', '.rr.............', '..rr............', '................', '................'],
    'delete': ['................', '................', '..rr.......rr...', '...rr.....rr....', '....rr...rr.....',
               '.....rr.rr......', '......rrr.......', '......rrr.......', '.....rr.rr......', '....rr...rr.....',
               '...rr.....rr....', '..rr.......rr...', '................', '................', '................'],
    'replace': ['................', '.bbb............', 'b...b...........', 'bbbbb....k......', 'b...b....kk.....',
                'b...b.kkkkkk....', '.........kk.....', '.........k......', '.....k..........', '....kk...rrrr...',
                '...kkkkkkr......', '....kk...r......', '.....k...r......', '.........rrrr...', '................'],
    'find': ['................', '..kkkk..........', '.kwwwwk.........', 'kwwbwwwk........', 'kwbwwwwk........',
             'kwwwwwwk........', 'kwwwwwwk........', '.kwwwwk.........', '..kkkkkk........', '.......kk.......',
             '........kk......', '.........kk.....', '..........kk....', '................', '................'],
    'findnext': ['................', '..kkkk..........', '.kwwwwk.........', 'kwwbwwwk........', 'kwbwwwwk........',
                 'kwwwwwwk...g....', 'kwwwwwwk...gg...', '.kwwwwk.gggggg..', '..kkkkkkgggggg..', '.......kk..gg...',
                 '........kk.g....', '.........kk.....', '..........kk....', '................', '................'],
    'findprev': ['................', '..kkkk..........', '.kwwwwk.........', 'kwwbwwwk........', 'kwbwwwwk........',
                 'kwwwwwwk....g...', 'kwwwwwwk...gg...', '.kwwwwk...gggggg', '..kkkkkk..gggggg', '.......kk..gg...',
                 '........kk..g...', '.........kk.....', '..........kk....', '................', '................'],
    'case': ['................', '................', '...kk...........', '..k..k..........', '.k....k.........',
             '.k....k.........', '.kkkkkk...kkk...', '.k....k......k..', '.k....k...kkkk..', '.k....k..k...k..',
             '.k....k..k...k..', '.k....k...kkk.k.', '................', '................', '................'],
    'word': ['................', '................', '................', '................', '.kkk....k.......',
             '....k...k.......', '.kkkk...kkkk....', 'k...k...k...k...', 'k...k...k...k...', '.kkk.k..kkkk....',
             '................', 'bbbbbbbbbbbbbb..', '................', '................', '................'],
    'regex': ['................', '................', '...........k....', '.........k.k.k..', '..........kkk...',
              '.........k.k.k..', '...........k....', '................', '................', '................',
              '................', '...kk...........', '...kk...........', '................', '................'],
    'fuzzy': ['................', '................', '................', '................', '..bbb.......b...',
              '.b...b.....b....', 'b.....bbbbb.....', '................', '..bbb.......b...', '.b...b.....b....',
              'b.....bbbbb.....', '................', '................', '................', '................'],
    'url': ['................', '.....bbbbb......', '...bbwbwbwbb....', '..bwwbwbwbwwb...', '..bbbbbbbbbbb...',
            '.bwwbwwbwwbwwb..', '.bwwbwwbwwbwwb..', '.bbbbbbbbbbbbb..', '.bwwbwwbwwbwwb..', '.bwwbwwbwwbwwb..',
            '..bbbbbbbbbbb...', '..bwwbwbwbwwb...', '...bbwbwbwbb....', '.....bbbbb......', '................'],
    'about': ['................', '......bbbb......', '.....bbbbbb.....', '.....bbbbbb.....', '......bbbb......',
              '................', '....bbbbbb......', '......bbbb......', '......bbbb......', '......bbbb......',
              '......bbbb......', '......bbbb......', '....bbbbbbbb....', '................', '................'],
}
TOOLBAR_ORDER = ['new', 'open', 'save', 'undo', 'redo', 'cut', 'copy', 'paste', 'delete', 'replace', 'find',
                 'findnext', 'findprev', 'case', 'word', 'regex', 'fuzzy', 'url', 'about']


def pixel(glyph, x, y):
    return COLORS.get(glyph[y][x], BACKGROUND)


def write_toolbar():
    width, height = BUTTON_WIDTH * len(TOOLBAR_ORDER), BUTTON_HEIGHT
    stride = (width * 3 + 3) & ~3
    rows = b''
    for y in range(height - 1, -1, -1):
        row = b''
        for name in TOOLBAR_ORDER:
            for x in range(BUTTON_WIDTH):
                r, g, b = pixel(GLYPHS[name], x, y)
                row += bytes((b, g, r))
        rows += row + b'\0' * (stride - len(row))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    (here / 'Toolbar.bmp').write_bytes(header + info + rows)


def write_icon():
    size = 32
    glyph = GLYPHS['new']
    pixels, mask = b'', b''
    for y in range(size - 1, -1, -1):
        mask_bits = 0
        for x in range(size):
            gx, gy = x // 2, min(y // 2, BUTTON_HEIGHT - 1)
            code = glyph[gy][gx] if y // 2 < BUTTON_HEIGHT else '.'
            transparent = code == '.'
            r, g, b = (0, 0, 0) if transparent else COLORS[code]
            if code == 'w' and 10 <= y <= 22 and 10 <= x <= 22:
                r, g, b = COLORS['b']
            pixels += bytes((b, g, r))
            mask_bits = (mask_bits << 1) | int(transparent)
        mask += mask_bits.to_bytes(4, 'big')
    info = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 24, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + pixels + mask
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', size, size, 0, 0, 1, 24, len(image), 22)
    (here / 'VelinPad.ico').write_bytes(directory + image)


write_toolbar()
write_icon()
