// Copy, cut and paste with the real clipboard: bytes that must survive a round trip inside the
// program, column blocks and their marker formats, foreign text, appending, a clipboard held by
// someone else, and undo and redo placing the caret.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/Clipboard.h"
#include "settings/OptionVariables.h"
#include "support/win32/EditorRig.h"

namespace {

constexpr UINT kCopy = 57634, kCut = 57635, kPaste = 57637, kUndo = 57643, kRedo = 57644;
constexpr UINT kCopyAppend = 35290, kCutAppend = 35291, kPasteLine = 35409, kCopyFileLines = 35384;

// Clipboard contents as another program would leave them (no owner window of ours).
void PutForeign(UINT format, const void* bytes, size_t size) {
    // ASSERT_TRUE returns only from this helper, so a caller goes on with the test already marked
    // as failed; the macro is also why the helper must return void.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Once SetClipboardData succeeds the system owns the block, so nothing here frees it.
    SetClipboardData(format, NewGlobalBlock(bytes, size, 0));
    CloseClipboard();
}
// The extra byte is the terminating NUL, by which readers of CF_TEXT find the end of the text.
void PutForeignText(const std::string& text) { PutForeign(CF_TEXT, text.c_str(), text.size() + 1); }

// Reads one format in either of two ways. Without size the text ends at the first NUL; with size
// the whole block comes back, embedded and trailing NULs included, which the binary column marker
// needs. A format that is absent gives an empty string and size 0, while a clipboard that cannot
// be opened gives "<not open>", so the two failures look different in a test's output.
std::string ReadFormat(UINT format, size_t* size = nullptr) {
    std::string text;
    if (!OpenClipboard(nullptr)) return "<not open>";
    HGLOBAL block = GetClipboardData(format);
    // GlobalSize may report more than was asked for at allocation, so a caller can rely on a
    // minimum size but not on an exact one.
    if (size) *size = block ? GlobalSize(block) : 0;
    if (block) {
        const char* p = static_cast<const char*>(GlobalLock(block));
        text.assign(p, size && *size ? *size : strlen(p));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
}

// The clipboard belongs to the whole desktop and the options are globals, so both would carry over
// from one test to the next. SetUp gives each test the same option values and an empty clipboard;
// a test that needs another value assigns it in its own body.
class Clipboard : public editor_rig::SharedRigTest {
protected:
    void SetUp() override {
        editor_rig::SharedRigTest::SetUp();
        g_optNormalizeLineEnds = 1;
        g_optSelectPasted = 0;
        g_optDeselectAfterCopy = 0;
        g_optIgnoreEmptyCopy = 0;
        g_optCopyLineWithoutSelection = 0;
        g_optCutLineWithoutSelection = 0;
        g_optBeepMode = 0;
        EmptyTheClipboard();
    }
    void TearDown() override {
        EmptyTheClipboard();
        editor_rig::SharedRigTest::TearDown();
    }
    // As the menu, the keys and the tool bar send them.
    void Command(UINT id) {
        // The frame receives the command, not the view, so the view has to be made active first
        // for the command to reach it. SendMessage returns only after the handler has run, so the
        // results can be checked as soon as Command returns.
        Frame()->SetActiveView(View());
        Frame()->SendMessage(WM_COMMAND, id, 0);
        Pump();
    }
    void SelectAll() {
        TxFilePos end;
        Doc()->GetEndPosition(&end);
        View()->SetSelection(TxFilePos{0, 0}, end);
    }
    void CaretToEnd() {
        TxFilePos end;
        Doc()->GetEndPosition(&end);
        View()->SetCaretFilePos(end);
    }
};

// Text copied inside the program must come back unchanged even where it is not valid in code page
// 932. Pasting at the end doubles the text: "end\x82" has to become "end\x82end\x82", although the
// lone lead byte now stands before an "e", which could be its trail byte. Foreign text is treated
// differently, as PastedTextNeverPairsWithTheTextAfterIt shows.
TEST_F(Clipboard, StreamCopyAndPasteKeepEveryByte) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"NEC row 13", "a\x87\x90z"},
        {"IBM extension", "\xED\x40\xFA\x5C"},
        {"invalid trail byte", "x\x81\x7Fy"},
        {"lone lead byte at the end", "end\x82"},
        {"two lines", "\x82\xA0\r\n\x87\x90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        SelectAll();
        Command(kCopy);
        EXPECT_EQ(ReadFormat(CF_TEXT), c.text);
        CaretToEnd();
        Command(kPaste);
        EXPECT_EQ(Doc()->Bytes(), c.text + c.text);
    }
}

