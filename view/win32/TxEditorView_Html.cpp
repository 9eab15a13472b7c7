// The commands of markup documents: selecting and jumping between tags, deleting tags and tag
// pairs, entity and case conversions.
#include "view/win32/TxEditorView.h"

#include "resources/CommandIds.h"

#include "document/EditorDoc.h"
#include "document/HtmlTags.h"
#include "document/LineScanState.h"
#include "document/commands/HtmlCommand.h"
#include "view/win32/ViewCommandHints.h"

namespace {

// 35419-35422 are the tag-insertion menus, which do nothing themselves.
constexpr UINT kFirstHtmlCommand = 35419;
constexpr UINT kLastTagInsertionMenu = 35422;
constexpr UINT kLastHtmlCommand = ID_HTML_ELEMENT_LOWER;

const char kNotHtml[] = "HTMLベースのドキュメントではありません.";
const char kNotInTag[] = "カーソルがHTMLタグ内にありません.";
const char kNoPartner[] = "対応するHTMLタグが見つかりません.";
const char kNothingToEdit[] = "カーソル位置または選択範囲にHTMLの編集対象が見つかりません.";

// Scanner states from here on are inside a tag or a script; below it is markup text.
constexpr int kFirstTagState = 128;

}  // namespace

// A true result says only that the id lies in this range. It is also returned when there is no
// document, when editing is prohibited and when the document is not markup, so a caller cannot
// tell from it whether anything happened.
bool TxEditorView::RunHtmlCommands(UINT id) {
    if (id < kFirstHtmlCommand || id > kLastHtmlCommand) return false;
    stickySelect = 0;
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return true;
    // These are the commands that change text; the others move or select and stay usable where
    // editing is prohibited. A new editing command has to be added here, because the switch below
    // does not test for it. The two range tests rely on the conversion ids being adjacent and on
    // the element case ids closing the whole range.
    const bool edits = id == ID_HTML_INSERT_BREAK || id == ID_HTML_DELETE_TAG || id == ID_HTML_DELETE_TAG_PAIR ||
                       (id >= ID_HTML_TO_ENTITIES && id <= ID_HTML_FROM_HTML) || id >= ID_HTML_ELEMENT_UPPER;
    if (id <= kLastTagInsertionMenu) return true;
    if (edits && doc->IsEditProhibited()) return true;
    const int kind = doc->GetHtmlKind();
    if (kind == kHtmlKindNone) {
        ShowStatusError(kNotHtml);
        return true;
    }
    switch (id) {
    case ID_HTML_MATCHING_TAG:
        JumpToMatchingTag();
        break;
    case ID_HTML_NEXT_TAG:
        JumpToNextTag();
        break;
    case ID_HTML_PREV_TAG:
        JumpToPreviousTag();
        break;
    case ID_HTML_INSERT_BREAK:
        InsertHtmlLineBreak();
        break;
    case ID_HTML_SELECT_TAG:
        SelectTag();
        break;
    case ID_HTML_DELETE_TAG:
        DeleteTags();
        break;
    case ID_HTML_DELETE_TAG_PAIR:
        DeleteTagPair();
        break;
    case ID_HTML_TO_ENTITIES:
    case ID_HTML_FROM_ENTITIES:
    case ID_HTML_TO_HTML:
    case ID_HTML_FROM_HTML:
        // The distance from the first conversion id is added to the first conversion word, so the
        // four ids and the four words must keep the same order: the first id adds 0, the one after
        // it 1.
        RunHtmlConversion(html_command::kAllEntities | (html_command::kCharsToEntities + static_cast<int>(id - ID_HTML_TO_ENTITIES)));
        break;
    case ID_HTML_SELECT_TEXT:
        SelectTextBetweenTags();
        break;
    case ID_HTML_SELECT_TAG_INSIDE:
    case ID_HTML_SELECT_TAG_OUTSIDE:
        SelectTagPairRange(id == ID_HTML_SELECT_TAG_OUTSIDE);
        break;
    case ID_HTML_ELEMENT_UPPER:
    case ID_HTML_ELEMENT_LOWER:
        RunHtmlConversion(id == ID_HTML_ELEMENT_UPPER ? html_command::kUpperCaseNames : html_command::kLowerCaseNames);
        break;
    default:
        break;
    }
    return true;
}

// The callers pass a freshly allocated command and do not touch it afterwards. A refusal is
// reported as nothing to edit and leaves the selection as it was; success returns the view to
// stream mode before the document's hint is applied, which matters after a rectangle deletion.
bool TxEditorView::ExecuteHtmlCommand(TxEditorHtmlCommand* command) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc->ExecuteCommand(command, this)) {
        ShowStatusError(kNothingToEdit);
        return false;
    }
    SetSelectionMode(SELECTION_STREAM, false);
    ApplyDocumentHint(this, doc);
    return true;
}

bool TxEditorView::RunHtmlCommand(int word) {
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return false;
    TxFilePos start, end;
    GetSelection(&start, &end);
    // Tells the command which end of the range holds the caret: -1 when the caret precedes the
    // origin, otherwise 1, which includes an empty selection.
    const int direction = caretPos < selOriginPos ? -1 : 1;
    TxEditorDoc* doc = GetEditorDoc();
    return ExecuteHtmlCommand(new TxEditorHtmlCommand(word, start, end, direction, doc->GetHtmlKind()));
}

