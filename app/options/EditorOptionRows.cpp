// The editor page's rows and how each one is read and written.
#include "app/options/EditorOptionRows.h"

#include "settings/OptionVariables.h"
#include "settings/Settings.h"

namespace {

using T = RowTarget;

EditorOptionRow Var(const char* label, int* variable) { return {label, T::kVariable, variable, 0, 0}; }
EditorOptionRow VarValues(const char* label, int* variable, int checkedValue, int onValue, int offValue) {
    return {label, T::kVariable, variable, 0, 0, checkedValue, onValue, offValue};
}
EditorOptionRow Bit(const char* label, int* variable, std::uint32_t mask) {
    return {label, T::kVariableBit, variable, 0, mask};
}
EditorOptionRow Special(const char* label, RowTarget target, int word, std::uint32_t mask) {
    return {label, target, nullptr, word, mask};
}

const std::array<EditorOptionRow, kEditorRowCount> kRows = {{
    Var(" 書き込み禁止ファイルは編集禁止にする", &g_optReadOnlyNoEdit),
    Var(" 外部で更新されたファイルを自動的に読み込む", &g_optAutoReload),
    Var(" ドラッグ＆ドロップによる編集を有効にする", &g_optDragDropEdit),
    Var(" タイトルをフルパスで表示する", &g_optFullPathTitle),
    Var(" インテリマウススムーススクロール", &g_optWheelSmooth),
    VarValues(" オートインデント", &g_optAutoIndent, 1, 1, 0),
    Var(" オートインデントに空白もそのまま含める", &g_optIndentKeepBlanks),
    Var(" オートインデントのとき前行と同じ空白文字を使う", &g_optIndentCopyBlanks),
    Var(" スペースでタブ位置まで進める", &g_optTabInsertsSpaces),
    Var(" ダブルクリックで日本語文字列も選択する", &g_optDblClickJapaneseWords),
    Var(" トリプルクリックでファイル行を選択する", &g_optTripleClickFileLine),
    Var(" Homeキーで常にカラム1へカーソル移動する", &g_optHomeToColumn1),
    Var(" クリップボードから貼り付けた部分を選択する", &g_optSelectPasted),
    Var(" クリップボードへコピーした後に選択範囲をキャンセルする", &g_optDeselectAfterCopy),
    Var(" 選択範囲なしのコピーを無視する", &g_optIgnoreEmptyCopy),
    Var(" 選択範囲なしのコピーはカーソルのある行を対象にする", &g_optCopyLineWithoutSelection),
    Var(" 選択範囲なしの切り取りはカーソルのある行を対象にする", &g_optCutLineWithoutSelection),
    Var(" マーカー領域で始めた行選択でもテキスト領域では文字単位で選択する", &g_optMarkerSelectByChar),
    Var(" 文字選択と矩形選択モードをロックする", &g_optLockSelectionMode),
    Var(" 検索でファイルの終わりを越えたら先頭へ戻る", &g_optSearchWrap),
    Var(" 罫線引きでタブを使う", &g_optRuledLineTabs),
    Var(" 保存のときに行末の空白文字を保存しない", &g_optStripTrailingBlanks),
    Special(" タブによりできたスペースを･･･と表示する", T::kShowMarksBit, 0, 0x10),
    Var(" 開いている間はファイルを書き込み禁止にする", &g_optLockWhileOpen),
    Special(" 垂直スクロールバーを表示する", T::kScrollBarBit, 0, 1u << 21),
    Special(" 水平スクロールバーを表示する", T::kScrollBarBit, 0, 1u << 20),
    Var(" テキスト外の領域を表示する", &g_optShowOuterArea),
    Var(" 下線/ボックス行カーソルを実線で描く", &g_optSolidLineCursor),
    Var(" アクティブでないときも行カーソルを表示する", &g_optLineCursorInactive),
    Var(" スクロール中はカーソルをウインドウ内に留める", &g_optKeepCaretInWindow),
    Var(" スクロールアップ/ダウンでカーソルを同じ表示位置に留める", &g_optScrollKeepsCaretRow),
    Special(" 起動直後は上書きモードにする", T::kMiscEditBit, 0, 1u << 6),
    Var(" 桁位置をずらさないように上書きする", &g_optOverwriteKeepsColumns),
    Var(" 上書きモードのEnterキーで改行を挿入する", &g_optOverwriteEnterNewline),
    Var(" テンポラリファイルを使わず上書き保存する", &g_optNoTempFileSave),
    Special(" 保存のとき選択されているフィルタの拡張子を追加する", T::kMiscEditBit, 5, 1u << 5),
    Var(" バックアップファイルを残す", &g_optKeepBackup),
    Var(" Page Up, Page Downキーを半ページ単位にする", &g_optHalfPageKeys),
    Bit(" ファイルを開くときに長すぎる行で警告を出す", &g_optOpenWarnings, 1),
    Bit(" ファイルを開くとき不正な文字コードに警告を出す", &g_optOpenWarnings, 2),
    VarValues(" ファイルパスのドロップ挿入を有効にする", &g_optDropFilePath, -1, 2, 0),
    Bit(" ファイルパスのドロップ挿入で相対パスに変換する(Shiftキーで取り消し)", &g_optDropPathFlags, 1),
    Bit(" ファイルパスのドロップ挿入で \\ を / に変換する", &g_optDropPathFlags, 2),
    Bit(" ファイルパスのドロップ挿入でパスを二重引用符で囲む", &g_optDropPathFlags, 4),
    Var(" JISファイルへ半角カナを保存するとき7-bitに変換する( ESC, '(', 'I' )", &g_optJisKana7Bit),
    Var(" JISファイルへASCII文字を保存するとき JIS X 201 へシフトする", &g_optJisRomanShift),
    Var(" EUC/JISファイルへ保存するとき IBM 拡張漢字を変換する", &g_optEucJisIbmOnSave),
    Var(" EUC/JISファイルから読み込むとき IBM 拡張漢字へ変換する", &g_optEucJisIbmOnLoad),
    Var(" UTF-7ファイルへ保存するとき \\ や ~ もエンコードする", &g_optUtf7EncodeSpecials),
    Var(" UTF-7を自動判定の対象外とする", &g_optUtf7NoDetect),
    Var(" UTF-8ファイルへ保存するとき 0u0000 を 0xC0 0x80 にエンコードする", &g_optUtf8EncodeNul),
    Var(" XML宣言 <?xml ... ?> も漢字コードを決めるヒントとして使う", &g_optXmlDeclHint),
    Var(" 罫線引きのUndo/Redoする単位を小さくする", &g_optRuledLineSmallUndo),
    Var(" 編集禁止のテキストをSpaceキーでスクロールする", &g_optSpaceScrollsReadOnly),
    Var(" 行頭・行末をこえてカーソルを移動させない", &g_optCaretStaysInLine),
    Special(" 複数言語をインストールしたシステムで発生する描画問題を修正する", T::kMiscEditBit, 3, 1u << 20),
    Var(" キャレットの移動跡を再描画する", &g_optRedrawCaretTrail),
    VarValues(" 0.5秒以内の連続したビープを間引く", &g_optBeepMode, 1, 1, 2),
    Var(" 右マウスクリックでキャレットを移動する", &g_optRightClickMovesCaret),
    Var(" キー入力中はマウスカーソルを隠す", &g_optHideMouseWhileTyping),
    Var(" 表示リフレッシュでカーソル行を画面の中央に移動する", &g_optCenterCaretOnRefresh),
    Var(" 再変換終了で IME をオフにする", &g_optImeOffAfterReconvert),
    Var(" レイアウト変更を3通りにする(ウインドウ幅、固定幅、折り返しなし)", &g_optThreeWayLayoutToggle),
}};

void WriteRow(const EditorOptionRow& row, bool checked, TxSettings& record) {
    switch (row.target) {
    case T::kVariable: *row.variable = checked ? row.onValue : row.offValue; break;
    case T::kVariableBit:
        *row.variable = checked ? (*row.variable | static_cast<int>(row.mask)) : (*row.variable & ~static_cast<int>(row.mask));
        break;
    case T::kShowMarksBit:
        g_optShowMarks = static_cast<unsigned short>(checked ? (g_optShowMarks | row.mask) : (g_optShowMarks & ~row.mask));
        break;
    case T::kScrollBarBit:
        record.scrollBars = checked ? (record.scrollBars | static_cast<int>(row.mask))
                                    : (record.scrollBars & ~static_cast<int>(row.mask));
        break;
    case T::kMiscEditBit: {
        std::uint32_t& word = record.miscEdit[static_cast<std::size_t>(row.word)];
        word = checked ? (word | row.mask) : (word & ~row.mask);
        break;
    }
    }
}

}  // namespace