TEST_F(Clipboard, RectangleCopyOffersTheMarkerAndPastesAsARectangle) {
    Load("abcd\r\nefgh\r\nijkl");
    TxEditorView* view = View();
    // The anchor is set first, then the mode, then the far corner. From row 0, column 1 to row 1,
    // column 3 the rectangle covers columns 1 and 2, the end column being excluded: "bc" and "fg".
    view->MoveCaretToDisplay(0, 1);
    view->SetSelectionMode(SELECTION_RECTANGLE, false);
    view->MoveCaretFree(1, 3);
    Command(kCopy);
    EXPECT_EQ(ReadFormat(CF_TEXT), "bc\r\nfg\r\n");
    size_t size = 0;
    const std::string marker = ReadFormat(TxEditorView::RegisterColumnFormat(), &size);
    ASSERT_GE(size, 18u);
    // The name has 16 characters and two NULs follow, 18 bytes in all. The explicit length keeps
    // the NULs, at which a plain literal comparison would stop.
    EXPECT_EQ(marker.substr(0, 18), std::string("MSVCColumnSelect\0\0", 18));
    EXPECT_EQ(ReadFormat(CF_DSPTEXT), "BOX");

    // Column 4 is the end of "efgh". The second row of the block goes to the same column one line
    // below, and the line end after the last row adds no line to the document.
    view->SetCaretFilePos(TxFilePos{1, 4});
    Command(kPaste);
    EXPECT_EQ(Doc()->Bytes(), "abcd\r\nefghbc\r\nijklfg");
}

// Widening a rectangle by keys past a short line: the caret goes on in display space.
TEST_F(Clipboard, ARectangleWidenedByKeysPastAShortLineCopiesItsColumns) {
    Load("abcdefgh\r\nab\r\nabcdefgh");
    Caret(0, 3);
    Command(35218);  // rectangle mode, as Ctrl+Shift+F8 sends it
    ASSERT_EQ(View()->SelectionModeValue(), SELECTION_RECTANGLE);
    Key(VK_DOWN, false, true);
    // The caret now stands on "ab", two characters long, and still has to move from column 3 to
    // column 6. The copy therefore takes columns 3 to 5 of each row, and the short line
    // contributes an empty row.
    for (int i = 0; i < 3; ++i) Key(VK_RIGHT, false, true);
    Key(VK_DOWN, false, true);
    Command(kCopy);
    EXPECT_EQ(ReadFormat(CF_TEXT), "def\r\n\r\ndef\r\n");
}

TEST_F(Clipboard, ForeignBoxDisplayTextAloneMakesThePasteRectangular) {
    Load("12\r\n34\r\n");
    OpenClipboard(nullptr);
    EmptyClipboard();
    // Seven bytes are the six of the text and its NUL; "BOX" takes four in the same way. Pasted as
    // a stream, the text would give "1x\r\ny\r\n2"; as a rectangle, "x" and "y" both land at
    // column 1 of their lines.
    SetClipboardData(CF_TEXT, NewGlobalBlock("x\r\ny\r\n", 7, 0));
    SetClipboardData(CF_DSPTEXT, NewGlobalBlock("BOX", 4, 0));
    CloseClipboard();
    View()->SetCaretFilePos(TxFilePos{0, 1});
    Command(kPaste);
    EXPECT_EQ(Doc()->Bytes(), "1x2\r\n3y4\r\n");
}

