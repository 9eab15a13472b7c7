// The document's search highlight and the bookmarks of mark-all.
#include "document/EditorDoc.h"

#include "document/SearchState.h"
#include "language/Regex.h"

// An empty text takes the highlight away, and flags then stay 0 whatever was passed.
void TxEditorDoc::SetHighlightPattern(const std::string& text, bool matchCase, int mode, std::uint32_t fuzzyBits) {
    std::uint32_t flags = 0;
    if (text.empty()) {
        mode = search_mode::kPlain;
    } else {
        flags = fuzzyBits | (matchCase ? regex_flags::kMatchCase : 0u);
        if (mode == search_mode::kPlainWord || mode == search_mode::kRegexWord) flags |= regex_flags::kLooseWord;
    }
    // Checked before compiling, so a repeated request costs neither a compile nor a repaint.
    if (text == highlightText && flags == highlightFlags && mode == highlightMode) return;
    std::shared_ptr<TxRegex> pattern;
    if (!text.empty()) {
        pattern = std::make_shared<TxRegex>();
        const bool compiled = search_mode::IsRegex(mode) ? pattern->Compile(text.c_str(), flags, 0) != nullptr
                                                         : pattern->CompileLiteralPattern(text.c_str(), flags, 0) != nullptr;
        // A pattern that fails to compile removes the highlight shown before; if there was none,
        // nothing changed and the views are not told.
        if (!compiled) {
            pattern.reset();
            if (!highlightPattern) return;
        }
    }
    highlightPattern = pattern;
    if (highlightPattern) {
        highlightText = text;
        highlightFlags = flags;
        highlightMode = mode;
    } else {
        // The failed text is not kept, so asking for it again does not pass for a repeat above.
        highlightText.clear();
        highlightFlags = 0;
        highlightMode = 0;
    }
    UpdateAllViews(nullptr, HINT_SEARCHHIGHLIGHT, nullptr);
}

void TxEditorDoc::ClearHighlightPattern() {
    if (highlightPattern) SetHighlightPattern(std::string(), false, search_mode::kPlain, 0);
}

// Returns the number of lines marked, not of matches.
int TxEditorDoc::BookmarkAllMatches(const std::string& text, bool matchCase, int mode, int kind,
                                    std::uint32_t fuzzyBits) {
    int marked = 0;
    TxFilePos pos{0, 0};
    while (pos.line < LineCount()) {
        const int found = FindInDocument(&pos, text, matchCase, mode, false, 0, nullptr, false, fuzzyBits);
        if (found < 0) break;
        // Only lines that really take the mark count: a kind above the highest leaves them bare.
        if (kind > 0 && SetBookmark(pos.line, kind)) ++marked;
        pos = TxFilePos{pos.line + 1, 0};
    }
    return marked;
}
