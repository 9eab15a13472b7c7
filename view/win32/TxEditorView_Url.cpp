// Opening the URL or mail address at the caret with the shell.
#include "view/win32/TxEditorView.h"

#include "document/EditorDoc.h"
#include "framework/FrameWnd.h"
#include "framework/UiSeams.h"
#include "framework/WaitCursor.h"
#include "settings/Settings.h"
#include "view/UrlText.h"

namespace {
// Takes the selected text, or the URL around the caret, classifies it and passes it to the shell.
// GetTextAtCursor supplies the text and can select what it found; OpenUrlAtCursor refuses kind 0
// and program files before anything is started.
constexpr char kNotAUrl[] = "選択している文字列・カーソル位置の文字列がURLではありません.";
constexpr char kRefusedProgram[] = "プログラムを起動するURLは開きません.";
}  // namespace

bool TxEditorView::GetTextAtCursor(std::string& out, bool select) {
    TxEditorDoc* doc = GetEditorDoc();
    out.clear();
    if (!doc) return false;
    if (HasSelection()) {
        if (selectionMode != SELECTION_STREAM) return false;
        TxFilePos start = selOriginPos, end = caretPos;
        OrderPositions(&start, &end);
        const bool oneLine = start.line == end.line || (end.line == start.line + 1 && end.offset == 0);
        if (!oneLine) return false;
        out = doc->GetRangeText(start, end);
        return true;
    }
    TxTextLine* line = doc->GetLine(caretPos.line);
    if (!line) return false;
    int start = 0, end = 0;
    // Offsets are bytes within the line, with the end exclusive, so they serve for both the copy
    // and the selection.
    if (!FindUrlAt(line->Text(), line->length, caretPos.offset, &start, &end)) return false;
    out.assign(line->Text() + start, end - start);
    if (select) SetSelection(TxFilePos{caretPos.line, start}, TxFilePos{caretPos.line, end});
    return true;
}

void TxEditorView::OpenUrlAtCursor() {
    std::string text;
    const int kind = GetTextAtCursor(text, true) ? ClassifyUrl(text) : 0;
    if (kind == 0) {
        ShowStatusError(kNotAUrl);
        return;
    }
    // A document's text must not be able to start a program with one key.
    if (kind == 5 && IsExecutableFileUrl(text)) {
        ShowStatusError(kRefusedProgram);
        return;
    }
    const std::string target = UrlToOpen(text, kind);
    // The program directory, made absolute where possible, becomes the working folder of the
    // started program; when it is empty, null is passed.
    std::string folder = g_settings ? g_settings->programDir : std::string();
    char full[MAX_PATH];
    if (!folder.empty() && ::GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr) > 0) folder = full;
    CWaitCursor wait;
    CWnd* top = GetTopLevelFrame();
    Ui().shellExecute(top ? top->m_hWnd : m_hWnd, nullptr, target.c_str(), nullptr,
                      folder.empty() ? nullptr : folder.c_str(), SW_SHOW);
}
