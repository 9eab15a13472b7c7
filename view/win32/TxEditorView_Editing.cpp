// The editing commands of the view: switches, the delete family with the line cuts, Enter with
// its indentation, blank and duplicate lines, the whole-line commands and letter case.
#include "view/win32/TxEditorView.h"

#include <algorithm>

#include "document/EditorDoc.h"
#include "document/commands/IndentCommand.h"
#include "document/commands/InsertCommand.h"
#include "document/commands/KillSpaceCommand.h"
#include "document/commands/ReplaceCommand.h"
#include "document/commands/TabifyCommand.h"
#include "document/commands/UnindentCommand.h"
#include "document/commands/UntabifyCommand.h"
#include "settings/OptionVariables.h"
#include "view/IndentText.h"
#include "view/LetterCase.h"
#include "view/win32/BlockConvertCommand.h"

namespace {
// Turns command ids into edits of the document. The dispatcher handles a few switches itself and
// then offers the id to one command family after another; a true result means the id was claimed,
// not that any text changed. The families check that editing is allowed, then work out a range or
// build a command object for the document to run. Ranges are deleted by making them the selection
// and replacing it with nothing. Caret and selection origin exist both as file and as display
// positions, so code that sets one form directly must set the other too.
bool IsInsertModeNow() { return g_optInsertMode == 1 || (g_optInsertMode == 0 && g_insertState == 1); }

bool IsBlankLine(TxTextLine* line) { return line && line->IsBlank(line->Length()); }
}  // namespace

bool TxEditorView::RunEditingCommands(UINT id) {
    switch (id) {
    case 35108:
        g_optKeywordTips = !g_optKeywordTips;
        ShowStatusMessage(g_optKeywordTips ? "キーワードチップを表示します." : "キーワードチップを表示しません.");
        return true;
    case 35297:
        // IsInsertModeNow reads this flag only while g_optInsertMode is 0. With 1 insert mode
        // holds whatever the flag says, and with other values it is off.
        g_insertState = g_insertState ? 0 : 1;
        RefreshCaret(false);  // the caret takes the new mode's shape
        return true;
    case 35311:
        if (TxEditorDoc* doc = GetEditorDoc()) {
            doc->StopFollowingReadOnly();
            doc->SetEditProhibited(!doc->IsEditProhibited());
            RefreshCaret(false);
        }
        return true;
    default:
        break;
    }
    return RunDeleteCommand(id) || RunLineCommand(id) || RunLetterCaseCommand(id) || RunJumpCommand(id) ||
           RunSmartIndentCommand(id) || RunCommentCommand(id);
}

// The delete family.

bool TxEditorView::DeleteSelection() {
    if (selectionMode == SELECTION_RECTANGLE) {
        RECT rect;
        // A rectangle that yields no rect drops back to stream mode and reports false, so
        // RunDeleteCommand goes on to its caret-based delete.
        if (!GetSelectionRect(&rect)) {
            SetSelectionMode(SELECTION_STREAM, false);
            return false;
        }
        DeleteBlock(rect);
        return true;
    }
    // The result tells whether there was a selection to act on, not whether the replacement went
    // through.
    if (!HasSelection()) return false;
    ReplaceSelection(nullptr, 0, false);
    return true;
}

// Deletes by making a..b the selection and replacing it with nothing. An empty range returns false
// before any field is touched. Callers pass mergeable as true for single characters and false for
// words, lines and rows.
bool TxEditorView::DeleteRange(const TxFilePos& a, const TxFilePos& b, bool mergeable) {
    if (a == b) return false;
    const TxFilePos oldOrigin = selOriginPos;
    const TxFilePos oldCaret = caretPos;
    const TxDisplayPos oldOriginDisplay = selOriginDisplay;
    const TxDisplayPos oldCaretDisplay = caretDisplay;
    selOriginPos = a;
    caretPos = b;
    FileToDisplay(a, &selOriginDisplay);
    FileToDisplay(b, &caretDisplay);
    if (ReplaceSelection(nullptr, 0, mergeable)) return true;
    // Only a failed replacement puts the old positions back; after a successful one they could
    // point into text that is gone.
    selOriginPos = oldOrigin;
    caretPos = oldCaret;
    selOriginDisplay = oldOriginDisplay;
    caretDisplay = oldCaretDisplay;
    return false;
}

