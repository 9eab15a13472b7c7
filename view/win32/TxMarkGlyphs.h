// The program-wide strips of mark glyphs (line ends, tabs, spaces): one monochrome bitmap per
// cell size, shared by every view with that size and kept until program exit. Copied with
// SRCCOPY, a strip's black pixels take the DC's text colour and its white ones the background.
#pragma once

#include <windows.h>

class TxMarkGlyphs {
public:
    // The strip for the cell size with one more reference; drawn on first request, which needs
    // a DC (null without one, or when the bitmap cannot be made).
    static TxMarkGlyphs* Get(int cellWidth, int cellHeight, HDC dc);
    // Drops a reference (null allowed); the strip itself stays until FreeAll.
    static void Release(TxMarkGlyphs* glyphs);
    // Deletes every strip (program exit).
    static void FreeAll();

    int CellWidth() const { return cellWidth_; }
    int CellHeight() const { return cellHeight_; }
    int SlotWidth() const { return slotWidth_; }
    int RefCount() const { return refCount_; }
    HBITMAP Bitmap() const { return bitmap_; }

    TxMarkGlyphs(const TxMarkGlyphs&) = delete;
    TxMarkGlyphs& operator=(const TxMarkGlyphs&) = delete;

private:
    TxMarkGlyphs(int cellWidth, int cellHeight);
    ~TxMarkGlyphs();
    bool Draw(HDC dc);

    int refCount_ = 0;
    int cellWidth_;
    int cellHeight_;
    int slotWidth_;
    HBITMAP bitmap_ = nullptr;
};

// The three bookmark brushes (kinds 1-3) in the bookmark colours, made on first use.
HBRUSH GetBookmarkBrush(int kind);
// After a colour change and at exit.
void FreeBookmarkBrushes();
