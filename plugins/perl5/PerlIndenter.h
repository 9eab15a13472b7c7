// The Perl smart indenter: the Perl scanner's tokens drive a stack of open constructs whose
// depth gives the column a line should begin at.
#pragma once

#include "language/SmartIndent.h"
#include "language/TextScanner.h"

#include <cstdint>

// Option rows in the order of the values passed to Init.
enum PerlIndentOption : int {
    kPerlIndentStep = 0,
    kPerlIndentBrace = 1,
    kPerlIndentLabel = 2,
    kPerlIndentInStrings = 3,
    kPerlIndentOptionCount = 4,
};

class TxPerlIndenter : public Indenter {
public:
    explicit TxPerlIndenter(TextScanner* scanner) noexcept;

    void Init(int state, int tabWidth, const int* options) noexcept override;
    int AnalyzeLine(const char* text, int length) noexcept override;
    int FirstNonBlankOffset() noexcept override;
    int IsElectricChar(int character) noexcept override;

    static constexpr int kMaxFrames = 128;
    // Frame columns and answers stop here, below the 16-bit limit and clear of the special answers.
    static constexpr int kMaxColumn = 32766;

private:
    struct Frame {
        std::uint8_t kind;
        std::uint8_t flag;  // 1 while the construct waits for more
        std::int16_t column;
        std::int32_t position;  // byte offset in the line that opened it
    };

    char TopKind() const { return static_cast<char>(frames_[stackTop_].kind); }
    void SetTop(char kind, bool flag);
    void Push(char kind, bool flag, const char* at);
    void Pop();
    void DropFinished();
    void CloseStatements();
    bool StatementExpected() const;
    bool PushStatementIfExpected(const char* at);
    int FrameIndent() const;

    int ColumnFrom(const char* from, int column, const char* to) const;
    int ColumnAt(const char* p) const { return ColumnFrom(lineStart_, 0, p); }
    void SetResult(int column);
    void TakeStateRule(int state, const char* at);
    void ScanOperators(const char* from, const char* to);
    void OnOpenBracket(char kind, const char* p);
    void OnCloseBracket(char kind, const char* p);
    void OnKeyword(const char* word, const char* end);
    void OnOperand(const char* at);
    void ReindentFrames(int presentIndent);

    ScanContext context_{};
    const char* lineStart_ = nullptr;
    const char* lineEnd_ = nullptr;
    const char* firstCode_ = nullptr;
    int indentResult_ = 0;
    int tabWidth_ = 4;
    int options_[kPerlIndentOptionCount] = {};
    int bracketDepth_ = 0;
    int lowestTop_ = 0;  // frames above this index were pushed on the current line
    int stackTop_ = 0;
    Frame frames_[kMaxFrames + 1] = {};  // frames_[0] is the sentinel
};

// The factory of the provider: a new indenter on the scanner, or null when memory is short.
Indenter* CreatePerlIndenter(TextScanner* scanner) noexcept;

extern const IndentOption kPerlIndentOptions[kPerlIndentOptionCount];
extern const SmartIndentProvider kPerlIndentProvider;