void TxEditorView::InsertHtmlLineBreak() {
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    TxFilePos start, end;
    GetSelection(&start, &end);
    // The scanner state at the selection start chooses the kind of break: state 127 passes true,
    // state 128 passes false. Plain Enter also passes false, so inside a tag or script this asks
    // for the same newline as Enter.
    const int state = GetLineScanState(doc->LanguageState().scanner, doc->GetLine(start.line), start.offset, true, nullptr);
    InsertNewline(state < kFirstTagState, false);
}

void TxEditorView::DeleteTags() {
    RECT r;
    // A rectangle needs its own command, since RunHtmlCommand insists on a stream selection.
    if (selectionMode == SELECTION_RECTANGLE && GetSelectionRect(&r)) {
        // The direction compares rows alone: origin row 3 and caret row 7 give 1, the reverse
        // gives -1, and a rectangle within one row gives 0.
        const int direction = selOriginDisplay.row < caretDisplay.row ? 1 : selOriginDisplay.row > caretDisplay.row ? -1 : 0;
        TxRect rect{r.left, r.top, r.right, r.bottom};
        ExecuteHtmlCommand(new TxEditorHtmlCommand(rect, direction, GetEditorDoc()->GetHtmlKind()));
        return;
    }
    RunHtmlCommand(html_command::kDeleteTags);
}

void TxEditorView::DeleteTagPair() { RunHtmlCommand(html_command::kDeleteTagPair); }

void TxEditorView::RunHtmlConversion(int word) { RunHtmlCommand(word); }

// Selects the range find gives for the selection start; the failure is reported when there is none.
bool TxEditorView::SelectRangeAtSelection(TxTagRangeFinder find, const char* failure) {
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return false;
    TxFilePos start, end;
    GetSelection(&start, &end);
    TxTextRange range;
    if (!find(GetEditorDoc(), start, &range)) {
        ShowStatusError(failure);
        return false;
    }
    SetSelection(range.start, range.end);
    return true;
}

void TxEditorView::SelectTag() { SelectRangeAtSelection(FindEnclosingTag, kNotInTag); }

void TxEditorView::SelectTextBetweenTags() {
    if (SelectRangeAtSelection(FindTextBetweenTags, "カーソルがHTMLタグ間にありません.")) ShowStatusMessage("");
}

// The tag find gives at the selection start and its partner; the failure is reported and gives 0.
int TxEditorView::FindTagPairAtSelection(TxTagPairFinder find, TxTextRange* tag, TxTextRange* partner, int* side) {
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return 0;
    TxEditorDoc* doc = GetEditorDoc();
    TxFilePos start, end;
    GetSelection(&start, &end);
    const int found = find(doc, start, tag, partner, doc->GetHtmlKind(), side);
    // The finder answers 0 for no tag and 2 for a tag with its partner; any other count is
    // reported as a missing partner. Callers therefore see just 0 or 2 and may use the ranges only
    // after 2.
    if (found != 2) {
        ShowStatusError(found == 0 ? kNotInTag : kNoPartner);
        return 0;
    }
    return found;
}

void TxEditorView::SelectTagPairRange(bool outside) {
    TxTextRange tag, partner;
    int side = 0;
    if (!FindTagPairAtSelection(FindTagAndPartner, &tag, &partner, &side)) return;
    // A positive side means the found tag comes before its partner. Sorting the two first lets one
    // rule serve both commands: for <b>x</b> at offset 0 the tags cover 0-3 and 4-8, so inside
    // selects 3-4 and outside 0-8.
    const TxTextRange& earlier = side > 0 ? tag : partner;
    const TxTextRange& later = side > 0 ? partner : tag;
    TxFilePos from = outside ? earlier.start : earlier.end;
    TxFilePos to = outside ? later.end : later.start;
    // The origin stands on the partner's side.
    if (side > 0) SetSelection(to, from);
    else SetSelection(from, to);
}

// A found tag is selected with the caret at its start and brought into view.
void TxEditorView::SelectFoundTag(bool found, const TxTextRange& tag, const char* failure) {
    if (!found) {
        ShowStatusError(failure);
        return;
    }
    // The selection covers the whole tag so that a repeated jump can continue from it: the
    // next-tag search starts at its end and the previous-tag search at its start.
    SetSelection(tag.end, tag.start);
    ScrollToSelection();
}

// Only from within a tag: between tags there is nothing to jump from.
void TxEditorView::JumpToMatchingTag() {
    TxTextRange tag, partner;
    int side = 0;
    // Failures have already been reported by the pair search, so the message passed on here is not
    // needed.
    if (FindTagPairAtSelection(FindEnclosingTagAndPartner, &tag, &partner, &side)) SelectFoundTag(true, partner, nullptr);
}

void TxEditorView::JumpToNextTag() {
    TxEditorDoc* doc = GetEditorDoc();
    SetSelectionMode(SELECTION_STREAM, true);
    TxFilePos start, end;
    GetSelection(&start, &end);
    // Without a selection the search starts one character after the caret, so a tag beginning
    // right at the caret is passed over. Only the local position moves; a failed search leaves the
    // caret where it was.
    if (start == end) doc->NextCharPos(&end);
    TxTextRange tag;
    SelectFoundTag(FindNextTag(doc, end, &tag, nullptr, doc->GetHtmlKind()) != 0, tag, "次のHTMLタグが見つかりません.");
}

void TxEditorView::JumpToPreviousTag() {
    TxEditorDoc* doc = GetEditorDoc();
    SetSelectionMode(SELECTION_STREAM, true);
    TxFilePos start, end;
    GetSelection(&start, &end);
    TxTextRange tag;
    SelectFoundTag(FindPreviousTag(doc, start, &tag, nullptr, doc->GetHtmlKind()) != 0, tag, "前のHTMLタグが見つかりません.");
}
