// Painting of the editor view: OnDraw double-buffered, the text rows as the row planner lays
// them out (token colours, selection, marks, control characters, search bars), the line and
// column cursors, the language's column guides, and the background rescan a paint starts.
#include "view/win32/TxEditorView.h"

#include <algorithm>
#include <string>

#include "document/EditorDoc.h"
#include "framework/TxMessages.h"
#include "language/LangProperty.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "view/GuideColumns.h"
#include "view/LanguageOfDocument.h"
#include "view/MarkGlyphShapes.h"
#include "view/TextRowPlanner.h"
#include "view/win32/PaintPrimitives.h"
#include "view/win32/TxMarkGlyphs.h"

namespace {

// Paints the visible part of the text and starts the rescan of lines whose lexical state a paint
// found changed. OnDraw sends the clip through PaintView, usually into a bitmap; PaintView cuts
// the outer area, ruler and margin off the clip and gives the rest to PaintTextRows, then lays the
// guides on top. For each row the planner decides what is shown and RowPainter turns the plan into
// GDI calls, so both must get the same column and mark settings. Rescans run after the paint,
// through a posted message and then a timer, one resume line at a time.
constexpr COLORREF kSearchBarColor = 0x0000FF;
// This flag shares a value with the colour, just above its 24 bits: 0x10000FF is the colour
// 0x0000FF in bold.
constexpr std::uint32_t kBold = 0x1000000;

// The flag has to be stripped before a colour reaches GDI, which would read a high byte of 1 as a
// palette index.
COLORREF Rgb(std::uint32_t color) { return color & 0xFFFFFF; }

// Draws the planned items of one row at its top.
class RowPainter {
public:
    HDC dc = nullptr;
    HDC glyphDC = nullptr;  // the mark glyph strip, or null: marks are not drawn
    // Glyphs lie side by side in the strip, so a glyph's source x is its slot number times this
    // width.
    int slotWidth = 0;
    int cellWidth = 1;
    int lineHeight = 1;
    // These pixels are the bottom part of lineHeight, not an addition to it.
    int lineSpacing = 0;
    int originX = 0;  // x of display column 0
    int tabPixels = 8;
    int wideExtra = 0;
    int marks = 0;
    int right = 0;  // where the row's rest ends

    void DrawRow(const TxRowPlan& plan, int top) const {
        const char* text = plan.line->Text();
        for (const TxRowItem& item : plan.runs.items) {
            if (item.kind != RowItemKind::SearchBar) DrawItem(item, text, top);
        }
        // The rest of the row is filled from the end of the planned items up to the right edge, so
        // no old pixels survive behind a short line.
        const int restX = std::max(X(plan.runs.endColumn), originX);
        FillSolid(dc, RECT{restX, top, right, top + lineHeight}, Rgb(plan.runs.restBack));
        // Bars go over marks, which fill their whole cells.
        const int barY = top + (lineSpacing > 0 ? lineHeight - lineSpacing : lineHeight - 1);
        for (const TxRowItem& item : plan.runs.items) {
            if (item.kind == RowItemKind::SearchBar)
                FillSolid(dc, RECT{X(item.column), barY, X(item.column + item.columns), barY + 1}, kSearchBarColor);
        }
    }

private:
    int X(int column) const { return originX + column * cellWidth; }

    RECT Cells(const TxRowItem& item, int top) const {
        return RECT{X(item.column), top, X(item.column + item.columns), top + lineHeight};
    }

    void DrawItem(const TxRowItem& item, const char* text, int top) const {
        switch (item.kind) {
        case RowItemKind::Text: DrawText(item, text, top); break;
        case RowItemKind::Control: DrawControls(item, text, top); break;
        case RowItemKind::TabMark: DrawTabMark(item, top); break;
        case RowItemKind::WideSpaceMark: Blit(item, X(item.column), top, 2, glyph_slot::kWideSpace * slotWidth); break;
        case RowItemKind::SpaceMark:
            // The strip supplies up to eight space marks in one copy, so a run of 20 takes copies
            // of 8, 8 and 4 cells.
            for (int done = 0; done < item.columns; done += 8)
                Blit(item, X(item.column + done), top, std::min(8, item.columns - done), glyph_slot::kSpace * slotWidth);
            break;
        case RowItemKind::EndCell:
            // Without a glyph, or without a strip to take it from, the cell still has to be filled
            // with its background.
            if (item.glyph > 0 && glyphDC)
                Blit(item, X(item.column), top, 1, item.glyph * slotWidth);
            else
                FillSolid(dc, Cells(item, top), Rgb(item.back));
            break;
        case RowItemKind::Fill: FillSolid(dc, Cells(item, top), Rgb(item.back)); break;
        case RowItemKind::SearchBar: break;
        }
    }

