// The portable document: the line list with its edits, navigation, wrap layout and undo list.
#pragma once

#include "document/DocHint.h"
#include "document/DocumentFile.h"
#include "document/DocumentSettings.h"
#include "document/LineList.h"
#include "document/TextPosition.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class TxDocObserver;
class TxEditorCommand;
class TxDocLanguage;
class Indenter;
class TxLineRegex;
struct TxLoadResult;
class TxRegex;
struct TxCommandUpdate;

namespace layout_flags {
constexpr int kHangLineStart = 0x01;
constexpr int kPushLineEnd = 0x02;
constexpr int kWordWrap = 0x04;
constexpr int kHangingNewline = 0x08;
constexpr int kWindowOnce = 0x10;
constexpr int kWindowFollow = 0x20;
constexpr int kKeepWindowColumn = 0x4000;
constexpr int kHeld = 0x8000;
}  // namespace layout_flags

class TxEditorDoc : public TxLineList {
public:
    TxEditorDoc();
    virtual ~TxEditorDoc();

    // Views and the shell.
    void AddObserver(TxDocObserver* observer);
    void RemoveObserver(TxDocObserver* observer);
    void UpdateAllViews(TxDocObserver* sender, DocHint hint, TxCommandUpdate* update);
    void BeginWaitCursor();
    void EndWaitCursor();
    bool IsModified() const { return modified; }
    virtual void SetModifiedFlag(bool value);
    bool IsEditProhibited() const { return editProhibited; }
    // Views repaint when the flag changes: the prohibited background may differ.
    void SetEditProhibited(bool value);
    // The user decides from now on, whatever the file's read-only attribute says.
    void StopFollowingReadOnly() { file.followReadOnly = false; }
    void SetLanguage(const TxDocLanguage* language) { boundLanguage = language; }
    const TxDocLanguage* Language() const { return boundLanguage; }

    // Line ends of new text and whether Tab inserts spaces.
    void SetLineEndMode(int mode) { lineEndMode = mode; }
    int GetLineEndMode() const { return lineEndMode == kLineEndCr || lineEndMode == kLineEndLf ? lineEndMode : kLineEndCrLf; }
    int GetNewlineLength() const { return GetLineEndMode() == kLineEndCrLf ? 2 : 1; }
    const char* GetNewlineString() const;
    bool GetSpacesForTab() const;

    // Text edits.
    bool InsertText(const TxFilePos& at, TxFilePos* end, int count, const char* bytes);
    bool DeleteText(const TxFilePos& from, const TxFilePos& to);
    bool CutRange(const TxFilePos& from, const TxFilePos& to, std::string& text);
    virtual void OnLinesChanged(int firstLine, int lineDelta);
    int GetRangeLength(const TxFilePos& a, const TxFilePos& b, bool forceCrLf = false);
    int CopyRange(const TxFilePos& a, const TxFilePos& b, char* buffer, bool forceCrLf = false);
    // CopyRange into a string.
    std::string GetRangeText(const TxFilePos& a, const TxFilePos& b, bool forceCrLf = false);
    // True when pos lies inside the text on a character boundary: the only places edits may start or end.
    bool IsCharPosition(const TxFilePos& pos);

    // Navigation.
    bool NextCharPos(TxFilePos* pos);
    bool PrevCharPos(TxFilePos* pos);
    bool NextWordPos(TxFilePos* pos, bool stopAtWordEnd);
    bool PrevWordPos(TxFilePos* pos, bool stopAtWordEnd);
    bool OffsetPosition(TxFilePos* pos, int byteCount);
    int GetBlankSpan(const TxFilePos& pos, int* start, int* end);
    bool GetWordSpan(const TxFilePos& pos, int* start, int* end, int japanese, bool languageChars);
    bool IsWordChar(int byte, bool languageChars) const;

