// Page layout of a print run: lines into runs, runs into rows, rows into columns and pages.
#include "view/print/TxPrintJob.h"

#include "base/Sjis.h"
#include "base/TextUtil.h"
#include "language/LineScan.h"
#include "settings/ColorTable.h"
#include "view/print/PrintHeaderText.h"
#include "view/print/PrintTextSource.h"

#include <algorithm>
#include <cstdio>

namespace {

// Lays text out into pages on demand and draws the page asked for. Begin measures the surface and
// has to run before the first PrintPage. PrintPage lets ReachPage lay out earlier pages undrawn to
// learn where they start, then LayOutPage fills the columns. LayOutLine scans a line into runs in
// pending_, FillColumn moves them into rows, and rows held back at a column's end wait in
// carried_. starts_ keeps the known page starts with their scan state, and positionedPage_ names
// the page the live state stands before, 0 for none.
constexpr std::uint32_t kBandGrey = 0xDCDCDC;
constexpr std::uint32_t kHeaderTextGrey = 0xEEEEEE;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// The most bytes one drawing call takes.
constexpr int kMaxDrawBytes = 4000;

// Bytes 0xA0 to 0xDF, half-width kana, share the double-byte font and so join its runs, but they
// are single bytes and get no wide correction.
bool IsWideByte(unsigned char c) { return sjis::IsLeadByte(c) || (c >= 0xA0 && c <= 0xDF); }
bool IsWordByte(unsigned char c) { return scanner_text::IsAsciiAlnum(c) || c == '_'; }

// The token group's double-byte font: text, keywords, strings or comments.
int WideSlotOfClass(int tokenClass) {
    // Each wide slot is followed by the slot for other bytes of the same group, which lets
    // LayOutLine add 1 to this result.
    if (tokenClass >= 8 && tokenClass <= 17) return PrintFontKeywordWide;
    if (tokenClass == 2 || tokenClass == 3 || tokenClass == 19 || tokenClass == 20 || tokenClass == 26 ||
        (tokenClass >= 55 && tokenClass <= 59))
        return PrintFontStringWide;
    if (tokenClass == 1 || (tokenClass >= 50 && tokenClass <= 54)) return PrintFontCommentWide;
    return PrintFontTextWide;
}

int CountWide(const std::string& text) {
    int count = 0;
    const char* end = text.c_str() + text.size();
    for (const char* p = text.c_str(); p < end;) {
        std::size_t n = sjis::CharLength(p, end);
        if (n == 2) ++count;
        p += n;
    }
    return count;
}

// Red is the low byte. The weighted sum reaches 1530 for white, so 768 lies about halfway: pure
// green gives 765 and is dark, yellow gives 1275 and is not.
bool IsDark(std::uint32_t color) {
    unsigned r = color & 0xFF, g = color >> 8 & 0xFF, b = color >> 16 & 0xFF;
    return 2 * r + 3 * g + b < 768;
}

}  // namespace

TxPrintJob::TxPrintJob(const PrintSettings& settings, TextScanner* scanner, const PrintTextSource& text,
                       const PrintHeaderInfo& header, int deviceDuplex, bool portrait)
    : settings_(settings), scanner_(scanner), text_(text), header_(header) {
    duplexMode_ = PrintDuplexMode(deviceDuplex, portrait);
    TrimString(settings_.pageText);
    scan_.state = kFirstLineState;
    scan_.tokenClass = FgText;
    // An empty text gives -1, so FillColumn finds no line to lay out and the first page is also
    // the last.
    lastLine_ = text_.LineCount() - 1;
}

// The measures taken here serve the whole job. PrintPage changes the surface without measuring
// again, so surfaces given to one job need the same metrics and fonts.
void TxPrintJob::Begin(PrintSurface& surface) {
    surface_ = &surface;
    device_ = surface.Device();
    gaps_ = ComputePrintGaps(device_);
    zeroWidth_ = std::max(1, surface.TextWidth(PrintFontTextOther, "0", 1));
    // At least 1, because the column height is divided by it. A font height of 100 at 120 percent
    // gives rows of 120.
    rowHeight_ = std::max(1, surface.Font(PrintFontTextOther).height * settings_.UsedLineSpacing() / 100);
    lineNumberWidth_ = settings_.LineNumbersShown() ? surface.TextWidth(PrintFontLineNumber, "12345", 5) : 0;
    margins_ = ComputePrintMargins(device_, settings_.margins);
    // ColumnRect reads the margins, gaps, cell width and line number width, so those are set
    // first. The row count from column 0 is used for every column.
    PrintRect column = ColumnRect(0);
    rowsPerColumn_ = std::max(1, (column.bottom - column.top) / rowHeight_);
    starts_.assign(1, CurrentStart());
    positionedPage_ = 1;
}

