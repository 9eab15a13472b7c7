// Choice of the line reader by kanji code.
#include "document/kanji/LineReaderFactory.h"

#include "document/kanji/LineReaderEuc.h"
#include "document/kanji/LineReaderJis.h"
#include "document/kanji/LineReaderSjis.h"
#include "document/kanji/LineReaderUnicode.h"
#include "document/kanji/LineReaderUtf7.h"
#include "document/kanji/LineReaderUtf8.h"

// Maps a kanji code to a new reader over the caller's input, which the reader holds by reference
// and which must outlive it. Both UTF-8 codes share one reader, and the two UCS-2 codes differ
// only in the starting byte order, which a mark in the data can still change.
std::unique_ptr<TxLineReader> CreateLineReader(KanjiCode code, TxBlockInput& input, TxKanjiDetector* detector) {
    switch (code) {
    case kKanjiCodeAuto: return std::make_unique<TxSjisLineReader>(input, detector);
    case kKanjiCodeEuc: return std::make_unique<TxEucLineReader>(input);
    case kKanjiCodeJis: return std::make_unique<TxJisLineReader>(input);
    case kKanjiCodeUtf8:
    case kKanjiCodeUtf8N: return std::make_unique<TxUtf8LineReader>(input);
    case kKanjiCodeUnicodeLe: return std::make_unique<TxUnicodeLineReader>(input, false);
    case kKanjiCodeUnicodeBe: return std::make_unique<TxUnicodeLineReader>(input, true);
    case kKanjiCodeUtf7: return std::make_unique<TxUtf7LineReader>(input);
    // Without a detector the same reader as for kKanjiCodeAuto just delivers the bytes.
    default: return std::make_unique<TxSjisLineReader>(input, nullptr);
    }
}
