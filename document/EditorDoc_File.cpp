// The document's file side: clearing, new documents, loading with the load report, saving
// through the replacement protocol, the file status with its lock, outside changes and reopening.
#include "document/EditorDoc.h"

#include "settings/OptionVariables.h"
#include "base/FileSystem.h"
#include "base/PathUtil.h"
#include "base/ShowMessage.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"
#include "document/DocumentLoad.h"
#include "document/DocumentSave.h"
#include "document/commands/EncodingCommand.h"
#include "document/FileHistory.h"
#include "document/FileReplacement.h"
#include "document/commands/LineTermCommand.h"
#include "document/kanji/LineReaderInput.h"
#include "document/kanji/LineReaderSink.h"
#include "document/kanji/TextWriterOutput.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Texts that begin with a space are put behind the file's display name. Those with % are formats,
// so the order and types of their arguments must stay in step with the calls.
const char kCannotOpen[] = " ファイルが開けません.";
const char kReadFailed[] = " ファイルの読み込み中にエラーが発生したため開けませんでした.";
const char kTooLargeForMemory[] = " ファイルはメモリに収まらないため開けませんでした.";
const char kOpened[] = "%s ファイルを開きました. ( %d行, %ldバイト )";
const char kLongLines[] = "%d 文字を越える長い行を切り捨てました.\n";
const char kBadChars[] = "ファイル読み込み中に正しくない文字がありました.\n";
const char kNoSjisForm[] = "Shift JIS で表せない文字を ? に置き換えた行があります.\n";
const char kLeftoverCopy[] = "保存が途中で終わったときの元のファイルのコピーが %s に残っている可能性があります.\n";
const char kNotPlainFile[] = " は普通のファイルではありません.";
const char kWriteProtected[] = " は書き込み禁止です.";
const char kChangedOutsideAsk[] = "%s は外部で変更されている可能性があります.\n上書きしますか?";
const char kChangedOutsideStop[] = " は外部で変更されている可能性があるため保存を中止しました.";
const char kLossesAsk[] = "%s を読み込んだとき次のことがあったため, 上書きするとファイルの内容が変わります.\n%s上書きしますか?";
// The loss lines are joined into the second %s of kLossesAsk. Each must end with a line break so
// that the question starts on a line of its own.
const char kCutLoss[] = "・%d バイトを越える行の残りを切り捨てました.\n";
const char kDroppedLoss[] = "・正しくない文字を読み飛ばしました.\n";
const char kReplacedLoss[] = "・Shift JIS で表せない文字を ? に置き換えました.\n";
const char kWindowsFormsChange[] = "・%d 個の文字を Windows の文字 (－ ～ ∥ ￠ ￡ ￢) として読み込みました.\n";
const char kSubstitutesAsk[] = "%s には保存する漢字コードで表せない文字が %d 個あり, 別の文字で保存されます.\n保存しますか?";
const char kSaveStopped[] = " の保存を中止しました.";
const char kCannotCreate[] = " ファイルが開けないため保存に失敗しました.";
const char kSaveFailed[] = " の保存に失敗しました. ディスクの空き容量を調べてください.";
const char kSaved[] = " を保存しました. ( %d行, %ldバイト )";
const char kReloadAsk[] = "ファイル %s が外部で更新されています.\n再度エディタに読み込みますか?";
const char kReloadModifiedAsk[] =
    "ファイル %s が外部で更新されています.\nしかしエディタ内でもテキストを修正しているので\n"
    "再度読み込むとエディタで行った変更が失われます.\nそれでも読み込みますか?";
const char kReopenModifiedAsk[] = "ドキュメントが変更されています.\nそれでもファイルを読み直しますか?";

bool SamePath(const std::string& a, const std::string& b) { return sjis::CompareNoCase(a.c_str(), b.c_str()) == 0; }

bool IsUnicodeCode(int code) {
    return code == kKanjiCodeUtf8 || code == kKanjiCodeUtf8N || code == kKanjiCodeUnicodeLe ||
           code == kKanjiCodeUnicodeBe || code == kKanjiCodeUtf7;
}

TextWriterOptions WriterOptions() {
    TextWriterOptions options;
    options.jisAsciiAsRoman = g_optJisRomanShift != 0;
    options.jisKana7Bit = g_optJisKana7Bit != 0;
    options.utf7EncodeBackslashTilde = g_optUtf7EncodeSpecials != 0;
    options.utf8NulAsC080 = g_optUtf8EncodeNul != 0;
    return options;
}