    // Wrap layout.
    int LayoutFlags() const { return layoutFlags; }
    int WrapColumn() const { return wrapColumn; }
    int WindowColumn() const { return windowColumn; }
    int TabWidth() const { return tabWidth; }
    void SetTabWidth(int width);
    int FindWrapBreak(const char** cursor, const char* end) const;
    int LayoutLine(int index, TxTextLine* line);
    void Relayout(int flags, int column);
    // A language rebind passes only force: window-width modes then reuse the column last laid
    // out (windowColumn), or ask the views when there is none or the mode follows the window.
    bool UpdateLayout(int force, bool useCurrentColumn = false);
    void OnViewWidthChanged(int widthInColumns, bool force);
    // Each document's first view calls it; later calls do nothing.
    void OnFirstUpdate();
    int GetWindowWrapColumn() const;
    // The wrap column of wrapping at the width of a view widthInColumns columns wide.
    static int WindowWrapColumn(int widthInColumns);
    const std::vector<std::uint16_t>& GetRowBreaks(TxTextLine* line);
    const char* GetRowText(TxTextLine* line, int row, int* length);
    int LineToRow(int index);
    int RowToLine(int row, int* rowInLine);

    // Positions.
    TxTextLine* FileToDisplayPos(const TxFilePos& pos, TxDisplayPos* out, int* offsetOut = nullptr);
    TxTextLine* DisplayToFilePos(const TxDisplayPos& disp, TxFilePos* out, int* columnOut = nullptr);
    int OffsetToRowColumn(TxTextLine* line, int offset, TxDisplayPos* out);
    int ColumnToOffset(TxTextLine* line, int row, int* column);
    void FirstChangedRow(const TxFilePos& pos, TxDisplayPos* out);
    void LastRowOfLine(const TxFilePos& pos, TxDisplayPos* out);
    int MeasureColumns(const char* text, int count) const;
    // The offset of the character at column of a file line counted from its start as if it were
    // not wrapped (MeasureColumns' columns); the line's end past its last character.
    int LineColumnToOffset(const char* text, int count, int column) const;
    bool ColumnRangeToBytes(const char* begin, const char* end, int* startColumn, int* endColumn,
                            int* startOffset, int* endOffset) const;

    // Search loops (EditorDoc_Search.cpp): the match length with *pos at the match start, or a
    // negative search result. A line limit of 0 visits every line once and the start line again.
    int FindInDocument(TxFilePos* pos, const std::string& text, bool matchCase, int mode, bool wrap, int lineLimit,
                       bool* wrapped, bool skip, std::uint32_t fuzzyBits);
    int FindInDocumentBackward(TxFilePos* pos, const std::string& text, bool matchCase, int mode, bool wrap,
                               int lineLimit, bool* wrapped, bool skip, std::uint32_t fuzzyBits);
    int FindRegexInDocument(TxFilePos* pos, const std::string& pattern, std::uint32_t flags, bool wrap, int lineLimit,
                            bool* wrapped, bool skip);
    int FindRegexInDocumentBackward(TxFilePos* pos, const std::string& pattern, std::uint32_t flags, bool wrap,
                                    int lineLimit, bool* wrapped, bool skip);
    int FindLiteralForward(TxRegex& pattern, TxFilePos* pos, bool wrap, int lineLimit, bool* wrapped);
    int FindLiteralBackward(TxRegex& pattern, TxFilePos* pos, bool wrap, int lineLimit, bool* wrapped);
    int FindPatternForward(TxLineRegex& pattern, TxFilePos* pos, bool wrap, int lineLimit, bool* wrapped, bool skip);
    int FindPatternBackward(TxLineRegex& pattern, TxFilePos* pos, bool wrap, int lineLimit, bool* wrapped, bool skip);

    // The search highlight and mark-all (EditorDoc_Highlight.cpp). The highlight is the pattern
    // the painter underlines; views hear of a change through HINT_SEARCHHIGHLIGHT.
    void SetHighlightPattern(const std::string& text, bool matchCase, int mode, std::uint32_t fuzzyBits);
    void ClearHighlightPattern();
    TxRegex* HighlightPattern() const { return highlightPattern.get(); }
    const std::string& HighlightText() const { return highlightText; }
    // Sets bookmark kind on every line that holds a match; the number of lines so marked (a kind
    // the document does not keep marks none).
    int BookmarkAllMatches(const std::string& text, bool matchCase, int mode, int kind, std::uint32_t fuzzyBits);

