// The text writer for a kanji code.
#pragma once

#include "document/kanji/KanjiCode.h"
#include "document/kanji/TextWriter.h"

#include <memory>

// The choices the writers leave to the user.
struct TextWriterOptions {
    bool jisAsciiAsRoman = false;         // ESC ( J instead of ESC ( B in JIS
    bool jisKana7Bit = false;             // half-width katakana as ESC ( I in JIS
    bool utf7EncodeBackslashTilde = false;
    bool utf8NulAsC080 = false;
};

// EUC, JIS, UTF-8 (with the mark), UTF-8N (without), UCS-2 little and big endian (with the
// mark), UTF-7; every other code (Shift JIS, ASCII, binary) writes the bytes as they are.
std::unique_ptr<TxTextWriter> CreateTextWriter(KanjiCode code, TxByteTarget& target, const TextWriterOptions& options);
