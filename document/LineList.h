// The document's doubly linked list of line records, their pool, the one-entry cursor cache and
// the checkpoint index for far jumps.
#pragma once

#include "document/BulkArena.h"
#include "document/LineIndex.h"
#include "document/TextLine.h"
#include "document/TextPosition.h"

#include <cstdint>
#include <vector>

class TxLineList {
public:
    static constexpr int kRecordsPerBlock = 204;

    TxLineList();
    ~TxLineList();
    TxLineList(const TxLineList&) = delete;
    TxLineList& operator=(const TxLineList&) = delete;

    // Below this many lines a far jump walks the list; from it on the checkpoint index is used.
    static constexpr int kIndexedLineCount = 4 * TxLineIndex::kSpanLines;

    TxTextLine* AllocLine();
    void FreeLine(TxTextLine* line);
    // Only after FreeAllLines: returns every block (of records and of text) and leaves the inner
    // record as the only free one.
    void FreeLinePool();
    // Gives an empty record a copy of text: inline when it fits, else in the bulk arena.
    void StoreLoadedText(TxTextLine* line, const char* text, int length);
    // A load has read bytesRead (0 at its start) of its bytesTotal: the memory for the rest is
    // made ready ahead when there is much of it to come. EndLoad when the load stops.
    void ExpectLoad(std::size_t bytesRead, std::size_t bytesTotal);
    void EndLoad() { bulk.EndExpecting(); }

    TxTextLine* GetLine(int index);
    TxTextLine* GetLineByRow(int row, int* rowInLine = nullptr);
    void GetEndPosition(TxFilePos* pos) const;
    TxTextLine* InsertLine(int index);
    void RemoveLine(int index);
    void FreeAllLines();
    // Empties the list down to one fresh empty line (the document's reset).
    void ResetLines();
    // Trades every line, record and text block with other (a text read aside takes the
    // document's place at once). Row layouts and caches of both start over.
    void SwapLines(TxLineList& other);

    TxTextLine* Head() const { return lineHead; }
    TxTextLine* Tail() const { return lineTail; }
    int LineCount() const { return lineCount; }
    int RowCount() const { return rowCount; }
    TxTextLine* CacheLine() const { return cacheLine; }
    int CacheIndex() const { return cacheIndex; }
    int CacheRow() const { return cacheRow; }
    int PoolBlockCount() const;
    // After the contents of records moved between positions (rows with them): caches drop them.
    void LinesReordered();

protected:
    struct PoolBlock;

    TxTextLine* lineHead;
    TxTextLine* lineTail;
    int lineCount;
    int rowCount;
    TxTextLine* cacheLine;
    int cacheIndex;
    int cacheRow;
    TxTextLine* breakLine;
    std::vector<std::uint16_t> rowBreaks;
    PoolBlock* poolBlocks;
    TxTextLine* freeLines;
    TxTextLine firstLine;
    TxLineIndex lineIndex;
    TxBulkArena bulk;  // the pool blocks and the loaded text

    void ClearCache() { cacheLine = nullptr; }
    // The one way a line's row count changes, so the totals, the cache and the index follow.
    void SetLineRows(int index, TxTextLine* line, int rows);
    // Builds the index now when the list is long enough to need it.
    void RebuildLineIndex();

private:
    bool UseIndex();
    // After a swap this list's inner record holds what moved, the other list's, held: the
    // pointers that led to moved lead to it.
    void AdoptInnerRecord(TxTextLine* moved);
};
