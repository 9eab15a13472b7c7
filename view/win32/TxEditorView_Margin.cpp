// Painting around the text: the column ruler with its corner box and caret mark, the margin
// with line numbers, changed lines and bookmarks, and the area right of a fixed-width text.
#include "view/win32/TxEditorView.h"

#include <algorithm>
#include <string>

#include "document/EditorDoc.h"
#include "framework/TxMessages.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "view/MarginNumbers.h"
#include "view/RulerText.h"
#include "view/win32/PaintPrimitives.h"
#include "view/win32/TxMarkGlyphs.h"

namespace {

// The flag sits just above the 24 color bits. PaintMargin tests it on the raw setting, and Rgb
// strips it before the color reaches GDI.
constexpr std::uint32_t kBold = 0x1000000;
// Compare this with the raw setting only: after Rgb it would be 0xFFFFFF, which is plain white.
constexpr std::uint32_t kNoMarkerColor = 0xFFFFFFFFu;
// Track states of a press on the ruler's outer part and on its corner box.
constexpr int kTrackRulerOuter = 9;
// The mouse handlers store these states in trackState as the bare numbers 9 and 10, so both places
// must change together.
constexpr int kTrackCorner = 10;

COLORREF Rgb(std::uint32_t color) { return color & 0xFFFFFF; }

// The rectangle is taken by value because DrawEdge wants a pointer it may write through. Callers
// can so pass temporaries and go on using their own rectangles unchanged.
void Edge(HDC dc, RECT rect, UINT edge, UINT flags) { ::DrawEdge(dc, &rect, edge, flags); }

}  // namespace

// Paints from x rightward: two pixels of shadow, then the outer color. Both start two pixels above
// the ruler's bottom, so they also cover the background strip that PaintRuler puts there.
void TxEditorView::PaintOuterArea(HDC dc, const RECT& clip, int x) {
    const int top = std::max<int>(clip.top, rulerHeight - 2);
    FillSolid(dc, RECT{std::max<int>(x, clip.left), top, std::min<int>(x + 2, clip.right), clip.bottom},
              Rgb(g_colorRulerShadow));
    FillSolid(dc, RECT{std::max<int>(x + 2, clip.left), top, clip.right, clip.bottom}, Rgb(g_colorOuterArea));
}

