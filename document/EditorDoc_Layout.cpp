// Wrap layout: where display rows break, row counts, the wrap column, and file/display positions.
#include "document/EditorDoc.h"

#include "base/Sjis.h"
#include "document/CharClassTable.h"
#include "document/DocLanguage.h"
#include "document/DocObserver.h"
#include "document/KinsokuMap.h"
#include "settings/OptionVariables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The lower bound is applied last and wins if the bounds cross: lo 10 with hi 5 gives 10, where
// std::clamp would be undefined.
int ClampColumn(int value, int lo, int hi) {
    if (value > hi) value = hi;
    return value < lo ? lo : value;
}

// Joins lead and trail byte into one code, so 0x81 0x41 becomes 0x8141. The caller must make sure
// that p is before end.
unsigned CodeAt(const char* p, const char* end) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return sjis::CharLength(p, end) == 2 ? u[0] * 256u + u[1] : u[0];
}

bool IsWordWrapByte(const char* p) { return IsAsciiWordByte(static_cast<unsigned char>(*p)); }

// The flags that decide where rows break. kHeld and kKeepWindowColumn are left out, so they
// neither count as a change of layout nor pass into a new one.
constexpr int kShapeFlags = layout_flags::kHangLineStart | layout_flags::kPushLineEnd | layout_flags::kWordWrap |
                            layout_flags::kHangingNewline | layout_flags::kWindowOnce | layout_flags::kWindowFollow;

}  // namespace

// The lower bound also keeps the modulo in CharWidth from dividing by zero. Rows are not laid out
// again here.
void TxEditorDoc::SetTabWidth(int width) { tabWidth = std::clamp(width, 2, 32); }

// The column counts from the start of the row, and p must be before end. Other characters take as
// many columns as bytes.
int TxEditorDoc::CharWidth(const char* p, const char* end, int column, int* bytes) const {
    if (*p == '\t') {
        *bytes = 1;
        // A tab reaches to the next multiple of the tab width: with width 8, it takes 3 columns at
        // column 5 and 8 columns at column 8.
        return tabWidth - column % tabWidth;
    }
    *bytes = static_cast<int>(sjis::CharLength(p, end));
    return *bytes;
}

// Counting starts at column 0, so the text has to begin where a row begins, or its tabs come out
// wrong.
int TxEditorDoc::MeasureColumns(const char* text, int count) const {
    const char* end = text + count;
    int column = 0;
    for (const char* p = text; p < end;) {
        int bytes;
        column += CharWidth(p, end, column, &bytes);
        p += bytes;
    }
    return column;
}

// Rounds down to a character's start, and a column past the text gives count. With tab width 4 and
// "\tab", column 3 gives offset 0 and column 5 gives offset 2.
int TxEditorDoc::LineColumnToOffset(const char* text, int count, int column) const {
    const char* end = text + count;
    int at = 0;
    const char* p = text;
    while (p < end) {
        int bytes;
        const int width = CharWidth(p, end, at, &bytes);
        // A column inside a double-byte character or a tab stands for the character.
        if (at + width > column) break;
        at += width;
        p += bytes;
    }
    return static_cast<int>(p - text);
}