    // Bookmarks and changed-line marks (EditorDoc_Marks.cpp). A bookmark is on or off.
    static constexpr int kMaxBookmarkKind = 1;
    int GetBookmark(int line);
    bool CycleBookmark(int line);
    bool SetBookmark(int line, int kind);
    int CountBookmarks() const;
    void ClearBookmarks();
    // first below 0 counts as 0; last below 0 means the last line.
    void ClearChangedMarks(bool sendHint, int first, int last);

    // Brackets and quotes (EditorDoc_Brackets.cpp). classes, when given, gets the token classes of
    // the bracket and its partner; maxLines bounds the walk (negative: to the ends of the text).
    bool FindMatchingBracket(TxFilePos& pos, bool after, bool useScanner, int* classes, int maxLines);
    bool FindEnclosingBrackets(TxFilePos& pos, TxFilePos& partner);
    bool MatchQuote(TxFilePos& pos, bool after);

    // Conditional-compilation directives (EditorDoc_Conditional.cpp): 0 if, 1 elif, 2 else,
    // 3 endif, -1 none (a directive inside a comment or string is none).
    int ClassifyConditional(int line, std::vector<TxLineRegex>& patterns);
    bool MatchConditional(TxFilePos& pos, bool forward);

    // The comment settings: the language's value, else the option.
    int GetCommentSpacing() const;
    int GetUncommentTrimsBlanks() const;

    // The language's indenter primed so that its next AnalyzeLine is for line; null without one
    // (EditorDoc_Indent.cpp).
    Indenter* GetIndenterForLine(int line);

    // Undo list.
    const TxFilePos* ExecuteCommand(TxEditorCommand* command, TxDocObserver* requester);
    TxEditorCommand* Undo(TxDocObserver* requester);
    TxEditorCommand* Redo(TxDocObserver* requester);
    bool CanUndo() const;
    bool CanRedo() const;
    void ClearUndoList();
    // The next command starts a new undo entry instead of merging into the last one.
    void EndCommandMerge() { mergeCommand = nullptr; }
    // A load or save: the current text is the file's.
    void SetSavePoint();
    void SetCaretHint(const TxFilePos& pos);
    void SetSelectionHint(const TxFilePos& first, const TxFilePos& second, bool wholeLines, int caretIndex);
    int HintKind() const { return hintKind; }
    const TxFilePos& HintCaret() const { return hintCaret; }
    const TxFilePos& HintOrigin() const { return hintOrigin; }
    int ChangeCount() const { return changeCount; }
    int SavedChangeCount() const { return savedChangeCount; }
    int UndoCount() const { return static_cast<int>(undoList.size()); }
    int UndoBytes() const { return undoBytes; }
    bool IsExecuting() const { return executing; }

    // The file: new, load, save, outside changes (EditorDoc_File.cpp).
    void DeleteContents();
    // Counts the clears of the text, so a caller can tell whether a failed load left it as it was.
    unsigned ContentsGeneration() const { return contentsGeneration; }
    void OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // The history's part of closing: an existing entry takes the language and tab width.
    void OnCloseDocument();
    bool ReopenWithEncoding(int code, bool force);
    // Mode 0 checks the file and asks; 1 reloads at once. False when cancelled or failed.
    bool CheckExternalChange(int mode);
    void RecordFileStatus(const std::string& path, bool isBase);
    virtual bool ShouldLockFile(const std::string& path) const;
    const TxDocFileState& FileState() const { return file; }
    const std::string& PathName() const { return file.path; }
    int GetKanjiCode() const { return file.kanjiCode; }
    void SetKanjiCode(int code) { file.kanjiCode = code; }
    void SetNextLoadCode(int code) { file.nextLoadCode = code; }
    // The code the XML declaration on the first line names (EditorDoc_Markup.cpp); 0 when none.
    int DetectXmlEncoding();
    // The markup kind of the bound scanner's family: 0 none, 1 HTML, 2 XML, 3 XHTML.
    int GetHtmlKind();

