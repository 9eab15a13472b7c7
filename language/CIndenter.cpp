// The built-in indenter of the C family: a stack of open constructs fed token by token.
#include "language/CIndenter.h"

#include "language/LineScan.h"
#include "language/Regex.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

// Finds the column at which each line of C-family source should start, by feeding the scanner's
// tokens into a stack of open constructs. After Init, AnalyzeLine must see the lines in order,
// since its state carries over. Each line starts with the indent the stack implies; its first code
// settles the result, and later tokens change the stack for the lines below. A frame's kind is the
// closer it waits for, '#' for a directive, or a letter for a statement: 'I' is an if before its
// condition closes, 'i' after, 'j' a finished one.
const IndentOption kCIndentOptions[kCIndentOptionCount] = {
    {"基本インデント(&I):", 0, 0, 32, 4, 0},
    {"{、} のインデント(&B):", 0, 0, 32, 0, 0},
    {"&switch文", 0, 0, 32, 4, 0},
    {"s&witch文の {、}:", 0, 0, 32, 0, 0},
    {"&case/default文", 0, 0, 32, 0, 0},
    {"/* */ の先頭行(&1):", 0, -32, 32, 0, 0},
    {"/* */ の途中行(&2):", 0, -32, 32, 3, 0},
    {"/* */ の最終行(&3):", 0, -32, 32, 1, 0},
    {"ラベル(&L):", 0, -100, 32, -100, 0},
    {"関数名(&F):", 0, 0, 32, 0, 0},
};