// The load warnings the options ask for, one line each.
std::string LoadWarnings(unsigned readFlags) {
    // The option is a set of bits: 1 asks for the report on cut lines, 2 for the two on
    // characters. A value of 3 asks for all of them.
    std::string text;
    if ((g_optOpenWarnings & 1) && (readFlags & read_flags::kLineCut)) text += FormatText(kLongLines, kMaxLineLength);
    if (g_optOpenWarnings & 2) {
        if (readFlags & read_flags::kInvalidBytes) text += kBadChars;
        if (readFlags & read_flags::kUnconvertible) text += kNoSjisForm;
    }
    return text;
}

// What saving the text over its file in code would change besides the edits, one line each.
std::string ChangesOverFile(const TxDocFileState& file, int code) {
    // An empty result means there is nothing to ask about. The count of Windows forms matters only
    // when the text is saved in one of the Unicode codes.
    std::string text;
    if (file.loadLosses & read_flags::kLineCut) text += FormatText(kCutLoss, kMaxLineLength);
    if (file.loadLosses & read_flags::kInvalidBytes) text += kDroppedLoss;
    if (file.loadLosses & read_flags::kUnconvertible) text += kReplacedLoss;
    if (file.windowsForms > 0 && IsUnicodeCode(code))
        text += FormatText(kWindowsFormsChange, static_cast<int>(file.windowsForms));
    return text;
}

}  // namespace

// Empties the document but keeps its path. A lock is taken off the file first, because the flag
// that tells of it is lost when the file state is reset.
void TxEditorDoc::DeleteContents() {
    ++contentsGeneration;
    if (!file.path.empty() && file.fileLocked) os::Files().SetReadOnly(file.path, false);
    ResetLines();
    wrapColumn = 0;
    breakLine = nullptr;
    lineEndMode = 0;
    const std::string path = file.path;
    file = TxDocFileState();
    file.path = path;
    file.kanjiCode = 0;
    SetEditProhibited(false);
    language.markupKind = -1;
    language.pendingRescans = 0;
    hintKind = 0;
    ClearUndoList();
}

void TxEditorDoc::OnNewDocument() {
    language.runLangName.clear();
    SetLineEndMode(g_optNewFileLineEnd);
    file.kanjiCode = g_optNewFileKanjiCode;
    tabWidth = 8;
}

bool TxEditorDoc::OnOpenDocument(const std::string& path) {
    // The chosen code holds for one load only. It is cleared before anything can fail, so a failed
    // open does not pass it on to the next file.
    const KanjiCode code = static_cast<KanjiCode>(file.nextLoadCode);
    file.nextLoadCode = 0;
    const std::string name = FileDisplayName(path);
    std::FILE* stream = os::Files().Open(path, "rb");
    if (!stream) {
        ShowStatusLine(name + kCannotOpen);
        return false;
    }
    // The file is read aside: a read that fails leaves the text, its undo list, the modified
    // flag and the path as they were, and the file locked as it was.
    TxLineList fileLines;
    const TxLoadResult result = ReadFileLines(stream, fileLines, code);
    os::Files().Close(stream);
    if (result.readFlags & (read_flags::kReadError | read_flags::kOutOfMemory)) {
        ShowStatusLine(name + (result.readFlags & read_flags::kOutOfMemory ? kTooLargeForMemory : kReadFailed));
        return false;
    }
    // The file let go keeps the language chosen for it, as it would on a close.
    if (!file.path.empty() && path != file.path)
        FileHistory().Update(file.path, language.langName, language.langTabWidth, false, true);
    // The command line's language was for the file it named.
    if (path != file.path) language.runLangName.clear();
    // The old contents go before the new lines come in. The other order would clear the text just
    // read, and the code and losses set below would be reset.
    DeleteContents();
    SwapLines(fileLines);
    file.kanjiCode = result.code;
    // A file of plain ASCII gives the reader no sign of its code, so the encoding its XML
    // declaration names may be taken instead. This looks at the document's own lines and so needs
    // the swap above.
    if (result.plainAscii && g_optXmlDeclHint) {
        if (int declared = DetectXmlEncoding()) file.kanjiCode = declared;
    }
    // Kept for the save, which asks before it writes over a file whose text was not taken in
    // whole.
    file.loadLosses = result.readFlags & (read_flags::kLineCut | read_flags::kInvalidBytes | read_flags::kUnconvertible);
    file.windowsForms = result.windowsForms;
    SetLineEndMode(result.lineEndMode);
    file.path = path;
    SetSavePoint();
    // Also sets the base size that the closing status line shows, and puts the lock on the file if
    // the option asks for it.
    RecordFileStatus(path, true);
    FileHistory().Update(path, language.langName, language.langTabWidth, true, false);
    ApplyLanguage(&path, false, 0);

    std::string warnings = LoadWarnings(result.readFlags);
    // A copy that may hold text the file lost is named whatever the options say.
    for (const std::string& copy : TxFileReplacement::LeftoverCopies(path))
        warnings += FormatText(kLeftoverCopy, copy.c_str());
    if (!warnings.empty()) {
        // The views are brought up to the new text before the message box holds things up.
        UpdateAllViews(nullptr, HINT_ALL, nullptr);
        ShowMessage(mb::kOk, "%s", warnings.c_str());
    }
    ShowStatusLine(FormatText(kOpened, name.c_str(), lineCount, static_cast<long>(file.baseSize)));
    return true;
}

