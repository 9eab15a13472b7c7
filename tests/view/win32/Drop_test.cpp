// Drops onto a real view through OLE's own DoDragDrop with a scripted drop source: text from
// outside (Unicode text alone too), a move inside the document as one undo step, a drop onto the
// dragged selection, file names (before a text beside them), and an edit-prohibited document.
#include <windows.h>

#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/Clipboard.h"
#include "framework/OleDataObject.h"
#include "framework/OleDataSource.h"
#include "settings/OptionVariables.h"
#include "support/OptionValue.h"
#include "support/win32/EditorRig.h"

namespace {

// Lets go of the button after a few rounds, as a user's quick drag would.
class ScriptedSource : public IDropSource {
public:
    // Hands out the same pointer for both interfaces and clears the out pointer for other ids, as
    // COM asks. It takes no reference, because the count here is fixed.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_IDropSource) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    // The counts are constants because the object lives on the stack of DragTo. It must outlive
    // DoDragDrop, and a Release from OLE must not delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL, DWORD) override {
        // The real button and Esc states are ignored, so the drag does not depend on the machine's
        // input. The first two rounds give 1 and 2 and go on with S_OK; the third gives 3 and
        // drops.
        return ++rounds_ >= 3 ? DRAGDROP_S_DROP : S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    int rounds_ = 0;
};

// The size is given with one byte more than the text, so that the terminating NUL CF_TEXT needs is
// copied too.
HGLOBAL TextBlock(const std::string& text) { return NewGlobalBlock(text.c_str(), text.size() + 1, 0); }

// Builds a CF_HDROP block: the header, then each name with its NUL, then one more NUL that ends
// the list. For the single name C:\a.txt that is 8 + 1 + 1 = 10 bytes after the header.
HGLOBAL FileList(const std::vector<std::string>& paths) {
    std::string names;
    for (const std::string& p : paths) names += p + '\0';
    names += '\0';
    // Zeroing the header leaves fWide at FALSE, so the names after it are read as single-byte
    // strings, which is how they are stored here.
    DROPFILES header{};
    // pFiles is an offset from the start of the block, so the names must follow the header
    // directly.
    header.pFiles = sizeof header;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block += names;
    // No extra byte is added here, unlike in TextBlock: the list already carries its own
    // terminators.
    return NewGlobalBlock(block.data(), block.size(), 0);
}

class Drop : public editor_rig::OleRigTest {
protected:
    void SetUp() override {
        editor_rig::OleRigTest::SetUp();
        // The options are process globals that some tests change, so they are set again before
        // each test. Mode 2 takes all the file names, and flags 0 leave them as they are.
        g_optDropFilePath = 2;
        g_optDropPathFlags = 0;
    }
    static editor_rig::View* V() { return Pane(0); }
    POINT Cell(int row, int column) const {
        // One pixel into the cell is nearer its left edge than its right one, so the drop point is
        // before the character at that column. Half a line down keeps the point inside the row.
        return POINT{V()->ColumnToX(column) + 1, V()->RowToY(row) + V()->LineHeight() / 2};
    }
    // Drags data over the view's point and drops it; the effect OLE reports.
    DWORD DragTo(COleDataSource& data, POINT client, DWORD allowed) {
        // DoDragDrop finds its target by the window under the system's cursor, so the client point
        // is turned into a screen point and the cursor is really put there first.
        POINT screen = client;
        ClientToScreen(V()->m_hWnd, &screen);
        SetCursorPos(screen.x, screen.y);
        ScriptedSource source;
        DWORD effect = DROPEFFECT_NONE;
        const HRESULT result = DoDragDrop(&data, &source, allowed, &effect);
        Pump();
        // The effect counts only when the drag ended in a drop. A cancelled or failed drag gives
        // DROPEFFECT_NONE, the same as a target that refuses, so a test expecting a refusal cannot
        // tell the two apart.
        return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
    }
};

// A window's pixels in a rectangle, as the screen shows them.
std::vector<COLORREF> WindowPixels(HWND window, const RECT& r) {
    // The pixels are stored row by row without gaps, so the pixel at index i stands in column i %
    // width of the rectangle. The rectangle is in client coordinates, because GetDC covers the
    // client area.
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(window);
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(window, dc);
    return pixels;
}

// The view's drag handlers are called directly instead of through DoDragDrop, so that the screen
// can be read between the drag over and the leave.
TEST_F(Drop, TheDropCaretIsAHalftoneBarThatLeavingErases) {
    Load("abcdef");
    // The text caret goes to column 6, away from column 2, where the drop caret is measured.
    V()->SetCaretFilePos(TxFilePos{0, 6});
    Pump();
    // A blinking text caret could change pixels between two shots. Hiding is counted by the
    // system, so the ShowCaret at the end has to balance this call.
    HideCaret(V()->m_hWnd);
    const int x = V()->ColumnToX(2), y = V()->RowToY(0);
    const RECT bar{x, y, x + 2, y + V()->LineHeight()};
    // Two more pixels on each side of the bar are compared as well, to catch drawing that spills
    // over its edges.
    const RECT around{x - 2, y, x + 4, y + V()->LineHeight()};
    const std::vector<COLORREF> before = WindowPixels(V()->m_hWnd, around);
    COleDataSource data;
    data.CacheGlobalData(CF_TEXT, TextBlock("x"));
    COleDataObject object(&data);
    EXPECT_EQ(V()->OnDragOver(&object, 0, Cell(0, 2)), static_cast<DWORD>(DROPEFFECT_MOVE));
    const std::vector<COLORREF> shown = WindowPixels(V()->m_hWnd, around);
    // Every other pixel of the two-pixel bar is inverted, and nothing beside it.
    const int width = around.right - around.left;
    int inverted = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The rectangle is 6 pixels wide, so index 8 gives 8 % 6 = 2, the first column of the bar.
        const int px = around.left + static_cast<int>(i) % width;
        if (shown[i] == before[i]) continue;
        EXPECT_TRUE(px >= bar.left && px < bar.right) << "x " << px;
        // Flipping all 24 colour bits is its own inverse. That is why leaving can restore the old
        // pixels without having saved them.
        EXPECT_EQ(shown[i], before[i] ^ 0xFFFFFF);
        ++inverted;
    }
    // The bar has 2 × line height pixels, and a halftone inverts half of them, which is exactly
    // one line height.
    EXPECT_EQ(inverted, bar.bottom - bar.top);
    // A second inversion at the same place would erase the bar, so the view has to notice that the
    // drop point has not changed.
    V()->OnDragOver(&object, 0, Cell(0, 2));
    EXPECT_EQ(WindowPixels(V()->m_hWnd, around), shown) << "the same place is not drawn again";
    V()->OnDragLeave();
    EXPECT_EQ(WindowPixels(V()->m_hWnd, around), before);
    ShowCaret(V()->m_hWnd);
}

