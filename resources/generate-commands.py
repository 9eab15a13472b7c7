#!/usr/bin/env python3
"""Writes CommandIds.h, generated/CommandStrings.rc and generated/CommandRules.inc from commands.txt
(run after editing it)."""
import pathlib
import re

here = pathlib.Path(__file__).resolve().parent
row = re.compile(r'^(\w+)\s+(0x[0-9A-Fa-f]+|\d+)(?:\s+"(.*?)")?((?:\s+(?:rule:\w+|nr))*)\s*$')
rules = {'A', 'Ch', 'T', 'Tc', 'E', 'S', 'M', 'H', 'C', 'X', 'P', 'L', 'S2', 'S1', 'SH', 'W', 'K', 'Ks', 'Kl',
         'HE', 'HF', 'I', 'N', 'F', 'G', 'U', 'R', 'Z', 'Q', 'Ec', 'Ek', 'V', 'm1', 'm2', 'm3', 'm4'}
editor_ranges = ((35100, 35473), (57632, 57644))

defines, strings, table = [], [], []
for number, line in enumerate((here / 'commands.txt').read_text(encoding='utf-8').splitlines(), 1):
    if not line.strip() or line.startswith('#'):
        continue
    match = row.match(line)
    if not match:
        raise SystemExit(f'commands.txt:{number}: cannot read "{line}"')
    name, value, text, extra = match.groups()
    defines.append(f'#define {name:<30} {value}')
    if text is not None:
        strings.append(f'    {value}, "{text}"')
    words = extra.split()
    rule = next((w[5:] for w in words if w.startswith('rule:')), None)
    if rule is not None and rule not in rules:
        raise SystemExit(f'commands.txt:{number}: unknown rule "{rule}"')
    if any(lo <= int(value, 0) <= hi for lo, hi in editor_ranges):
        table.append((int(value, 0), name, rule, 'nr' in words))
    elif rule is not None:
        raise SystemExit(f'commands.txt:{number}: a rule outside the editor ranges')

(here / 'CommandIds.h').write_text(
    '// Command, window and string ids of the program, generated from commands.txt by generate-commands.py.\n'
    '#pragma once\n\n' + '\n'.join(defines) + '\n', encoding='utf-8')
(here / 'generated' / 'CommandStrings.rc').write_text(
    '// The string table, generated from commands.txt by generate-commands.py (UTF-8).\n'
    'STRINGTABLE\nBEGIN\n' + '\n'.join(strings) + '\nEND\n', encoding='utf-8')
(here / 'generated' / 'CommandRules.inc').write_text(
    '// The editor commands with their enabling rules, generated from commands.txt by generate-commands.py.\n'
    + ''.join(f'{{{value}, TxCommandRule::{"k" + rule if rule else "kNone"}, {"true" if nr else "false"}}},'
              f'  // {name}\n' for value, name, rule, nr in sorted(table)), encoding='utf-8')
