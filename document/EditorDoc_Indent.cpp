// Priming the language's indenter with the lines before the one it is to indent.
#include "document/EditorDoc.h"

#include "base/SjisCompare.h"
#include "document/LineTokens.h"
#include "language/SmartIndent.h"
#include "language/TextScanner.h"

#include <algorithm>

namespace {

// Priming never reads further back than this; the line this far back is then the start.
constexpr int kMaxPrimeLines = 1000;

// Perl is the language whose files begin with "#!": such a first line is no code to analyse.
bool SkipsInterpreterLine(const std::string& languageName, const TxTextLine& line) {
    return sjis::CompareNoCase(languageName.c_str(), "Perl5") == 0 && line.length > 1 && line.Text()[0] == '#' && line.Text()[1] == '!';
}

}  // namespace

Indenter* TxEditorDoc::GetIndenterForLine(int line) {
    Indenter* indenter = language.indenter;
    if (!indenter || line < 0 || line >= LineCount()) return nullptr;
    const int prime = std::clamp(language.property ? language.property->PrimeLines() : 100, 0, kMaxPrimeLines);
    int start = std::max(0, line - prime);
    while (start > 0) {
        const int linesBack = line - start;
        if (linesBack >= kMaxPrimeLines) break;
        TxTextLine* candidate = GetLine(start);
        if (indenter->IsSyncLine(linesBack, candidate->Text(), candidate->length)) break;
        --start;
    }
    TextScanner* scanner = language.scanner;
    const int state = scanner ? GetLineStartState(*this, *scanner, start) : kFirstLineState;
    indenter->Init(state, TabWidth(), language.property ? language.property->IndentOptions() : nullptr);
    const std::string name = language.property ? language.property->Name() : std::string();
    TxTextLine* record = GetLine(start);
    for (int index = start; index < line && record; ++index, record = record->next) {
        if (index == 0 && SkipsInterpreterLine(name, *record)) continue;
        indenter->AnalyzeLine(record->Text(), record->length);
    }
    return indenter;
}