// The stream is only wrapped here; OnOpenDocument, which opened it, closes it again.
TxLoadResult TxEditorDoc::ReadFileLines(std::FILE* stream, TxLineList& lines, int code) {
    TxFileByteSource source(stream);
    return TxDocumentLoader::Load(lines, source, static_cast<KanjiCode>(code));
}

// Checks the file at path, writes the text to the replacement's target, verifies it, puts it in
// place, and only then brings the document into line with what was written. Until the replacement
// is committed, every failure goes through fail and leaves the text as it was.
bool TxEditorDoc::OnSaveDocument(const std::string& path) {
    const int code = g_nextSaveEncoding ? g_nextSaveEncoding : file.kanjiCode;
    const LineEnd forced = static_cast<LineEnd>(g_nextSaveLineEnd);
    // The choices for the next save are used up at once, so a save that is refused or cancelled
    // does not hand them to a later one.
    g_nextSaveEncoding = g_nextSaveLineEnd = 0;
    const std::string name = FileDisplayName(path);
    auto fail = [&name](const std::string& tail) {
        ShowStatusLine(name + tail);
        return false;
    };

    const bool ownFile = !file.path.empty() && SamePath(file.path, path);
    os::FileStatus status;
    const bool exists = os::Files().GetStatus(path, status);
    if (exists) {
        if (status.isFolder) return fail(kNotPlainFile);
        // A read-only flag that the document set itself as its lock is no obstacle.
        if (status.readOnly && !(ownFile && file.fileLocked)) return fail(kWriteProtected);
        // A base time of 0 means that no status was recorded, so there is nothing to compare.
        // Otherwise a difference in either time or size is enough to ask.
        if (ownFile && file.baseTime != 0 && (status.writeTime != file.baseTime || status.size != file.baseSize) &&
            ShowMessage(mb::kOkCancel | mb::kIconWarning, kChangedOutsideAsk, name.c_str()) != mb::kIdOk) {
            return fail(kChangedOutsideStop);
        }
        // Saving under another name leaves the original file as it is, so what was lost on loading
        // is asked about only for the document's own file.
        const std::string changes = ownFile ? ChangesOverFile(file, code) : std::string();
        if (!changes.empty() && ShowMessage(mb::kOkCancel | mb::kIconWarning, kLossesAsk, name.c_str(),
                                            changes.c_str()) != mb::kIdOk) {
            return fail(kSaveStopped);
        }
    }

    TxFileReplacement replacement;
    TxFileReplacement::Options options;
    options.keepBackup = g_optKeepBackup != 0;
    options.writeInPlace = g_optNoTempFileSave != 0;
    // Tells the replacement that the read-only flag on the file is the document's own lock.
    options.locked = ownFile && file.fileLocked;
    if (!replacement.Begin(path, options)) return fail(replacement.Failure());
    std::FILE* stream = os::Files().Open(replacement.Target(), "wb");
    if (!stream) {
        replacement.Abort(false);
        return fail(kCannotCreate);
    }
    TxFileByteTarget target(stream);
    TxSaveOptions saveOptions;
    saveOptions.code = static_cast<KanjiCode>(code);
    saveOptions.forcedLineEnd = forced;
    saveOptions.documentLineEnd = static_cast<LineEnd>(GetLineEndMode());
    saveOptions.stripBlanks = g_optStripTrailingBlanks;
    saveOptions.writer = WriterOptions();
    const TxSaveResult result = TxDocumentSaver::Save(*this, target, saveOptions);
    // The new text must be on the disk before it takes the file's place.
    const bool committed = result.written && os::Files().Commit(stream);
    // The stream is closed even when the write or the commit failed, and before the size is read
    // below.
    const bool closed = os::Files().Close(stream);
    // A file written over is cut to the new text by its open, which a disk may refuse without
    // the open failing (Wine goes on): the size tells whether old bytes are left behind.
    os::FileStatus written;
    const bool whole = closed && os::Files().GetStatus(replacement.Target(), written) && written.size == target.Written();
    if (!committed || !whole) {
        replacement.Abort(true);
        // The old text written back is the file the document was read from, not a change by
        // someone else.
        if (replacement.Rewrote()) RecordFileStatus(path, true);
        return fail(replacement.Failure().empty() ? std::string(kSaveFailed) : replacement.Failure());
    }
    // How many characters had to be substituted is known only after the text is written. The
    // replacement is not committed yet, so a cancel can still be undone by Abort.
    if (result.substituted > 0 && ShowMessage(mb::kOkCancel | mb::kIconWarning, kSubstitutesAsk, name.c_str(),
                                              static_cast<int>(result.substituted)) != mb::kIdOk) {
        replacement.Abort(true);
        return fail(replacement.Failure().empty() ? std::string(kSaveStopped) : replacement.Failure());
    }
    if (!replacement.Commit()) return fail(replacement.Failure());

    {
        // The text takes the line ends and the code the file now has, as one undo step; an edit
        // prohibition does not stop that.
        const bool prohibited = IsEditProhibited();
        SetEditProhibited(false);
        // The line-end command also carries the code, so one command covers both changes. The
        // encoding command is needed only when the line ends stay as they are.
        if (forced != kLineEndNone && (result.firstChanged >= 0 || forced != GetLineEndMode())) {
            ExecuteCommand(new TxEditorLineTermCommand(std::max(0, result.firstChanged),
                                                       std::max(0, result.lastChanged), forced, code),
                           nullptr);
        } else if (code != file.kanjiCode) {
            ExecuteCommand(new TxEditorEncodingCommand(code), nullptr);
        }
        SetEditProhibited(prohibited);
    }
    // Set after the command above, so that the step which matches the text to its file does not
    // leave the document modified.
    SetSavePoint();
    // The file holds the text as it is now.
    file.loadLosses = 0;
    file.windowsForms = 0;
    if ((g_optClearMarksOfSavedRange || g_optClearMarksOnSave) && result.firstChanged >= 0) {
        int index = 0;
        for (TxTextLine* line = lineHead; line && index <= result.lastChanged; line = line->next, ++index) {
            if (index >= result.firstChanged) line->flags &= ~line_flags::kChanged;
        }
        UpdateAllViews(nullptr, HINT_MARKSCLEARED, nullptr);
    }

    // Taken before file.path is replaced. It tells a document without a path, which now gets its
    // language for the first time, from one that is already bound to a file.
    const bool hadPath = !file.path.empty();
    if (hadPath && !ownFile) {
        FileHistory().Update(file.path, language.langName, language.langTabWidth, false, false);
        // The old file is let go: its lock and the flag that describes it end together.
        if (file.fileLocked) os::Files().SetReadOnly(file.path, false);
        file.fileLocked = false;
        file.path = path;
        FileHistory().Update(path, language.langName, language.langTabWidth, true, false);
        // The language is applied again for the new name, and this flag asks the layout to keep
        // the window's column.
        layoutFlags |= layout_flags::kKeepWindowColumn;
        ApplyLanguage(&path, false, 0);
    } else {
        FileHistory().Update(path, language.langName, language.langTabWidth, false, false);
        file.path = path;
        if (!hadPath) ApplyLanguage(&path, false, 0);
    }
    // Comes after the path and lock flag are settled, since it may lock the new file. It also
    // makes the saved file the base for later comparisons and for the size shown below.
    RecordFileStatus(path, true);
    ShowStatusLine(name + FormatText(kSaved, lineCount, static_cast<long>(file.baseSize)));
    return true;
}

