// The view's jumps and selections: headings and labels, brackets, conditional blocks, the last
// change, bookmarks and changed lines, word, line and whole-text selection, and column guides.
#include "view/win32/TxEditorView.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "document/EditorDoc.h"
#include "document/HtmlTags.h"
#include "framework/TxMessages.h"
#include "framework/WinApp.h"
#include "language/LangProperty.h"
#include "language/Regex.h"
#include "language/TextScanner.h"
#include "settings/OptionVariables.h"
#include "view/BlockLines.h"
#include "view/GuideColumns.h"
#include "view/LanguageOfDocument.h"
#include "view/LineWalk.h"

namespace {
const char kWrappedMessage[] = "ファイルの最後を越えました.";
const char kNoBracketMessage[] = "対応する括弧が見つかりません.";

// Used when the language has no patterns of its own and is not assembler. Numbers need a closing
// mark, an opening bracket or a section sign: "1.2)" and "§3" match, "1 Intro" does not. Each
// alternative allows leading blanks, which then belong to the match.
const char kDefaultHeadingPattern[] =
    "^\\s*[A-ZＡ-Ｚａ-ｚ][.)．）]|^\\s*[0-9IVX０-９Ⅰ-Ⅹ][0-9IVX.０-９．Ⅰ-Ⅹ]*[.)．）]|"
    "^\\s*[・○●◎◇◆□■△▲▽▼※☆★①-⑳Ⅰ-Ⅹ]|"
    "^\\s*[(（＜≪【〔［]\\s*[第§]?\\s*[0-9.０-９〇一二三四五六七八九十．Ⅰ-Ⅹ]+\\s*[部章節項条話]?\\s*[)）＞≫】〕］]|"
    "^\\s*[(（＜≪【〔［]?\\s*[第§]\\s*[0-9.０-９〇一二三四五六七八九十．Ⅰ-Ⅹ]+\\s*[部章節項条話]?\\s*[)）＞≫】〕］]?";

// The parameter is unsigned because std::isalpha accepts no negative values other than EOF, and a
// plain char above 0x7F may be negative.
bool IsLabelStart(unsigned char c) { return std::isalpha(c) || c == '_'; }
bool IsLabelChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

// The label of an assembler line: after leading blanks a name followed (after blanks) by ':'.
bool FindLabel(const char* text, int length, int* start, int* end) {
    // The outputs can be written before the colon is looked for, so they count only when the
    // result is true. For "  loop1 : nop" the span is 2 to 7, without the blanks or the colon.
    int i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= length || !IsLabelStart(static_cast<unsigned char>(text[i]))) return false;
    *start = i;
    while (i < length && IsLabelChar(static_cast<unsigned char>(text[i]))) ++i;
    *end = i;
    while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i < length && text[i] == ':';
}

// The message is sent, not posted, so each window has handled it before the next one is reached.
// Returning TRUE keeps the enumeration going.
BOOL CALLBACK SendGuideChange(HWND window, LPARAM property) {
    ::SendMessageA(window, WM_TX_DISPLAYCHANGED, 0x200, property);
    return TRUE;
}
}  // namespace