TEST_F(Clipboard, ForeignLineEndsFollowTheOption) {
    struct Case {
        const char* name;
        int normalize;
        std::string expected;
    } cases[] = {{"normalised", 1, "a\r\nb\r\nc"}, {"kept", 0, "a\nb\nc"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_optNormalizeLineEnds = c.normalize;
        Load("");
        PutForeignText("a\nb\nc");
        Command(kPaste);
        EXPECT_EQ(Doc()->Bytes(), c.expected);
    }
}

// Needs neither the window nor the clipboard, so it stands outside the fixture, and the test frees
// its blocks itself because they are never handed to the system.
TEST(GlobalBlocks, ReadsStopAtTheBlocksEndWithoutATerminator) {
    HGLOBAL text = NewGlobalBlock("a\nb\x82", 4, 0);
    std::string bytes;
    ASSERT_TRUE(ReadGlobalText(text, bytes));
    // The block may be larger than the four bytes asked for; substr cuts at the shorter of the
    // two, so the expectation holds for either size.
    EXPECT_EQ(bytes, std::string("a\nb\x82").substr(0, GlobalSize(text)));
    GlobalFree(text);
    const char16_t units[] = {u'x', u'y', 0, u'z'};
    // Seven of the eight bytes are copied, which leaves half a unit at the end. Reading stops at
    // the zero unit before it, so "z" never appears.
    HGLOBAL wide = NewGlobalBlock(units, sizeof units - 1, 0);  // an odd byte count
    std::u16string read;
    ASSERT_TRUE(ReadGlobalWideText(wide, read));
    EXPECT_EQ(read, u"xy");
    GlobalFree(wide);
    EXPECT_FALSE(ReadGlobalText(nullptr, bytes));
}

TEST_F(Clipboard, ForeignUnicodeTextIsConvertedAndSubstitutionsReported) {
    Load("");
    const char16_t text[] = u"\u3042b\u00E9\U0001F600";
    PutForeign(CF_UNICODETEXT, text, sizeof text);
    Command(kPaste);
    // U+00E9 and U+1F600 give one "?" each, so the surrogate pair counts as a single character.
    // The literal is split because "b" is a hex digit and would otherwise be read as part of \xA0.
    EXPECT_EQ(Doc()->Bytes(), "\x82\xA0" "b??");
    EXPECT_NE(StatusText().find("?"), std::string::npos) << StatusText();

    Load("");
    const char16_t clean[] = u"\u3042\u30FC";
    PutForeign(CF_UNICODETEXT, clean, sizeof clean);
    Command(kPaste);
    EXPECT_EQ(Doc()->Bytes(), "\x82\xA0\x81\x5B");
}

// Foreign text whose last byte is a lead byte: the byte becomes "?", as the message says, so the
// text after the insertion reads as before; Unicode text without a code page 932 form gives its
// substitute. The text is offered as bytes alone, as bytes with the program's own Unicode form
// listed after them, or as Unicode alone.
TEST_F(Clipboard, PastedTextNeverPairsWithTheTextAfterIt) {
    const std::string kana = "\x82\xAD\x82\xAB\x82\xEE\x82\xE6\x82\xBD";  // くきわよた
    // Two characters of two bytes each, so offset 2 in the cases lies between them. A pasted 0xE6
    // left there would take 0x96 as its trail byte and strand 0x7B as "{".
    const std::string nihon = "\x93\xFA\x96\x7B";                            // 日本
    enum Form { kBytes, kBytesThenUnicode, kUnicode };
    struct Case {
        const char* name;
        UINT command;
        int offset;
        Form form;
        std::string clip;  // the bytes, or for kUnicode the character U+00E9
        std::string want;
    } cases[] = {
        {"paste at the line start", kPaste, 0, kBytes, kana + "\r\n\x88", kana + "\r\n?" + nihon + "\r\n"},
        {"paste inside a line", kPaste, 2, kBytes, "\xE6\x97\xA5\xE6", "\x93\xFA\xE6\x97\xA5?\x96\x7B\r\n"},
        {"paste with a Unicode form listed after", kPaste, 2, kBytesThenUnicode, "\xE6\x97\xA5\xE6",
         "\x93\xFA\xE6\x97\xA5?\x96\x7B\r\n"},
        {"paste as a line inside a line", kPasteLine, 2, kBytes, kana + "\r\n\x88",
         "\x93\xFA\r\n" + kana + "\r\n?\r\n\x96\x7B\r\n"},
        {"paste as a line at the line start", kPasteLine, 0, kBytes, kana + "\r\n\x88",
         kana + "\r\n?\r\n" + nihon + "\r\n"},
        {"paste as a line with a Unicode form listed after", kPasteLine, 0, kBytesThenUnicode, "\xE6\x97\xA5\xE6",
         "\xE6\x97\xA5?\r\n" + nihon + "\r\n"},
        {"Unicode-only text", kPaste, 2, kUnicode, "", "\x93\xFA?\x96\x7B\r\n"},
        {"Unicode-only text as a line", kPasteLine, 4, kUnicode, "", nihon + "\r\n?\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(nihon + "\r\n");
        Caret(0, c.offset);
        if (c.form == kUnicode) {
            PutForeign(CF_UNICODETEXT, u"\u00E9", sizeof u"\u00E9");
        } else {
            ASSERT_TRUE(OpenClipboard(nullptr));
            EmptyClipboard();
            // The bytes go in first because formats are listed in the order they were set. The
            // Unicode form that may follow lacks the last lead byte, so a paste taken from it
            // would show no "?" and fail the comparison.
            SetClipboardData(CF_TEXT, NewGlobalBlock(c.clip.c_str(), c.clip.size() + 1, 0));
            // What the offering program made of its bytes: the whole characters only.
            if (c.form == kBytesThenUnicode) SetClipboardData(CF_UNICODETEXT, NewGlobalBlock(u"\u8B4C\uFF65", 6, 0));
            CloseClipboard();
        }
        Command(c.command);
        EXPECT_EQ(Doc()->Bytes(), c.want);
        EXPECT_EQ(StatusText(), "シフトJISにない文字を「?」に置き換えました.");
    }
}

TEST_F(Clipboard, AppendVariantsAddToTheClipboardsText) {
    Load("one two");
    TxEditorView* view = View();
    view->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 3});
    Command(kCopyAppend);  // nothing there yet: a plain copy
    EXPECT_EQ(ReadFormat(CF_TEXT), "one");
    // The second selection starts at the blank, and the append puts nothing of its own between the
    // pieces: "one" and " two" give "one two", and the later cut of "one " gives "one twoone ".
    view->SetSelection(TxFilePos{0, 3}, TxFilePos{0, 7});
    Command(kCopyAppend);
    EXPECT_EQ(ReadFormat(CF_TEXT), "one two");
    view->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 4});
    Command(kCutAppend);
    EXPECT_EQ(ReadFormat(CF_TEXT), "one twoone ");
    EXPECT_EQ(Doc()->Bytes(), "two");
}