const std::array<EditorOptionRow, kEditorRowCount>& EditorOptionRowTable() { return kRows; }

int ReadEditorRow(const EditorOptionRow& row, const TxSettings& record) {
    switch (row.target) {
    case T::kVariable: return row.checkedValue < 0 ? *row.variable != 0 : *row.variable == row.checkedValue;
    case T::kVariableBit: return (static_cast<std::uint32_t>(*row.variable) & row.mask) != 0;
    case T::kShowMarksBit: return (g_optShowMarks & row.mask) != 0;
    case T::kScrollBarBit: return (static_cast<std::uint32_t>(record.scrollBars) & row.mask) != 0;
    case T::kMiscEditBit: return (record.miscEdit[static_cast<std::size_t>(row.word)] & row.mask) != 0;
    }
    return 0;
}

EditorRowChecks ReadEditorRows(const TxSettings& record) {
    EditorRowChecks checks{};
    for (std::size_t i = 0; i < kEditorRowCount; ++i) checks[i] = ReadEditorRow(kRows[i], record);
    return checks;
}

EditorRowChanges WriteEditorRows(const EditorRowChecks& checks, TxSettings& record) {
    EditorRowChanges changes;
    for (std::size_t i = 0; i < kEditorRowCount; ++i) {
        const bool checked = checks[i] != 0;
        if (checked == (ReadEditorRow(kRows[i], record) != 0)) continue;
        WriteRow(kRows[i], checked, record);
        switch (i) {
        case editor_row::kShowOuterArea: changes.displayFlags |= display_change::kOuterArea; break;
        case editor_row::kSolidLineCursor: changes.displayFlags |= display_change::kLineCursor; break;
        case editor_row::kVerticalScrollBar:
        case editor_row::kHorizontalScrollBar: changes.displayFlags |= display_change::kScrollBars; break;
        case editor_row::kShowTabDots: changes.displayFlags |= display_change::kMarks; break;
        case editor_row::kLockWhileOpen: changes.lockWhileOpen = true; break;
        case editor_row::kDrawingFix: changes.drawingFixChanged = true; break;
        case editor_row::kFullPathTitle: changes.fullPathTitleChanged = true; break;
        default: break;
        }
    }
    return changes;
}

void ApplyExclusiveRows(EditorRowChecks& checks, std::size_t changedRow) {
    using namespace editor_row;
    if (changedRow == kIgnoreEmptyCopy && checks[kIgnoreEmptyCopy]) checks[kCopyLineWithoutSelection] = 0;
    if (changedRow == kCopyLineWithoutSelection && checks[kCopyLineWithoutSelection]) checks[kIgnoreEmptyCopy] = 0;
}
