// Splitting a display row into text runs, control bytes, marks, the line-end cell and fills.
#include "view/RowRuns.h"

#include "base/Sjis.h"
#include "settings/ColorTable.h"

#include <algorithm>

TxRowColors CurrentRowColors() {
    TxRowColors colors;
    colors.selText = g_colorSelText;
    colors.selBack = g_colorSelBack;
    colors.tabMark = g_colorTabMark;
    colors.wideSpaceMark = g_colorFullSpaceMark;
    colors.halfSpaceMark = g_colorHalfSpaceMark;
    colors.newlineMark = g_colorNewlineMark;
    colors.accentText = g_colorAccentText;
    colors.accentBack = g_colorAccentBack;
    return colors;
}

namespace {

// Good for one row: column_, span_, stopped_ and rectHasText_ start from their initialisers and
// Run does not reset them.
class RowWalker {
public:
    RowWalker(const TxRowInput& in, TxRowRuns& out) : in_(in), out_(out) {}

    // Marks collect in marks_ and go in last, so they paint over text and bars; put into items
    // during the walk, they would also keep AddText from finding the previous run at the back. A
    // walk stopped at lastColumn skips EndOfRow, which leaves restBack as the caller had it.
    void Run() {
        out_.items.clear();
        marks_.clear();
        WalkText();
        if (!stopped_) EndOfRow();
        out_.endColumn = column_;
        AddSearchBars();
        out_.items.insert(out_.items.end(), marks_.begin(), marks_.end());
    }

private:
    const TxRowInput& in_;
    TxRowRuns& out_;
    std::vector<TxRowItem> marks_;
    std::vector<int> columnAt_;  // column of each row byte, for search bars
    int column_ = 0;
    bool stopped_ = false;
    bool rectHasText_ = false;
    std::size_t span_ = 0;

    std::uint32_t RowBack() const {
        return in_.fixedBack || in_.endBack == kRowBackground ? in_.rowBack : in_.endBack;
    }

    // span_ only moves forward, so calls must come with rising offsets and the spans must be in
    // order. With spans [0, 4) and [6, 9), offset 5 passes the first, finds the second not begun
    // and keeps the plain colours.
    void ColorsAt(int offset, std::uint32_t* fore, std::uint32_t* back) {
        *fore = in_.plainColor;
        *back = in_.rowBack;
        if (!in_.spans) return;
        const std::vector<TxColorSpan>& spans = *in_.spans;
        while (span_ < spans.size() && spans[span_].end <= offset) ++span_;
        if (span_ < spans.size() && spans[span_].begin <= offset) {
            *fore = spans[span_].color;
            if (!in_.fixedBack && spans[span_].back != kRowBackground) *back = spans[span_].back;
        }
    }

    // A rectangle takes precedence over the byte range, and a character counts by its first column
    // alone: a tab over columns 0-7 is outside a rectangle [4, 8).
    bool Selected(int offset, int column) const {
        if (in_.rectLeft >= 0) return column >= in_.rectLeft && column < in_.rectRight;
        return offset >= in_.selBegin && offset < in_.selEnd;
    }

    static TxRowItem Item(RowItemKind kind, int column, int columns, std::uint32_t fore, std::uint32_t back,
                          bool selected) {
        TxRowItem item{};
        item.kind = kind;
        item.column = column;
        item.columns = columns;
        item.fore = fore;
        item.back = back;
        item.selected = selected;
        return item;
    }

    // Extends the last run when the bytes follow on and the look is the same, otherwise opens a
    // new one at column_. The control limit is tested before the byte is added, so an item grows
    // to 64 bytes and the 65th starts another.
    void AddText(RowItemKind kind, int offset, int bytes, int columns, std::uint32_t fore, std::uint32_t back,
                 bool selected, bool wide) {
        if (!out_.items.empty()) {
            TxRowItem& last = out_.items.back();
            bool joins = last.kind == kind && last.end == offset && last.fore == fore && last.back == back &&
                         last.selected == selected && last.wide == wide &&
                         (kind != RowItemKind::Control || last.end - last.begin < kControlRunLimit);
            if (joins) {
                last.end += bytes;
                last.columns += columns;
                return;
            }
        }
        TxRowItem item = Item(kind, column_, columns, fore, back, selected);
        item.begin = offset;
        item.end = offset + bytes;
        item.wide = wide;
        out_.items.push_back(item);
    }