// The result tells whether the id is one of these commands, not whether it succeeded: a refused
// bookmark or guide beeps and still returns true.
bool TxEditorView::RunJumpCommand(UINT id) {
    switch (id) {
    case 35233: JumpNextHeading(); return true;
    case 35234: JumpPrevHeading(); return true;
    case 35235: JumpToMatchingBracket(false, true); return true;
    case 35236: JumpToMatchingBracket(true, true); return true;
    case 35454: JumpToMatchingBracket(false, false); return true;
    case 35455: JumpToMatchingBracket(true, false); return true;
    case 35237: SelectBracketContents(false); return true;
    case 35238: SelectBracketContents(true); return true;
    case 35456: JumpToMatchingConditional(true); return true;
    case 35457: JumpToMatchingConditional(false); return true;
    case 35296: JumpToLastChange(); return true;
    // This command and the two below clear stickySelect here because their methods do not, while
    // the jump methods clear it themselves.
    case 35289: stickySelect = 0; SelectWord(); return true;
    case 57642: stickySelect = 0; SelectAll(); return true;
    case 35229: stickySelect = 0; SwapSelectionEnds(); return true;
    case 35212:
        RefreshView(g_optCenterCaretOnRefresh != 0, true);
        ShowStatusMessage(nullptr);
        return true;
    case 35201: if (!ToggleBookmark(0)) BeepIfAllowed(); return true;
    case 35447: if (!ToggleBookmark(1)) BeepIfAllowed(); return true;
    case 35448: if (!ToggleBookmark(2)) BeepIfAllowed(); return true;
    case 35449: if (!ToggleBookmark(3)) BeepIfAllowed(); return true;
    case 35202: NextBookmark(); return true;
    case 35203: PrevBookmark(); return true;
    case 35204: ClearAllBookmarks(); return true;
    case 35304: NextChangedLine(); return true;
    case 35305: PrevChangedLine(); return true;
    case 35469: if (!SetGuideColumn(2, -1, true)) BeepIfAllowed(); return true;
    // A negative column, as in the case for 35469, means the caret's column; this command takes
    // the one stored in menuColumn.
    case 35471: if (!SetGuideColumn(2, menuColumn, true)) BeepIfAllowed(); return true;
    case 35470: ClearGuideColumns(); return true;
    default: return false;
    }
}

// Reporting.

int TxEditorView::CurrentSearchLine() {
    // In rectangle mode the line is worked out from the start of the caret's display row instead
    // of from caretPos.
    if (selectionMode == SELECTION_RECTANGLE) {
        TxFilePos pos;
        DisplayToFile(TxDisplayPos{caretDisplay.row, 0}, &pos);
        return pos.line;
    }
    if (selOriginPos.line < caretPos.line && caretPos.offset == 0) return caretPos.line - 1;
    return caretPos.line;
}

// The common ending of a successful jump: scroll if needed, place the caret or selection, report
// the result, repaint, and then set or clear the status text.
void TxEditorView::LandJumpSelection(const TxFilePos& from, const TxFilePos& to, bool wrapped) {
    TxEditorDoc* doc = GetEditorDoc();
    stickySelect = 0;
    if (!IsRowVisible(doc->LineToRow(to.line))) {
        // Puts the target a quarter of the window below the top, so some preceding text stays in
        // view: row 200 with 40 full rows gives top row 190. The inner max keeps the upper bound
        // from falling below 0, which std::clamp does not allow. Horizontal scrolling returns to
        // 0.
        ScrollTo(std::clamp(doc->LineToRow(to.line) - fullRows / 4, 0, std::max(doc->RowCount() - 1, 0)), 0);
    }
    // Equal ends mean a plain jump without a selection. LandJump depends on this, and an empty
    // pattern match takes the same way.
    if (from == to) {
        SetSelectionMode(SELECTION_STREAM, false);
        MoveCaretTo(to, false, true);
    } else {
        SetSelection(from, to);
    }
    OnJumpResult(true);
    ::UpdateWindow(m_hWnd);
    // A wrapped search did succeed, but the notice uses the error form so that it stands out;
    // otherwise any earlier message is cleared.
    if (wrapped) ShowStatusError(kWrappedMessage);
    else ShowStatusMessage(nullptr);
}

void TxEditorView::LandJump(const TxFilePos& pos, bool wrapped) { LandJumpSelection(pos, pos, wrapped); }

// Moves neither the caret nor the selection itself, so the user stays where the search began.
void TxEditorView::FailJump(const char* message) {
    OnJumpResult(false);
    ShowStatusError(message);
}

// Headings and labels.

void TxEditorView::JumpNextHeading() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    TextScanner* scanner = doc->LanguageState().scanner;
    // The order of choice is block navigation, then the language's own patterns, then labels for
    // assembler, then the default pattern. JumpPrevHeading has to keep the same order, or going
    // back would stop at other lines than going forward.
    if (scanner && scanner->blockNavigation) {
        JumpByBlock(true);
        return;
    }
    TxLangProperty* property = LanguagePropertyOf(doc);
    const char* patterns = property ? property->GetHeadingPattern() : nullptr;
    // A null pattern list, as in the last branch, asks JumpByHeadingPattern for its default
    // pattern.
    if (patterns) JumpByHeadingPattern(true, patterns);
    else if (doc->IsLanguage("ASM")) JumpByLabel(true);
    else JumpByHeadingPattern(true, nullptr);
}