// Moves the cursor from a row's start to its end and returns the columns the row takes. That can
// exceed wrapColumn when a character hangs or a tab crosses the edge.
int TxEditorDoc::FindWrapBreak(const char** cursor, const char* end) const {
    const char* start = *cursor;
    int limit = wrapColumn;
    if (limit <= 0) {
        *cursor = end;
        return MeasureColumns(start, static_cast<int>(end - start));
    }
    const char* p = start;
    int column = 0;
    const char* last = nullptr;
    int lastBytes = 0;
    // Start and column of the run of single-byte word characters that reaches up to p; any other
    // character ends the run.
    const char* runStart = nullptr;
    int runColumn = 0;
    while (p < end && column < limit) {
        int bytes;
        int width = CharWidth(p, end, column, &bytes);
        if (bytes == 1 && IsWordWrapByte(p)) {
            if (!runStart) {
                runStart = p;
                runColumn = column;
            }
        } else {
            runStart = nullptr;
        }
        last = p;
        lastBytes = bytes;
        column += width;
        p += bytes;
    }
    // A double-byte character straddles the limit: with limit 10, one that starts at column 9 ends
    // at 11 and is taken back, leaving the row 9 columns wide.
    if (lastBytes == 2 && column > limit) {
        bool hangs = (layoutFlags & layout_flags::kHangLineStart) && (KinsokuBits(CodeAt(last, end)) & kinsoku::kNoLineStart);
        // A row keeps at least one character.
        if (!hangs && last > start) {
            p = last;
            column -= 2;
        }
    } else if (p < end) {
        const char* plainEnd = p;
        int plainColumn = column;
        bool wordBroken = false;
        // The word moves down whole only if it goes on past the limit and does not begin the row;
        // a word longer than a row is cut at the limit instead. With limit 8, "ab cdefghij" breaks
        // after "ab ".
        if ((layoutFlags & layout_flags::kWordWrap) && runStart && runStart > start && IsWordWrapByte(p)) {
            p = runStart;
            column = runColumn;
            wordBroken = true;
        }
        // Looks at the character that now ends the row, so it has to come after the word break.
        // Only one character is pushed to the next row.
        if (layoutFlags & layout_flags::kPushLineEnd) {
            const char* q = sjis::PrevChar(start, p);
            if (*q != '\t' && (KinsokuBits(CodeAt(q, p)) & kinsoku::kNoLineEnd)) {
                if (q > start) {
                    p = q;
                    column = MeasureColumns(start, static_cast<int>(q - start));
                } else if (wordBroken) {
                    // Pushing the only character out would leave an empty row: break plainly.
                    p = plainEnd;
                    column = plainColumn;
                    const char* r = sjis::PrevChar(start, p);
                    if (r > start && *r != '\t' && (KinsokuBits(CodeAt(r, p)) & kinsoku::kNoLineEnd)) {
                        p = r;
                        column = MeasureColumns(start, static_cast<int>(r - start));
                    }
                }
            }
        }
        // Only a row that is exactly full lets a character hang. After a word break or a push the
        // row is shorter, and the forbidden character has company in front of it on the next row.
        if ((layoutFlags & layout_flags::kHangLineStart) && column == limit && p < end && *p != '\t' &&
            (KinsokuBits(CodeAt(p, end)) & kinsoku::kNoLineStart)) {
            int bytes;
            column += CharWidth(p, end, column, &bytes);
            p += bytes;
        }
    }
    *cursor = p;
    return column;
}

// Works out the row count and stores it in the line through SetLineRows. A null line is looked up
// by index; 0 means there is no such line.
int TxEditorDoc::LayoutLine(int index, TxTextLine* line) {
    if (!line) line = GetLine(index);
    if (!line) return 0;
    bool isBreakLine = line == breakLine;
    // This line's breaks are the ones held in rowBreaks, so they are rebuilt along with the rows;
    // otherwise GetRowBreaks would go on handing out the old ones.
    if (isBreakLine) rowBreaks.clear();
    int rows = 0;
    const char* text = line->Text();
    const char* end = text + line->length;
    // Without a tab every character is as wide as its bytes: a line shorter than the wrap
    // column is one row, and most lines of most files are.
    const bool fits = line->length < wrapColumn && !std::memchr(text, '\t', line->length);
    if (wrapColumn > 0 && !fits) {
        int column = 0;
        for (const char* p = text; p < end;) {
            column = FindWrapBreak(&p, end);
            ++rows;
            if (isBreakLine) rowBreaks.push_back(static_cast<std::uint16_t>(p - text));
        }
        // A last row that is full leaves no room for the newline, which gets a row of its own: 10
        // plain characters at wrap column 10 make two rows, the second one empty.
        if (rows > 0 && column >= wrapColumn && !(layoutFlags & layout_flags::kHangingNewline)) {
            ++rows;
            if (isBreakLine) rowBreaks.push_back(line->length);
        }
    }
    // Reached by a line that fits, by an empty line and with wrapping off: one row that ends at
    // the line's length.
    if (rows == 0) {
        rows = 1;
        if (isBreakLine) rowBreaks.push_back(line->length);
    }
    SetLineRows(index, line, rows);
    return rows;
}

