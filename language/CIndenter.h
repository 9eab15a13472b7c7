// The built-in indenter of the C family: C and C++, Java and C#, JavaScript.
#pragma once

#include "language/SmartIndent.h"
#include "language/TextScanner.h"

#include <cstdint>
#include <memory>

class TxRegex;

enum IndentMode : int {
    IndentModeC = 0,
    IndentModeJava = 1,
    IndentModeJavaScript = 2,
};

// Option rows in the order of the values passed to Init.
enum CIndentOption : int {
    kIndentStep = 0,
    kIndentBrace = 1,
    kIndentSwitchStep = 2,
    kIndentSwitchBrace = 3,
    kIndentCase = 4,
    kIndentCommentFirst = 5,
    kIndentCommentInner = 6,
    kIndentCommentLast = 7,
    kIndentLabel = 8,
    kIndentFunctionHead = 9,
    kCIndentOptionCount = 10,
};

class TxCIndenter : public Indenter {
public:
    // May throw bad_alloc while compiling the shared function-head pattern.
    TxCIndenter(TextScanner* scanner, IndentMode mode);
    ~TxCIndenter() override;

    void Init(int state, int tabWidth, const int* options) noexcept override;
    int AnalyzeLine(const char* text, int length) noexcept override;
    int FirstNonBlankOffset() noexcept override;
    int IsElectricChar(int character) noexcept override;

    // The number of option rows the mode's provider offers.
    static int RowCount(IndentMode mode);

    static constexpr int kMaxFrames = 127;

private:
    struct Frame {
        std::uint8_t kind;
        std::uint8_t open;
        std::int16_t column;
        std::int32_t position;
    };

    // Alignment after an open bracket on top, else the sum of the levels.
    int BaseIndent() const;
    int LevelIndent() const;
    const Frame& Top() const { return frames_[top_]; }
    char TopKind() const { return static_cast<char>(frames_[top_].kind); }
    void SetTopKind(char kind, bool open);
    bool TopClosed() const { return frames_[top_].open == 0; }
    bool TopTakesStatement() const;
    void Push(char kind, bool open, const char* at);
    void Pop();
    void DropFinished();
    void CloseStatements();
    bool UnderSwitch() const;
    void StartStatement(const char* at, bool anyTop);

    int ColumnAt(const char* p);
    int ColumnFrom(const char* from, int column, const char* to) const;
    void TakeFirstCode(const char* p, int result);
    void ReindentFrames();

    void ScanPunctuation(const char* from, const char* to);
    void OnOpenBracket(char close, const char* p);
    void OnCloseBracket(char close, const char* p);
    void OnOpenBrace(const char* p);
    void OnCloseBrace(const char* p);
    void OnKeyword(const char* word, const char* end);
    void OnIdentifier(const char* word, const char* end, int tokenClass);
    void OnString(const char* start, const char* end);
    void OnComment(const char* start, const char* end, bool continued);
    void OnPreprocessor(const char* p);
    bool InAssembler() const;

    ScanContext context_{};
    const char* lineStart_ = nullptr;
    const char* lineEnd_ = nullptr;
    const char* firstCode_ = nullptr;
    IndentMode mode_;
    bool inComment_ = false;
    bool endsInString_ = false;  // the last line analysed ended inside a string that goes on
    int commentBase_ = 0;
    const char* commentStart_ = nullptr;  // on the current line when the comment began there
    int result_ = 0;
    int tabWidth_ = 4;
    int options_[kCIndentOptionCount] = {};
    const char* columnPos_ = nullptr;  // ColumnAt's cached position and column
    int columnValue_ = 0;
    int lowestTop_ = 0;  // frames above this index were pushed on the current line
    Frame frames_[kMaxFrames + 1] = {};
    int top_ = 0;
    std::shared_ptr<TxRegex> functionHead_;
};

// The built-in providers of C/C++, Java, JavaScript and C#.
extern const SmartIndentProvider kCIndentProvider;
extern const SmartIndentProvider kJavaIndentProvider;
extern const SmartIndentProvider kJavaScriptIndentProvider;
extern const SmartIndentProvider kCSharpIndentProvider;
extern const IndentOption kCIndentOptions[kCIndentOptionCount];
