// Choice of the text writer by kanji code.
#include "document/kanji/TextWriterFactory.h"

#include "document/kanji/TextWriterEuc.h"
#include "document/kanji/TextWriterJis.h"
#include "document/kanji/TextWriterUnicode.h"
#include "document/kanji/TextWriterUtf7.h"
#include "document/kanji/TextWriterUtf8.h"

// Maps a kanji code to a new writer owned by the caller and passes on only the options that writer
// uses. The writer keeps a reference to the target, which must outlive it.
std::unique_ptr<TxTextWriter> CreateTextWriter(KanjiCode code, TxByteTarget& target, const TextWriterOptions& options) {
    switch (code) {
    case kKanjiCodeEuc: return std::make_unique<TxEucWriter>(target);
    case kKanjiCodeJis: return std::make_unique<TxJisWriter>(target, options.jisAsciiAsRoman, options.jisKana7Bit);
    // The Unicode writers put their mark from the constructor, so it is buffered ahead of the
    // first line and comes out even when there are no lines.
    case kKanjiCodeUtf8: return std::make_unique<TxUtf8Writer>(target, true, options.utf8NulAsC080);
    case kKanjiCodeUtf8N: return std::make_unique<TxUtf8Writer>(target, false, options.utf8NulAsC080);
    case kKanjiCodeUnicodeLe: return std::make_unique<TxUnicodeWriter>(target, true, false);
    case kKanjiCodeUnicodeBe: return std::make_unique<TxUnicodeWriter>(target, true, true);
    case kKanjiCodeUtf7: return std::make_unique<TxUtf7Writer>(target, options.utf7EncodeBackslashTilde);
    default: return std::make_unique<TxSjisWriter>(target);
    }
}
