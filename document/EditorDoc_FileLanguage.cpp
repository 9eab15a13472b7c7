// The document's language: choosing and binding it, the settings it overrides, newlines of
// the document's mode, and the rescan that keeps each line's stored scanner state current.
#include "document/EditorDoc.h"

#include "settings/OptionVariables.h"
#include "base/Sjis.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"
#include "document/commands/CommandUpdate.h"
#include "document/DocObserver.h"
#include "language/LineScan.h"
#include "language/TextScanner.h"

namespace {

// What the first-line patterns are matched against: the first line that is not blank.
std::string FirstNonBlankLine(const TxLineList& lines) {
    // The walk ends at the first hit, so it costs no more than the blank lines at the top. A text
    // that is empty or all blank gives an empty string.
    for (const TxTextLine* line = lines.Head(); line; line = line->next) {
        if (!line->IsBlank(0)) return std::string(line->Text(), line->length);
    }
    return std::string();
}

}  // namespace

// Both name and tab are passed by reference: ApplyLanguage hands in the wish and goes on with
// whatever tab comes back.
TxBindableLanguage* TxEditorDoc::LookupLanguage(const std::string& path, std::string& name, int& tab) {
    return SelectLanguage(LanguageCatalog(), path, FirstNonBlankLine(*this), name, tab);
}

// Only stores the wish; the binding changes when ApplyLanguage next runs, and there runLangName
// goes before langName if it is set.
void TxEditorDoc::SetLanguageWish(const std::string& name, int tab) {
    language.langName = name;
    language.langTabWidth = tab;
}

// Forces the rebind, so scanner and indenter are fetched anew even if the lookup ends at the same
// property. An empty name lets langName count again.
void TxEditorDoc::BindLanguageForRun(const std::string& name) {
    language.runLangName = name;
    ApplyLanguage(nullptr, true, 0);
}

bool TxEditorDoc::IsLanguage(const char* family) const {
    const LanguageDescriptor* descriptor = language.scanner ? language.scanner->descriptor : nullptr;
    return descriptor && descriptor->familyName && sjis::CompareNoCase(descriptor->familyName, family) == 0;
}

// A null path stands for the document's own. In flags, 0x2 asks for the language hint to the
// views; what is left goes to UpdateLayout, where any bit forces a new layout.
void TxEditorDoc::ApplyLanguage(const std::string* path, bool force, int flags) {
    std::string name = language.runLangName.empty() ? language.langName : language.runLangName;
    int tab = language.langTabWidth;
    TxBindableLanguage* property = LookupLanguage(path ? *path : file.path, name, tab);
    // Clamped before the comparison below: a wish of 40 becomes 32 and equals a width already set
    // to 32, so it causes no rebind on each call.
    tab = Clamp(tab, 2, 32);
    const bool rebind = force || property != language.property || tab != tabWidth;
    if (rebind) {
        // Rows broken with the old tab width are stale though column and flags stay the same, so
        // the layout has to be forced.
        if (tab != tabWidth) flags |= 0x4;
        tabWidth = tab;
        language.property = property;
        TextScanner* scanner = property ? property->GetScanner() : nullptr;
        Indenter* indenter = property ? property->GetIndenter() : nullptr;
        // States of another scanner mean nothing to this one.
        if (scanner && !scanner->lineIndependent && lineHead->ScanState() != 0) {
            // Zero means that no state is stored, and RescanLexicalState refuses to start from
            // such a line.
            for (TxTextLine* line = lineHead; line; line = line->next) line->SetScanState(0);
        }
        language.scanner = scanner;
        language.indenter = indenter;
        language.markupKind = -1;
        SetLanguage(property ? property->DocLanguage() : nullptr);
    }
    bool told = false;
    if (flags & 0x2) {
        UpdateAllViews(nullptr, HINT_LANGUAGECHANGED, nullptr);
        // Taken out so that the hint alone does not force a layout.
        flags &= ~0x2;
        told = true;
    }
    // A layout that ran has told the views already; otherwise they are told here.
    if (!UpdateLayout(flags) && (rebind || told)) UpdateAllViews(nullptr, HINT_ALL, nullptr);
}

// The stored value is one higher than the mode, with 0 for "use the option": a stored 3 is mode 2.
// That mode needs an indenter and drops to 1 without one.
int TxEditorDoc::GetIndentMode() const {
    const int stored = language.property ? language.property->StoredIndentMode() : 0;
    const int mode = stored != 0 ? stored - 1 : g_optAutoIndent;
    return mode == 2 && !language.indenter ? 1 : mode;
}

bool TxEditorDoc::GetIndentCopiesWhitespace() const {
    const int value = language.property ? language.property->IndentCopiesBlanks() : 2;
    return value == 0 || value == 1 ? value == 1 : g_optIndentCopyBlanks != 0;
}

int TxEditorDoc::GetLineSpacing() const {
    return language.property ? language.property->StoredLineSpacing() - 1 : -1;
}

void TxEditorDoc::ConvertNewlines(std::string& text) const {
    const char* newline = GetNewlineString();
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        const std::size_t count = sjis::CharLength(p, end);
        if (count == 1 && (*p == '\r' || *p == '\n')) {
            // Steps onto the second half of a pair, so the increment below passes both and "\r\n"
            // yields one newline, not two.
            if (*p == '\r' && p + 1 < end && p[1] == '\n') ++p;
            out += newline;
            ++p;
            continue;
        }
        out.append(p, count);
        p += count;
    }
    text.swap(out);
}

// Returns the line to resume from when the slice is used up, or -1 when nothing is left to do.
int TxEditorDoc::RescanLexicalState(TxDocObserver* sender, int firstLine, int startLine) {
    if (language.pendingRescans > 0) --language.pendingRescans;
    TextScanner* scanner = language.scanner;
    if (!scanner || scanner->lineIndependent) return -1;
    TxTextLine* line = GetLine(startLine);
    if (!line || line->ScanState() == 0) return -1;
    int lastRow = LineToRow(startLine) + line->rows - 1;
    int state = line->ScanState();
    int resumeLine = -1;
    int walked = 0;
    // The walk ends where a line's stored state already agrees, or at the end of the text.
    for (line = line->next; line; line = line->next) {
        if (walked == kRescanSliceLines) {
            resumeLine = startLine + walked;
            break;
        }
        // A line's stored state is the one it ends in, so each line is scanned from the end state
        // of the line before.
        ScanContext context{};
        context.state = static_cast<std::uint16_t>(state);
        BeginLineScan(context, line->Text(), line->length);
        while (ScanNextToken(*scanner, context)) {
        }
        // Counted before the check for agreement, since a line with an unchanged end state may
        // still have tokens that changed.
        lastRow += line->rows;
        state = context.state & kMaxScanState;
        ++walked;
        if (line->ScanState() == state) break;
        line->SetScanState(state);
    }
    TxCommandUpdate update;
    update.view = sender;
    update.firstRow.row = LineToRow(firstLine);
    update.endRowAfter.row = lastRow;
    // The view that asked repaints too, so every view is told, the sender included.
    std::vector<TxDocObserver*> targets = observers;
    // The loop runs over a copy, so a handler that alters the observers list does not disturb it.
    for (TxDocObserver* observer : targets) observer->OnDocUpdate(sender, HINT_RESCAN, &update);
    return resumeLine;
}