TEST_F(Drop, TextFromOutsideGoesInAtTheDropPoint) {
    Load("xyz123");
    COleDataSource data;
    // The literal is split because a hex escape takes as many hex digits as follow, and would
    // swallow the "a" and "b". The lone LF is expected to come out as CR LF in the document.
    data.CacheGlobalData(CF_TEXT, TextBlock("\x82\xA0" "ab\n"));
    EXPECT_NE(DragTo(data, Cell(0, 2), DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_EQ(Doc()->Bytes(), "xy\x82\xA0" "ab\r\nz123");
}

// The size is in bytes: each UTF-16 unit counts two, and the terminating one is included.
HGLOBAL WideBlock(const std::u16string& text) {
    return NewGlobalBlock(text.c_str(), (text.size() + 1) * sizeof(char16_t), 0);
}

// Another program, or the window system for an X program's drag, may offer Unicode text alone.
TEST_F(Drop, UnicodeTextAloneGoesInAndUndoTakesItBack) {
    Load("xyz");
    COleDataSource data;
    data.CacheGlobalData(CF_UNICODETEXT, WideBlock(u"\u65e5\u672c\u8a9e\r\nab"));
    COleDataObject object(&data);
    EXPECT_EQ(V()->OnDragOver(&object, 0, Cell(0, 1)), static_cast<DWORD>(DROPEFFECT_MOVE));
    // Ends the trial drag before the real one starts, so that no drop caret is left from it. The
    // trial shows a move, while the real source allows only a copy and gets that.
    V()->OnDragLeave();
    EXPECT_EQ(DragTo(data, Cell(0, 1), DROPEFFECT_COPY), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(Doc()->Bytes(), "x日本語\r\nabyz");
    V()->Undo();
    EXPECT_EQ(Doc()->Bytes(), "xyz");
}

// What the drag over shows is what the drop does: file names with the copy effect, before the
// text beside them; text only while text drag and drop is on.
TEST_F(Drop, FileNamesBesideTextGoInWithTheCopyEffect) {
    const struct {
        const char* name;
        bool files, text, unicode;
        int dragDropEdit, dropFilePath;
        DWORD keys;
        DWORD over;
        std::string dropped;  // what a drop with the effect shown inserts
    } cases[] = {
        {"files and text with Ctrl", true, true, false, 1, 2, MK_CONTROL, DROPEFFECT_COPY, "C:\\a.txt"},
        {"files and text", true, true, false, 1, 2, 0, DROPEFFECT_MOVE, "text"},
        {"files and Unicode text with Ctrl", true, false, true, 1, 2, MK_CONTROL, DROPEFFECT_COPY, "C:\\a.txt"},
        {"files with Ctrl, text dragging off", true, true, false, 0, 2, MK_CONTROL, DROPEFFECT_COPY, "C:\\a.txt"},
        {"files and text, text dragging off", true, true, false, 0, 2, 0, DROPEFFECT_NONE, ""},
        {"files and text with Ctrl, file drop off", true, true, false, 1, 0, MK_CONTROL, DROPEFFECT_COPY, "text"},
        {"files alone", true, false, false, 1, 2, 0, DROPEFFECT_NONE, ""},
        {"Unicode text alone, text dragging off", false, false, true, 0, 2, 0, DROPEFFECT_NONE, ""},
    };
    // Read the rows as pairs: with files and text both offered, Ctrl turns the drop from the text
    // into the file name, and switching text dragging off removes only the text choice. A row with
    // an empty result expects the drag over to show no effect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load("");
        OptionValue dragDropEdit(g_optDragDropEdit, c.dragDropEdit);
        g_optDropFilePath = c.dropFilePath;
        COleDataSource data;
        if (c.files) data.CacheGlobalData(CF_HDROP, FileList({"C:\\a.txt"}));
        if (c.text) data.CacheGlobalData(CF_TEXT, TextBlock("text"));
        if (c.unicode) data.CacheGlobalData(CF_UNICODETEXT, WideBlock(u"text"));
        COleDataObject object(&data);
        const DWORD over = V()->OnDragOver(&object, c.keys, Cell(0, 0));
        V()->OnDragLeave();
        EXPECT_EQ(over, c.over);
        // The effect just shown is passed on to the drop, so the two are checked against each
        // other. OnDrop returns false exactly where nothing is expected to go in.
        EXPECT_EQ(V()->OnDrop(&object, over, Cell(0, 0)), !c.dropped.empty());
        EXPECT_EQ(Doc()->Bytes(), c.dropped);
    }
}

// The drop takes the effect the drag over showed: a move the source does not allow is a copy.
TEST_F(Drop, TextGoesInWhateverEffectsTheSourceAllows) {
    const struct {
        DWORD allowed;
        DWORD chosen;
    } cases[] = {
        {DROPEFFECT_COPY, DROPEFFECT_COPY},
        {DROPEFFECT_MOVE, DROPEFFECT_MOVE},
        {DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allowed);
        Load("xyz");
        COleDataSource data;
        data.CacheGlobalData(CF_TEXT, TextBlock("ab"));
        EXPECT_EQ(DragTo(data, Cell(0, 1), c.allowed), c.chosen);
        EXPECT_EQ(Doc()->Bytes(), "xabyz");
    }
}

// A lead byte alone at the end of dropped text would pair with the text after the drop point: it
// becomes "?", as the message says.
TEST_F(Drop, ALoneLeadByteEndingDroppedTextBecomesAQuestionMark) {
    // The document starts with the two-byte characters 93 FA and 96 7B. If 88 went in as it is, it
    // would pair with 93, and the bytes after it would be read in wrong pairs.
    Load("\x93\xFA\x96\x7B");
    COleDataSource data;
    data.CacheGlobalData(CF_TEXT, TextBlock("ab\x88"));
    COleDataObject object(&data);
    EXPECT_TRUE(V()->OnDrop(&object, DROPEFFECT_COPY, Cell(0, 0)));
    EXPECT_EQ(Doc()->Bytes(), "ab?\x93\xFA\x96\x7B");
    EXPECT_EQ(StatusText(), "シフトJISにない文字を「?」に置き換えました.");
}

// The selection covers columns 0 to 4, "abc ". Dropped at column 11 it lands at the end, and
// taking out the four bytes in front of it gives "def ghi" + "abc ". One Undo has to bring back
// both the deletion and the insertion.
TEST_F(Drop, AMoveInsideTheDocumentIsOneUndoStep) {
    Load("abc def ghi");
    V()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 4});
    COleDataSource data;
    data.CacheGlobalData(CF_TEXT, V()->CopySelectionToGlobal(true));
    // The scope marks this view as the source of the drag, which lets the drop see that the text
    // comes from its own document. It has to be alive during DragTo.
    TxEditorView::DragScope scope(V());
    EXPECT_EQ(DragTo(data, Cell(0, 11), DROPEFFECT_COPY | DROPEFFECT_MOVE), static_cast<DWORD>(DROPEFFECT_MOVE));
    EXPECT_TRUE(scope.DropHandled()) << "the dragging view must not delete the text again";
    EXPECT_EQ(Doc()->Bytes(), "def ghiabc ");
    V()->Undo();
    EXPECT_EQ(Doc()->Bytes(), "abc def ghi");
}

