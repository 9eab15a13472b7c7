// The commands of markup documents: selecting and jumping between tags, deleting tags and tag
// pairs, entity and case conversions.
#include "view/win32/TxEditorView.h"

#include "document/EditorDoc.h"
#include "document/HtmlTags.h"
#include "document/commands/HtmlCommand.h"
#include "view/win32/ViewCommandHints.h"

namespace {

constexpr UINT kFirstHtmlCommand = 35419;
constexpr UINT kLastHtmlCommand = 35438;

const char kNotHtml[] = "HTMLベースのドキュメントではありません.";
const char kNotInTag[] = "カーソルがHTMLタグ内にありません.";
const char kNoPartner[] = "対応するHTMLタグが見つかりません.";

}  // namespace

bool TxEditorView::RunHtmlCommands(UINT id) {
    if (id < kFirstHtmlCommand || id > kLastHtmlCommand) return false;
    stickySelect = 0;
    TxEditorDoc* doc = GetEditorDoc();
    if (!doc) return true;
    const bool edits = id == 35426 || id == 35428 || id == 35429 || (id >= 35430 && id <= 35433) || id >= 35437;
    if (id <= 35422) return true;  // the tag-insertion menus
    if (edits && doc->IsEditProhibited()) return true;
    const int kind = doc->GetHtmlKind();
    if (kind == kHtmlKindNone) {
        ShowStatusError(kNotHtml);
        return true;
    }
    switch (id) {
    case 35423:
        JumpToMatchingTag();
        break;
    case 35424:
        JumpToNextTag();
        break;
    case 35425:
        JumpToPreviousTag();
        break;
    case 35427:
        SelectTag();
        break;
    case 35428:
        DeleteTags();
        break;
    case 35429:
        DeleteTagPair();
        break;
    case 35430:
    case 35431:
    case 35432:
    case 35433:
        RunHtmlConversion(html_command::kCharsToEntities + static_cast<int>(id - 35430));
        break;
    case 35434:
        SelectTextBetweenTags();
        break;
    case 35435:
    case 35436:
        SelectTagPairRange(id == 35436);
        break;
    case 35437:
    case 35438:
        RunHtmlConversion(id == 35437 ? html_command::kUpperCaseNames : html_command::kLowerCaseNames);
        break;
    default:
        break;
    }
    return true;
}

bool TxEditorView::RunHtmlCommand(int kind) {
    TxEditorDoc* doc = GetEditorDoc();
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return false;
    TxFilePos start, end;
    GetSelection(&start, &end);
    const int direction = caretPos < selOriginPos ? -1 : 1;
    if (doc->ExecuteCommand(new TxEditorHtmlCommand(kind, start, end, direction, doc->GetHtmlKind()), this)) {
        ApplyDocumentHint(this, doc);
        return true;
    }
    ShowStatusError("カーソル位置または選択範囲にHTMLの編集対象が見つかりません.");
    return false;
}

void TxEditorView::DeleteTags() {
    TxEditorDoc* doc = GetEditorDoc();
    RECT r;
    if (selectionMode == SELECTION_RECTANGLE && GetSelectionRect(&r)) {
        const int direction = selOriginDisplay.row < caretDisplay.row ? 1 : selOriginDisplay.row > caretDisplay.row ? -1 : 0;
        TxRect rect{r.left, r.top, r.right, r.bottom};
        if (doc->ExecuteCommand(new TxEditorHtmlCommand(rect, direction, doc->GetHtmlKind()), this)) {
            SetSelectionMode(SELECTION_STREAM, false);
            ApplyDocumentHint(this, doc);
        } else {
            ShowStatusError("カーソル位置または選択範囲にHTMLの編集対象が見つかりません.");
        }
        return;
    }
    RunHtmlCommand(html_command::kDeleteTags);
}

void TxEditorView::DeleteTagPair() { RunHtmlCommand(html_command::kDeleteTagPair); }

void TxEditorView::RunHtmlConversion(int kind) { RunHtmlCommand(kind); }

void TxEditorView::SelectTag() {
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxFilePos start, end;
    GetSelection(&start, &end);
    TxTextRange tag;
    if (!FindEnclosingTag(GetEditorDoc(), start, &tag)) {
        ShowStatusError(kNotInTag);
        return;
    }
    SetSelection(tag.start, tag.end);
}

void TxEditorView::SelectTextBetweenTags() {
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxFilePos start, end;
    GetSelection(&start, &end);
    TxTextRange range;
    if (!FindTextBetweenTags(GetEditorDoc(), start, &range)) {
        ShowStatusError("カーソルがHTMLタグ間にありません.");
        return;
    }
    SetSelection(range.start, range.end);
    ShowStatusMessage("");
}

void TxEditorView::SelectTagPairRange(bool outside) {
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    TxFilePos start, end;
    GetSelection(&start, &end);
    TxTextRange tag, partner;
    int side = 0;
    int found = FindTagAndPartner(doc, start, &tag, &partner, doc->GetHtmlKind(), &side);
    if (found == 0) {
        ShowStatusError(kNotInTag);
        return;
    }
    if (found == 1) {
        ShowStatusError(kNoPartner);
        return;
    }
    const TxTextRange& earlier = side > 0 ? tag : partner;
    const TxTextRange& later = side > 0 ? partner : tag;
    TxFilePos from = outside ? earlier.start : earlier.end;
    TxFilePos to = outside ? later.end : later.start;
    // The origin stands on the partner's side.
    if (side > 0) SetSelection(to, from);
    else SetSelection(from, to);
}

void TxEditorView::JumpToMatchingTag() {
    if (!CheckSelectionMode(SELECTION_STREAM, false)) return;
    TxEditorDoc* doc = GetEditorDoc();
    TxFilePos start, end;
    GetSelection(&start, &end);
    TxTextRange tag, partner;
    int found = FindTagAndPartner(doc, start, &tag, &partner, doc->GetHtmlKind(), nullptr);
    if (found == 0) {
        ShowStatusError(kNotInTag);
        return;
    }
    if (found == 1) {
        ShowStatusError(kNoPartner);
        return;
    }
    SetSelection(partner.end, partner.start);
    ScrollToSelection();
}

void TxEditorView::JumpToNextTag() {
    TxEditorDoc* doc = GetEditorDoc();
    SetSelectionMode(SELECTION_STREAM, true);
    TxFilePos start, end;
    GetSelection(&start, &end);
    if (start == end) doc->NextCharPos(&end);
    TxTextRange tag;
    if (!FindNextTag(doc, end, &tag, nullptr, doc->GetHtmlKind())) {
        ShowStatusError("次のHTMLタグが見つかりません.");
        return;
    }
    SetSelection(tag.end, tag.start);
    ScrollToSelection();
}

void TxEditorView::JumpToPreviousTag() {
    TxEditorDoc* doc = GetEditorDoc();
    SetSelectionMode(SELECTION_STREAM, true);
    TxFilePos start, end;
    GetSelection(&start, &end);
    TxTextRange tag;
    if (!FindPreviousTag(doc, start, &tag, nullptr, doc->GetHtmlKind())) {
        ShowStatusError("前のHTMLタグが見つかりません.");
        return;
    }
    SetSelection(tag.end, tag.start);
    ScrollToSelection();
}