void TxEditorDoc::OnCloseDocument() {
    if (file.path.empty()) return;
    FileHistory().Update(file.path, language.langName, language.langTabWidth, false, true);
}

bool TxEditorDoc::ShouldLockFile(const std::string&) const { return g_optLockWhileOpen != 0; }

// fileTime and fileSize hold the state last seen, baseTime and baseSize that of the file the text
// was read from or saved to. A reload the user declines updates only the first pair, so a later
// save still asks about the outside change.
void TxEditorDoc::RecordFileStatus(const std::string& path, bool isBase) {
    os::FileStatus status;
    // Without a status the old values, the lock and the edit prohibition all stay.
    if (!os::Files().GetStatus(path, status)) return;
    file.fileTime = status.writeTime;
    file.fileSize = status.size;
    if (isBase) {
        file.baseTime = status.writeTime;
        file.baseSize = status.size;
    }
    const bool lock = ShouldLockFile(path);
    // Becomes the read-only state apart from the document's own lock. A file locked by the
    // document counts as writable here, while one made read-only by others may prohibit editing
    // below.
    bool readOnly = status.readOnly;
    if (!lock || readOnly) {
        if (file.fileLocked) {
            readOnly = false;
            // The lock option was switched off while the file was locked, so the flag is taken off
            // the file too.
            if (!lock) {
                os::Files().SetReadOnly(path, false);
                file.fileLocked = false;
            }
        }
    }
    // A lock that is off (a save's relock the disk refused, say) is put on again.
    if (lock && !status.readOnly) file.fileLocked = os::Files().SetReadOnly(path, true);
    if (file.followReadOnly) SetEditProhibited(readOnly && g_optReadOnlyNoEdit);
}