// Returns false only for ids outside the list below; every later exit returns true, even when
// nothing was deleted. A new delete id must be added to that list as well, or it never reaches its
// own case.
bool TxEditorView::RunDeleteCommand(UINT id) {
    TxEditorDoc* doc = GetEditorDoc();
    switch (id) {
    case 57632: case 35271: case 35225: case 35269: case 35270: case 35391: case 35392: case 35393:
    case 35394: case 35221: case 35222: case 35378: case 35379: case 35282: case 57633: case 35283:
    case 35294: case 35380: case 35381: case 35382: case 35383: case 35230: case 35292:
        break;
    default:
        return false;
    }
    if (!doc) return true;
    // Must come before CheckEditable, which would end the command: with editing prohibited this id
    // moves the caret instead of deleting.
    if (id == 35271 && doc->IsEditProhibited()) {
        RunMoveCommand(35239);
        return true;
    }
    if (!CheckEditable(false)) return true;
    // Five ids stand for "line" in whichever sense the option selects. They are mapped to the
    // explicit file-line or display-row id here, so the code below sees only explicit ones: 35221
    // becomes 35392 with the option on and 35391 with it off.
    if (id == 35221) id = g_optNumberDisplayRows ? 35392 : 35391;
    if (id == 35222) id = g_optNumberDisplayRows ? 35394 : 35393;
    if (id == 35282) id = g_optNumberDisplayRows ? 35379 : 35378;
    if (id == 35230) id = g_optNumberDisplayRows ? 35381 : 35380;
    if (id == 35292) id = g_optNumberDisplayRows ? 35383 : 35382;
    // The test relies on these four ids being consecutive: even ones take file lines, odd ones
    // display rows, and the upper two pass true to CopyToClipboard. So 35292 with the option on
    // becomes 35383, which selects display rows and copies with true.
    if (id >= 35380 && id <= 35383) {
        // A line cut deletes only what reached the clipboard.
        if (id == 35380 || id == 35382) SelectFileLines(false);
        else SelectDisplayLines(false);
        if (CopyToClipboard(id >= 35382)) DeleteSelection();
        return true;
    }
    if (id == 35294) {
        CancelSelection();
        int start = 0;
        int end = 0;
        if (doc->GetBlankSpan(caretPos, &start, &end) == 0) return true;
        TxTextLine* line = doc->GetLine(caretPos.line);
        // A lone space is already the wanted result, so no edit is made. A lone tab also has
        // length 1 but is still replaced.
        if (end - start == 1 && line->Text()[start] == ' ') return true;
        if (!SetSelection(TxFilePos{caretPos.line, start}, TxFilePos{caretPos.line, end})) return true;
        ReplaceSelection(" ", 1, false);
        return true;
    }
    switch (id) {
    case 35378: SelectFileLines(false); break;
    case 35379: SelectDisplayLines(false); break;
    case 57633: SelectAll(); break;
    default: break;
    }
    // A selection, whether made just above or already there, takes precedence: with one present,
    // each of the ids that get this far deletes just that. The cases below therefore start from a
    // bare caret.
    if (DeleteSelection()) return true;

    const TxFilePos caret = caretPos;
    TxTextLine* line = doc->GetLine(caret.line);
    if (!line) return true;
    // Starts equal to the caret, so if a lookup below leaves it unmoved, DeleteRange sees an empty
    // range and does nothing.
    TxFilePos to = caret;
    switch (id) {
    case 57632:
        if (doc->NextCharPos(&to)) DeleteRange(caret, to, true);
        break;
    case 35271:
        if (doc->PrevCharPos(&to)) DeleteRange(to, caret, true);
        break;
    case 35225: {
        int start = 0;
        int end = 0;
        // Without a word span at the caret this falls back to deleting the next character, which
        // is then mergeable like the plain delete.
        if (doc->GetWordSpan(caret, &start, &end, -1, true)) {
            DeleteRange(TxFilePos{caret.line, start}, TxFilePos{caret.line, end}, false);
        } else if (doc->NextCharPos(&to)) {
            DeleteRange(caret, to, true);
        }
        break;
    }
    case 35269:
        if (doc->NextWordPos(&to, true)) DeleteRange(caret, to, false);
        break;
    case 35270:
        if (doc->PrevWordPos(&to, false)) DeleteRange(to, caret, false);
        break;
    case 35391:
        // At the end of the line's text, the line length would give an empty range, so the target
        // is the next character position instead.
        if (caret.offset >= line->Length()) doc->NextCharPos(&to);
        else to.offset = line->Length();
        DeleteRange(caret, to, false);
        break;
    case 35392: {
        int rowInLine = 0;
        doc->RowToLine(caretDisplay.row, &rowInLine);
        // Rows within a line count from 0. In a line of 3 rows, a caret on row 1 deletes up to the
        // start of row 2; on row 2 the test 3 < 3 fails and the file line's end is used, as for
        // 35391.
        if (rowInLine + 1 < line->rows) {
            DisplayToFile(TxDisplayPos{caretDisplay.row + 1, 0}, &to);
        } else if (caret.offset >= line->Length()) {
            doc->NextCharPos(&to);
        } else {
            to.offset = line->Length();
        }
        DeleteRange(caret, to, false);
        break;
    }
    case 35393:
        DeleteRange(TxFilePos{caret.line, 0}, caret, false);
        break;
    case 35394: {
        TxFilePos rowStart;
        DisplayToFile(TxDisplayPos{caretDisplay.row, 0}, &rowStart);
        DeleteRange(rowStart, caret, false);
        break;
    }
    case 35283: {
        if (!IsBlankLine(line)) break;
        int first = caret.line;
        int last = caret.line;
        while (first > 0 && IsBlankLine(doc->GetLine(first - 1))) --first;
        while (last + 1 < doc->LineCount() && IsBlankLine(doc->GetLine(last + 1))) ++last;
        // For a lone blank line that range would cover only its own blanks, or nothing at all, so
        // the line is selected through SelectLines and removed that way.
        if (first == last) {
            CancelSelection();
            SelectLines(false);
            DeleteSelection();
        } else {
            DeleteRange(TxFilePos{first, 0}, TxFilePos{last, doc->GetLine(last)->Length()}, false);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

// Enter.

int TxEditorView::BuildIndentString(std::string& text, const TxFilePos& pos) {
    TxEditorDoc* doc = GetEditorDoc();
    TxTextLine* line = doc ? doc->GetLine(pos.line) : nullptr;
    if (!line) return 0;
    int length = line->Length();
    // Only text left of the position may serve as indentation: at offset 2 of a line starting with
    // four spaces, two characters are passed on. A negative offset, or one at or past the end,
    // uses the whole line.
    if (pos.offset >= 0 && pos.offset < length) length = pos.offset;
    TxIndentStyle style;
    style.tabWidth = doc->TabWidth();
    style.copyWhitespace = doc->GetIndentCopiesWhitespace();
    style.spacesOnly = doc->GetSpacesForTab();
    return AppendAutoIndent(text, line->Text(), length, style);
}

// Returns true only if the text was replaced; false also covers the cases where Enter merely moved
// the caret. htmlBreak puts "<br>" before the newline and forces insertion even in overwrite mode,
// though not when editing is prohibited.
bool TxEditorView::InsertNewline(bool htmlBreak, bool noIndent) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return false;
    const bool editable = !doc->IsEditProhibited();
    bool inserts = editable && (IsInsertModeNow() || htmlBreak || g_optOverwriteEnterNewline);
    if (!inserts) {
        TxTextLine* line = doc->GetLine(caretPos.line);
        const bool lastLine = caretPos.line + 1 >= doc->LineCount();
        // When Enter does not insert, it steps to the next line. On the last line there is none,
        // so it does nothing before the end of the text; at the end, overwrite mode falls through
        // and inserts a newline after all, while a prohibited document shows the error.
        if (!lastLine) {
            JumpToFileLine(caretPos.line + 1, true);
            return false;
        }
        if (!line || caretPos.offset < line->Length()) return false;
        if (!editable) {
            ShowStatusError("編集禁止です.");
            return false;
        }
    }
    std::string text = htmlBreak ? "<br>" : "";
    text += doc->GetNewlineString();
    TxFilePos start, end;
    GetSelection(&start, &end);
    // Only a stream selection is replaced; otherwise the newline goes in at the caret.
    if (selectionMode != SELECTION_STREAM || !HasSelection()) start = end = caretPos;
    bool keepBlanks = false;
    const int mode = doc->GetIndentMode();
    if (!noIndent && mode == 2) {
        keepBlanks = GetSmartIndentString(text, start, end) != 0;
    } else if (!noIndent && mode == 1) {
        BuildIndentString(text, start);
        keepBlanks = g_optIndentKeepBlanks != 0;
    }
    // Blanks after the insertion point would add to the new indentation, so they are pulled into
    // the replaced range. With the caret at offset 3 of "foo  bar", the end moves to 5 and "bar"
    // follows the new indentation directly.
    if (!noIndent && mode != 0 && !keepBlanks) {
        TxTextLine* line = doc->GetLine(end.line);
        int after = end.offset;
        while (line && after < line->Length() && (line->Text()[after] == ' ' || line->Text()[after] == '\t')) ++after;
        if (after > end.offset) {
            end.offset = after;
            SetSelection(start, end);
        }
    }
    return ReplaceSelectionText(text);
}

// Blank lines, duplication and whole-line commands.

bool TxEditorView::ExecuteWithHint(TxEditorCommand* command) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) {
        // The caller hands over the command for good: it is freed here if there is no document,
        // and otherwise passed on to ExecuteCommand and not touched again, even on failure.
        delete command;
        return false;
    }
    if (!doc->ExecuteCommand(command, this)) return false;
    ApplyCaretHint();
    return true;
}

// The three inserting ids finish inside the first switch. The others only choose their failure
// message there, then share the checks and the line range before the second switch creates the
// command.
bool TxEditorView::RunLineCommand(UINT id) {
    TxEditorDoc* doc = GetEditorDoc();
    const char* nothing = nullptr;
    switch (id) {
    case 35220: case 35284: case 35298: {
        if (!doc || !CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return true;
        TxTextLine* line = doc->GetLine(caretPos.line);
        if (!line) return true;
        std::string text = doc->GetNewlineString();
        const TxFilePos caret = caretPos;
        // A newline at offset 0 opens an empty line above; one at the end of the text opens it
        // below. For 35298 the line's text follows the newline, so "ab" gains a second "ab"
        // beneath it.
        TxFilePos at{caret.line, id == 35220 ? 0 : line->Length()};
        if (id == 35298) text.append(line->Text(), line->Length());
        if (!doc->ExecuteCommand(new TxEditorInsertCommand(at, static_cast<int>(text.size()), text.data(), false),
                                 this)) {
            BeepIfAllowed();
            return true;
        }
        // The copy has the same text as the original, so the caret's offset is valid there too.
        if (id == 35298) MoveCaretTo(TxFilePos{caret.line + 1, caret.offset}, false, true);
        else MoveCaretTo(TxFilePos{id == 35220 ? caret.line : caret.line + 1, 0}, false, true);
        EnsureCaretVisible(true, true);
        return true;
    }
    case 35210: nothing = "インデントすべき行がありません."; break;
    case 35211: nothing = "インデントを解除すべき行がありません."; break;
    case 35232: nothing = "指定範囲の行末に空白文字はありません."; break;
    case 35223: case 35460: nothing = "タブに変換できるスペースはありません."; break;
    case 35224: case 35461: nothing = "スペースに変換できるタブはありません."; break;
    default: return false;
    }
    if (!doc || !CheckEditable(false) || !CheckSelectionMode(SELECTION_STREAM, false)) return true;
    int first = 0;
    int last = 0;
    GetSelectedLines(&first, &last);
    const int direction = caretPos < selOriginPos ? -1 : 1;
    const int a = direction < 0 ? last : first;
    const int b = direction < 0 ? first : last;
    TxEditorCommand* command = nullptr;
    switch (id) {
    case 35210: command = new TxEditorIndentCommand(a, b, direction); break;
    case 35211: command = new TxEditorUnindentCommand(a, b, direction); break;
    case 35232: command = new TxEditorKillSpaceCommand(a, b, direction); break;
    case 35223: command = new TxEditorTabifyCommand(a, b, direction, 0); break;
    case 35460: command = new TxEditorTabifyCommand(a, b, direction, 1); break;
    case 35224: command = new TxEditorUntabifyCommand(a, b, direction, 0); break;
    default: command = new TxEditorUntabifyCommand(a, b, direction, 1); break;
    }
    // A command that fails is reported as having found nothing to change.
    if (!ExecuteWithHint(command)) ShowStatusError(nothing);
    return true;
}

// Letter case.

bool TxEditorView::ConvertLetterCaseAtCaret(int kind) {
    TxEditorDoc* doc = GetEditorDoc();
    TxTextLine* line = doc->GetLine(caretPos.line);
    if (!line) return false;
    TxFilePos next = caretPos;
    // Anything but a single-byte letter is stepped over without an edit, so repeating the command
    // walks through the text.
    if (!IsSingleByteLetterAt(line->Text(), line->Length(), caretPos.offset)) {
        if (doc->NextCharPos(&next)) MoveCaretTo(next, false, true);
        return true;
    }
    bool followsLetter = false;
    // Capitalizing depends on what precedes the letter. The previous character counts only if it
    // is on the same line, so a line start never follows a letter.
    if (kind == static_cast<int>(TxLetterCase::kCapitalize)) {
        TxFilePos before = caretPos;
        followsLetter = caretPos.offset > 0 && doc->PrevCharPos(&before) && before.line == caretPos.line &&
                        IsSingleByteLetterAt(line->Text(), line->Length(), before.offset);
    }
    std::string text(1, line->Text()[caretPos.offset]);
    const TxFilePos at = caretPos;
    next.offset = at.offset + 1;
    if (ConvertLetterCase(text, static_cast<TxLetterCase>(kind), followsLetter)) {
        // The caret advances only if the replacement succeeds. A letter already in the wanted case
        // skips the command, so no edit is made, and just moves the caret.
        if (doc->ExecuteCommand(new TxEditorReplaceCommand(at, next, 1, text.data(), true, -1), this)) {
            MoveCaretTo(next, false, true);
        }
        return true;
    }
    MoveCaretTo(next, false, true);
    return true;
}

bool TxEditorView::RunLetterCaseCommand(UINT id) {
    TxEditorDoc* doc = GetEditorDoc();
    int kind = 0;
    bool word = false;
    switch (id) {
    case 35226: kind = 0; break;
    case 35227: kind = 1; break;
    case 35401: kind = 2; break;
    case 35228: kind = 3; break;
    case 35286: kind = 0; word = true; break;
    case 35287: kind = 1; word = true; break;
    case 35402: kind = 2; word = true; break;
    case 35288: kind = 3; word = true; break;
    default: return false;
    }
    if (!doc || !CheckEditable(false)) return true;
    if (word) {
        if (!CheckSelectionMode(SELECTION_STREAM, false)) return true;
        const TxFilePos origin = selOriginPos;
        const TxFilePos caret = caretPos;
        if (SelectWord()) {
            // The word variants select the word and run this method again with the plain id of the
            // same kind. The plain ids leave word false, so the recursion is one level deep.
            const UINT plain[] = {35226, 35227, 35401, 35228};
            RunLetterCaseCommand(plain[kind]);
        }
        // Equal ends mean nothing was selected before, so only the caret is put back.
        if (origin == caret) MoveCaretTo(caret, false, true);
        else SetSelection(origin, caret);
        return true;
    }
    if (selectionMode == SELECTION_RECTANGLE) {
        RECT rect;
        if (!GetSelectionRect(&rect)) {
            // With no rect to work on, the command carries on below as in stream mode.
            SetSelectionMode(SELECTION_STREAM, false);
        } else if (kind == 3) {
            BeepIfAllowed();
            return true;
        } else {
            // Holds entries for kinds 0 to 2 only; kind 3 has to be turned away above, before this
            // is indexed.
            static const int kBlockKinds[] = {0x10000, 0x20000, 0x30000};
            if (!ExecuteWithHint(NewBlockConvertCommand(rect, kBlockKinds[kind]))) BeepIfAllowed();
            return true;
        }
    }
    if (!HasSelection()) return ConvertLetterCaseAtCaret(kind);
    TxFilePos start, end;
    GetSelection(&start, &end);
    std::string text = doc->GetRangeText(start, end);
    bool followsLetter = false;
    // A selection may begin inside a word: with "ord" of "word" selected, the "w" before it makes
    // followsLetter true.
    if (kind == 3 && start.offset > 0) {
        TxFilePos before = start;
        TxTextLine* line = doc->GetLine(start.line);
        followsLetter = doc->PrevCharPos(&before) && before.line == start.line &&
                        IsSingleByteLetterAt(line->Text(), line->Length(), before.offset);
    }
    if (ConvertLetterCase(text, static_cast<TxLetterCase>(kind), followsLetter)) ReplaceSelectionText(text);
    return true;
}
