// Conditional-compilation jumps (if, elif, else, endif of the language's patterns) and the
// comment settings.
#include "document/EditorDoc.h"

#include "document/LineTokens.h"
#include "language/LineRegex.h"
#include "language/TextScanner.h"
#include "settings/OptionVariables.h"

#include <cstring>

namespace {

// The values double as indexes into the pattern list, so their order must stay that of the
// descriptor's patterns.
enum Directive { kNone = -1, kIf = 0, kElif = 1, kElse = 2, kEndif = 3 };

// The four patterns of the scanner's descriptor; empty when it has none. An empty entry stays
// uncompiled and never matches.
std::vector<TxLineRegex> CompileConditionalPatterns(const TextScanner* scanner) {
    std::vector<TxLineRegex> patterns;
    const char* list = scanner && scanner->descriptor ? scanner->descriptor->ifdefPattern : nullptr;
    if (!list || !*list) return patterns;
    const RegexFlags flags = scanner->caseSensitive ? regex_flags::kMatchCase : 0;
    patterns.resize(4);
    // The list is a run of NUL-terminated strings closed by an empty one. With two strings in it,
    // patterns 0 and 1 are compiled and the other two stay as they are.
    for (int i = 0; i < 4 && *list; ++i, list += std::strlen(list) + 1) patterns[i].Compile(list, flags, 0);
    return patterns;
}

}  // namespace

// Gives the first kind whose pattern matches the line, or kNone. With a scanner that carries state
// between lines, the token under the start of the match has to be plain text as well.
int TxEditorDoc::ClassifyConditional(int line, std::vector<TxLineRegex>& patterns) {
    TxTextLine* record = GetLine(line);
    if (!record) return kNone;
    const TxLineText text{record->Text(), record->length, record->Terminator()};
    for (int kind = kIf; kind <= kEndif && kind < static_cast<int>(patterns.size()); ++kind) {
        if (!patterns[kind].IsCompiled()) continue;
        const char* match = patterns[kind].SearchLine(text, 0);
        if (!match) continue;
        TextScanner* scanner = language.scanner;
        if (!scanner || scanner->lineIndependent) return kind;
        // Directives in comments and strings do not count, however far above the comment began.
        const std::vector<TxLineToken> tokens = ScanLineTokens(*this, *scanner, line);
        const TxLineToken* token = TokenAt(tokens, static_cast<int>(match - record->Text()));
        const int tokenClass = token ? token->tokenClass : FgText;
        // The first matching pattern decides: when it lies in a comment or string, the later kinds
        // are not tried.
        return CategoryOfClass(tokenClass) == CategoryPlain ? kind : kNone;
    }
    return kNone;
}

// Moves pos to the head of the next directive on the same level, and leaves it alone on failure.
// Forward over if, if, endif, else, endif from the first line, the depth goes to 1 and back to 0,
// and the jump ends on the else.
bool TxEditorDoc::MatchConditional(TxFilePos& pos, bool forward) {
    std::vector<TxLineRegex> patterns = CompileConditionalPatterns(language.scanner);
    if (patterns.empty()) return false;
    const int here = ClassifyConditional(pos.line, patterns);
    // Nothing of the same group follows an endif or precedes an if.
    if (here == (forward ? kEndif : kIf)) return false;
    const int opens = forward ? kIf : kEndif;
    const int closes = forward ? kEndif : kIf;
    int depth = 0;
    const int step = forward ? 1 : -1;
    for (int line = pos.line + step; line >= 0 && line < LineCount(); line += step) {
        const int kind = ClassifyConditional(line, patterns);
        if (kind == kNone) continue;
        if (kind == opens) {
            ++depth;
        } else if (depth > 0) {
            if (kind == closes) --depth;
        } else {
            pos = TxFilePos{line, 0};
            return true;
        }
    }
    return false;
}

// The language's own 0 or 1 holds. Another value, such as the 2 used when no language is bound,
// leaves the choice to the global option.
int TxEditorDoc::GetCommentSpacing() const {
    const int value = language.property ? language.property->CommentSpacing() : 2;
    return value == 0 || value == 1 ? value : (g_optCommentSwitch1 != 0 ? 1 : 0);
}

// Resolved like the comment spacing: 0 or 1 from the language, otherwise the global option.
int TxEditorDoc::GetUncommentTrimsBlanks() const {
    const int value = language.property ? language.property->UncommentTrims() : 2;
    return value == 0 || value == 1 ? value : (g_optCommentSwitch2 != 0 ? 1 : 0);
}