namespace {

using scanner_text::IsBlank;

enum Category { kPunctuation, kComment, kString, kNumber, kIdentifier, kKeyword, kPreprocessor, kUserKeyword };

Category CategoryOf(int tokenClass) {
    switch (tokenClass) {
    case 1: return kComment;
    case 2: case 3: case 19: case 20: case 26: return kString;
    case 6: return kNumber;
    case 7: case 9: case 10: case 21: case 22: case 23: case 24: case 25: return kIdentifier;
    case 8: return kKeyword;
    case 11: return kPreprocessor;
    case 12: case 13: case 14: case 15: return kUserKeyword;
    default:
        if (tokenClass >= 50 && tokenClass <= 54) return kComment;
        if (tokenClass >= 55 && tokenClass <= 59) return kString;
        return kPunctuation;
    }
}

bool IsLetterKind(char kind) { return (kind >= 'a' && kind <= 'z') || (kind >= 'A' && kind <= 'Z'); }

bool Is(std::string_view word, const char* text) { return word == text; }

template <IndentMode mode>
Indenter* CreateCIndenter(TextScanner* scanner) {
    try {
        return new TxCIndenter(scanner, mode);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// One pattern for every indenter, freed with the last of them.
std::shared_ptr<TxRegex> SharedFunctionHead() {
    static std::weak_ptr<TxRegex> shared;
    std::shared_ptr<TxRegex> pattern = shared.lock();
    if (!pattern) {
        pattern = std::make_shared<TxRegex>();
        pattern->Compile("^\\s*\\i\\s*(::\\s*\\i\\s*)*\\(", regex_flags::kMatchCase, 0);
        shared = pattern;
    }
    return pattern;
}

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && IsBlank(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// True when the last character of [p, end) is a backslash of its own (not a trail byte).
bool EndsWithBackslash(const char* p, const char* end) {
    const char* last = nullptr;
    for (; p < end; p = sjis::NextChar(p, end))
        if (!IsBlank(static_cast<unsigned char>(*p))) last = p;
    return last && *last == '\\';
}

}  // namespace

// The row counts and key characters of these tables repeat those in RowCount and IsElectricChar,
// so a change has to be made in both places.
const SmartIndentProvider kCIndentProvider = {
    sizeof(SmartIndentProvider), kCIndentOptions, 10, CreateCIndenter<IndentModeC>, 10, 1000, 100, "{}:;#"};
const SmartIndentProvider kJavaIndentProvider = {
    sizeof(SmartIndentProvider), kCIndentOptions, 8, CreateCIndenter<IndentModeJava>, 10, 1000, 100, "{}:;"};
const SmartIndentProvider kJavaScriptIndentProvider = {
    sizeof(SmartIndentProvider), kCIndentOptions, 9, CreateCIndenter<IndentModeJavaScript>, 10, 1000, 100, "{}:;[]"};
const SmartIndentProvider kCSharpIndentProvider = {
    sizeof(SmartIndentProvider), kCIndentOptions, 8, CreateCIndenter<IndentModeJava>, 10, 1000, 100, "{}:;"};

TxCIndenter::TxCIndenter(TextScanner* scanner, IndentMode mode)
    : Indenter(scanner), mode_(mode), functionHead_(SharedFunctionHead()) {
    Init(kFirstLineState, 4, nullptr);
}

TxCIndenter::~TxCIndenter() = default;

int TxCIndenter::RowCount(IndentMode mode) { return mode == IndentModeC ? 10 : mode == IndentModeJava ? 8 : 9; }

void TxCIndenter::Init(int state, int tabWidth, const int* options) noexcept {
    context_ = ScanContext{};
    context_.state = static_cast<std::uint16_t>(state >= 0 && state <= kMaxScanState ? state : kFirstLineState);
    // At least 1, because ColumnFrom divides by it.
    tabWidth_ = tabWidth > 0 ? std::min(tabWidth, 256) : 1;
    // Only the rows this mode offers are read from the caller; the rest keep their defaults.
    bool useDefaults = !options || options[0] < 0;
    int offered = RowCount(mode_);
    for (int i = 0; i < kCIndentOptionCount; ++i) {
        const IndentOption& row = kCIndentOptions[i];
        // Java mode offers 8 rows, so rows 8 and 9 keep -100 and 0 whatever the caller passes.
        // Accepted values are clamped: a basic step of 50 becomes 32.
        int value = useDefaults || i >= offered ? row.defaultValue : options[i];
        options_[i] = std::clamp(value, row.minimum, row.maximum);
    }
    std::memset(frames_, 0, sizeof frames_);
    top_ = 0;
    inComment_ = false;
    endsInString_ = false;
    commentBase_ = 0;
    commentStart_ = nullptr;
    firstCode_ = nullptr;
    lineStart_ = lineEnd_ = nullptr;
    result_ = 0;
}

int TxCIndenter::FirstNonBlankOffset() noexcept {
    return firstCode_ ? static_cast<int>(firstCode_ - lineStart_) : 0;
}

int TxCIndenter::IsElectricChar(int character) noexcept {
    const char* chars = mode_ == IndentModeC ? "{}:;#" : mode_ == IndentModeJava ? "{}:;" : "{}:;[]";
    return character > 0 && character < 0x80 && std::strchr(chars, character) != nullptr;
}

// Inside an open bracket the next line lines up just behind it: with the parenthesis of foo( at
// column 3, the result is 4.
int TxCIndenter::BaseIndent() const {
    char top = TopKind();
    if (top == ')' || top == ']') return Top().column + 1;
    return LevelIndent();
}

// A brace adds nothing itself; the statement frame under it gives the step. With a step of 4,
// frames 'i' '}' 's' give 4 + 0 + 4 = 8. A '#' starts again from 0, so a directive's contents
// ignore the code around it.
int TxCIndenter::LevelIndent() const {
    int sum = 0;
    for (int i = 1; i <= top_; ++i) {
        char kind = static_cast<char>(frames_[i].kind);
        if (kind == '#') sum = 0;
        else if (kind == 'h') sum += options_[kIndentSwitchStep];
        else if (kind != 'j' && IsLetterKind(kind)) sum += options_[kIndentStep];
    }
    return sum;
}

void TxCIndenter::SetTopKind(char kind, bool open) {
    if (top_ == 0) return;
    frames_[top_].kind = static_cast<std::uint8_t>(kind);
    frames_[top_].open = open ? 1 : 0;
}

bool TxCIndenter::TopTakesStatement() const {
    char top = TopKind();
    return TopClosed() || top == 'd' || top == 'e' || top == 'f' || top == 'i' || top == 'w';
}

// A new construct first drops a finished if, which can no longer get an else. At kMaxFrames the
// push is ignored, so deeper levels add no indent. The column is capped to fit 16 bits.
void TxCIndenter::Push(char kind, bool open, const char* at) {
    DropFinished();
    if (top_ >= kMaxFrames) return;
    Frame& frame = frames_[++top_];
    frame.kind = static_cast<std::uint8_t>(kind);
    frame.open = open ? 1 : 0;
    frame.column = static_cast<std::int16_t>(std::min(ColumnAt(at), 0x7FFF));
    frame.position = static_cast<std::int32_t>(at - lineStart_);
}

void TxCIndenter::Pop() {
    if (top_ == 0) return;
    frames_[top_--] = Frame{};
    // Frames above the lowest point reached were pushed on this line; ReindentFrames moves just
    // those.
    lowestTop_ = std::min(lowestTop_, top_);
}

// Once no else follows, the statements around the finished if end with it: after while (a) if (b)
// x; both frames go, down to the enclosing brace or bracket.
void TxCIndenter::DropFinished() {
    if (TopKind() != 'j') return;
    Pop();
    while (IsLetterKind(TopKind())) Pop();
}

// Runs at ; and }. It unwinds statements up to the nearest if, which becomes 'j' because an else
// may still come. In for (;;) the top is ')', so its semicolons close nothing.
void TxCIndenter::CloseStatements() {
    while (IsLetterKind(TopKind())) {
        if (TopKind() == 'i') {
            SetTopKind('j', false);
            return;
        }
        Pop();
    }
}

bool TxCIndenter::UnderSwitch() const { return top_ >= 2 && frames_[top_ - 1].kind == 'h'; }

// The new frame adds a step for continuation lines, so the line that begins the statement takes
// one step off. The level is read after Push, which may have dropped a finished if.
void TxCIndenter::StartStatement(const char* at, bool anyTop) {
    if (anyTop ? !TopTakesStatement() : !TopClosed()) return;
    Push('s', true, at);
    if (!firstCode_) TakeFirstCode(at, BaseIndent() - options_[kIndentStep]);
}

// The column passed in must be the true one, since tabs jump to multiples of the width: at width 4
// a tab at column 5 leads to 8. A double-byte character counts as two columns.
int TxCIndenter::ColumnFrom(const char* from, int column, const char* to) const {
    for (const char* p = from; p < to;) {
        std::size_t length = sjis::CharLength(p, lineEnd_);
        if (*p == '\t') column = (column / tabWidth_ + 1) * tabWidth_;
        else column += static_cast<int>(length);
        p += length;
    }
    return column;
}

int TxCIndenter::ColumnAt(const char* p) {
    if (!columnPos_ || p < columnPos_) {
        columnPos_ = lineStart_;
        columnValue_ = 0;
    }
    columnValue_ = ColumnFrom(columnPos_, columnValue_, p);
    columnPos_ = p;
    return columnValue_;
}

// The position is set once per line, but the result is replaced on each call, so callers must
// check firstCode_ before they call.
void TxCIndenter::TakeFirstCode(const char* p, int result) {
    if (!firstCode_) firstCode_ = p;
    result_ = result;
}

void TxCIndenter::OnOpenBracket(char close, const char* p) {
    bool first = !firstCode_;
    StartStatement(p, true);
    Push(close, true, p);
    if (first && !firstCode_) TakeFirstCode(p, result_);
}

void TxCIndenter::OnCloseBracket(char close, const char* p) {
    bool first = !firstCode_;
    if (TopKind() != close) {
        if (first) TakeFirstCode(p, result_);
        return;
    }
    int column = Top().column;
    Pop();
    if (first) TakeFirstCode(p, column);
    if (close != ')') return;
    // The parenthesis that ends a header turns 'I' into 'i', ready for a body; a macro frame 'm'
    // has no semicolon to wait for and ends here.
    char top = TopKind();
    if (top == 'm') Pop();
    else if (top == 'I' || top == 'F' || top == 'W' || top == 'H') SetTopKind(static_cast<char>(top + ('a' - 'A')), true);
}

void TxCIndenter::OnOpenBrace(const char* p) {
    // The block of extern "C" loses its frame here, so its contents are not indented; a brace with
    // no statement before it gets an 's' so that its contents are.
    if (TopKind() == 'z') {
        Pop();
    } else if (TopClosed()) {
        Push('s', true, p);
    }
    Push('}', false, p);
    if (!firstCode_) {
        // The frame under the brace already counts a step, which is taken off here: a brace on its
        // own line below if (x) gets 4 + 0 - 4 = 0 with the defaults.
        int offset = UnderSwitch() ? options_[kIndentSwitchBrace] - options_[kIndentSwitchStep]
                                   : options_[kIndentBrace] - options_[kIndentStep];
        TakeFirstCode(p, std::max(BaseIndent() + offset, 0));
    }
}

void TxCIndenter::OnCloseBrace(const char* p) {
    // Brackets left open inside the block are dropped with it, but the search stops at '#', so a }
    // in a macro body cannot close a block opened outside the directive.
    int at = top_;
    while (at > 0 && frames_[at].kind != '}' && frames_[at].kind != '#') --at;
    if (at > 0 && frames_[at].kind == '}') {
        while (top_ >= at) Pop();
    }
    if (!firstCode_) {
        int offset = top_ >= 1 && TopKind() == 'h' ? options_[kIndentSwitchBrace] - options_[kIndentSwitchStep]
                                                  : options_[kIndentBrace] - options_[kIndentStep];
        TakeFirstCode(p, std::max(LevelIndent() + offset, 0));
    }
    // Must follow the placement above, which still needs the statement frame that this removes.
    CloseStatements();
}

void TxCIndenter::ScanPunctuation(const char* from, const char* to) {
    bool bracketsAsBraces = mode_ == IndentModeJavaScript;
    for (const char* p = from; p < to; p = sjis::NextChar(p, to)) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (IsBlank(c)) continue;
        if (sjis::CharLength(p, to) > 1) c = 0x80;
        switch (c) {
        case '(': OnOpenBracket(')', p); break;
        case ')': OnCloseBracket(')', p); break;
        case '[':
            if (bracketsAsBraces) OnOpenBrace(p);
            else OnOpenBracket(']', p);
            break;
        case ']':
            if (bracketsAsBraces) OnCloseBrace(p);
            else OnCloseBracket(']', p);
            break;
        case '{': OnOpenBrace(p); break;
        case '}': OnCloseBrace(p); break;
        case ';':
            if (!firstCode_) TakeFirstCode(p, result_);
            CloseStatements();
            break;
        case ':':
            if (p + 1 < to && p[1] == ':') {
                if (!firstCode_) TakeFirstCode(p, result_);
                ++p;
                break;
            }
            // The colon completes a case or access label; without the pop, the lines below would
            // be one step too deep.
            if (TopKind() == 'c' || TopKind() == 'p') {
                if (!firstCode_) TakeFirstCode(p, result_);
                Pop();
            } else {
                StartStatement(p, false);
            }
            break;
        case ',':
            // In enum E { A, the frames are 's' '}' 's'; dropping the last keeps B at 4 instead of
            // continuing A at 8. A lone outermost frame stays, so a line after int a, goes one
            // step in.
            if (TopKind() == 's' && top_ > 1) Pop();
            if (!firstCode_) TakeFirstCode(p, result_);
            break;
        default:
            StartStatement(p, false);
            break;
        }
        if (!firstCode_) TakeFirstCode(p, result_);
    }
}

void TxCIndenter::OnKeyword(const char* word, const char* end) {
    std::string_view text(word, static_cast<std::size_t>(end - word));
    if (TopKind() == 'x' || TopKind() == 'z') SetTopKind('s', true);
    bool first = !firstCode_;
    int extra = -options_[kIndentStep];
    bool placed = true;
    // An else if reuses the else frame, and the else below reuses that of the finished if, so a
    // long chain stays at one level instead of nesting deeper each time.
    if (Is(text, "if") && TopKind() == 'e') {
        SetTopKind('I', true);
    } else if (Is(text, "else") && TopKind() == 'j') {
        SetTopKind('e', true);
    } else if (Is(text, "if")) {
        Push('I', true, word);
    } else if (Is(text, "else")) {
        Push('e', true, word);
    } else if (Is(text, "do")) {
        Push('d', true, word);
    } else if (Is(text, "for")) {
        Push('F', true, word);
    } else if (Is(text, "case") || Is(text, "default")) {
        Push('c', true, word);
        // The label's own step and the switch step come off: with the defaults, frames 'h' '}' 'c'
        // give 4 + 4 = 8, and 0 - 4 - 4 puts case under switch.
        extra = options_[kIndentCase] - options_[kIndentSwitchStep] - options_[kIndentStep];
    } else if (Is(text, "while")) {
        Push('W', true, word);
    } else if (Is(text, "switch")) {
        Push('H', true, word);
    } else if (mode_ == IndentModeC && (Is(text, "public") || Is(text, "protected") || Is(text, "private")) &&
               TopClosed()) {
        Push('p', true, word);
        // Takes off the label's step and the class's, so public: stands under class. The TopClosed
        // test keeps class A : public B from being taken for a label.
        extra = -2 * options_[kIndentStep];
    } else if (mode_ == IndentModeC && Is(text, "extern")) {
        Push('x', true, word);
    } else if (TopClosed()) {
        Push('s', true, word);
    } else {
        placed = false;
    }
    if (first) TakeFirstCode(word, placed ? std::max(BaseIndent() + extra, 0) : result_);
}

void TxCIndenter::OnIdentifier(const char* word, const char* end, int tokenClass) {
    std::string_view text(word, static_cast<std::size_t>(end - word));
    if (TopKind() == 'x' || TopKind() == 'z') SetTopKind('s', true);
    if (!firstCode_ && mode_ != IndentModeJava) {
        const char* after = SkipBlanks(end, lineEnd_);
        if (after < lineEnd_ && *after == ':' && !(after + 1 < lineEnd_ && after[1] == ':')) {
            int base = BaseIndent();
            // The label goes out from the base, but not past column 0 and not further in than the
            // base: with base 8, -100 gives 0 and -4 gives 4.
            TakeFirstCode(word, std::clamp(base + options_[kIndentLabel], 0, base));
            // The scan resumes behind the colon, so ScanPunctuation does not see it and the label
            // opens no frame.
            context_.cur = after + 1;
            return;
        }
    }
    if (tokenClass == FgSystemSymbol) {
        bool first = !firstCode_;
        if (Is(text, "IMPLEMENT_DYNAMIC") || Is(text, "DECLARE_DYNAMIC") || Is(text, "IMPLEMENT_DYNCREATE") ||
            Is(text, "DECLARE_DYNCREATE") || Is(text, "IMPLEMENT_SERIAL") || Is(text, "DECLARE_SERIAL") ||
            Is(text, "DECLARE_MESSAGE_MAP")) {
            Push('m', true, word);
        } else if (Is(text, "BEGIN_MESSAGE_MAP")) {
            // Stays open until END_MESSAGE_MAP, which gives the entries between them one step.
            Push('b', true, word);
        } else if (Is(text, "END_MESSAGE_MAP")) {
            if (TopKind() == 'b') SetTopKind('m', true);
        } else if (Is(text, "END_TRY") || Is(text, "END_CATCH") || Is(text, "END_CATCH_ALL")) {
            if (first) TakeFirstCode(word, result_);
            return;
        } else {
            OnString(word, end);
            return;
        }
        if (first) TakeFirstCode(word, std::max(BaseIndent() - options_[kIndentStep], 0));
        return;
    }
    bool first = !firstCode_;
    StartStatement(word, true);
    if (first && !firstCode_) TakeFirstCode(word, result_);
    // Applies at the outermost level, also to a name on the line after its return type, which
    // would otherwise be a continuation one step in. The pattern needs the parenthesis on the same
    // line.
    if (first && top_ == 1 && TopKind() == 's' && functionHead_->IsCompiled() &&
        functionHead_->MatchAt(lineStart_, lineStart_, lineEnd_))
        result_ = options_[kIndentFunctionHead];
}

void TxCIndenter::OnString(const char* start, const char* end) {
    (void)end;
    // A string after extern marks a linkage block, whose brace adds no level in OnOpenBrace.
    if (TopKind() == 'x') SetTopKind('z', true);
    bool first = !firstCode_;
    StartStatement(start, true);
    if (first && !firstCode_) TakeFirstCode(start, result_);
}

void TxCIndenter::OnComment(const char* start, const char* end, bool continued) {
    DropFinished();
    bool first = !firstCode_;
    std::string_view text(start, static_cast<std::size_t>(end - start));
    while (!text.empty() && IsBlank(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    bool closes = text.size() >= 2 && text.substr(text.size() - 2) == "*/";
    if (continued) {
        if (first) {
            // With the defaults and a comment opened at column 4, inner text goes to 7, a line
            // that starts with a star to 5, under the opener's star, and a lone closing mark to 5.
            int column = commentBase_ + options_[kIndentCommentInner];
            if (text == "*/") column = commentBase_ + options_[kIndentCommentLast];
            else if (!text.empty() && text.front() == '*') column -= 2;
            TakeFirstCode(start, std::max(column, 0));
        }
        if (closes) inComment_ = false;
        return;
    }
    // Four characters are required so that slash, star, slash does not pass for a closed comment.
    if (text.size() >= 2 && text.substr(0, 2) == "/*" && !(text.size() >= 4 && closes)) {
        inComment_ = true;
        int base = BaseIndent();
        if (first) TakeFirstCode(start, std::max(base + options_[kIndentCommentFirst], 0));
        // Behind code the comment stays where it is, so its own column is the base for the lines
        // that follow.
        commentBase_ = first ? result_ : ColumnAt(start);
        commentStart_ = start;
        return;
    }
    if (first) TakeFirstCode(start, result_);
}

void TxCIndenter::OnPreprocessor(const char* p) {
    bool first = !firstCode_;
    // The frame shields the directive from the code around it: levels above it restart at 0 until
    // AnalyzeLine drops it.
    Push('#', false, p);
    if (first) TakeFirstCode(p, 0);
}

bool TxCIndenter::InAssembler() const {
    if (mode_ != IndentModeC || !scanner || !scanner->descriptor) return false;
    const LanguageDescriptor& language = scanner->descriptor[(context_.state & kMaxScanState) >> kSubLanguageShift];
    const char* family = language.familyName;
    if (!family) return false;
    return (family[0] | 0x20) == 'a' && (family[1] | 0x20) == 's' && (family[2] | 0x20) == 'm' && family[3] == '\0';
}

// Treats the line as already moved to the result. If foo(a, goes from 0 to 4, its bracket goes
// from 3 to 7 and the next line aligns at 8. Columns are walked again, not shifted, since tabs in
// between change width.
void TxCIndenter::ReindentFrames() {
    if (!firstCode_ || result_ < 0) return;
    int present = ColumnAt(firstCode_);
    if (present == result_) return;
    for (int i = lowestTop_ + 1; i <= top_; ++i) {
        const char* at = lineStart_ + frames_[i].position;
        int column = ColumnFrom(firstCode_, result_, at);
        frames_[i].column = static_cast<std::int16_t>(std::min(column, 0x7FFF));
    }
    if (commentStart_ && commentStart_ != firstCode_) commentBase_ = ColumnFrom(firstCode_, result_, commentStart_);
}

int TxCIndenter::AnalyzeLine(const char* text, int length) noexcept {
    if (!scanner || !text || length < 0) length = 0;
    lineStart_ = text;
    lineEnd_ = text + length;
    firstCode_ = nullptr;
    commentStart_ = nullptr;
    columnPos_ = nullptr;
    lowestTop_ = top_;
    if (!scanner) return kIndentLeaveLine;
    if (scanner->lineIndependent) context_.state = kFirstLineState;
    bool startsInComment = inComment_;
    const bool afterString = endsInString_;
    bool assembler = InAssembler();
    result_ = BaseIndent();
    int lineBase = result_;
    bool inString = false;
    bool sawToken = false;
    Category lastCategory = kPunctuation;

    BeginLineScan(context_, text, static_cast<std::size_t>(length));
    while (ScanNextToken(*scanner, context_)) {
        const char* start = context_.tokenStart;
        const char* end = context_.cur;
        const char* code = SkipBlanks(context_.textStart > start ? context_.textStart : start, end);
        if (code >= end) continue;
        Category category = CategoryOf(context_.tokenClass);
        if (!sawToken) {
            sawToken = true;
            // The line begins inside a string when its first token goes on past it or ends a
            // string begun on an earlier line; blanks put before it would land in the string.
            if (category == kString && start == text && (context_.state > kFirstLineState || context_.closed))
                inString = true;
            // Tested before the line and again after its first token, so a line whose first token
            // enters assembler code is left alone too.
            if (InAssembler()) assembler = true;
        }
        bool continuedComment = category == kComment && inComment_;
        switch (category) {
        case kPunctuation: ScanPunctuation(code, end); break;
        case kComment: OnComment(code, end, continuedComment); break;
        case kString:
        case kNumber:
        case kUserKeyword: OnString(code, end); break;
        case kIdentifier: OnIdentifier(code, end, context_.tokenClass); break;
        case kKeyword: OnKeyword(code, end); break;
        case kPreprocessor: OnPreprocessor(code); break;
        }
        if (!firstCode_) TakeFirstCode(code, result_);
        if (inComment_ && category != kComment) inComment_ = false;
        lastCategory = category;
    }
    // A line with no code of its own after a string that goes on lies inside that string: blanks
    // put before what comes on it would become part of the string.
    if (!sawToken && afterString) inString = true;
    const bool goesOn = !scanner->lineIndependent && context_.state > kFirstLineState;
    endsInString_ = goesOn && (sawToken ? lastCategory == kString : afterString);
    // A directive ends with its line unless a backslash continues it; its frame then goes together
    // with whatever its contents opened.
    int at = top_;
    while (at > 0 && frames_[at].kind != '#') --at;
    if (at > 0 && !EndsWithBackslash(text, lineEnd_)) {
        while (top_ >= at) Pop();
    }

    // A line without code takes the comment's inner indent, or the indent found before the scan.
    if (!firstCode_) result_ = startsInComment && inComment_ ? commentBase_ + options_[kIndentCommentInner] : lineBase;
    if (assembler) return kIndentLeaveLine;
    if (inString) return kIndentInString;
    // A line left alone keeps its columns; only a line that moves moves its frames.
    if (firstCode_) ReindentFrames();
    return std::max(result_, 0);
}