PrintRect TxPrintJob::ColumnRect(int column) const {
    PrintColumnFrame frame{margins_, gaps_, settings_.columns, settings_.header, lineNumberWidth_,
                           pageOffset_.x, pageOffset_.y};
    PrintRect r = PrintColumnRect(device_, frame, column);
    // Margins and gaps can leave a column no width; it is printed one cell wide, so that every
    // row still takes a character and the layout ends.
    r.right = std::max(r.right, r.left + zeroWidth_);
    return r;
}

// Both ends are zero-based and last is included. Lines skipped before the range are still scanned,
// because the scan state passes from one line to the next and decides how the first printed line
// is split into tokens; a lineIndependent scanner does without this. The known page starts are
// discarded, so page 1 is then the first page of the range.
void TxPrintJob::SetLineRange(int first, int last) {
    first = std::max(first, 0);
    if (scanner_ && !scanner_->lineIndependent) {
        for (int line = nextLine_; line < first && line <= lastLine_; ++line) {
            const char* text;
            int length;
            text_.Line(line, &text, &length);
            BeginLineScan(scan_, text, static_cast<std::size_t>(length));
            while (ScanNextToken(*scanner_, scan_)) {
            }
        }
    }
    nextLine_ = first;
    lastLine_ = std::min(last, text_.LineCount() - 1);
    pending_.clear();
    carried_.clear();
    starts_.assign(1, CurrentStart());
    lastPage_ = 0;
    positionedPage_ = 1;
}

// Places the line's runs as if the column had no right edge; FillColumn breaks them afterwards.
// The block depth and scan state noted along the way go into the line's rows, for page starts and
// for AdjustPageEnd.
void TxPrintJob::LayOutLine(int line) {
    const char* text;
    int length;
    text_.Line(line, &text, &length);
    ++linesLaidOut_;
    pending_.clear();
    pendingLine_ = line;
    pendingOffset_ = 0;
    lineHasRow_ = false;
    lineBookmark_ = text_.Bookmark(line);
    // Taken before the scan changes scan_: a page that begins inside this line is resumed by
    // scanning the line again from its start.
    lineStartState_ = scan_.state;
    lineStartDepth_ = scan_.depth;
    lineBlank_ = true;
    for (int i = 0; i < length; ++i)
        if (!scanner_text::IsBlank(static_cast<unsigned char>(text[i]))) lineBlank_ = false;
    x_ = 0;
    textColumn_ = 0;
    placed_ = false;
    const char* end = text + length;
    auto colorOf = [&](int tokenClass) {
        // Classes outside 0 to 63 take the colour of class 0, and the mask leaves the 24 colour
        // bits.
        return settings_.colour ? g_classColors[tokenClass >= 0 && tokenClass < 64 ? tokenClass : 0] & 0xFFFFFF
                                : kBlack;
    };
    if (!scanner_) {
        AddTextRuns(text, end, text, PrintFontTextWide, PrintFontTextOther, colorOf(FgText));
    } else {
        BeginLineScan(scan_, text, static_cast<std::size_t>(length));
        bool more = true;
        // The bytes passed over by the call that returns false are added too, so the end of the
        // line is not lost.
        while (more) {
            const char* before = scan_.cur;
            more = ScanNextToken(*scanner_, scan_);
            // Clamping keeps the cursor and the token start in order and inside the line, so the
            // two calls below cover the bytes from before to tokenEnd once: first what precedes
            // the token, in the plain text colour, then the token itself.
            const char* tokenEnd = std::min(std::max(scan_.cur, before), end);
            const char* textStart = std::min(std::max(scan_.textStart, before), tokenEnd);
            AddTextRuns(before, textStart, text, PrintFontTextWide, PrintFontTextOther, colorOf(FgText));
            int wideSlot = WideSlotOfClass(scan_.tokenClass);
            AddTextRuns(textStart, tokenEnd, text, wideSlot, wideSlot + 1, colorOf(scan_.tokenClass));
        }
    }
    lineEndDepth_ = scan_.depth;
}

