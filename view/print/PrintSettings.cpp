// Print block fields by name, and the font fallbacks.
#include "view/print/PrintSettings.h"

#include "base/TextUtil.h"
#include "language/LangProperty.h"
#include "view/print/PrintSurface.h"

#include <algorithm>

// Turns a language's stored print block into named settings and derives font and device values
// from them. FromBlock reads block.values by position, so its indices have to match the order the
// block stores. Wrap and column count are clamped here, while lineSpacing stays as stored and is
// limited when UsedLineSpacing is asked. The remaining functions are plain lookups:
// ChoosePrintFont works from fontBits and two of the settings, the last two from their arguments
// alone.
PrintSettings PrintSettings::FromBlock(const LangPrintBlock& block) {
    PrintSettings s;
    const auto& v = block.values;
    s.paper = v[0];
    s.orientation = v[1];
    s.duplex = v[2];
    s.wrap = std::clamp(v[3], 0, 3);
    s.lineSpacing = v[4];
    // A stored count can ask for more columns than a page holds; the rest would never fit a character.
    s.columns = std::clamp(v[5] + 1, 1, kMaxPrintColumns);
    s.bindingMark = v[6] != 0;
    s.keepBlocks = v[7] != 0;
    s.formFeed = v[8] != 0;
    s.cellWidths = v[9] != 0;
    s.colour = v[10] != 0;
    s.bookmarks = v[11] != 0;
    s.header = v[12] != 0;
    s.text = block.text;
    s.fileName = block.switches[0];
    s.lineNumbers = block.switches[1];
    s.date = block.switches[2];
    s.pageText = block.footer;
    s.margins = block.margins;
    s.fontBits = block.optionBits;
    return s;
}

int PrintSettings::UsedLineSpacing() const { return std::clamp(lineSpacing, 50, 200); }

// A fallback goes one step, and the slot named in sameAs has a choice of its own. With fontBits
// 0x345, bits 0, 2, 6, 8 and 9 are set: slot 3 shares slot 2, which is made from record 2.
PrintFontChoice ChoosePrintFont(int slot, const PrintSettings& settings) {
    auto bit = [&](int n) { return (settings.fontBits >> n & 1) != 0; };
    switch (slot) {
    case PrintFontTextWide:
        return {0, -1};
    case PrintFontKeywordWide:
    case PrintFontStringWide:
    case PrintFontCommentWide:
    case PrintFontTextOther:
        return bit(slot) ? PrintFontChoice{slot, -1} : PrintFontChoice{-1, PrintFontTextWide};
    case PrintFontKeywordOther:
    case PrintFontStringOther:
    case PrintFontCommentOther:
        return bit(slot) ? PrintFontChoice{slot, -1} : PrintFontChoice{-1, slot - 1};
    case PrintFontHeader:
        return bit(slot) ? PrintFontChoice{slot, -1} : PrintFontChoice{-1, -1};
    case PrintFontHeaderText:
        return bit(slot) && !IsBlank(settings.text.c_str()) ? PrintFontChoice{slot, -1}
                                                             : PrintFontChoice{-1, PrintFontHeader};
    case PrintFontLineNumber:
        return bit(slot) && settings.LineNumbersShown() ? PrintFontChoice{slot, -1}
                                                         : PrintFontChoice{-1, PrintFontTextOther};
    default:
        return {-1, PrintFontTextOther};
    }
}

int DevicePaperSize(int printPaper) {
    static const int kCodes[] = {0, 8, 9, 11, 12, 13, 1, 5, 4};
    return printPaper >= 0 && printPaper <= 8 ? kCodes[printPaper] : 0;
}

int DeviceDuplexValue(int printDuplex, bool landscape) {
    // 5 - 2 is 3 and 5 - 3 is 2; other values pass unchanged.
    if (landscape && (printDuplex == 2 || printDuplex == 3)) return 5 - printDuplex;
    return printDuplex;
}