void TxEditorView::PaintRuler(HDC dc, const RECT& clip, COLORREF background) {
    const int scaleBottom = rulerHeight - 2;
    // With line numbers on, the background strip begins two pixels left of the text, and the
    // numbers panel's color fills the rest up to the corner box.
    const int stripLeft = g_optLineNumberMode != 0 ? std::max<int>(clip.left, marginWidth - 2) : clip.left;
    FillSolid(dc, RECT{stripLeft, scaleBottom, clip.right, rulerHeight}, background);
    if (g_optLineNumberMode != 0) {
        // The numbers panel reaches up to the corner box.
        const TxPixelRect band = RulerCornerBand(marginWidth, rulerHeight);
        const RECT fill = {std::max<int>(band.left, clip.left), band.top, std::min<int>(band.right, clip.right),
                           band.bottom};
        FillSolid(dc, fill, Rgb(g_colorRulerBack));
    }

    // The scale from the margin to the end of the text width (or the clip's right edge).
    const int textEnd = marginWidth + (maxColumns - leftColumn + 1) * charWidth + 1;
    // This is both the opaque background of the text output and the frame of the scale. Where the
    // text width runs past the window, the right side lies at clientWidth + 2, so no closing edge
    // shows.
    RECT scale = {marginWidth - 2, -1, std::min<int>(textEnd, clientWidth + 2), scaleBottom};
    // Rounds up so that a partly exposed column is drawn too: with clip.right 100, marginWidth 40
    // and charWidth 8 it is (60 + 7) / 8 = 8 columns. A clip that ends left of the margin gives 0.
    const int count = std::max((std::min<int>(clip.right, scale.right) - marginWidth + charWidth - 1) / charWidth, 0);
    const std::string text = RulerText(leftColumn, count, maxColumns - 4);
    ::SetTextColor(dc, Rgb(g_colorRulerText));
    ::SetBkColor(dc, Rgb(g_colorRulerBack));
    ::ExtTextOutA(dc, marginWidth, 0, ETO_OPAQUE | ETO_CLIPPED, &scale, text.data(), static_cast<UINT>(text.size()),
                  nullptr);
    Edge(dc, scale, EDGE_RAISED, BF_BOTTOM | BF_LEFT | BF_RIGHT);

    // The corner box above the margin, pressed while the pointer holds it.
    RECT corner = {-1, -1, marginWidth - 2, scaleBottom};
    FillSolid(dc, corner, Rgb(g_colorRulerBack));
    if (trackState == kTrackCorner && CursorInRect(corner))
        Edge(dc, corner, EDGE_SUNKEN, BF_RECT);
    else
        Edge(dc, corner, EDGE_RAISED, BF_BOTTOM | BF_RIGHT);

    // Beyond the text width.
    if (textEnd < clientWidth) {
        RECT outer = {textEnd, -1, clientWidth + 2, scaleBottom};
        FillSolid(dc, outer, Rgb(g_colorRulerBack));
        // The sunken look follows the pointer, because TrackTo invalidates the view on each move
        // while this state lasts.
        if (trackState == kTrackRulerOuter && CursorInRect(outer))
            Edge(dc, outer, EDGE_SUNKEN, BF_RECT);
        else
            Edge(dc, outer, EDGE_RAISED, BF_BOTTOM | BF_LEFT);
    }

    if (g_optMarkCaretLine && drawActive) {
        const int x = ColumnToX(caretDisplay.column);
        // A caret column at or left of the text's left edge gets no mark, which keeps the mark off
        // the corner box.
        if (x > marginWidth) {
            const TxPixelRect mark = RulerCaretMark(x, charWidth, lineHeight - lineSpacing);
            Edge(dc, RECT{mark.left, mark.top, mark.right, mark.bottom}, EDGE_SUNKEN, BF_RECT);
        }
    }
}