// Splits the bytes into stretches of double-byte text, blanks and other text, since each needs its
// own font or placing. textColumn_ counts bytes, which makes a double-byte character two columns
// wide for the tab stops.
void TxPrintJob::AddTextRuns(const char* begin, const char* end, const char* lineText, int wideSlot,
                             int otherSlot, std::uint32_t color) {
    const int tabWidth = std::max(1, text_.TabWidth());
    for (const char* p = begin; p < end;) {
        unsigned char c = static_cast<unsigned char>(*p);
        const char* q = p;
        if (IsWideByte(c)) {
            int wide = 0;
            while (q < end && IsWideByte(static_cast<unsigned char>(*q))) {
                std::size_t n = sjis::CharLength(q, end);
                if (n == 2) ++wide;
                q += n;
            }
            AddRun(p, q, lineText, wideSlot, color, wide, true);
            textColumn_ += static_cast<int>(q - p);
        } else if (c == ' ' || c == '\t') {
            bool tab = false;
            for (; q < end && (*q == ' ' || *q == '\t'); ++q) {
                if (*q == '\t') {
                    tab = true;
                    // Moves to the next stop even from a stop: with width 4, column 5 goes to 8
                    // and column 4 also goes to 8.
                    textColumn_ = (textColumn_ / tabWidth + 1) * tabWidth;
                } else {
                    ++textColumn_;
                }
            }
            // Tabs and the line's indentation are not drawn but move x_ on the grid of digit
            // widths. Plain spaces after text has been placed stay part of the text and keep the
            // font's own width.
            if (tab || !placed_)
                AdvanceToColumn();
            else
                AddRun(p, q, lineText, otherSlot, color, 0, false);
        } else {
            while (q < end) {
                unsigned char b = static_cast<unsigned char>(*q);
                if (b == ' ' || b == '\t' || IsWideByte(b) || (b == '\f' && settings_.formFeed)) break;
                ++q;
            }
            // When the stretch begins with a form feed the loop above stops at once, so no empty
            // run is added here, and the branch below moves q past the feed.
            if (q > p) AddRun(p, q, lineText, otherSlot, color, 0, false);
            textColumn_ += static_cast<int>(q - p);
            if (q < end && *q == '\f' && settings_.formFeed) {
                // The feed becomes a run without text or width, which FillColumn takes as the end
                // of the column.
                pending_.push_back({std::string(), otherSlot, color, static_cast<int>(q - lineText), x_, 0, 0, false,
                                    true});
                ++q;
                ++textColumn_;
            }
        }
        p = q;
    }
}

// Extends the last run when font, colour and kind agree and the new bytes adjoin it both in the
// line and in x. Neighbouring tokens then become one string, while a tab's gap keeps the runs
// apart. TextWidth leaves out the wide correction, so it is added for each double-byte character.
void TxPrintJob::AddRun(const char* begin, const char* end, const char* lineText, int slot, std::uint32_t color,
                        int wide, bool isWide) {
    int length = static_cast<int>(end - begin);
    int width = surface_->TextWidth(slot, begin, length) + wide * surface_->Font(slot).wideCorrection;
    int offset = static_cast<int>(begin - lineText);
    placed_ = true;
    if (!pending_.empty()) {
        PrintRun& last = pending_.back();
        if (!last.formFeed && last.slot == slot && last.color == color && last.wide == isWide &&
            last.lineOffset + static_cast<int>(last.text.size()) == offset && last.x + last.width == x_) {
            last.text.append(begin, end);
            last.width += width;
            last.wideCount += wide;
            x_ += width;
            return;
        }
    }
    pending_.push_back({std::string(begin, end), slot, color, offset, x_, width, wide, isWide, false});
    x_ += width;
}

// Text can already reach past its grid column, so the move is at least one digit width. With a
// digit width of 50 and column 8 the target is 400, but from x 420 it becomes 470.
void TxPrintJob::AdvanceToColumn() { x_ = std::max(textColumn_ * zeroWidth_, x_ + zeroWidth_); }