void TxEditorView::JumpPrevHeading() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    TextScanner* scanner = doc->LanguageState().scanner;
    // The scanner may be null, and JumpByBlock dereferences it, so this test has to come before
    // that call.
    if (scanner && scanner->blockNavigation) {
        JumpByBlock(false);
        return;
    }
    TxLangProperty* property = LanguagePropertyOf(doc);
    const char* patterns = property ? property->GetHeadingPattern() : nullptr;
    if (patterns) JumpByHeadingPattern(false, patterns);
    else if (doc->IsLanguage("ASM")) JumpByLabel(false);
    else JumpByHeadingPattern(false, nullptr);
}

bool TxEditorView::JumpByHeadingPattern(bool forward, const char* patterns) {
    TxEditorDoc* doc = GetEditorDoc();
    stickySelect = 0;
    std::vector<TxRegex> compiled;
    if (patterns) {
        // The patterns are compiled again for each jump, so a changed language setting takes
        // effect at once.
        compiled = CompilePatternList(patterns, 0);
    } else {
        TxRegex pattern;
        // A failed compile leaves the list empty and so ends in the same error as unusable
        // language patterns.
        if (pattern.Compile(kDefaultHeadingPattern, 0, 0)) compiled.push_back(std::move(pattern));
    }
    if (compiled.empty()) {
        ShowStatusError("見出しパターンに誤りがあります.");
        return false;
    }
    int matchStart = 0;
    int matchEnd = 0;
    // The test also stores the span of its match outside the lambda. The landing below reads that
    // span as belonging to result.line, so the walk must end on the line that passed last.
    auto test = [&](int index) {
        TxTextLine* line = doc->GetLine(index);
        if (!line) return false;
        // The first pattern in the list that matches decides the span, even if a later one would
        // match further left in the line.
        for (TxRegex& pattern : compiled) {
            if (const char* found = pattern.Search(line->Text(), line->Length(), 0)) {
                matchStart = static_cast<int>(found - line->Text());
                // The clamp keeps the end from falling before the start. For "  A. Intro" the
                // default pattern gives 0 to 4, leading blanks included.
                matchEnd = matchStart + std::max(pattern.MatchLength(), 0);
                return true;
            }
        }
        return false;
    };
    TxLineWalkResult result =
        WalkLines(doc->LineCount(), CurrentSearchLine(), forward, g_optSearchWrap != 0, false, test);
    // A negative line means that the walk found nothing, and the stored span must not be used.
    if (result.line < 0) {
        FailJump("見出し行が見つかりません.");
        return false;
    }
    LandJumpSelection(TxFilePos{result.line, matchStart}, TxFilePos{result.line, matchEnd}, result.wrapped);
    return true;
}

bool TxEditorView::JumpByLabel(bool forward) {
    TxEditorDoc* doc = GetEditorDoc();
    stickySelect = 0;
    int start = 0;
    int end = 0;
    // Works like the heading test: the label's span is kept outside the lambda for the landing,
    // which selects the name without its colon.
    auto test = [&](int index) {
        TxTextLine* line = doc->GetLine(index);
        return line && FindLabel(line->Text(), line->Length(), &start, &end);
    };
    TxLineWalkResult result =
        WalkLines(doc->LineCount(), CurrentSearchLine(), forward, g_optSearchWrap != 0, false, test);
    if (result.line < 0) {
        FailJump("ラベルが見つかりません.");
        return false;
    }
    LandJumpSelection(TxFilePos{result.line, start}, TxFilePos{result.line, end}, result.wrapped);
    return true;
}

bool TxEditorView::JumpByBlock(bool forward) {
    TxEditorDoc* doc = GetEditorDoc();
    stickySelect = 0;
    // Descriptors name no block depth of their own: the blocks are those opened at the top level.
    constexpr int kBlockDepth = 0;
    // The scanner is dereferenced unchecked because both heading commands come here only after
    // finding it non-null. The block lines of the whole document are gathered first, and the jump
    // then picks one of them.
    const std::vector<int> lines = FindBlockLines(*doc, *doc->LanguageState().scanner, kBlockDepth);
    const TxBlockJump jump = ChooseBlockLine(lines, CurrentSearchLine(), forward, g_optSearchWrap != 0);
    if (jump.line < 0) {
        FailJump("ブロックが見つかりません.");
        return false;
    }
    // Blocks give a line but no span, so the caret goes to the line start with nothing selected.
    LandJump(TxFilePos{jump.line, 0}, jump.wrapped);
    return true;
}

