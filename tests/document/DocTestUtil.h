// Helpers for document tests: fill a document from bytes, read its lines and bytes back.
#pragma once

#include "document/EditorDoc.h"

#include <string>
#include <utility>
#include <vector>

namespace doctest_util {

using Lines = std::vector<std::pair<std::string, int>>;  // text and LineEnd

inline void Load(TxEditorDoc& doc, const std::string& bytes) {
    TxFilePos end;
    doc.InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
}

inline Lines LinesOf(TxEditorDoc& doc) {
    Lines lines;
    for (TxTextLine* line = doc.Head(); line; line = line->next) {
        lines.emplace_back(std::string(line->Text(), line->length), line->Terminator());
    }
    return lines;
}

// Every line with its own terminator.
inline std::string BytesOf(TxEditorDoc& doc) {
    std::string bytes;
    static const char* const kBreaks[] = {"", "\r", "\n", "\r\n"};
    for (TxTextLine* line = doc.Head(); line; line = line->next) {
        bytes.append(line->Text(), line->length);
        bytes += kBreaks[line->Terminator()];
    }
    return bytes;
}

// How a reader splits bytes into lines: CR, LF or CR LF end a line; the last has none.
inline Lines ParseStream(const std::string& bytes) {
    Lines lines;
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            int end = c == '\r' ? kLineEndCr : kLineEndLf;
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                end = kLineEndCrLf;
                ++i;
            }
            lines.emplace_back(text, end);
            text.clear();
        } else {
            text += c;
        }
    }
    lines.emplace_back(text, kLineEndNone);
    return lines;
}

// Row bookkeeping after edits: each line's rows are what a fresh layout gives, the total is their
// sum, and the cursor cache finds every line at its first row. Empty when all holds.
inline std::string RowProblems(TxEditorDoc& doc) {
    int firstRow = 0;
    for (int index = 0; index < doc.LineCount(); ++index) {
        TxTextLine* line = doc.GetLine(index);
        if (doc.CacheRow() != firstRow) return "first row of line " + std::to_string(index);
        int rows = line->rows;
        if (doc.LayoutLine(index, line) != rows) return "stale rows of line " + std::to_string(index);
        firstRow += rows;
    }
    if (firstRow != doc.RowCount()) return "row total";
    return "";
}

}  // namespace doctest_util