// The prefix is measured afresh, with its own count of double-byte characters, so bytes has to be
// a character end.
int TxPrintJob::RunWidth(const PrintRun& run, int bytes) const {
    std::string prefix = run.text.substr(0, static_cast<std::size_t>(bytes));
    return surface_->TextWidth(run.slot, prefix.c_str(), bytes) + CountWide(prefix) * surface_->Font(run.slot).wideCorrection;
}

// Gives the longest prefix, in bytes and ending on a character end, that fits into available, or 0
// when not even the first character does.
int TxPrintJob::FitBytes(const PrintRun& run, int available) const {
    const char* begin = run.text.c_str();
    const char* end = begin + run.text.size();
    std::vector<int> bounds;  // byte counts at character ends
    for (const char* p = begin; p < end;) {
        p += sjis::CharLength(p, end);
        bounds.push_back(static_cast<int>(p - begin));
    }
    int cell = surface_->Font(run.slot).cellWidth;
    // On cells a width is counted, not measured. With a cell of 50 and 220 available, characters
    // of 2, 1 and 2 bytes reach 100, 150 and 250, so 3 bytes fit.
    if (cell > 0) {
        int width = 0, fit = 0, previous = 0;
        for (int bound : bounds) {
            width += (bound - previous == 2 ? 2 : 1) * cell;
            if (width > available) break;
            fit = previous = bound;
        }
        return fit;
    }
    // The widest prefix that fits, found by halving over character ends.
    int low = 0, high = static_cast<int>(bounds.size());
    // low is the number of characters known to fit. Rounding mid up makes each step shrink the
    // span: from low 0 and high 1, mid is 1, where rounding down would test 0 characters and stand
    // still.
    while (low < high) {
        int mid = (low + high + 1) / 2;
        if (RunWidth(run, bounds[mid - 1]) <= available)
            low = mid;
        else
            high = mid - 1;
    }
    return low == 0 ? 0 : bounds[low - 1];
}

// Moves a cut that falls inside a word back to the word's start. In "int counter" a fit of 7
// becomes 4, so the whole of "counter" goes to the next row. When the part before the cut already
// takes half the column, the word is cut instead, as moving it would leave too much of the row
// empty.
int TxPrintJob::FitWord(const char* text, int length, int fit, int partWidth, int columnWidth) {
    if (fit <= 0 || fit >= length || !IsWordByte(static_cast<unsigned char>(text[fit]))) return fit;
    int start = fit;
    while (start > 0 && IsWordByte(static_cast<unsigned char>(text[start - 1]))) --start;
    if (start == fit || partWidth >= columnWidth / 2) return fit;
    return start;
}

// dx is a copy on purpose: callers pass the x of a pending run, which this loop changes.
void TxPrintJob::ShiftPending(int dx) {
    for (PrintRun& run : pending_) run.x -= dx;
}

// Takes the first bytes off the front run and leaves the rest pending; bytes has to be a character
// end. The rest gets the old width less the piece's, so both add up: a run at 200 of width 300
// split after 120 leaves a rest at 320 of width 180.
PrintRun TxPrintJob::SplitPending(int bytes) {
    PrintRun& run = pending_.front();
    PrintRun piece = run;
    piece.text.resize(static_cast<std::size_t>(bytes));
    piece.wideCount = CountWide(piece.text);
    // Measured before the erase below, while run still holds the prefix.
    piece.width = RunWidth(run, bytes);
    run.text.erase(0, static_cast<std::size_t>(bytes));
    run.lineOffset += bytes;
    run.wideCount -= piece.wideCount;
    run.width -= piece.width;
    run.x += piece.width;
    return piece;
}

// Brings a line that was laid out again to the place where a page begins: runs before that byte
// offset go, a run across it is split, and the rest moves to the left edge as after a wrap.
void TxPrintJob::DropPendingPrefix(int bytes) {
    while (!pending_.empty()) {
        PrintRun& run = pending_.front();
        // The 1 is the feed's own byte. With bytes 10, a feed at offset 10 ends at 11 and stays
        // for the coming row; with bytes 11 it is dropped.
        int runEnd = run.lineOffset + static_cast<int>(run.text.size()) + (run.formFeed ? 1 : 0);
        if (runEnd <= bytes) {
            pending_.pop_front();
        } else {
            if (run.lineOffset < bytes) SplitPending(bytes - run.lineOffset);
            break;
        }
    }
    if (!pending_.empty()) ShiftPending(pending_.front().x);
    pendingOffset_ = bytes;
}