// Brackets, conditionals and the last change.

void TxEditorView::JumpToMatchingBracket(bool extend, bool byTokens) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    SetSelectionMode(SELECTION_STREAM, true);
    // The position is both input and output: it starts at the caret and holds the matching bracket
    // after success. Working on a copy leaves caretPos alone when no match is found.
    TxFilePos pos = caretPos;
    if (!doc->FindMatchingBracket(pos, extend, byTokens, nullptr, -1)) {
        // In a markup document a missing bracket may still mean a tag pair, so the error is shown
        // only when that attempt fails too.
        if (!JumpToMatchingTagInstead(extend)) FailJump(kNoBracketMessage);
        return;
    }
    MoveCaretTo(pos, extend, true);
    EnsureCaretVisible(true, true);
    ::UpdateWindow(m_hWnd);
    ShowStatusMessage(nullptr);
}

bool TxEditorView::JumpToMatchingTagInstead(bool extend) {
    TxEditorDoc* doc = GetEditorDoc();
    const int kind = doc->GetHtmlKind();
    if (kind == kHtmlKindNone) return false;
    TxFilePos start, end;
    GetSelection(&start, &end);
    TxTextRange tag, partner;
    // The jump starts from a tag only; the pair selection also from the text between tags.
    const auto find = extend ? FindTagAndPartner : FindEnclosingTagAndPartner;
    // A trial search with the same finder as the command chosen below. Anything but a complete
    // pair returns false, so the caller reports a missing bracket rather than a missing tag. If
    // the finders differed, the trial could succeed and the command still fail.
    if (find(doc, start, &tag, &partner, kind, nullptr) != 2) return false;
    if (extend) SelectTagPairRange(true);
    else JumpToMatchingTag();
    return true;
}

void TxEditorView::SelectBracketContents(bool withBrackets) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    // The search starts from the caret and replaces this position with that of the opening
    // bracket.
    TxFilePos open = caretPos;
    TxFilePos close;
    if (!doc->FindEnclosingBrackets(open, close)) {
        FailJump(kNoBracketMessage);
        return;
    }
    // Both positions stand in front of their brackets. For "(ab)" at offset 0 they are 0 and 3:
    // moving the close gives 0-4 with brackets, moving the open gives 1-3 without. NextCharPos is
    // used instead of adding 1 because a bracket may take two bytes.
    if (withBrackets) {
        doc->NextCharPos(&close);
    } else {
        doc->NextCharPos(&open);
    }
    SetSelection(open, close);
    EnsureCaretVisible(true, true);
    ::UpdateWindow(m_hWnd);
    ShowStatusMessage(nullptr);
}

void TxEditorView::JumpToMatchingConditional(bool forward) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    TxFilePos pos = caretPos;
    // The position is replaced by the matching directive's on success; on failure the caret stays
    // put.
    if (!doc->MatchConditional(pos, forward)) {
        FailJump("対応する条件コンパイル文が見つかりません.");
        return;
    }
    LandJump(pos, false);
}

void TxEditorView::JumpToLastChange() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    // The test is whether there is anything to undo, not the change marks on lines that
    // NextChangedLine follows.
    if (!doc->CanUndo()) {
        FailJump("変更のあった行が見つかりません.");
        return;
    }
    ApplyCaretHint();
}

// Selections.

bool TxEditorView::SelectWord() {
    TxEditorDoc* doc = GetEditorDoc();
    int start = 0;
    int end = 0;
    // Without a word at the caret the current selection is kept and false is returned.
    if (!doc || !doc->GetWordSpan(caretPos, &start, &end, -1, true)) return false;
    return SetSelection(TxFilePos{caretPos.line, start}, TxFilePos{caretPos.line, end});
}