    // Only space marks merge, and only when they touch: 250 spaces of one look give a mark of 240
    // columns and one of 10. The fore colour needs no test, because for this kind it follows from
    // selected.
    void AddMark(RowItemKind kind, int columns, std::uint32_t fore, std::uint32_t back, bool selected) {
        if (kind == RowItemKind::SpaceMark && !marks_.empty()) {
            TxRowItem& last = marks_.back();
            if (last.kind == kind && last.column + last.columns == column_ && last.back == back &&
                last.selected == selected && last.columns < kSpaceRunLimit) {
                ++last.columns;
                return;
            }
        }
        marks_.push_back(Item(kind, column_, columns, fore, back, selected));
    }

    void WalkText() {
        const char* text = in_.text;
        const char* rowEnd = text + in_.rowEnd;
        const TxRowColors& colors = in_.colors;
        // One extra slot holds the column after the last byte, which a hit ending at rowEnd needs.
        // Without hits the vector stays empty, and that turns off both the recording and the bars.
        if (in_.hits && !in_.hits->empty()) columnAt_.assign(static_cast<std::size_t>(in_.rowEnd - in_.rowBegin) + 1, 0);
        int offset = in_.rowBegin;
        while (offset < in_.rowEnd) {
            if (column_ >= in_.lastColumn) {
                stopped_ = true;
                break;
            }
            const char* p = text + offset;
            unsigned char byte = static_cast<unsigned char>(*p);
            int bytes = static_cast<int>(sjis::CharLength(p, rowEnd));
            // A tab runs to the next stop: at column 5 with tabWidth 8 it takes 3 columns.
            // tabWidth must not be 0.
            int columns = byte == '\t' ? in_.tabWidth - column_ % in_.tabWidth : bytes;
            bool selected = Selected(offset, column_);
            // Set before the visibility test, so that selected text scrolled off to the left still
            // counts in EndOfRow.
            if (selected && in_.rectLeft >= 0) rectHasText_ = true;
            if (!columnAt_.empty()) {
                for (int i = 0; i < bytes; ++i) columnAt_[static_cast<std::size_t>(offset - in_.rowBegin + i)] = column_;
            }
            // A character that straddles firstColumn is kept whole: with firstColumn 5, a tab over
            // columns 0-7 becomes an item at column 0.
            if (column_ + columns > in_.firstColumn) {
                std::uint32_t fore, back;
                ColorsAt(offset, &fore, &back);
                if (selected) {
                    fore = colors.selText;
                    back = colors.selBack;
                }
                if (bytes == 1 && IsControlByte(byte)) {
                    AddText(RowItemKind::Control, offset, 1, 1, selected ? colors.selText : colors.accentText,
                            selected ? colors.selBack : colors.accentBack, selected, false);
                } else {
                    AddText(RowItemKind::Text, offset, bytes, columns, fore, back, selected, in_.splitWide && bytes == 2);
                    if (byte == '\t' && (in_.marks & show_marks::kTabs))
                        AddMark(RowItemKind::TabMark, columns, selected ? colors.selText : colors.tabMark, back, selected);
                    else if (bytes == 2 && byte == 0x81 && static_cast<unsigned char>(p[1]) == 0x40 &&
                             (in_.marks & show_marks::kWideSpaces))
                        AddMark(RowItemKind::WideSpaceMark, 2, selected ? colors.selText : colors.wideSpaceMark, back,
                                selected);
                    else if (byte == ' ' && (in_.marks & show_marks::kSpaces))
                        AddMark(RowItemKind::SpaceMark, 1, selected ? colors.selText : colors.halfSpaceMark, back,
                                selected);
                }
            }
            column_ += columns;
            offset += bytes;
        }
        if (!columnAt_.empty()) {
            // Bytes the walk did not reach take the column where it stopped, so a hit that goes on
            // past it ends there.
            for (int i = offset - in_.rowBegin; i < static_cast<int>(columnAt_.size()); ++i)
                columnAt_[static_cast<std::size_t>(i)] = column_;
        }
    }