// Starts with the rows the previous column held back, adds rows until the column is full or a feed
// ends it, and returns true when no text is left. A feed at the very end of the text returns
// false, so an empty column still follows.
bool TxPrintJob::FillColumn(const PrintRect& column, bool render) {
    const int width = column.right - column.left;
    std::vector<PrintRow> rows = std::move(carried_);
    carried_.clear();
    bool formFeed = false;
    while (static_cast<int>(rows.size()) < rowsPerColumn_ && !formFeed) {
        if (pending_.empty()) {
            if (nextLine_ > lastLine_) break;
            LayOutLine(nextLine_++);
        }
        // The row is made before its runs are looked at, so an empty line takes a row too. Its
        // line number is one-based, which CurrentStart undoes.
        PrintRow row{pendingLine_ + 1, pendingOffset_, !lineHasRow_, lineBlank_, lineBookmark_,
                     lineStartState_, lineStartDepth_, lineEndDepth_, {}};
        lineHasRow_ = true;
        bool cut = false;
        while (!pending_.empty()) {
            PrintRun& run = pending_.front();
            if (run.formFeed) {
                pendingOffset_ = run.lineOffset + 1;
                pending_.pop_front();
                // The rest of the line starts the next page at the column's left edge, as a
                // wrapped row does and as the page resumes when drawn again.
                if (!pending_.empty()) ShiftPending(pending_.front().x);
                formFeed = true;
                break;
            }
            // Without wrapping a run is accepted whatever its width and may pass the column's
            // right edge.
            if (settings_.wrap == 0 || run.x + run.width <= width) {
                pendingOffset_ = run.lineOffset + static_cast<int>(run.text.size());
                row.runs.push_back(std::move(run));
                pending_.pop_front();
                continue;
            }
            if (run.x >= width) {
                // The shift puts the run at 0, and ColumnRect makes the width at least one cell,
                // so the retry gets past this branch.
                if (row.runs.empty()) {
                    // Whatever a tab left before the run, the row begins with it.
                    ShiftPending(run.x);
                    continue;
                }
                pendingOffset_ = run.lineOffset;
                ShiftPending(run.x);
                cut = true;
                break;
            }
            int fit = FitBytes(run, width - run.x);
            // Runs of double-byte text may break after any character; the search for a word's
            // start applies to the other runs.
            if (settings_.wrap == 3 && !run.wide && fit > 0) {
                int start = fit;
                while (start > 0 && IsWordByte(static_cast<unsigned char>(run.text[start - 1]))) --start;
                // The width of the word's part before the cut: for "int counter" cut at 7 it is
                // the width of 7 bytes less that of 4, which leaves "cou".
                int partWidth = fit > start ? RunWidth(run, fit) - (start > 0 ? RunWidth(run, start) : 0) : 0;
                fit = FitWord(run.text.c_str(), static_cast<int>(run.text.size()), fit, partWidth, width);
            }
            // A row always takes a character, however narrow the column.
            if (fit == 0 && row.runs.empty())
                fit = static_cast<int>(sjis::CharLength(run.text.c_str(), run.text.c_str() + run.text.size()));
            // The whole run can be accepted although its measured width did not fit, for instance
            // when FitBytes counts cells or a single character is forced. It is moved whole, so no
            // empty run stays pending.
            if (fit >= static_cast<int>(run.text.size())) {
                pendingOffset_ = run.lineOffset + fit;
                row.runs.push_back(std::move(run));
                pending_.pop_front();
            } else if (fit > 0) {
                row.runs.push_back(SplitPending(fit));
            }
            if (!pending_.empty()) {
                pendingOffset_ = pending_.front().lineOffset;
                ShiftPending(pending_.front().x);
                cut = true;
            }
            break;
        }
        // Cutting drops the rest of the line, including a form feed in it, and the next row begins
        // with the next line.
        if (cut && settings_.wrap == 1) {
            pending_.clear();
        }
        rows.push_back(std::move(row));
    }
    bool remains = !pending_.empty() || nextLine_ <= lastLine_;
    int n = static_cast<int>(rows.size());
    int printed = n;
    // Not after a feed, which has already fixed the column's end, nor at the end of the text,
    // where nothing would follow the rows held back.
    if (!formFeed && settings_.keepBlocks && scanner_ && scanner_->blockNavigation && remains)
        printed = AdjustPageEnd(rows, n);
    if (render) {
        for (int i = 0; i < printed; ++i) RenderRow(column, rows[static_cast<std::size_t>(i)], i);
        if (settings_.header && printed > 0) {
            PrintRect strip{column.left - gaps_.smallGap - gaps_.lineNumberGap, margins_.top + pageOffset_.y + gaps_.headerHeight,
                            column.left - gaps_.smallGap, column.top + printed * rowHeight_};
            surface_->FillRect(strip, kBandGrey);
        }
    }
    carried_.assign(std::make_move_iterator(rows.begin() + printed), std::make_move_iterator(rows.end()));
    return !remains && carried_.empty() && !formFeed;
}