    // Language binding and rescan (EditorDoc_FileLanguage.cpp).
    TxBindableLanguage* LookupLanguage(const std::string& path, std::string& name, int& tab);
    void ApplyLanguage(const std::string* path, bool force, int layoutFlags);
    void SetLanguageWish(const std::string& name, int tab);
    // Binds the language of that name until another file or a chosen language replaces it,
    // without making it the wish the file history keeps.
    void BindLanguageForRun(const std::string& name);
    const TxDocLanguageState& LanguageState() const { return language; }
    // Whether the bound scanner's language is of that family (its descriptor's family name,
    // any case), whatever the language itself is called.
    bool IsLanguage(const char* family) const;
    // Walks at most kRescanSliceLines lines, so input gets through between slices of a long
    // rescan; returns the line to go on from with another call, or -1 when the walk ended.
    static constexpr int kRescanSliceLines = 50000;
    int RescanLexicalState(TxDocObserver* sender, int firstLine, int startLine);
    void PostRescan() { ++language.pendingRescans; }
    int GetIndentMode() const;
    bool GetIndentCopiesWhitespace() const;
    int GetLineSpacing() const;
    void ConvertNewlines(std::string& text) const;
    // The completion words of the bound language's module for a language (EditorDoc_Completion.cpp):
    // appended to out; true when that list replaces every other source of candidates.
    bool GetBuiltinCompletions(const std::string& language, const char* prefix, std::vector<std::string>& out,
                               bool matchCase);
    // Frees the dictionaries of every module, once at exit.
    static void ReleaseCompletionDictionaries();
    // The next typing command starts a new undo step.
    void EndTypingMerge() { mergeCommand = nullptr; }

    static constexpr int kMaxUndoCommands = 10000;
    static constexpr int kMaxUndoBytes = 0x500000;

protected:
    // Reads an opened file into lines, which are not the document's own, in code (0 detects).
    virtual TxLoadResult ReadFileLines(std::FILE* stream, TxLineList& lines, int code);

    // File and language.
    TxDocFileState file;
    TxDocLanguageState language;

    // Layout.
    int layoutFlags;
    int wrapColumn;
    int windowColumn;
    int tabWidth;

    // Undo.
    int hintKind = 0;
    TxFilePos hintCaret;
    TxFilePos hintOrigin;
    int changeCount = 0;
    int savedChangeCount = 0;
    std::deque<std::unique_ptr<TxEditorCommand>> undoList;  // oldest first
    int undoPos = 0;  // commands done: undoList[undoPos - 1] is the last one
    TxEditorCommand* mergeCommand = nullptr;
    int undoBytes = 0;
    bool executing = false;

private:
    std::vector<TxDocObserver*> observers;
    const TxDocLanguage* boundLanguage = nullptr;
    int lineEndMode = kLineEndCrLf;
    bool modified = false;
    // Set while a load or save clears the modified flag, which then leaves the marks to it.
    bool settingSavePoint = false;
    bool editProhibited = false;
    int waitCursorDepth = 0;
    unsigned contentsGeneration = 0;
    // The search highlight; shared so that the pattern's type need not be complete here.
    std::shared_ptr<TxRegex> highlightPattern;
    std::string highlightText;
    int highlightMode = 0;
    std::uint32_t highlightFlags = 0;

    // Width of the character at p (tabs from column), and its byte length.
    int CharWidth(const char* p, const char* end, int column, int* bytes) const;
    void RowSpan(TxTextLine* line, int row, int* begin, int* end);
    // Both ends are character positions of the text, in order.
    bool CoversText(const TxFilePos& first, const TxFilePos& last);
    void DropRedoTail();
    void TrimUndoList();
    void Replay(TxEditorCommand* command, TxDocObserver* requester, bool undo);
};

// Shows the wait cursor for its lifetime when active.
class TxWaitCursorScope {
public:
    TxWaitCursorScope(TxEditorDoc* doc, bool active) : doc_(active ? doc : nullptr) {
        if (doc_) doc_->BeginWaitCursor();
    }
    ~TxWaitCursorScope() {
        if (doc_) doc_->EndWaitCursor();
    }
    TxWaitCursorScope(const TxWaitCursorScope&) = delete;
    TxWaitCursorScope& operator=(const TxWaitCursorScope&) = delete;

private:
    TxEditorDoc* doc_;
};