TEST_F(Drop, DataOfferingTheExpressionFormatIsCopiedEvenFromTheDocumentItself) {
    Load("abc def ghi");
    V()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 4});
    COleDataSource data;
    data.CacheGlobalData(CF_TEXT, V()->CopySelectionToGlobal(true));
    // Selection, drop point and allowed effects are the same as in the move test. The added format
    // is the one difference, so the copy, and the drop not being reported as handled, come from
    // it.
    data.CacheGlobalData(RegisteredClipboardFormat("TXEXPR"), TextBlock(""));
    TxEditorView::DragScope scope(V());
    EXPECT_EQ(DragTo(data, Cell(0, 11), DROPEFFECT_COPY | DROPEFFECT_MOVE), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_FALSE(scope.DropHandled());
    EXPECT_EQ(Doc()->Bytes(), "abc def ghiabc ");
}

TEST_F(Drop, ADropOntoTheDraggedSelectionChangesNothing) {
    Load("abc def ghi");
    V()->SetSelection(TxFilePos{0, 4}, TxFilePos{0, 8});
    COleDataSource data;
    data.CacheGlobalData(CF_TEXT, V()->CopySelectionToGlobal(true));
    TxEditorView::DragScope scope(V());
    // Column 5 lies inside the selection from 4 to 8. The source hears DROPEFFECT_NONE, so it has
    // no reason to delete the text either.
    EXPECT_EQ(DragTo(data, Cell(0, 5), DROPEFFECT_COPY | DROPEFFECT_MOVE), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_FALSE(scope.DropHandled());
    EXPECT_EQ(Doc()->Bytes(), "abc def ghi");
}

TEST_F(Drop, AnEditProhibitedDocumentTakesNothing) {
    Load("keep");
    Doc()->SetEditProhibited(true);
    COleDataSource data;
    data.CacheGlobalData(CF_TEXT, TextBlock("new"));
    EXPECT_EQ(DragTo(data, Cell(0, 1), DROPEFFECT_COPY | DROPEFFECT_MOVE), static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(Doc()->Bytes(), "keep");
}

TEST_F(Drop, DroppedFileNamesBecomeTextByTheOptions) {
    const std::vector<std::string> files = {"C:\\data\\a.txt", "C:\\data\\sub\\b.txt"};
    const struct {
        const char* name;
        int mode;
        int flags;
        std::string expected;
    } cases[] = {
        {"all, as they are", 2, 0, "C:\\data\\a.txt, C:\\data\\sub\\b.txt"},
        {"first only", 1, 0, "C:\\data\\a.txt"},
        {"slashes and quotes", 2, 6, "\"C:/data/a.txt\", \"C:/data/sub/b.txt\""},
    };
    // Several names are joined with a comma and a blank, and each name is quoted by itself. Flags
    // 6 ask for the slashes and the quotes together. The document starts empty, so its bytes are
    // just what the drop inserted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load("");
        g_optDropFilePath = c.mode;
        g_optDropPathFlags = c.flags;
        COleDataSource data;
        data.CacheGlobalData(CF_HDROP, FileList(files));
        COleDataObject object(&data);
        EXPECT_TRUE(V()->OnDrop(&object, DROPEFFECT_COPY, Cell(0, 0)));
        EXPECT_EQ(Doc()->Bytes(), c.expected);
    }
}

}  // namespace