// Looks through the last quarter of the rows for a line where the block depth falls, and returns
// how many rows to print so that the column ends there. Without a suitable place it returns n. A
// found end is at least 1, so a filled column always prints something and the layout moves on.
int TxPrintJob::AdjustPageEnd(const std::vector<PrintRow>& rows, int n) {
    const int from = 3 * n / 4;
    if (from >= n) return n;
    int depth = 0, floor = 32000, candidate = -1;
    for (int i = from; i < n; ++i) {
        const PrintRow& row = rows[static_cast<std::size_t>(i)];
        if (!row.startsLine) continue;
        if (row.endDepth >= depth || row.endDepth > floor) {
            depth = row.endDepth;
            continue;
        }
        depth = row.endDepth;
        candidate = i;
        // Once a line has come back to depth 0, only later returns to 0 can replace it; the end of
        // an inner block no longer counts.
        if (depth == 0) floor = 0;
    }
    if (candidate < 0) return n;
    if (floor == 32000) {
        // An inner block's end is accepted only close to the column's end and when the next line
        // is blank. For n 60, from is 45 and the limits are 52 and 55, so the candidate has to be
        // row 55 or later.
        if (candidate < (n + from) / 2 || candidate < n - 5) return n;
        for (int i = candidate + 1; i < n; ++i) {
            const PrintRow& row = rows[static_cast<std::size_t>(i)];
            if (!row.startsLine) continue;
            if (!row.blankLine) return n;
            break;
        }
    }
    // Wrapped rows of the closing line and blank lines after it stay in this column. With the
    // candidate at 50, a blank row 51 and text in row 52, end is 52 and rows 52 to 59 are carried
    // on.
    int end = candidate + 1;
    while (end < n && (!rows[static_cast<std::size_t>(end)].startsLine || rows[static_cast<std::size_t>(end)].blankLine))
        ++end;
    return end;
}

void TxPrintJob::DrawRunText(const PrintRun& run, int x, int y) {
    const char* begin = run.text.c_str();
    const char* end = begin + run.text.size();
    int cell = surface_->Font(run.slot).cellWidth;
    // Each character is drawn alone, since one call for the whole run would use the font's own
    // widths and leave the cells.
    if (cell > 0) {
        for (const char* p = begin; p < end;) {
            int n = static_cast<int>(sjis::CharLength(p, end));
            surface_->DrawString(run.slot, x, y, p, n, run.color);
            x += (n == 2 ? 2 : 1) * cell;
            p += n;
        }
        return;
    }
    for (const char* p = begin; p < end;) {
        const char* q = p;
        while (q < end && q - p < kMaxDrawBytes) {
            const char* next = sjis::NextChar(q, end);
            // Stops before a character that would cross the limit, so a double-byte character is
            // not split between two calls.
            if (next - p > kMaxDrawBytes) break;
            q = next;
        }
        int n = static_cast<int>(q - p);
        surface_->DrawString(run.slot, x, y, p, n, run.color);
        x += surface_->TextWidth(run.slot, p, n);
        p = q;
    }
}

