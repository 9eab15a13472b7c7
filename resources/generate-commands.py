#!/usr/bin/env python3
"""Writes CommandIds.h and generated/CommandStrings.rc from commands.txt (run after editing it)."""
import pathlib
import re

here = pathlib.Path(__file__).resolve().parent
row = re.compile(r'^(\w+)\s+(0x[0-9A-Fa-f]+|\d+)(?:\s+"(.*)")?\s*$')

defines, strings = [], []
for number, line in enumerate((here / 'commands.txt').read_text(encoding='utf-8').splitlines(), 1):
    if not line.strip() or line.startswith('#'):
        continue
    match = row.match(line)
    if not match:
        raise SystemExit(f'commands.txt:{number}: cannot read "{line}"')
    name, value, text = match.groups()
    defines.append(f'#define {name:<30} {value}')
    if text is not None:
        strings.append(f'    {value}, "{text}"')

(here / 'CommandIds.h').write_text(
    '// Command, window and string ids of the program, generated from commands.txt by generate-commands.py.\n'
    '#pragma once\n\n' + '\n'.join(defines) + '\n', encoding='utf-8')
(here / 'generated' / 'CommandStrings.rc').write_text(
    '// The string table, generated from commands.txt by generate-commands.py (UTF-8).\n'
    'STRINGTABLE\nBEGIN\n' + '\n'.join(strings) + '\nEND\n', encoding='utf-8')
