// The smart-indent interface shared by the program's indenters and the plug-ins' indenters: the
// option rows, the provider record a language offers and the indenter base. Defined inline so that
// each module compiles its own copy, like the scanner base.
#pragma once

class TextScanner;
class Indenter;

// One row of indent settings shown on the options page.
struct IndentOption {
    const char* label;
    int reserved0;  // 0
    int minimum;
    int maximum;
    int defaultValue;
    int reserved1;  // 0
};

using IndenterFactory = Indenter* (*)(TextScanner* scanner);

// How a language offers an indenter. The factory returns null when memory runs out and never throws.
struct SmartIndentProvider {
    int size;  // sizeof(SmartIndentProvider)
    const IndentOption* rows;
    int rowCount;
    IndenterFactory create;
    int minPrimeLines;      // 10
    int maxPrimeLines;      // 1000
    int defaultPrimeLines;  // 100
    const char* electricChars;
};

static_assert(sizeof(IndentOption) == (sizeof(void*) == 4 ? 24 : 32), "indent option layout");
static_assert(sizeof(SmartIndentProvider) == (sizeof(void*) == 4 ? 32 : 56), "indent provider layout");

// Results of AnalyzeLine besides a column.
constexpr int kIndentLeaveLine = -1;   // the line is left as it is
constexpr int kIndentInString = -2;    // the line continues a string

// Primed with the lines before the line to indent, one AnalyzeLine each; the answer for the last
// line is its indent column. Every operation is noexcept: they are called across the module boundary.
class Indenter {
public:
    explicit Indenter(TextScanner* textScanner) noexcept : scanner(textScanner) {}
    Indenter(const Indenter&) = delete;
    Indenter& operator=(const Indenter&) = delete;
    virtual ~Indenter() = default;

    // Starts an analysis in lexical state; options in row order, null or a negative first value
    // meaning the rows' defaults.
    virtual void Init(int state, int tabWidth, const int* options) noexcept = 0;
    // The column the line's code should start at, kIndentLeaveLine or kIndentInString.
    virtual int AnalyzeLine(const char* text, int length) noexcept = 0;
    // Byte offset of the first code character of the last analysed line, 0 when none.
    virtual int FirstNonBlankOffset() noexcept = 0;
    // Nonzero when typing the character re-indents the line.
    virtual int IsElectricChar(int character) noexcept = 0;
    // Nonzero when priming may start at this line, linesBack lines before the line to indent:
    // far enough back, or a brace line at least ten lines back.
    virtual int IsSyncLine(int linesBack, const char* text, int length) noexcept {
        if (linesBack > 1000) return 1;
        return linesBack >= 10 && length > 0 && (text[0] == '{' || text[0] == '}');
    }

    TextScanner* scanner;
};
