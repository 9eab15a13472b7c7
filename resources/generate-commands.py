#!/usr/bin/env python3
"""Writes CommandIds.h, generated/CommandStrings.rc, generated/CommandRules.inc and
generated/Accelerators.rc from commands.txt (run after editing it)."""
import pathlib
import re

here = pathlib.Path(__file__).resolve().parent
row = re.compile(r'^(\w+)\s+(0x[0-9A-Fa-f]+|\d+)(?:\s+"(.*?)")?((?:\s+(?:rule:\w+|nr|accel:\S+))*)\s*$')
rules = {'A', 'Ch', 'T', 'Tc', 'E', 'S', 'M', 'H', 'C', 'X', 'P', 'L', 'S2', 'S1', 'SH', 'W', 'K', 'Ks', 'Kl',
         'HE', 'HF', 'I', 'N', 'F', 'G', 'U', 'R', 'Z', 'Q', 'Ec', 'Ek', 'V', 'm1', 'm2', 'm3', 'm4'}
editor_ranges = ((35100, 35473), (57632, 57644))

# Key names of the accel: column and the resource compiler's spelling of each.
keys = {'Insert': 'VK_INSERT', 'Delete': 'VK_DELETE', 'Backspace': 'VK_BACK', 'Enter': 'VK_RETURN',
        'Home': 'VK_HOME', 'End': 'VK_END', 'Left': 'VK_LEFT', 'Right': 'VK_RIGHT', 'Up': 'VK_UP',
        'Down': 'VK_DOWN', ']': 'VK_OEM_6', 'comma': 'VK_OEM_COMMA', 'period': 'VK_OEM_PERIOD'}
keys.update({f'F{n}': f'VK_F{n}' for n in range(1, 13)})
keys.update({c: f'"{c}"' for c in 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789'})
modifiers = {'Ctrl': 'CONTROL', 'Shift': 'SHIFT', 'Alt': 'ALT'}


def accelerator(text, number):
    *mods, key = text.split('+')
    if key not in keys or any(m not in modifiers for m in mods) or len(set(mods)) != len(mods):
        raise SystemExit(f'commands.txt:{number}: cannot read the key "{text}"')
    flags = ['VIRTKEY'] + [modifiers[m] for m in ('Ctrl', 'Shift', 'Alt') if m in mods]
    return keys[key], tuple(flags)


defines, strings, table, accelerators, bound, names = [], [], [], [], {}, set()
for number, line in enumerate((here / 'commands.txt').read_text(encoding='utf-8').splitlines(), 1):
    if not line.strip() or line.startswith('#'):
        continue
    match = row.match(line)
    if not match:
        raise SystemExit(f'commands.txt:{number}: cannot read "{line}"')
    name, value, text, extra = match.groups()
    if name in names:
        raise SystemExit(f'commands.txt:{number}: {name} is already defined')
    names.add(name)
    defines.append(f'#define {name:<30} {value}')
    if text is not None:
        strings.append(f'    {value}, "{text}"')
    words = extra.split()
    rule = next((w[5:] for w in words if w.startswith('rule:')), None)
    if rule is not None and rule not in rules:
        raise SystemExit(f'commands.txt:{number}: unknown rule "{rule}"')
    for word in words:
        if word.startswith('accel:'):
            key = accelerator(word[6:], number)
            if key in bound:
                raise SystemExit(f'commands.txt:{number}: {word[6:]} is already bound to {bound[key]}')
            bound[key] = name
            accelerators.append(f'    {key[0]}, {name}, {", ".join(key[1])}')
    if any(lo <= int(value, 0) <= hi for lo, hi in editor_ranges):
        table.append((int(value, 0), name, rule, 'nr' in words))
    elif rule is not None:
        raise SystemExit(f'commands.txt:{number}: a rule outside the editor ranges')

ids = [value for value, *_ in table]
if len(ids) != len(set(ids)):
    raise SystemExit(f'commands.txt: editor ids listed twice: {sorted({i for i in ids if ids.count(i) > 1})}')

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
(here / 'generated' / 'Accelerators.rc').write_text(
    '// Accelerator table 128, generated from commands.txt by generate-commands.py.\n'
    'IDR_MAINFRAME ACCELERATORS\nBEGIN\n' + '\n'.join(accelerators) + '\nEND\n', encoding='utf-8')