// Mode 0 compares the file with the state last seen and may ask; other modes reload at once. False
// means that a modal dialog was open, the user cancelled or the reload failed. True covers an
// unchanged file, a missing one and a declined reload.
bool TxEditorDoc::CheckExternalChange(int mode) {
    if (ModalDepth() > 0) return false;
    os::FileStatus status;
    if (file.path.empty() || !os::Files().GetStatus(file.path, status)) return true;
    // A copy, because OnOpenDocument holds its argument by reference while DeleteContents resets
    // the file state.
    const std::string path = file.path;
    if (mode == 0) {
        if (status.writeTime == file.fileTime && status.size == file.fileSize) {
            // Time and size are equal, but the read-only flag may have changed, so the status is
            // still taken in.
            RecordFileStatus(path, false);
            UpdateAllViews(nullptr, HINT_FILESTATUS, nullptr);
            return true;
        }
        // The automatic reload applies only to an unmodified document; with edits at stake the
        // user is always asked.
        if (IsModified() || !g_optAutoReload) {
            const char* fileName = PathFileName(path.c_str());
            const int answer = IsModified()
                                   ? ShowMessage(mb::kYesNoCancel | mb::kIconWarning | mb::kDefButton2,
                                                 kReloadModifiedAsk, fileName)
                                   : ShowMessage(mb::kYesNoCancel | mb::kIconQuestion, kReloadAsk, fileName);
            // A cancel records nothing, so the next check asks again, while a no records the new
            // state and ends the matter until the file changes once more.
            if (answer == mb::kIdCancel) return false;
            if (answer != mb::kIdYes) {
                RecordFileStatus(path, false);
                return true;
            }
        }
    }
    // The code the document is in holds for the reload, unless a reopen chose another.
    if (file.nextLoadCode == 0) file.nextLoadCode = file.kanjiCode;
    std::vector<int> marks;
    // Both marks share one number, with the line mark in the low 8 bits: bookmark 3 and line mark
    // 5 give 773, which splits into 3 and 5 again below.
    for (TxTextLine* line = lineHead; line; line = line->next) marks.push_back(line->Bookmark() << 8 | line->LineMark());
    // Must come before the load, while the views can still save their places in the old text.
    UpdateAllViews(nullptr, HINT_BEFORELAYOUT, nullptr);
    layoutFlags |= layout_flags::kKeepWindowColumn;
    if (!OnOpenDocument(path)) {
        // The text stayed: the views take back the places they saved for the new one.
        layoutFlags &= ~layout_flags::kKeepWindowColumn;
        UpdateAllViews(nullptr, HINT_ALL, nullptr);
        return false;
    }
    std::size_t index = 0;
    // The marks return by line number, not by content. If the file has become shorter, those past
    // its end are dropped.
    for (TxTextLine* line = lineHead; line && index < marks.size(); line = line->next, ++index) {
        line->SetBookmark(marks[index] >> 8);
        line->SetLineMark(marks[index] & 0xFF);
    }
    UpdateAllViews(nullptr, HINT_ALL, nullptr);
    return true;
}

// Reads the file again in another code. Without force, code 0 and the code already in use are
// refused. With force and code 0, the reload falls back on the present code.
bool TxEditorDoc::ReopenWithEncoding(int code, bool force) {
    if (!force && (code == 0 || code == file.kanjiCode)) return false;
    if (IsModified() &&
        ShowMessage(mb::kYesNo | mb::kIconQuestion, "%s", kReopenModifiedAsk) != mb::kIdYes) {
        return false;
    }
    // Set only after the question, so a no leaves no code waiting for the next load.
    file.nextLoadCode = code;
    return CheckExternalChange(1);
}