// The flags replace layoutFlags as a whole, so a bit that is to survive must be among them.
void TxEditorDoc::Relayout(int flags, int column) {
    TxWaitCursorScope wait(this, lineCount >= 10000);
    layoutFlags = flags;
    wrapColumn = windowColumn = column;
    // Cached rows and breaks belong to the old layout and must go before the walk measures
    // anything.
    ClearCache();
    breakLine = nullptr;
    // Row by row updates of the index would cost more than building it anew in the same walk.
    const bool indexed = lineCount >= kIndexedLineCount;
    if (indexed) lineIndex.BeginBuild();
    else lineIndex.Invalidate();
    int index = 0;
    for (TxTextLine* line = lineHead; line; line = line->next) {
        // Laid out first, so that the line already has its new row count when it is added to the
        // index.
        LayoutLine(index++, line);
        if (indexed) lineIndex.AddLine(line);
    }
    if (indexed) lineIndex.EndBuild();
}

// Combines the options with the language's overrides and lays out again if the result differs.
// Returns true only if it did, and then the views have been told before and after.
bool TxEditorDoc::UpdateLayout(int force, bool useCurrentColumn) {
    // While held, nothing is laid out; OnFirstUpdate catches up.
    if (layoutFlags & layout_flags::kHeld) {
        layoutFlags &= ~layout_flags::kKeepWindowColumn;
        return false;
    }
    // Modes 0, 1 and 2 become the bit values 1, 2 and 3, and mode 3 wraps round to 0.
    int kinsokuBits = (g_optKinsokuMode + 1) & 3;
    int flags = 0;
    if (g_optKinsoku) flags |= kinsokuBits;
    if (g_optWordWrap) flags |= layout_flags::kWordWrap;
    if (g_optHangingNewline) flags |= layout_flags::kHangingNewline;
    int column = 0;
    switch (g_optWrapMode) {
    case 1: column = g_optWrapColumn; break;
    case 2: flags |= layout_flags::kWindowOnce; column = wrapColumn; break;
    case 3: flags |= layout_flags::kWindowFollow; column = wrapColumn; break;
    default: break;
    }
    if (boundLanguage) {
        TxLayoutOverrides o = boundLanguage->GetLayoutOverrides();
        // An override of 0 switches the bits off and 1 sets them to onBits; with any other value
        // the option stands.
        auto apply = [&](int value, int bits, int onBits) {
            if (value == 0) flags &= ~bits;
            if (value == 1) flags = (flags & ~bits) | onBits;
        };
        apply(o.kinsoku, 0x03, kinsokuBits);
        apply(o.wordWrap, layout_flags::kWordWrap, layout_flags::kWordWrap);
        apply(o.hangingNewline, layout_flags::kHangingNewline, layout_flags::kHangingNewline);
        int window = layout_flags::kWindowOnce | layout_flags::kWindowFollow;
        // Numbered one higher than the option: 1 is no wrap, 2 a fixed column, 3 once at the
        // window, 4 following it. Other values keep the option's choice.
        switch (o.wrapMode) {
        case 1: flags &= ~window; column = 0; break;
        case 2: flags &= ~window; column = std::max(0, o.wrapColumn); break;
        case 3: flags = (flags & ~window) | layout_flags::kWindowOnce; column = wrapColumn; break;
        case 4: flags = (flags & ~window) | layout_flags::kWindowFollow; column = wrapColumn; break;
        default: break;
        }
    }
    if (flags & (layout_flags::kWindowOnce | layout_flags::kWindowFollow)) {
        if (!useCurrentColumn) column = windowColumn;
        // Wrapping once at the window takes its width when that mode is chosen; only a layout
        // that already wraps once keeps its column.
        const bool onceChosen = (flags & layout_flags::kWindowOnce) && !(layoutFlags & layout_flags::kWindowOnce);
        // A layout that follows the window measures it each time, as does one that has no column
        // yet.
        if (column == 0 || (flags & layout_flags::kWindowFollow) || onceChosen) column = GetWindowWrapColumn();
    }
    // Good for one call: windowColumn beats whatever was worked out above, and the flag is then
    // cleared.
    if (layoutFlags & layout_flags::kKeepWindowColumn) {
        column = windowColumn;
        layoutFlags &= ~layout_flags::kKeepWindowColumn;
    }
    // Without wrapping before or after, each line stays one row, so not even force needs a layout.
    // ApplyLanguage repaints by itself on this false.
    if (wrapColumn == 0 && column == 0) return false;
    if (column == wrapColumn && column == windowColumn && flags == (layoutFlags & kShapeFlags) && !force) return false;
    // The first hint goes out while the old rows still stand, the second when the new ones are
    // complete.
    UpdateAllViews(nullptr, HINT_BEFORELAYOUT, nullptr);
    Relayout(flags, column);
    UpdateAllViews(nullptr, HINT_AFTERLAYOUT, nullptr);
    return true;
}

