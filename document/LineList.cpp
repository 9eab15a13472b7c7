// Line records from pooled blocks, and line access by index or display row through the cursor cache.
#include "document/LineList.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

struct TxLineList::PoolBlock {
    TxTextLine records[kRecordsPerBlock];
    PoolBlock* previous;
};

// The list starts with one empty line held in the inner record, so a new list takes no record
// block.
TxLineList::TxLineList()
    : lineHead(&firstLine), lineTail(&firstLine), lineCount(1), rowCount(1), cacheLine(&firstLine),
      cacheIndex(0), cacheRow(0), breakLine(nullptr), poolBlocks(nullptr), freeLines(nullptr) {
    firstLine.Clear();
}

// Lines go back first so that ReleaseText reaches their records before the blocks holding them are
// released.
TxLineList::~TxLineList() {
    FreeAllLines();
    FreeLinePool();
}

TxTextLine* TxLineList::AllocLine() {
    if (!freeLines) {
        PoolBlock* block = new (bulk.Allocate(sizeof(PoolBlock), alignof(PoolBlock))) PoolBlock;
        block->previous = poolBlocks;
        poolBlocks = block;
        // Chains the new block's records through next in order, the last one ending the free list.
        for (int i = 0; i < kRecordsPerBlock; ++i) {
            block->records[i].next = i + 1 < kRecordsPerBlock ? &block->records[i + 1] : nullptr;
        }
        freeLines = &block->records[0];
    }
    TxTextLine* line = freeLines;
    freeLines = line->next;
    line->Clear();
    return line;
}

// The record goes to the front of the free list, so the next AllocLine returns this one. Its next
// is overwritten, so a caller that walks on must read it before.
void TxLineList::FreeLine(TxTextLine* line) {
    line->ReleaseText();
    line->next = freeLines;
    freeLines = line;
}

// The inner record lies outside the arena, so it outlasts the release and can seed the free list.
// Pointers to pooled records or to loaded text are dead afterwards.
void TxLineList::FreeLinePool() {
    poolBlocks = nullptr;
    bulk.Release();
    firstLine.Clear();
    freeLines = &firstLine;
}

void TxLineList::StoreLoadedText(TxTextLine* line, const char* text, int length) {
    if (length <= 4) {
        if (length > 0) std::memcpy(line->SetLength(length), text, length);
        return;
    }
    char* stored = static_cast<char*>(bulk.Allocate(static_cast<std::size_t>(length), 1));
    std::memcpy(stored, text, static_cast<std::size_t>(length));
    line->UseBlockText(stored, length);
}

void TxLineList::ExpectLoad(std::size_t bytesRead, std::size_t bytesTotal) {
    if (bytesTotal <= bytesRead) return;
    // Before anything is read: half a byte per byte of the file, as a UTF-8 file of kanji
    // needs two bytes for three and a file of any code at least that much with its records.
    // Then the rest of the file is taken to need memory at the rate the part read did.
    const double perByte =
        bytesRead > 0 ? static_cast<double>(bulk.BytesUsed()) / static_cast<double>(bytesRead) : 0.5;
    // If 1,000 bytes read have used 800, the rate is 0.8 and a file of 10,000 bytes is expected to
    // need 8,000 in total, not only for the rest.
    bulk.Expect(static_cast<std::size_t>(perByte * static_cast<double>(bytesTotal)));
}

int TxLineList::PoolBlockCount() const {
    int count = 0;
    for (PoolBlock* block = poolBlocks; block; block = block->previous) ++count;
    return count;
}

void TxLineList::LinesReordered() {
    lineIndex.Invalidate();
    breakLine = nullptr;
    ClearCache();
}

void TxLineList::SetLineRows(int index, TxTextLine* line, int rows) {
    const int delta = rows - line->rows;
    if (delta == 0) return;
    line->rows = static_cast<std::uint16_t>(rows);
    rowCount += delta;
    // The cached line's first row moves only when a line before it changes; a change in the cached
    // line itself leaves its start alone.
    if (cacheLine && index < cacheIndex) cacheRow += delta;
    lineIndex.RowsChanged(index, delta);
}

void TxLineList::RebuildLineIndex() {
    if (lineCount >= kIndexedLineCount) lineIndex.Build(lineHead);
    else lineIndex.Invalidate();
}

bool TxLineList::UseIndex() {
    if (lineCount < kIndexedLineCount) return false;
    // An edit may have dropped the index, so it is built again on the first far jump that wants
    // it.
    if (!lineIndex.IsBuilt()) lineIndex.Build(lineHead);
    return true;
}

TxTextLine* TxLineList::GetLine(int index) {
    if (index < 0 || index >= lineCount) return nullptr;
    TxTextLine* line;
    int at;
    int row;
    int d = cacheLine ? index - cacheIndex : 0;
    if (cacheLine && d == 0) return cacheLine;
    // Within 64 lines of the cursor the index is left alone. Farther jumps take the index, or in a
    // short list walk from the cursor, the tail or the head.
    if (!(cacheLine && std::abs(d) <= TxLineIndex::kSpanLines) && UseIndex()) {
        line = lineIndex.FindLine(index, &row);
        at = index;
    } else if (cacheLine && std::abs(d) < lineCount / 2) {
        line = cacheLine;
        at = cacheIndex;
        row = cacheRow;
    } else if (lineCount / 2 < index) {
        line = lineTail;
        at = lineCount - 1;
        row = rowCount - lineTail->rows;
    } else {
        line = lineHead;
        at = 0;
        row = 0;
    }
    while (at < index) {
        row += line->rows;
        line = line->next;
        ++at;
    }
    while (at > index) {
        line = line->prev;
        // row held the start of the line after this one, so the rows of the line just reached are
        // taken off.
        row -= line->rows;
        --at;
    }
    cacheLine = line;
    cacheIndex = index;
    cacheRow = row;
    return line;
}