void TxEditorView::SelectFileLines(bool includeEnd) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    SetSelectionMode(SELECTION_STREAM, true);
    TxFilePos start, end;
    GetSelection(&start, &end);
    // With nothing selected, the caret's line alone is taken.
    if (!HasSelection()) start = end = caretPos;
    int last = end.line;
    if (end.offset == 0 && end.line > start.line && !includeEnd) --last;
    TxFilePos to;
    // Ending at the start of the following line takes in the line break. The last line has no
    // follower, so the end of the text is used there.
    if (last + 1 < doc->LineCount()) to = TxFilePos{last + 1, 0};
    else doc->GetEndPosition(&to);
    SetSelection(TxFilePos{start.line, 0}, to);
}

// Applies the rule of SelectFileLines to display rows. A row of a wrapped line can begin in the
// middle of the line, so the ends are converted from display positions rather than set to offset
// 0.
void TxEditorView::SelectDisplayLines(bool includeEnd) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    SetSelectionMode(SELECTION_STREAM, true);
    TxDisplayPos first = selOriginDisplay;
    TxDisplayPos last = caretDisplay;
    // The origin may lie after the caret, so the two are put in order by row and then by column
    // before the end row is judged.
    if (last.row < first.row || (last.row == first.row && last.column < first.column)) std::swap(first, last);
    int lastRow = last.row;
    if (last.column == 0 && last.row > first.row && !includeEnd) --lastRow;
    TxFilePos from, to;
    DisplayToFile(TxDisplayPos{first.row, 0}, &from);
    if (lastRow + 1 < doc->RowCount()) DisplayToFile(TxDisplayPos{lastRow + 1, 0}, &to);
    else doc->GetEndPosition(&to);
    SetSelection(from, to);
}

void TxEditorView::SelectLines(bool includeEnd) {
    // Only the value 1 selects by display rows; any other value selects whole file lines.
    if (g_optNumberDisplayRows == 1) SelectDisplayLines(includeEnd);
    else SelectFileLines(includeEnd);
}

void TxEditorView::SelectAll() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    TxFilePos end;
    doc->GetEndPosition(&end);
    SetSelection(TxFilePos{0, 0}, end);
}

void TxEditorView::SwapSelectionEnds() {
    // The caret row and marks are invalidated here and again at the end, because both the place
    // left and the place reached must be redrawn.
    InvalidateCaretRow();
    InvalidateCaretMarks(caretDisplay.column);
    const TxFilePos origin = selOriginPos;
    const TxDisplayPos originDisplay = selOriginDisplay;
    if (selectionMode == SELECTION_RECTANGLE) {
        // A rectangle corner is a display position that may lie past the end of its line, so the
        // caret is moved by row and column instead of by file position. The old origin was copied
        // above because these lines overwrite it.
        selOriginPos = caretPos;
        selOriginDisplay = caretDisplay;
        MoveCaretFree(originDisplay.row, originDisplay.column);
    } else {
        SetSelection(caretPos, origin);
    }
    InvalidateCaretRow();
    InvalidateCaretMarks(caretDisplay.column);
}

void TxEditorView::RefreshView(bool centreCaret, bool repaint) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    // Half of the remaining rows go above the caret: row 100 with 41 visible rows gives top row
    // 80. Near the start of the text the top stays at 0, and the horizontal position is kept.
    if (centreCaret) ScrollTo(std::max(caretDisplay.row - (visibleRows - 1) / 2, 0), leftColumn);
    ClearSearchHighlight();
    if (repaint) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    RefreshCaret(false);
}

// Bookmarks and changed lines.

bool TxEditorView::ToggleBookmark(int kind) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return false;
    stickySelect = 0;
    const int line = CurrentSearchLine();
    if (kind == 0) return doc->CycleBookmark(line);
    // Setting the kind a line already has removes it, while another kind is replaced: asking for 2
    // turns 2 into 0 and 1 into 2. Kind 0 is not a mark but the request to cycle, handled above.
    return doc->SetBookmark(line, doc->GetBookmark(line) == kind ? 0 : kind);
}

void TxEditorView::NextBookmark() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    // Any nonzero kind counts, so one command visits all the kinds of bookmark.
    TxLineWalkResult result = WalkLines(doc->LineCount(), CurrentSearchLine(), true, g_optSearchWrap != 0, true,
                                        [doc](int line) { return doc->GetBookmark(line) != 0; });
    if (result.line < 0) FailJump("ブックマークが見つかりません.");
    else LandJump(TxFilePos{result.line, 0}, result.wrapped);
}