// A width of 0 means no wrapping. Without force, only a layout that wraps and follows the window
// reacts, and only if its column really changes, so small changes lost in the clamp cost nothing.
void TxEditorDoc::OnViewWidthChanged(int widthInColumns, bool force) {
    if (layoutFlags & layout_flags::kHeld) return;
    int column = widthInColumns == 0 ? 0 : WindowWrapColumn(widthInColumns);
    if (!force && !(wrapColumn != 0 && (layoutFlags & layout_flags::kWindowFollow) && column != wrapColumn)) return;
    UpdateAllViews(nullptr, HINT_BEFORELAYOUT, nullptr);
    Relayout(layoutFlags & kShapeFlags, column);
    UpdateAllViews(nullptr, HINT_AFTERLAYOUT, nullptr);
}

void TxEditorDoc::OnFirstUpdate() {
    if (!(layoutFlags & layout_flags::kHeld)) return;
    // Cleared first, since UpdateLayout turns back while the flag is set. Later calls find it gone
    // and do nothing.
    layoutFlags &= ~layout_flags::kHeld;
    UpdateLayout(0, true);
}

// The view with the highest stamp decides; on a tie it is the later one in observers. Views that
// report no width have no say.
int TxEditorDoc::GetWindowWrapColumn() const {
    bool found = false;
    unsigned bestStamp = 0;
    int columns = 0;
    for (TxDocObserver* observer : observers) {
        unsigned stamp;
        int width;
        if (observer->GetWrapWidth(&stamp, &width) && (!found || stamp >= bestStamp)) {
            found = true;
            bestStamp = stamp;
            columns = width;
        }
    }
    // The option already is a wrap column.
    if (!found) return ClampColumn(g_optWrapColumn, 10, g_maxWrapColumn);
    return WindowWrapColumn(columns);
}

// A view's width still has its margin to lose.
int TxEditorDoc::WindowWrapColumn(int widthInColumns) { return ClampColumn(widthInColumns - 4, 10, g_maxWrapColumn); }

// Entry r is the offset where row r ends. One line is cached at a time, so the returned reference
// shows other breaks once another line is asked for.
const std::vector<std::uint16_t>& TxEditorDoc::GetRowBreaks(TxTextLine* line) {
    if (line != breakLine) {
        breakLine = line;
        // Filled with the length first, so a row that the walk does not reach, such as the empty
        // one for the newline, begins and ends at the end of the text.
        rowBreaks.assign(line->rows, line->length);
        const char* text = line->Text();
        const char* end = text + line->length;
        const char* p = text;
        for (int row = 0; row < line->rows && p < end; ++row) {
            if (wrapColumn > 0) FindWrapBreak(&p, end);
            else p = end;
            rowBreaks[row] = static_cast<std::uint16_t>(p - text);
        }
    }
    return rowBreaks;
}