    void DrawText(const TxRowItem& item, const char* text, int top) const {
        const int x = X(item.column);
        const int length = item.end - item.begin;
        ::SetTextColor(dc, Rgb(item.fore));
        ::SetBkColor(dc, Rgb(item.back));
        // Double-byte glyphs narrower than two cells are spread to fill them.
        if (item.wide) ::SetTextCharacterExtra(dc, wideExtra);
        // Tab stops are measured from column 0, not from the item's start, so a tab in the middle
        // of a line ends on the same stop however the line was split into items.
        DrawTabbedText(dc, x, top, text + item.begin, length, tabPixels, originX);
        if (item.fore & kBold) {
            ::SetBkMode(dc, TRANSPARENT);
            // Bold is the same text drawn again one pixel to the right, which keeps the cell
            // width. The background must be transparent or the second pass would wipe out the
            // first, and the tab origin shifts along so that the text after a tab moves by just
            // one pixel as well.
            DrawTabbedText(dc, x + 1, top, text + item.begin, length, tabPixels, originX + 1);
            ::SetBkMode(dc, OPAQUE);
        }
        // The DC is shared with the items that follow, so the extra spacing must not stay set.
        if (item.wide) ::SetTextCharacterExtra(dc, 0);
        // The text output does not reach into the line spacing, so that strip gets the item's
        // background separately; a selection would show gaps between rows otherwise.
        if (lineSpacing > 0) {
            RECT strip = Cells(item, top);
            strip.top = strip.bottom - lineSpacing;
            FillSolid(dc, strip, Rgb(item.back));
        }
    }

    void DrawControls(const TxRowItem& item, const char* text, int top) const {
        char shown[kControlRunLimit];
        int count = 0;
        // The second condition keeps the loop inside the fixed buffer, whatever the item's length.
        for (int i = item.begin; i < item.end && count < kControlRunLimit; ++i)
            shown[count++] = ControlGlyph(static_cast<unsigned char>(text[i]));
        ::SetTextColor(dc, Rgb(item.fore));
        ::SetBkColor(dc, Rgb(item.back));
        // The opaque rectangle spans the full row height, so the line spacing needs no fill of its
        // own here.
        RECT cells = Cells(item, top);
        ::ExtTextOutA(dc, cells.left, top, ETO_OPAQUE, &cells, shown, static_cast<UINT>(count), nullptr);
    }

    // A tab: the arrow alone, or with "･･･" the arrow and a dot in each further cell (the first
    // eight cells at once, then seven at a time from the dots after the arrow).
    void DrawTabMark(const TxRowItem& item, int top) const {
        const int tab = glyph_slot::kTab * slotWidth;
        if (!(marks & show_marks::kTabDots)) {
            Blit(item, X(item.column), top, 1, tab);
            return;
        }
        Blit(item, X(item.column), top, std::min(8, item.columns), tab);
        // A tab 16 cells wide is copied as 8 cells with the arrow, then 7 cells of dots, then 1.
        // The later copies start one cell into the slot to skip the arrow.
        for (int done = 8; done < item.columns; done += 7)
            Blit(item, X(item.column + done), top, std::min(7, item.columns - done), tab + cellWidth);
    }

    // GDI gives a monochrome source the target's text and background colours, so both are set
    // before the copy.
    void Blit(const TxRowItem& item, int x, int top, int cells, int sourceX) const {
        if (!glyphDC) return;
        ::SetTextColor(dc, Rgb(item.fore));
        ::SetBkColor(dc, Rgb(item.back));
        ::BitBlt(dc, x, top, cells * cellWidth, lineHeight, glyphDC, sourceX, 0, SRCCOPY);
    }
};

}  // namespace

// The reference holds on to one strip from Get until Update replaces it or the view goes away.
TxEditorView::MarkGlyphsRef::~MarkGlyphsRef() { TxMarkGlyphs::Release(strip); }

// The strip is replaced only when the cell size changes. The returned pointer belongs to the
// reference: callers do not release it, and must not keep it past an Update with another size.
TxMarkGlyphs* TxEditorView::MarkGlyphsRef::Update(int cellWidth, int cellHeight, HDC dc) {
    if (strip && strip->CellWidth() == cellWidth && strip->CellHeight() == cellHeight) return strip;
    TxMarkGlyphs::Release(strip);
    strip = TxMarkGlyphs::Get(cellWidth, cellHeight, dc);
    return strip;
}

