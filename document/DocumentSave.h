// Writes a document's lines to a file's bytes in a kanji code: trailing blanks left out when
// asked, each line's own terminator or a forced one, and the range of lines the save changes.
#pragma once

#include "document/kanji/KanjiCode.h"
#include "document/TextLine.h"
#include "document/kanji/TextWriterFactory.h"

#include <cstddef>

class TxByteTarget;
class TxLineList;

// Which trailing characters a save leaves out.
namespace strip_blanks {
constexpr int kSpaceTab = 0x1;
constexpr int kControls = 0x2;   // the bytes 0A-0D
constexpr int kWideSpace = 0x4;  // the full-width space 81 40
}  // namespace strip_blanks

struct TxSaveOptions {
    KanjiCode code = kKanjiCodeSjis;
    LineEnd forcedLineEnd = kLineEndNone;  // none: each line keeps its own
    LineEnd documentLineEnd = kLineEndCrLf;  // for a line that lost its terminator
    int stripBlanks = 0;
    TextWriterOptions writer;
};

struct TxSaveResult {
    bool written = false;       // every byte reached the target
    int firstChanged = -1;      // the lines whose text or terminator this save changes
    int lastChanged = -1;
    std::size_t substituted = 0;  // characters the code could not hold
};

class TxDocumentSaver {
public:
    static TxSaveResult Save(TxLineList& lines, TxByteTarget& target, const TxSaveOptions& options);

    // The length of text without the trailing characters that blanks names.
    static std::size_t TrimmedLength(const char* text, std::size_t length, int blanks);
};