// Appending to another program's text that ends in a lone lead byte turns the byte into "?", as
// the message says: it would otherwise pair with the first appended byte.
TEST_F(Clipboard, AppendingToForeignTextEndingInALeadByteReplacesTheByte) {
    for (UINT command : {kCopyAppend, kCutAppend}) {
        SCOPED_TRACE(command);
        // Loaded anew for each command, since the cut variant removes the selected text from the
        // document.
        Load("<\x93\xFA");  // "<日": '<' is no trail byte, 0x93 is one
        View()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 3});
        PutForeignText("ab\x88");
        Command(command);
        EXPECT_EQ(ReadFormat(CF_TEXT), "ab?<\x93\xFA");
        EXPECT_EQ(StatusText(), "シフトJISにない文字を「?」に置き換えました.");
    }
}

TEST_F(Clipboard, CutWhileAnotherThreadHoldsTheClipboardDeletesNothing) {
    Load("keep me");
    View()->SetSelection(TxFilePos{0, 0}, TxFilePos{0, 4});
    {
        // The clipboard stays held until the end of this block. The cut must find that out before
        // it deletes anything, or the text would be lost from both places.
        ClipboardHeldElsewhere held;
        Command(kCut);
    }
    EXPECT_EQ(Doc()->Bytes(), "keep me");
    EXPECT_EQ(StatusText(), "クリップボードを開けませんでした.");
    // The same cut succeeds once the clipboard is free.
    Command(kCut);
    // No selection is made again after the failed cut, so this result also shows that the failure
    // left the selection in place.
    EXPECT_EQ(Doc()->Bytes(), " me");
    EXPECT_EQ(ReadFormat(CF_TEXT), "keep");
}