void TxEditorView::OnDraw(CDC* dc) {
    RECT clip;
    if (dc->GetClipBox(&clip) == NULLREGION || clip.right <= clip.left || clip.bottom <= clip.top) return;
    // Printer output goes straight to the target DC, without the detour through a bitmap.
    if (dc->IsPrinting()) {
        PaintView(*dc, clip);
        return;
    }
    // Painted off screen and copied in one step, so nothing flickers.
    const int width = clip.right - clip.left;
    const int height = clip.bottom - clip.top;
    HDC memory = ::CreateCompatibleDC(*dc);
    HBITMAP bitmap = memory ? ::CreateCompatibleBitmap(*dc, width, height) : nullptr;
    // One test covers both failures, since the bitmap stays null without a memory DC. The paint
    // then goes directly to the window, where it may flicker but is complete.
    if (!bitmap) {
        if (memory) ::DeleteDC(memory);
        PaintView(*dc, clip);
        return;
    }
    // The bitmap is only as large as the clip, so the origin is moved: with clip.left at 100,
    // window x 100 lands on bitmap pixel 0, and PaintView can go on using window coordinates.
    HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    ::SetViewportOrgEx(memory, -clip.left, -clip.top, nullptr);
    // Dotted cursors keep the window's dot phase.
    ::SetBrushOrgEx(memory, ((-clip.left) % 8 + 8) % 8, ((-clip.top) % 8 + 8) % 8, nullptr);
    PaintView(memory, clip);
    ::SetViewportOrgEx(memory, 0, 0, nullptr);
    ::BitBlt(*dc, clip.left, clip.top, width, height, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

// Every path restores the saved DC state, so the caller gets back its font, modes and clipping.
void TxEditorView::PaintView(HDC dc, const RECT& fullClip) {
    TxEditorDoc* doc = GetEditorDoc();
    const int saved = ::SaveDC(dc);
    const COLORREF background = Rgb(doc && doc->IsEditProhibited() ? g_colorReadOnlyBack : g_lineMarkColors[0]);
    // The methods below divide by charWidth and lineHeight, so zero sizes have to end here with a
    // plain background.
    if (!doc || !font || charWidth <= 0 || lineHeight <= 0) {
        FillSolid(dc, fullClip, background);
        ::RestoreDC(dc, saved);
        return;
    }
    ::SelectObject(dc, static_cast<HFONT>(*font));
    ::SetBkMode(dc, OPAQUE);
    // This copy shrinks as parts are painted, while fullClip stays whole for the guides.
    RECT clip = fullClip;
    if (g_optShowOuterArea && doc->WrapColumn() > 0) {
        // One column beyond maxColumns still belongs to the text area. With a margin of 40, 80
        // columns of 8 pixels and no sideways scroll, the outer area starts at 40 + 81 * 8 = 688.
        const int x = marginWidth + (maxColumns - leftColumn + 1) * charWidth;
        if (clip.right > x) {
            PaintOuterArea(dc, clip, x);
            clip.right = std::max<LONG>(x, clip.left);
        }
    }
    if (clip.top < rulerHeight) {
        PaintRuler(dc, clip, background);
        // The top may now lie below the bottom if only the ruler was dirty; the tests that follow
        // catch this.
        clip.top = rulerHeight;
    }
    if (clip.left < marginWidth && clip.top < clip.bottom) {
        PaintMargin(dc, clip, background);
        clip.left = marginWidth;
    }
    if (clip.left < clip.right && clip.top < clip.bottom) {
        // The narrower clip keeps partly visible rows and the cursor frames from drawing over the
        // ruler and the margin. It has its own save so that it is gone again before the guides.
        const int rowsSaved = ::SaveDC(dc);
        if (::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom) != NULLREGION)
            PaintTextRows(dc, clip, background);
        ::RestoreDC(dc, rowsSaved);
    }
    // Guides come last because the text rows fill their background and would cover them.
    PaintGuideLines(dc, fullClip);
    ::RestoreDC(dc, saved);
}

void TxEditorView::PaintGuideLines(HDC dc, const RECT& clip) {
    TxEditorDoc* doc = GetEditorDoc();
    const TxLangProperty* property = LanguagePropertyOf(doc);
    if (!property || (property->guideColumns.empty() && property->guideStep == 0)) return;
    // One pixel wide at the left edge of the guide's column, through the ruler and the text rows.
    const int bottom = std::min<int>(RowToY(doc->RowCount()), clip.bottom);
    if (bottom <= clip.top) return;
    const int first = leftColumn + std::max<int>(clip.left - marginWidth, 0) / charWidth;
    const int last = leftColumn + (clip.right - marginWidth) / charWidth;
    const COLORREF color = Rgb(g_colorNewlineMark);
    for (int column : GuideColumnsBetween(property->guideColumns, property->guideStep, first, last)) {
        const int x = ColumnToX(column);
        // The column range is rounded, so a guide may still miss the clip: with a margin of 40,
        // cells of 8 and clip.left at 45, column 0 is in range but its line at x 40 is not.
        if (x < marginWidth || x < clip.left || x >= clip.right) continue;
        FillSolid(dc, RECT{x, std::max<int>(clip.top, 0), x + 1, bottom}, color);
    }
}

void TxEditorView::PaintTextRows(HDC dc, const RECT& clip, COLORREF background) {
    TxEditorDoc* doc = GetEditorDoc();
    const bool cursorsShown = drawActive || g_optLineCursorInactive;

    TxPaintSetup setup;
    setup.doc = doc;
    setup.background = background;
    // The selection is passed on only while drawActive is set; in other states the rows look
    // unselected.
    if (drawActive && HasSelection()) {
        TxPaintSelection& sel = setup.selection;
        if (selectionMode == SELECTION_RECTANGLE) {
            TxSelectionRect r = RectangleOf(selOriginDisplay, caretDisplay);
            sel.kind = TxPaintSelection::kRectangle;
            sel.firstRow = r.top;
            sel.lastRow = r.bottom;
            sel.left = r.left;
            sel.right = r.right;
        } else {
            // The planner gets the earlier position first, and the rows are swapped along with the
            // positions so that they keep matching.
            const bool originFirst = selOriginPos < caretPos;
            sel.kind = TxPaintSelection::kStream;
            sel.first = originFirst ? selOriginPos : caretPos;
            sel.last = originFirst ? caretPos : selOriginPos;
            sel.firstRow = originFirst ? selOriginDisplay.row : caretDisplay.row;
            sel.lastRow = originFirst ? caretDisplay.row : selOriginDisplay.row;
        }
    }
    setup.caretRow = caretDisplay.row;
    setup.lineCursorShown = cursorsShown;

    RowPainter painter;
    painter.dc = dc;
    if (TxMarkGlyphs* strip = markGlyphs.Update(charWidth, lineHeight, dc)) {
        painter.glyphDC = ::CreateCompatibleDC(dc);
        if (painter.glyphDC) ::SelectObject(painter.glyphDC, strip->Bitmap());
        painter.slotWidth = strip->SlotWidth();
    }
    // Without a glyph DC the planner is told to show no marks, or it would plan items that Blit
    // then leaves undrawn.
    setup.marks = painter.glyphDC ? g_optShowMarks : 0;
    setup.splitWide = wideCharExtra != 0;
    setup.hitPattern = doc->HighlightPattern();
    // The first column rounds down and the last rounds up with one to spare, so cut cells are
    // painted whole. With a margin of 40, cells of 8, no sideways scroll and a clip from 45 to
    // 100, the range is 0 to 9.
    setup.firstColumn = leftColumn + std::max<int>(clip.left - marginWidth, 0) / charWidth;
    setup.lastColumn = leftColumn + (clip.right - marginWidth + charWidth - 1) / charWidth + 1;
    painter.cellWidth = charWidth;
    painter.lineHeight = lineHeight;
    painter.lineSpacing = lineSpacing;
    // This becomes negative once the view is scrolled far enough sideways: 40 - 10 * 8 = -40 puts
    // column 10 right at the margin.
    painter.originX = marginWidth - leftColumn * charWidth;
    painter.tabPixels = charWidth * std::max(doc->TabWidth(), 1);
    painter.wideExtra = wideCharExtra;
    painter.marks = setup.marks;
    painter.right = clip.right;

    TxTextRowPlanner planner(setup);
    TxRowPlan plan;
    // This is the row that contains the clip's top: with a ruler of 20, rows of 18 and clip.top at
    // 60, it is topRow + 2, whose y is 56.
    int row = topRow + FloorDiv(clip.top - rulerHeight, lineHeight);
    int y = RowToY(row);
    for (; y < clip.bottom; ++row, y += lineHeight) {
        RECT rowRect = {clip.left, y, clip.right, y + lineHeight};
        // The dirty region can have holes, so a hidden row is skipped but the loop goes on to the
        // rows below.
        if (!::RectVisible(dc, &rowRect)) continue;
        // Planning fails past the last row. The break leaves y at the first unpainted row, where
        // the background fill after the loop takes over.
        if (!planner.PlanRow(row, plan)) break;
        painter.DrawRow(plan, y);
        if (plan.caretRow && cursorsShown && (g_optLineCursor == 1 || g_optLineCursor == 2)) {
            RECT cursor;
            if (g_optLineCursor == 1) {
                // Only the bottom edge lies inside the window: an underline.
                cursor = RECT{-2, -2, clientWidth + 2, y + lineHeight};
                // The underline moves up to the first pixel row of the spacing, right below the
                // text: a height of 18 with a spacing of 3 puts it at y + 15.
                if (lineSpacing > 1) cursor.bottom -= lineSpacing - 1;
            } else {
                cursor = RECT{marginWidth, y, TextRight(), y + lineHeight};
            }
            if (g_optSolidLineCursor) {
                HBRUSH brush = ::CreateSolidBrush(Rgb(g_colorLineCursor));
                ::FrameRect(dc, &cursor, brush);
                ::DeleteObject(brush);
            } else {
                // XORing this mask onto the background gives the cursor colour: 0xFFFFFF ^
                // 0x0000FF is 0xFFFF00, and 0xFFFFFF ^ 0xFFFF00 is 0x0000FF again.
                DrawDottedFrame(dc, cursor, background ^ Rgb(g_colorLineCursor), false);
            }
        }
    }
    // A bitmap can be selected into only one DC at a time, so the strip's bitmap is not free for
    // the next paint until this DC is gone.
    if (painter.glyphDC) ::DeleteDC(painter.glyphDC);
    if (y < clip.bottom) FillSolid(dc, RECT{clip.left, y, clip.right, clip.bottom}, background);

    // The column cursor crosses all rows, so it has to wait until they are painted.
    if (g_optColumnCursor != 0 && cursorsShown) {
        const int x = ColumnToX(caretDisplay.column);
        RECT cursor;
        if (g_optColumnCursor == 1) {
            // The other three edges lie outside the window, which leaves a single vertical line at
            // the caret's column.
            cursor = RECT{x, -1, clientWidth + 1, clientHeight + 1};
        } else {
            const int bottom = std::min(RowToY(doc->RowCount()), clientHeight);
            cursor = RECT{x, rulerHeight, x + (caretOnWideChar ? 2 : 1) * charWidth, bottom};
        }
        // The dots follow the text rows as they scroll.
        const bool oddPhase = (topRow & 1) && (lineHeight & 1);
        DrawDottedFrame(dc, cursor, background ^ Rgb(g_colorLineCursor), oddPhase);
    }

    // The rescan is posted instead of run here, so the paint finishes first; a negative first line
    // means that nothing changed.
    if (planner.FirstChangedLine() >= 0 && m_hWnd) {
        ::PostMessageA(m_hWnd, WM_TX_RESCAN, static_cast<WPARAM>(planner.FirstChangedLine()),
                       static_cast<LPARAM>(planner.LastChangedLine()));
        doc->PostRescan();
    }
}

void TxEditorView::OnRescan(int firstLine, int lastLine) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    const int resume = doc->RescanLexicalState(this, firstLine, lastLine);
    // A result of 0 or more is the line where the walk stopped early and has to resume.
    if (resume >= 0) rescanResumeLines.insert(resume);
    // A long walk goes on from a timer: timer messages come after waiting input and paints,
    // where a posted message would come before them.
    if (!rescanResumeLines.empty() && m_hWnd) SetTimer(kRescanTimer, 1);
}

void TxEditorView::ContinueRescan() {
    // A window timer repeats until killed. OnRescan sets it again if lines are still waiting.
    KillTimer(kRescanTimer);
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc || rescanResumeLines.empty()) return;
    const int line = *rescanResumeLines.begin();
    // The line is removed before the walk, so that OnRescan can enter a new resume line without
    // this one being walked twice.
    rescanResumeLines.erase(rescanResumeLines.begin());
    doc->PostRescan();  // the walk counts as one more pending rescan until it runs
    OnRescan(line, line);
}