void TxEditorView::PaintMargin(HDC dc, const RECT& clip, COLORREF background) {
    TxEditorDoc* doc = GetEditorDoc();
    const int mode = g_optLineNumberMode;
    const int stripLeft = marginWidth - 2;
    const int right = std::min<int>(clip.right, marginWidth);
    // Only a paint that reaches the ruler draws the top edge and the strip's extra two pixels. A
    // partial repaint further down would otherwise leave a line across the margin.
    const bool fromRulerBottom = clip.top <= rulerHeight;
    const bool changedInMargin = (g_changedLineMode & 1) != 0;

    int changedRight = 0;  // margin cells of changed lines are filled up to here (mode 0)
    if (mode == 0) {
        const bool ownColor = g_colorMarkerArea != kNoMarkerColor && Rgb(g_colorMarkerArea) != background;
        if (ownColor) {
            const int stripTop = fromRulerBottom && rulerHeight >= 2 ? rulerHeight - 2 : clip.top;
            FillSolid(dc, RECT{std::max<int>(stripLeft, clip.left), stripTop, right, clip.bottom}, background);
            FillSolid(dc, RECT{clip.left, clip.top, std::min(stripLeft, right), clip.bottom}, Rgb(g_colorMarkerArea));
        } else {
            FillSolid(dc, RECT{clip.left, clip.top, right, clip.bottom}, background);
        }
        // With a marker color of its own and bit 2 clear, the fill for changed lines stops before
        // the two-pixel strip next to the text. Otherwise it runs on up to the text.
        changedRight = ownColor && !(g_changedLineMode & 2) ? stripLeft : marginWidth;
    } else {
        FillSolid(dc, RECT{std::max<int>(stripLeft, clip.left), clip.top, right, clip.bottom}, background);
        RECT panel = {clip.left, clip.top, std::min(stripLeft, right), clip.bottom};
        FillSolid(dc, panel, Rgb(g_colorRulerBack));
        // The edge is drawn on the panel's real sides, not the clipped ones. A narrow clip would
        // otherwise put the right edge in the middle of the panel.
        panel.left = -2;
        panel.right = stripLeft;
        Edge(dc, panel, EDGE_RAISED, fromRulerBottom ? BF_TOP | BF_RIGHT : BF_RIGHT);
        ::SetBkMode(dc, TRANSPARENT);
    }

    // Collected over all rows, so that one paint posts at most one message. It is posted, not
    // sent, so this paint ends first.
    bool numberCut = false;
    const int rowCount = doc->RowCount();
    // A clip that starts above the ruler's bottom gives a row before topRow: clip.top 4,
    // rulerHeight 20 and lineHeight 16 give topRow - 1. At topRow 0 that is -1, which the loop
    // skips.
    int row = topRow + FloorDiv(clip.top - rulerHeight, lineHeight);
    for (int y = RowToY(row); y < clip.bottom && row < rowCount; ++row, y += lineHeight) {
        if (row < 0) continue;
        int rowInLine = 0;
        TxTextLine* line = doc->GetLineByRow(row, &rowInLine);
        if (!line) break;
        // Taken as the index of the line just fetched, so no other line lookup may come between
        // these two calls.
        const int lineIndex = doc->CacheIndex();
        const bool changed = line->IsChanged() && changedInMargin;
        RECT cell = {0, y, stripLeft, y + lineHeight};
        if (mode == 0 && changed) FillSolid(dc, RECT{0, y, changedRight, y + lineHeight}, Rgb(g_colorChangedLineBack));
        // A wrapped line shows its bookmark on its first display row only. The width test keeps
        // the box from collapsing in a very narrow margin.
        if (rowInLine == 0 && line->Bookmark() != 0 && marginWidth > 3) {
            if (HBRUSH brush = GetBookmarkBrush(line->Bookmark())) {
                HGDIOBJ oldBrush = ::SelectObject(dc, brush);
                HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
                // A null pen leaves the right and bottom edge out: one pixel more each.
                ::RoundRect(dc, cell.left + 1, cell.top + 1, cell.right + 1, cell.bottom + 1, 5, 5);
                ::SelectObject(dc, oldPen);
                ::SelectObject(dc, oldBrush);
            }
        }
        if (mode == 0) continue;
        const bool caretRow = row == caretDisplay.row;
        if (caretRow && drawActive && g_optMarkCaretLine) Edge(dc, cell, EDGE_SUNKEN, BF_RECT);
        TxMarginRow label;
        // Numbers count from 1. If the line with index 4 fills display rows 6 and 7, row numbering
        // shows 7 and 8, while line numbering has 5 for both and flags the second as a
        // continuation.
        label.number = (g_optNumberDisplayRows ? row : lineIndex) + 1;
        label.continuation = !g_optNumberDisplayRows && rowInLine > 0;
        label.firstRow = row == 0;
        label.current = caretRow;
        label.changed = changed;
        const std::string text = MarginLabelText(DecideMarginLabel(mode, label), label.number, lineNumberFormat);
        if (text.empty()) continue;
        const std::uint32_t color = changed ? g_colorChangedLineNumber : g_colorRulerText;
        SIZE size{};
        ::GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        // Right-aligned, ending five pixels before the text: marginWidth 40 and a 21-pixel number
        // give x = 14. A number wider than marginWidth - 5 starts left of the window and counts as
        // cut.
        const int x = marginWidth - 5 - size.cx;
        if (x < 0) numberCut = true;
        ::SetTextColor(dc, Rgb(color));
        ::TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
        // Bold is made by drawing the number again one pixel to the left. This relies on the
        // transparent background mode set above, as an opaque second pass would wipe out part of
        // the first.
        if (color & kBold) ::TextOutA(dc, x - 1, y, text.data(), static_cast<int>(text.size()));
    }
    ::SetBkMode(dc, OPAQUE);
    // The margin widens at the next display change; the paint after it shows the whole number.
    if (numberCut && m_hWnd) ::PostMessageA(m_hWnd, WM_TX_DISPLAYCHANGED, 0x10, 0);
}