    void EndCell(bool selected) {
        if (in_.endKind == 0) return;
        bool shown = (in_.marks & show_marks::kLineEnds) != 0;
        // A hidden line end takes a column only when selected, as a blank cell with glyph 0.
        if (!shown && !selected) return;
        const TxRowColors& colors = in_.colors;
        TxRowItem item = Item(RowItemKind::EndCell, column_, 1, selected ? colors.selText : colors.newlineMark,
                              selected ? colors.selBack : RowBack(), selected);
        item.glyph = shown ? in_.endKind : 0;
        if (column_ + 1 > in_.firstColumn) out_.items.push_back(item);
        ++column_;
    }

    void Fill(int from, int to, std::uint32_t back, bool selected) {
        // After clipping, an empty or reversed range adds nothing, so callers need not compare the
        // ends first.
        from = std::max(from, in_.firstColumn);
        to = std::min(to, in_.lastColumn);
        if (to > from) out_.items.push_back(Item(RowItemKind::Fill, from, to - from, back, back, selected));
    }

    void EndOfRow() {
        out_.restBack = RowBack();
        if (in_.rectLeft < 0) {
            EndCell(in_.endSelected);
            return;
        }
        if (rectHasText_) {
            // Text that runs past the rectangle's right edge leaves the line end outside it.
            if (column_ >= in_.rectRight) {
                EndCell(false);
                return;
            }
            // With rectangle [2, 10) and five columns of text, a line end takes column 5, the fill
            // covers 6-9 and column_ ends at 10.
            EndCell(true);
            Fill(column_, in_.rectRight, in_.colors.selBack, true);
            column_ = std::max(column_, in_.rectRight);
            return;
        }
        EndCell(false);
        // With two columns of text, a hidden line end and rectangle [5, 9), the row background
        // covers 2-4 and the selection colour 5-8.
        Fill(column_, in_.rectLeft, RowBack(), false);
        Fill(std::max(column_, in_.rectLeft), in_.rectRight, in_.colors.selBack, true);
        column_ = std::max(column_, in_.rectRight);
    }

    // Maps each hit's byte range to columns through columnAt_. For "a", a tab and "b" with
    // tabWidth 8 the slots are 0, 1, 8, 9, so a hit on the tab gives a bar over columns 1-7. Hits
    // outside the row come out empty and are skipped.
    void AddSearchBars() {
        if (columnAt_.empty()) return;
        int limit = static_cast<int>(columnAt_.size()) - 1;
        for (const auto& hit : *in_.hits) {
            int begin = std::max(hit.first, in_.rowBegin) - in_.rowBegin;
            int end = std::min(hit.second, in_.rowEnd) - in_.rowBegin;
            if (end <= begin) continue;
            int from = std::max(columnAt_[static_cast<std::size_t>(std::min(begin, limit))], in_.firstColumn);
            int to = std::min(columnAt_[static_cast<std::size_t>(std::min(end, limit))], in_.lastColumn);
            if (to > from) {
                TxRowItem item = Item(RowItemKind::SearchBar, from, to - from, 0x0000FF, 0x0000FF, false);
                out_.items.push_back(item);
            }
        }
    }
};

}  // namespace

void BuildRowRuns(const TxRowInput& in, TxRowRuns& out) {
    RowWalker walker(in, out);
    walker.Run();
}
