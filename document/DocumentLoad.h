// Reads a file's bytes into a document's lines with the kanji code forced or detected as the
// lines come in: EUC-JP found late is converted in place, another late code is read again once.
#pragma once

#include "document/kanji/KanjiCode.h"
#include "document/TextLine.h"

#include <cstddef>

class TxByteSource;
class TxLineList;

struct TxLoadResult {
    KanjiCode code = kKanjiCodeSjis;  // as read: UTF-8 with or without the mark, UCS-2 by byte order
    LineEnd lineEndMode = kLineEndCrLf;  // the line end most lines had
    unsigned readFlags = 0;              // read_flags of the whole file
    std::size_t windowsForms = 0;        // characters read as their Windows forms
    bool plainAscii = false;             // detected, and nothing but ASCII was seen
    int passes = 1;                      // 2 when a late decision read the file again
};

class TxDocumentLoader {
public:
    // While the code is detected the detector is asked after the 1st, 33rd, 65th ... line.
    static constexpr int kDecisionInterval = 32;

    // Replaces every line of lines by the text of source, read in code (kKanjiCodeAuto: detect).
    // A text that does not fit in memory leaves one empty line and read_flags::kOutOfMemory.
    static TxLoadResult Load(TxLineList& lines, TxByteSource& source, KanjiCode code);

    // The line end of most lines: CR LF, CR when more lines had CR, LF when more had LF than
    // the mode chosen so far. counts is indexed by LineEnd.
    static LineEnd MajorityLineEnd(const int counts[4]);
};
