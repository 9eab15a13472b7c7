// What the bound language property tells the document: layout overrides and word characters.
#pragma once

// Each override: kinsoku 0 off, 1 on with the option's mode, 2 as the options; word wrap and
// hanging line-end mark 0 off, 1 on, 2 as the options; wrap mode 0 as the options, 1 none,
// 2 at wrapColumn, 3 window width once, 4 window width.
struct TxLayoutOverrides {
    int kinsoku = 2;
    int wordWrap = 2;
    int hangingNewline = 2;
    int wrapMode = 0;
    int wrapColumn = 0;
};

class TxDocLanguage {
public:
    virtual ~TxDocLanguage() = default;
    virtual TxLayoutOverrides GetLayoutOverrides() const = 0;
    // The language's extra word characters.
    virtual bool IsExtraWordChar(unsigned char byte) const = 0;
    // False when the language has no scanner; then the code page's classes decide.
    virtual bool HasScanner() const = 0;
    virtual bool ScannerIsWordChar(unsigned char byte) const = 0;
    // Whether Tab inserts spaces: 0 no, 1 yes, else as the editor option.
    virtual int TabInsertsSpaces() const { return 2; }
};
