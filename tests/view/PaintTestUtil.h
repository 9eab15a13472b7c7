// Helpers for paint-decision tests: a document whose scanner a test chooses, and pinned colours.
#pragma once

#include "document/EditorDoc.h"
#include "language/TextScanner.h"
#include "settings/ColorTable.h"

#include <string>

namespace painttest {

class ScannedDoc : public TxEditorDoc {
public:
    explicit ScannedDoc(const std::string& bytes, TextScanner* scanner = nullptr) {
        TxFilePos end;
        InsertText(TxFilePos{0, 0}, &end, static_cast<int>(bytes.size()), bytes.data());
        language.scanner = scanner;
    }
};

// Colours that tell every table entry apart: class n is 0x100 + n, marks and selection their own.
inline void PinColors() {
    for (int i = 0; i < 64; ++i) g_classColors[i] = 0x100u + static_cast<unsigned>(i);
    for (int i = 0; i < 8; ++i) {
        g_lineMarkColors[i] = 0x200u + static_cast<unsigned>(i);
        g_subLangBackgrounds[i] = 0x300u + static_cast<unsigned>(i);
        g_subLangBackgroundIndex[i] = i;
    }
    g_colorSelText = 0x401;
    g_colorSelBack = 0x402;
    g_colorTabMark = 0x403;
    g_colorFullSpaceMark = 0x404;
    g_colorHalfSpaceMark = 0x405;
    g_colorNewlineMark = 0x406;
    g_colorAccentText = 0x407;
    g_colorAccentBack = 0x408;
    g_colorLineCursorBack = 0x409;
    g_colorChangedLineBack = 0x40A;
}

// Counts the lines a scanner finished (one closing call at each line end).
class CountingScanner : public TextScanner {
public:
    CountingScanner() : TextScanner(nullptr) { lineIndependent = 0; }
    int ScanToken(ScanContext* context) noexcept override {
        if (context->cur >= context->end) ++linesEnded;
        return TextScanner::ScanToken(context);
    }
    int linesEnded = 0;
};

}  // namespace painttest
