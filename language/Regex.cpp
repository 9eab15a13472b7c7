// The compiled pattern object: construction, compiling entry points and the pattern list.
#include "language/Regex.h"

#include <cstring>

#include "language/RegexCompiler.h"
#include "language/RegexMatcher.h"

TxRegex::TxRegex() = default;

// The result of Compile is dropped here, so a syntax error shows only through IsCompiled().
TxRegex::TxRegex(const char* pattern, RegexFlags flags, int terminator) { Compile(pattern, flags, terminator); }

TxRegex::TxRegex(TxRegex&&) noexcept = default;
TxRegex& TxRegex::operator=(TxRegex&&) noexcept = default;
// Defaulted in this file because matcher_ owns a type the header only declares; destroying it
// needs the complete type.
TxRegex::~TxRegex() = default;

// Puts these fields back to their in-class initial values.
void TxRegex::Clear() {
    nodes_.clear();
    state_ = 0;
    matchCase_ = 1;
    boundToStart_ = false;
    boundToEnd_ = false;
    minLength_ = 0;
    matchLength_ = -1;
    matchStart_ = nullptr;
    tooComplex_ = false;
    groups_.clear();
    hiddenGroupCount_ = 0;
    captureMap_.clear();
    std::memset(firstBytes_, 0, sizeof firstBytes_);
    leadingRunSkip_ = false;
    leadingGroupRun_ = false;
    literalBranches_ = false;
    requiredLiteral_.clear();
    requiredAt_ = nullptr;
    requiredTextEnd_ = nullptr;
    singleFirstByte_ = -1;
    joinVoicedKana_ = false;
    prefix_.clear();
}

const char* TxRegex::Compile(const char* pattern, RegexFlags flags, int terminator) {
    RegexCompiler compiler(*this, flags, terminator, 0);
    bool terminated = false;
    // The terminated flag is not passed on; the caller gets only the position or null.
    return compiler.CompileRegex(pattern, &terminated);
}

const char* TxRegex::CompileLiteralPattern(const char* text, RegexFlags flags, int terminator) {
    RegexCompiler compiler(*this, flags, terminator, 0);
    return compiler.CompilePlain(text);
}

std::vector<TxRegex> CompilePatternList(const char* list, RegexFlags flags) {
    std::vector<TxRegex> compiled;
    // Each step passes one pattern and its NUL: for "ab\0c\0\0" p visits offsets 0 and 3 and stops
    // at the empty pattern at 5. A null list gives an empty result.
    for (const char* p = list; p && *p != '\0'; p += std::strlen(p) + 1) {
        TxRegex re;
        if (re.Compile(p, flags, 0)) compiled.push_back(std::move(re));
    }
    return compiled;
}