TEST_F(Clipboard, CopyWithoutSelectionFollowsTheLineOptions) {
    Load("first\r\nsecond\r\n");
    View()->SetCaretFilePos(TxFilePos{1, 2});
    PutForeignText("old");
    Command(kCopy);
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT)) << "an empty copy empties the clipboard";
    g_optCopyLineWithoutSelection = 1;
    Command(kCopy);
    EXPECT_EQ(ReadFormat(CF_TEXT), "second\r\n");
    g_optCutLineWithoutSelection = 1;
    // The caret's column does not matter: from column 1 the whole line goes, line end included.
    // The document is then the single line "second", on which the one-character selection below
    // still copies the full line.
    View()->SetCaretFilePos(TxFilePos{0, 1});
    Command(kCut);
    EXPECT_EQ(ReadFormat(CF_TEXT), "first\r\n");
    EXPECT_EQ(Doc()->Bytes(), "second\r\n");
    View()->SetSelection(TxFilePos{0, 2}, TxFilePos{0, 3});
    Command(kCopyFileLines);
    EXPECT_EQ(ReadFormat(CF_TEXT), "second\r\n");
}

TEST_F(Clipboard, WordCommandsTakeTheWordAtTheCaret) {
    Load("alpha beta");
    View()->SetCaretFilePos(TxFilePos{0, 1});
    Command(35299);
    EXPECT_EQ(ReadFormat(CF_TEXT), "alpha");
    // Column 7 lies inside "beta", which starts at 6. This command adds the word to the "alpha"
    // already on the clipboard and removes it from the document, leaving the blank before it.
    View()->SetCaretFilePos(TxFilePos{0, 7});
    Command(35302);
    EXPECT_EQ(ReadFormat(CF_TEXT), "alphabeta");
    EXPECT_EQ(Doc()->Bytes(), "alpha ");
}

// In the middle of a line the pasted text needs a line end on both sides; at a line start only the
// one after it. Text that brings its own line end gets no second one, so "XY\n" and "XY" give the
// same result.
TEST_F(Clipboard, PasteAsLineAddsLineEndsWhereTheCaretNeedsThem) {
    struct Case {
        const char* name;
        std::string text;
        TxFilePos caret;
        std::string clip;
        std::string expected;
    } cases[] = {
        {"middle of a line", "abcd", {0, 2}, "XY", "ab\r\nXY\r\ncd"},
        {"start of an empty line", "a\r\n\r\nb", {1, 0}, "XY", "a\r\nXY\r\n\r\nb"},
        {"text with its own line end", "a\r\n\r\nb", {1, 0}, "XY\n", "a\r\nXY\r\n\r\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.text);
        PutForeignText(c.clip);
        View()->SetCaretFilePos(c.caret);
        Command(kPasteLine);
        EXPECT_EQ(Doc()->Bytes(), c.expected);
    }
}

TEST_F(Clipboard, UndoAndRedoPutTheCaretWhereTheChangeWas) {
    Load("abc\r\ndef");
    PutForeignText("XYZ");
    TxEditorView* view = View();
    view->SetCaretFilePos(TxFilePos{1, 1});
    Command(kPaste);
    EXPECT_EQ(Doc()->Bytes(), "abc\r\ndXYZef");
    view->SetCaretFilePos(TxFilePos{0, 0});
    Command(kUndo);
    EXPECT_EQ(Doc()->Bytes(), "abc\r\ndef");
    EXPECT_EQ(view->CaretPos(), (TxFilePos{1, 1}));
    view->SetCaretFilePos(TxFilePos{0, 0});
    Command(kRedo);
    EXPECT_EQ(Doc()->Bytes(), "abc\r\ndXYZef");
    // Redo leaves the caret behind the inserted text: column 1 plus three characters is 4. The
    // caret move after the undo has not cost the redo step.
    EXPECT_EQ(view->CaretPos(), (TxFilePos{1, 4}));
}

}  // namespace