// Fonts of different heights share one baseline, that of the ordinary text font. With top 1000 and
// a text ascent of 80 the baseline is 1080, so a run whose font has ascent 70 is drawn at 1010.
void TxPrintJob::RenderRow(const PrintRect& column, const PrintRow& row, int index) {
    const int top = column.top + index * rowHeight_;
    const int baseline = top + surface_->Font(PrintFontTextOther).ascent;
    for (const PrintRun& run : row.runs) {
        if (run.formFeed) continue;
        DrawRunText(run, column.left + run.x, baseline - surface_->Font(run.slot).ascent);
    }
    if (!settings_.LineNumbersShown()) return;
    char number[16] = "";
    if (!row.startsLine)
        std::snprintf(number, sizeof number, "+");
    else if (settings_.lineNumbers == 2 || index == 0 || row.line % 10 == 0)
        std::snprintf(number, sizeof number, "%d", row.line);
    else if (row.line % 5 == 0)
        std::snprintf(number, sizeof number, "-");
    const int right = column.left - 2 * gaps_.smallGap - gaps_.lineNumberGap;
    std::uint32_t color = kBlack;
    if (settings_.bookmarks && row.startsLine && row.bookmark != 0) {
        std::uint32_t mark = text_.BookmarkColor(row.bookmark);
        char widest[16];
        int n = std::snprintf(widest, sizeof widest, "%d", std::max(row.line, 9999));
        int width = surface_->TextWidth(PrintFontLineNumber, widest, n);
        surface_->FillRoundRect({right - width, top, right, top + rowHeight_}, rowHeight_ / 3, mark);
        if (IsDark(mark)) color = kWhite;
    }
    int length = static_cast<int>(std::char_traits<char>::length(number));
    // The mark is already drawn by now, so a bookmarked line without a number still shows it.
    if (length == 0) return;
    int width = surface_->TextWidth(PrintFontLineNumber, number, length);
    int y = baseline - surface_->Font(PrintFontLineNumber).ascent;
    surface_->DrawString(PrintFontLineNumber, right - width, y, number, length, color);
}

// Draws the band across all columns, then the repeated text, and the file name, date and page text
// last so that they lie on top of it.
void TxPrintJob::PrintHeader(int page) {
    PrintRect band{margins_.left, margins_.top, device_.printableWidth - margins_.right,
                   margins_.top + gaps_.headerHeight};
    if (lineNumberWidth_ > 0) band.left += gaps_.smallGap + lineNumberWidth_;
    band.left += pageOffset_.x;
    band.right += pageOffset_.x;
    band.top += pageOffset_.y;
    band.bottom += pageOffset_.y;
    surface_->FillRect(band, kBandGrey);
    const int inset = InchThousandths(device_.pixelsPerInchX, 75);
    const int left = band.left + inset;
    const int right = band.right - inset;
    auto centredTop = [&](int slot) { return band.top + (gaps_.headerHeight - surface_->Font(slot).height) / 2; };
    if (!IsBlank(settings_.text.c_str())) {
        // The two blanks separate the repeats and count towards the width: 4000 units of room and
        // a unit of 900 give 4 repeats.
        std::string unit = settings_.text + "  ";
        int unitWidth = std::max(1, surface_->TextWidth(PrintFontHeaderText, unit.c_str(), static_cast<int>(unit.size())));
        std::string repeated = RepeatHeaderText(settings_.text, std::max(1, (right - left) / unitWidth));
        surface_->DrawString(PrintFontHeaderText, left, centredTop(PrintFontHeaderText), repeated.c_str(),
                           static_cast<int>(repeated.size()), kHeaderTextGrey);
    }
    auto measure = [&](const std::string& text) {
        return surface_->TextWidth(PrintFontHeader, text.c_str(), static_cast<int>(text.size()));
    };
    std::string date = HeaderDate(settings_.date, header_.fileTime, header_.now);
    std::string pageText = HeaderPageText(settings_.pageText, page);
    const std::string fullName = HeaderFileName(settings_.fileName, header_.path, header_.title);
    const int gap = measure("  ");
    // The name keeps at least its ellipsis and two blanks; the right text gives way beyond that.
    const int nameLeast = fullName.empty() ? 0 : std::min(measure(fullName), measure("...")) + gap;
    // The right text is fitted first, with room reserved for the shortest name. In 4000 units with
    // an ellipsis of 60 and a gap of 40 it may take 3900; if it takes 1000, a longer name is
    // fitted into 2960.
    std::string rightText = FitHeaderRightText(date.empty() ? pageText : HeaderRightText(date, pageText),
                                               right - left - nameLeast, measure);
    const int rightWidth = rightText.empty() ? 0 : measure(rightText);
    // The name gives way two blanks before the right text.
    const int nameRight = rightText.empty() ? right : right - rightWidth - gap;
    std::string name = FitHeaderFileName(fullName, nameRight - left, measure);
    if (!name.empty())
        surface_->DrawString(PrintFontHeader, left, centredTop(PrintFontHeader), name.c_str(),
                           static_cast<int>(name.size()), kBlack);
    if (!rightText.empty()) {
        surface_->DrawString(PrintFontHeader, right - rightWidth, centredTop(PrintFontHeader), rightText.c_str(),
                           static_cast<int>(rightText.size()), kBlack);
    }
}

