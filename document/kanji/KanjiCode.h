// The kanji codes a text file may be in.
#pragma once

enum KanjiCode {
    kKanjiCodeAuto = 0,  // detect from the bytes
    kKanjiCodeBinary = 1,
    kKanjiCodeAscii = 2,
    kKanjiCodeSjis = 3,
    kKanjiCodeEuc = 4,
    kKanjiCodeJis = 5,
    kKanjiCodeUtf8 = 6,  // written with a byte-order mark
    kKanjiCodeUnicodeLe = 7,
    kKanjiCodeUtf7 = 8,
    kKanjiCodeUtf8N = 9,  // no byte-order mark
    kKanjiCodeUnicodeBe = 10,
};