TxTextLine* TxLineList::GetLineByRow(int row, int* rowInLine) {
    if (row < 0 || row >= rowCount) return nullptr;
    TxTextLine* line;
    int index;
    int c;  // row relative to the first row of line
    if (cacheLine && row - cacheRow >= 0 && row - cacheRow < cacheLine->rows) {
        line = cacheLine;
        index = cacheIndex;
        c = row - cacheRow;
    } else if (!(cacheLine && std::abs(row - cacheRow) <= TxLineIndex::kSpanLines) && UseIndex()) {
        int firstRow;
        line = lineIndex.FindRow(row, &index, &firstRow);
        c = row - firstRow;
    } else {
        if (cacheLine && std::abs(row - cacheRow) < rowCount / 2) {
            line = cacheLine;
            index = cacheIndex;
            c = row - cacheRow;
        } else if (rowCount / 2 < row) {
            line = lineTail;
            index = lineCount - 1;
            c = row - (rowCount - lineTail->rows);
        } else {
            line = lineHead;
            index = 0;
            c = row;
        }
        // c is negative for a row above the line: with -2 and a previous line of 3 rows it becomes
        // 1, that line's second row.
        while (c < 0) {
            line = line->prev;
            --index;
            c += line->rows;
        }
        while (c >= line->rows) {
            c -= line->rows;
            line = line->next;
            ++index;
        }
    }
    cacheLine = line;
    cacheIndex = index;
    cacheRow = row - c;
    if (rowInLine) *rowInLine = c;
    return line;
}

void TxLineList::GetEndPosition(TxFilePos* pos) const {
    pos->line = lineCount - 1;
    pos->offset = lineTail->length;
}

TxTextLine* TxLineList::InsertLine(int index) {
    TxTextLine* line = AllocLine();
    if (index < lineCount) {
        // GetLine also puts the cursor on index, whose number and first row hold for the new line
        // too, so only cacheLine changes below. It may build the index, which is then told of the
        // insertion.
        TxTextLine* at = GetLine(index);
        lineIndex.LineInsertedBefore(index, line);
        at->InsertBefore(line);
        if (index == 0) lineHead = line;
        cacheLine = line;
    } else {
        lineIndex.LineAppended(lineCount - 1);
        lineTail->InsertAfter(line);
        lineTail = line;
        cacheLine = line;
        cacheIndex = lineCount;
        cacheRow = rowCount;
    }
    ++lineCount;
    // A fresh record counts as one display row, as the index assumes too.
    ++rowCount;
    return line;
}

void TxLineList::RemoveLine(int index) {
    TxTextLine* line = GetLine(index);
    // The last remaining line stays, so a removal does not leave the list empty.
    if (!line || lineCount <= 1) return;
    lineIndex.LineRemoved(index, line);
    if (line == lineHead) lineHead = line->next;
    if (line->next) {
        // The next line moves up into the removed one's index and first row, so the cached numbers
        // stand.
        cacheLine = line->next;
    } else {
        lineTail = line->prev;
        cacheLine = lineTail;
        --cacheIndex;
        // GetLine left cacheRow at the removed line's start; the new tail starts its own rows
        // earlier.
        cacheRow -= lineTail->rows;
    }
    --lineCount;
    rowCount -= line->rows;
    // The free list hands this record out again at once; the break cache must not follow it.
    if (line == breakLine) breakLine = nullptr;
    line->Unlink();
    FreeLine(line);
}

void TxLineList::FreeAllLines() {
    TxTextLine* line = lineHead;
    while (line) {
        TxTextLine* next = line->next;
        FreeLine(line);
        line = next;
    }
    lineHead = nullptr;
    lineTail = nullptr;
    cacheLine = nullptr;
    breakLine = nullptr;
    lineIndex.Invalidate();
}

void TxLineList::ResetLines() {
    FreeAllLines();
    FreeLinePool();
    // FreeLinePool left the inner record as the only free one, so this is firstLine and needs no
    // block.
    TxTextLine* line = AllocLine();
    lineHead = lineTail = cacheLine = line;
    cacheIndex = cacheRow = 0;
    lineCount = rowCount = 1;
}

void TxLineList::SwapLines(TxLineList& other) {
    std::swap(lineHead, other.lineHead);
    std::swap(lineTail, other.lineTail);
    std::swap(lineCount, other.lineCount);
    std::swap(rowCount, other.rowCount);
    // Blocks, free list and arena have to change sides together, since the pooled records live in
    // the arena's memory.
    std::swap(poolBlocks, other.poolBlocks);
    std::swap(freeLines, other.freeLines);
    bulk.Swap(other.bulk);
    // The inner records stay with their lists; their contents change sides.
    std::swap(firstLine, other.firstLine);
    AdoptInnerRecord(&other.firstLine);
    other.AdoptInnerRecord(&firstLine);
    LinesReordered();
    other.LinesReordered();
}

void TxLineList::AdoptInnerRecord(TxTextLine* moved) {
    TxTextLine* inner = &firstLine;
    if (lineHead == moved) lineHead = inner;
    if (lineTail == moved) lineTail = inner;
    if (freeLines == moved) {
        freeLines = inner;
        return;
    }
    // A free inner record may lie anywhere in the free list, so the list is searched to its end
    // before the record is taken for a line of the text.
    for (TxTextLine* line = freeLines; line; line = line->next) {
        if (line->next == moved) {
            line->next = inner;
            return;
        }
    }
    // Not a free record: a line of the text.
    if (inner->prev) inner->prev->next = inner;
    if (inner->next) inner->next->prev = inner;
}