void TxPrintJob::PrintBindingMark(int page) {
    auto points = BindingMarkTriangle(device_, ChooseBindingEdge(duplexMode_, page, margins_));
    surface_->FillPolygon(points.data(), 3, kBlack);
}

// Rows held back come before pending runs, and those before the next line, so they are asked in
// that order. Inside a line the state given is that of the line's start, because RestorePage scans
// the line from there.
PrintPageStart TxPrintJob::CurrentStart() const {
    if (!carried_.empty()) {
        const PrintRow& row = carried_.front();
        return {row.line - 1, row.lineOffset, row.startState, row.startDepth};
    }
    if (!pending_.empty()) return {pendingLine_, pendingOffset_, lineStartState_, lineStartDepth_};
    return {nextLine_, 0, scan_.state, scan_.depth};
}

void TxPrintJob::RestorePage(const PrintPageStart& start) {
    carried_.clear();
    pending_.clear();
    scan_.state = static_cast<std::uint16_t>(start.state);
    scan_.depth = start.depth;
    nextLine_ = start.line;
    pendingOffset_ = 0;
    lineHasRow_ = false;
    if (start.offset > 0 && nextLine_ <= lastLine_) {
        LayOutLine(nextLine_++);
        // Set after LayOutLine, which clears it: the page's first row continues a line and has to
        // show the plus, not the line's number.
        lineHasRow_ = true;
        DropPendingPrefix(start.offset);
    }
}

// Undrawn and drawn pages go through the same filling, so both break at the same places. The
// offset is set first because ColumnRect reads it.
bool TxPrintJob::LayOutPage(int page, bool render) {
    pageOffset_ = page % 2 == 0 ? EvenPageOffset(duplexMode_, margins_) : PrintPoint{0, 0};
    bool finished = false;
    for (int column = 0; column < settings_.columns && !finished; ++column)
        finished = FillColumn(ColumnRect(column), render);
    if (render) {
        if (settings_.header) PrintHeader(page);
        if (settings_.bindingMark) PrintBindingMark(page);
    }
    return finished;
}

// Lays out pages undrawn from the last known start until this page's start is known, and returns
// false when the text ends before it.
bool TxPrintJob::ReachPage(int page) {
    if (page < 1) return false;
    while (static_cast<int>(starts_.size()) < page) {
        if (lastPage_ > 0) return false;
        int known = static_cast<int>(starts_.size());
        if (positionedPage_ != known) RestorePage(starts_.back());
        if (LayOutPage(known, false)) {
            lastPage_ = known;
            // The state now stands behind the text and before no page, so the next page printed
            // has to be restored from starts_.
            positionedPage_ = 0;
            return false;
        }
        starts_.push_back(CurrentStart());
        positionedPage_ = known + 1;
    }
    return lastPage_ == 0 || page <= lastPage_;
}

// Pages may be asked for in any order; printing them in sequence avoids laying them out twice.
// Asking for page 3 first lays out 1 and 2 undrawn, after which the state already stands before 3.
TxPrintJob::PageResult TxPrintJob::PrintPage(PrintSurface& surface, int page) {
    surface_ = &surface;
    if (!ReachPage(page)) return PageResult::BeyondEnd;
    if (positionedPage_ != page) RestorePage(starts_[static_cast<std::size_t>(page - 1)]);
    bool finished = LayOutPage(page, true);
    if (finished) {
        lastPage_ = page;
        positionedPage_ = 0;
        return PageResult::Last;
    }
    // Only the newest known page adds a start; printing an earlier page again leaves the list as
    // it is.
    if (static_cast<int>(starts_.size()) == page) starts_.push_back(CurrentStart());
    positionedPage_ = page + 1;
    return PageResult::More;
}
