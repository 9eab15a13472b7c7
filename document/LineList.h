// The document's doubly linked list of line records, their pool and the one-entry cursor cache.
#pragma once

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

    TxTextLine* AllocLine();
    void FreeLine(TxTextLine* line);
    // Only after FreeAllLines: returns every block and leaves the inner record as the only free one.
    void FreeLinePool();

    TxTextLine* GetLine(int index);
    TxTextLine* GetLineByRow(int row, int* rowInLine = nullptr);
    void GetEndPosition(TxFilePos* pos) const;
    TxTextLine* InsertLine(int index);
    void RemoveLine(int index);
    void FreeAllLines();
    // Empties the list down to one fresh empty line (the document's reset).
    void ResetLines();

    TxTextLine* Head() const { return lineHead; }
    TxTextLine* Tail() const { return lineTail; }
    int LineCount() const { return lineCount; }
    int RowCount() const { return rowCount; }
    TxTextLine* CacheLine() const { return cacheLine; }
    int CacheIndex() const { return cacheIndex; }
    int CacheRow() const { return cacheRow; }
    int PoolBlockCount() const;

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

    void ClearCache() { cacheLine = nullptr; }
};