void TxEditorView::PrevBookmark() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    TxLineWalkResult result = WalkLines(doc->LineCount(), CurrentSearchLine(), false, g_optSearchWrap != 0, true,
                                        [doc](int line) { return doc->GetBookmark(line) != 0; });
    if (result.line < 0) FailJump("ブックマークが見つかりません.");
    else LandJump(TxFilePos{result.line, 0}, result.wrapped);
}

void TxEditorView::ClearAllBookmarks() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    // Having nothing to clear is reported, so the command does not appear to have been ignored.
    if (doc->CountBookmarks() == 0) {
        ShowStatusError("ブックマークは設定されていません.");
        return;
    }
    doc->ClearBookmarks();
}

void TxEditorView::NextChangedLine() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    // The walk starts at the caret's own line, unlike the bookmark commands, which step back a
    // line when a selection ends at offset 0.
    TxLineWalkResult result = FindChangedLine(doc->LineCount(), caretPos.line, true, g_optSearchWrap != 0,
                                              [doc](int line) { return doc->GetLine(line)->IsChanged(); });
    if (result.line < 0) FailJump("変更のあった行が見つかりません.");
    else LandJump(TxFilePos{result.line, 0}, result.wrapped);
}

void TxEditorView::PrevChangedLine() {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return;
    stickySelect = 0;
    // The backward twin of NextChangedLine, with the same start line and the same wrap option.
    TxLineWalkResult result = FindChangedLine(doc->LineCount(), caretPos.line, false, g_optSearchWrap != 0,
                                              [doc](int line) { return doc->GetLine(line)->IsChanged(); });
    if (result.line < 0) FailJump("変更のあった行が見つかりません.");
    else LandJump(TxFilePos{result.line, 0}, result.wrapped);
}

// Column guides.

bool TxEditorView::SetGuideColumn(int mode, int column, bool redraw) {
    TxEditorDoc* doc = GetEditorDoc();
    TxLangProperty* property = LanguagePropertyOf(doc);
    if (!property) return false;
    stickySelect = 0;
    if (column < 0) column = caretDisplay.column;
    // A document that wraps limits guides to its wrap column, for instance 80; a wrap column of 0
    // or less leaves the general maximum.
    const int limit = doc->WrapColumn() > 0 ? doc->WrapColumn() : g_maxWrapColumn;
    TxGuideEdit edit = EditGuideColumns(property->guideColumns, static_cast<TxGuideEditMode>(mode), column, limit);
    // Accepted and changed are separate answers: a request can be valid and alter nothing. Only a
    // change marks the language settings and repaints, while the caller learns whether the request
    // was accepted.
    if (edit.changed) {
        OnGuideColumnChanged(column, edit.added);
        property->MarkChanged();
        // The guides belong to the language, so other views of the same language have to be
        // redrawn too. With redraw false the caller takes care of that.
        if (redraw) BroadcastGuideChange(doc->Language());
    }
    return edit.accepted;
}

bool TxEditorView::ClearGuideColumns() {
    TxLangProperty* property = LanguagePropertyOf(GetEditorDoc());
    if (!property) return false;
    stickySelect = 0;
    // Guides come from the list and from the step, so both must be empty before there is nothing
    // to do. That case succeeds without marking the settings as changed.
    if (property->guideColumns.empty() && property->guideStep == 0) return true;
    property->guideColumns.clear();
    property->guideStep = 0;
    property->MarkChanged();
    BroadcastGuideChange(GetEditorDoc()->Language());
    return true;
}

bool TxEditorView::IsGuideColumnAt(int column) {
    TxLangProperty* property = LanguagePropertyOf(GetEditorDoc());
    return property && property->IsGuideColumn(column);
}

// lParam names the language as the views' documents know it, so that each view of that
// language repaints.
void TxEditorView::BroadcastGuideChange(const void* property) {
    CWnd* main = AfxGetMainWnd();
    // Without a main window the top-level ancestor of this view is used. EnumChildWindows also
    // reaches nested children, so views inside child frames get the message.
    HWND top = main ? main->m_hWnd : ::GetAncestor(m_hWnd, GA_ROOT);
    if (top) ::EnumChildWindows(top, SendGuideChange, reinterpret_cast<LPARAM>(property));
}
