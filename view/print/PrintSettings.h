// A language's print block under the names printing uses, with the values it works with.
#pragma once

#include <array>
#include <string>

struct LangPrintBlock;

// The most text columns a page is divided into.
constexpr int kMaxPrintColumns = 8;

struct PrintSettings {
    int paper = 0;
    int orientation = 0;
    int duplex = 0;
    int wrap = 2;  // 0 none, 1 cut, 2 at a character, 3 at a word
    int lineSpacing = 100;
    int columns = 1;  // text columns per page
    bool bindingMark = true;
    bool keepBlocks = true;
    bool formFeed = false;
    bool cellWidths = false;
    bool colour = false;
    bool bookmarks = true;
    bool header = true;
    std::string text;  // repeated across the header band
    int fileName = 1;
    int lineNumbers = 1;  // 0 none, 1 sparse, 2 every line
    int date = 0;
    std::string pageText = "Page %";
    std::array<int, 4> margins{20, 5, 5, 5};  // left, right, top, bottom in millimetres
    int fontBits = 0x345;

    static PrintSettings FromBlock(const LangPrintBlock& block);

    bool LineNumbersShown() const { return header && lineNumbers != 0; }
    // Line spacing in percent as used: 50-200.
    int UsedLineSpacing() const;
};

// Which font record a print font is made from: the record of the slot itself when its bit is set,
// else the font of the slot it falls back to. The text and header fonts fall back to built-in
// fonts (sameAs -1, record -1 for the header).
struct PrintFontChoice {
    int record;  // font record to make, or -1 for the built-in font
    int sameAs;  // slot whose font is shared instead, or -1
};
PrintFontChoice ChoosePrintFont(int slot, const PrintSettings& settings);

// The device mode's paper size for printPaper 1-8 (A3, A4, A5, B4, B5, Letter, Legal, Ledger);
// 0 keeps the printer's.
int DevicePaperSize(int printPaper);
// The device mode's duplex value for printDuplex: 2 and 3 exchanged on a landscape page.
int DeviceDuplexValue(int printDuplex, bool landscape);