// Lines of one row are answered without the cache, which keeps the breaks of a wrapped line in
// place. A row out of range is clamped to the nearest.
void TxEditorDoc::RowSpan(TxTextLine* line, int row, int* begin, int* end) {
    if (line->rows <= 1) {
        *begin = 0;
        *end = line->length;
        return;
    }
    const std::vector<std::uint16_t>& breaks = GetRowBreaks(line);
    row = std::clamp(row, 0, line->rows - 1);
    *begin = row > 0 ? breaks[row - 1] : 0;
    *end = breaks[row];
}

// Points into the line's own text, so the row ends by length and not by a terminator.
const char* TxEditorDoc::GetRowText(TxTextLine* line, int row, int* length) {
    int begin, end;
    RowSpan(line, row, &begin, &end);
    *length = end - begin;
    return line->Text() + begin;
}

// Without wrapping, row and line are the same number and the index is not checked. Otherwise
// GetLine leaves the line's first row in cacheRow, and a missing line gives -1.
int TxEditorDoc::LineToRow(int index) {
    if (wrapColumn == 0) return index;
    return GetLine(index) ? cacheRow : -1;
}

// The reverse of LineToRow, with the same unchecked shortcut when wrapping is off.
int TxEditorDoc::RowToLine(int row, int* rowInLine) {
    if (wrapColumn == 0) {
        if (rowInLine) *rowInLine = 0;
        return row;
    }
    int inLine = 0;
    int index = GetLineByRow(row, &inLine) ? cacheIndex : -1;
    if (rowInLine) *rowInLine = inLine;
    return index;
}

// The row in out counts from the line's own first row; FileToDisplayPos adds the rows above.
// Returns the offset after clamping and moving it to a character's start.
int TxEditorDoc::OffsetToRowColumn(TxTextLine* line, int offset, TxDisplayPos* out) {
    offset = std::clamp(offset, 0, static_cast<int>(line->length));
    int row = 0;
    int begin = 0;
    if (line->rows > 1) {
        const std::vector<std::uint16_t>& breaks = GetRowBreaks(line);
        int rows = line->rows;
        // A first guess in proportion; on a line of many rows the product passes int.
        row = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{offset} * rows / (line->length + 1), 0, rows - 1));
        while (row < rows - 1 && offset >= breaks[row]) ++row;
        while (row > 0 && offset < breaks[row - 1]) --row;
        begin = row > 0 ? breaks[row - 1] : 0;
    }
    const char* text = line->Text();
    const char* end = text + line->length;
    // Columns restart at 0 in each row, as in FindWrapBreak, so tabs get the same width here as
    // when the row was broken.
    int column = 0;
    int at = begin;
    while (at < offset) {
        int bytes;
        int width = CharWidth(text + at, end, column, &bytes);
        if (at + bytes > offset) {
            // The offset pointed at a trail byte: the character's start stands for it.
            offset = at;
            break;
        }
        column += width;
        at += bytes;
    }
    out->row = row;
    out->column = column;
    return offset;
}

// Takes the wanted column and puts the one really reached in its place.
int TxEditorDoc::ColumnToOffset(TxTextLine* line, int row, int* column) {
    int begin, spanEnd;
    RowSpan(line, row, &begin, &spanEnd);
    const char* text = line->Text();
    const char* end = text + spanEnd;
    int target = *column;
    int c = 0;
    int at = begin;
    int lastAt = begin;
    int lastColumn = 0;
    while (at < spanEnd) {
        int bytes;
        int width = CharWidth(text + at, end, c, &bytes);
        bool wide = bytes == 2 || text[at] == '\t';
        // A wide character that covers the target is not passed: with one on columns 2 and 3,
        // target 3 gives column 2.
        if (wide ? c + width > target : c >= target) break;
        lastAt = at;
        lastColumn = c;
        c += width;
        at += bytes;
    }
    // In a row of 10 plain characters with another row after it, target 50 gives offset 9 and
    // column 9.
    if (at >= spanEnd && at > begin && row < line->rows - 1) {
        // A position at a row's end belongs to the next row.
        at = lastAt;
        c = lastColumn;
    }
    *column = c;
    return at;
}

