// One print or preview run: lays the document out on pages with the language's print settings and
// draws the pages on a print surface. Pages already laid out are remembered, so a page can be
// drawn again, or the one before it, without laying out the text from the beginning.
#pragma once

#include "language/TextScanner.h"
#include "view/print/PrintPageGeometry.h"
#include "view/print/PrintSettings.h"
#include "view/print/PrintSurface.h"

#include <ctime>
#include <deque>
#include <optional>
#include <string>
#include <vector>

class PrintTextSource;

// What the header band names.
struct PrintHeaderInfo {
    std::string path;
    std::string title;
    std::optional<std::tm> fileTime;
    std::tm now{};
};

// A piece of a line in one font and colour; x is from the start of the row it is placed on.
struct PrintRun {
    std::string text;
    int slot;
    std::uint32_t color;
    int lineOffset;  // byte offset of the text in its line
    int x;
    int width;
    int wideCount;  // double-byte characters
    bool wide;      // double-byte and kana text
    bool formFeed;
};

struct PrintRow {
    int line;        // 1-based
    int lineOffset;  // byte offset in the line where the row begins
    bool startsLine;
    bool blankLine;  // the row's line is empty or white space only
    int bookmark;
    int startState;  // at the start of the row's line
    int startDepth;
    int endDepth;    // at the end of the row's line
    std::vector<PrintRun> runs;
};

// Where a page begins.
struct PrintPageStart {
    int line;  // 0-based
    int offset;
    int state;
    int depth;
};

class TxPrintJob {
public:
    enum class PageResult { More, Last, BeyondEnd };

    // scanner may be null; deviceDuplex is the printer's duplex value (0 when it has none).
    TxPrintJob(const PrintSettings& settings, TextScanner* scanner, const PrintTextSource& text,
               const PrintHeaderInfo& header, int deviceDuplex, bool portrait);

    // Measures the device and its fonts, and places column 0.
    void Begin(PrintSurface& surface);
    // 0-based lines, both included.
    void SetLineRange(int first, int last);
    // Lays out pages up to this one (1-based) and draws it; BeyondEnd when the text ends before it.
    PageResult PrintPage(PrintSurface& surface, int page);

    // Lays out, without drawing, the pages before this one; false when the text ends before it.
    bool ReachPage(int page);

    // The number of the last page once known, else 0.
    int LastPage() const { return lastPage_; }
    int PagesLaidOut() const { return static_cast<int>(starts_.size()); }
    // Where each page laid out so far begins.
    const std::vector<PrintPageStart>& PageTable() const { return starts_; }
    // How often a line was laid out; paging back through remembered pages adds only their lines.
    int LinesLaidOut() const { return linesLaidOut_; }
    int RowsPerColumn() const { return rowsPerColumn_; }
    int RowHeight() const { return rowHeight_; }
    const PrintMargins& Margins() const { return margins_; }
    int DuplexMode() const { return duplexMode_; }
    PrintRect ColumnRect(int column) const;

    // Rows to print of a full column so that the page ends after a block; n when no block ends
    // near the column's end.
    static int AdjustPageEnd(const std::vector<PrintRow>& rows, int n);
    // The bytes of text that fit when a word the break would cut moves to the next row: the break
    // moves to the word's start when the word began before it and its part before the break is
    // narrower than half the column.
    static int FitWord(const char* text, int length, int fit, int partWidth, int columnWidth);

private:
    void LayOutLine(int line);
    void AddTextRuns(const char* begin, const char* end, const char* lineText, int wideSlot, int otherSlot,
                     std::uint32_t color);
    void AddRun(const char* begin, const char* end, const char* lineText, int slot, std::uint32_t color, int wide,
                bool isWide);
    void AdvanceToColumn();
    int RunWidth(const PrintRun& run, int bytes) const;
    int FitBytes(const PrintRun& run, int available) const;
    void ShiftPending(int dx);
    void DropPendingPrefix(int bytes);
    PrintRun SplitPending(int bytes);

    bool FillColumn(const PrintRect& column, bool render);
    bool LayOutPage(int page, bool render);
    void RenderRow(const PrintRect& column, const PrintRow& row, int index);
    void PrintHeader(int page);
    void PrintBindingMark(int page);
    void DrawRunText(const PrintRun& run, int x, int y);
    PrintPageStart CurrentStart() const;
    void RestorePage(const PrintPageStart& start);

    PrintSettings settings_;
    TextScanner* scanner_;
    const PrintTextSource& text_;
    PrintHeaderInfo header_;
    PrintSurface* surface_ = nullptr;
    ScanContext scan_{};

    PrintDeviceMetrics device_{};
    PrintGaps gaps_{};
    PrintMargins margins_{};
    PrintPoint pageOffset_{0, 0};
    int duplexMode_ = 1;
    int zeroWidth_ = 1;
    int rowHeight_ = 1;
    int lineNumberWidth_ = 0;
    int rowsPerColumn_ = 1;

    int nextLine_ = 0;
    int lastLine_ = -1;
    // The line being placed: its runs not yet on a row, and what its rows record.
    std::deque<PrintRun> pending_;
    int pendingLine_ = 0;
    int pendingOffset_ = 0;
    bool lineHasRow_ = false;
    bool lineBlank_ = false;
    int lineBookmark_ = 0;
    int lineStartState_ = kFirstLineState;
    int lineStartDepth_ = 0;
    int lineEndDepth_ = 0;
    int x_ = 0;
    int textColumn_ = 0;
    bool placed_ = false;

    std::vector<PrintRow> carried_;
    std::vector<PrintPageStart> starts_;  // starts_[k] begins page k + 1
    int lastPage_ = 0;
    int positionedPage_ = 0;  // the page the layout stands at the start of, 0 when unknown
    int linesLaidOut_ = 0;
};