TxTextLine* TxEditorDoc::FileToDisplayPos(const TxFilePos& pos, TxDisplayPos* out, int* offsetOut) {
    TxTextLine* line = GetLine(pos.line);
    if (!line) return nullptr;
    // Read right after GetLine, which leaves there the first row of the line it found.
    int firstRow = cacheRow;
    TxDisplayPos inLine;
    int offset = OffsetToRowColumn(line, pos.offset, &inLine);
    out->row = firstRow + inLine.row;
    out->column = inLine.column;
    if (offsetOut) *offsetOut = offset;
    return line;
}

// Returns null and leaves out untouched if the row does not exist. The column in columnOut can be
// smaller than the one asked for, as when the row is shorter.
TxTextLine* TxEditorDoc::DisplayToFilePos(const TxDisplayPos& disp, TxFilePos* out, int* columnOut) {
    int rowInLine = 0;
    TxTextLine* line = GetLineByRow(disp.row, &rowInLine);
    if (!line) return nullptr;
    out->line = cacheIndex;
    int column = disp.column;
    out->offset = ColumnToOffset(line, rowInLine, &column);
    if (columnOut) *columnOut = column;
    return line;
}

void TxEditorDoc::FirstChangedRow(const TxFilePos& pos, TxDisplayPos* out) {
    out->column = 0;
    TxTextLine* line = GetLine(pos.line);
    if (!line) {
        out->row = 0;
        return;
    }
    int firstRow = cacheRow;
    if (line->IsChanged()) {
        TxDisplayPos inLine;
        OffsetToRowColumn(line, pos.offset, &inLine);
        // Starts one row early, because an edit can also move the break above it, as when a
        // shortened word fits on the row before. Row 0 of the line stays 0.
        out->row = firstRow + std::max(0, inLine.row - 1);
    } else {
        out->row = firstRow;
    }
}

// The column lies beyond any wrap column, and a missing line stands for the last row of the
// document.
void TxEditorDoc::LastRowOfLine(const TxFilePos& pos, TxDisplayPos* out) {
    TxTextLine* line = GetLine(pos.line);
    out->row = line ? cacheRow + line->rows - 1 : rowCount - 1;
    out->column = g_maxWrapColumn + 48;
}

// Widens neither end to the left: both columns move up to the next character edge. With tab width
// 4 and "\tab", columns 2 to 5 become 4 to 5, offsets 1 to 2.
bool TxEditorDoc::ColumnRangeToBytes(const char* begin, const char* end, int* startColumn, int* endColumn,
                                     int* startOffset, int* endOffset) const {
    int c = 0;
    const char* p = begin;
    while (p < end && c < *startColumn) {
        int bytes;
        c += CharWidth(p, end, c, &bytes);
        p += bytes;
    }
    // The offsets are not set on this path, so the caller may read them only after true.
    if (p >= end) {
        // No character starts at or after the start column.
        if (*startColumn < c) *startColumn = c;
        if (*endColumn < c) *endColumn = c;
        return false;
    }
    *startOffset = static_cast<int>(p - begin);
    *startColumn = c;
    while (p < end && c < *endColumn) {
        int bytes;
        c += CharWidth(p, end, c, &bytes);
        p += bytes;
    }
    *endOffset = static_cast<int>(p - begin);
    // If the text ends first, the end column stays as asked. A range inside one tab, such as 1 to
    // 3 of 4, comes out empty, with both columns 4.
    if (c >= *endColumn) *endColumn = c;
    return true;
}
