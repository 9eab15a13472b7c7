// The Perl smart indenter: a stack of brackets, blocks and pending statements, fed by the Perl
// scanner token by token; the frames' depth or an open bracket's column gives a line's column.
#include "plugins/perl5/PerlIndenter.h"

#include "language/LineScan.h"
#include "plugins/perl5/PerlScanner.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

// Works out the column of each Perl line by replaying the text through the scanner, one
// AnalyzeLine call per line in order after Init. Tokens push and pop frames: ')' , ']' and '}'
// stand for what will close a bracket or block, letters for statements still open. The stack and
// the scan context carry over between lines, so a skipped line would spoil later results.
// firstCode_ stays null until the line's first code is handled, and handlers change indentResult_
// only while it is null. FrameIndent turns the stack into a column.
const IndentOption kPerlIndentOptions[kPerlIndentOptionCount] = {
    {"基本インデント(&I):", 0, 0, 32, 4, 0},
    {"{、} のインデント(&B):", 0, 0, 32, 0, 0},
    {"ラベル(&L)", 0, -32, 32, -2, 0},
    {"文字列内をオートインデント(&S):", 0, 0, 1, 1, 0},
};

const SmartIndentProvider kPerlIndentProvider = {
    sizeof(SmartIndentProvider), kPerlIndentOptions, kPerlIndentOptionCount, CreatePerlIndenter, 10, 1000, 100, "{};"};

namespace {

// What a token class means to the indenter.
enum Category { kOperatorText, kComment, kString, kNumber, kIdentifier, kKeyword, kNoEffect = 7 };

// Only FgKeyword becomes kKeyword and reaches OnKeyword; instructions and built-in functions count
// as identifiers, and a class outside the table as operator text.
Category CategoryOf(int tokenClass) {
    constexpr unsigned char table[kTokenClassCount] = {
        0, 1, 2, 2, 0, 0, 3, 4, 5, 4, 4, 7, 7, 7, 7, 7, 0, 0, 0, 2,  // 0-19
        2, 4, 4, 4, 4, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 20-39
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2,  // 40-59
    };
    if (tokenClass < 0 || tokenClass >= kTokenClassCount) return kOperatorText;
    return static_cast<Category>(table[tokenClass]);
}

// Letters mark statement frames. Bracket frames and the zero sentinel are not letters, so loops
// that pop letter frames stop there.
bool IsLetterKind(char kind) { return (kind >= 'a' && kind <= 'z') || (kind >= 'A' && kind <= 'Z'); }

// Code states: 0 and 1, and 9-15, which the scanner reads as code.
bool IsCodeState(int state) { return state <= kPerlCode || (state >= 9 && state <= 15); }

// Lines that begin in these states continue a string.
bool IsStringState(int state) {
    return (state >= kPerlSingleQuoted && state <= kPerlBackQuoted) ||
           (state >= kPerlFirstHereDoc && state <= kPerlLastHereDoc);
}

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && scanner_text::IsBlank(static_cast<unsigned char>(*p))) ++p;
    return p;
}

}  // namespace

Indenter* CreatePerlIndenter(TextScanner* scanner) noexcept { return new (std::nothrow) TxPerlIndenter(scanner); }

TxPerlIndenter::TxPerlIndenter(TextScanner* scanner) noexcept : Indenter(scanner) { Init(kFirstLineState, 4, nullptr); }

void TxPerlIndenter::Init(int state, int tabWidth, const int* options) noexcept {
    // A fresh context for every request: the string-line counter (aux3) starts at 0 again.
    context_ = ScanContext{};
    // A state outside 0-1023 is replaced before it is narrowed to 16 bits.
    context_.state = static_cast<std::uint16_t>(state >= 0 && state <= kMaxScanState ? state : kFirstLineState);
    // At least 1, because ColumnFrom divides by it.
    tabWidth_ = tabWidth > 0 ? std::min(tabWidth, 256) : 1;
    // A null array or a negative first entry selects the default for every option; otherwise each
    // value is clamped to its row's limits.
    bool useDefaults = !options || options[0] < 0;
    for (int i = 0; i < kPerlIndentOptionCount; ++i) {
        const IndentOption& row = kPerlIndentOptions[i];
        options_[i] = std::clamp(useDefaults ? row.defaultValue : options[i], row.minimum, row.maximum);
    }
    bracketDepth_ = 0;
    // Frame 0 is a sentinel with kind 0 and flag 0, which reads as "a statement may begin". SetTop
    // and Pop leave it alone.
    std::memset(frames_, 0, sizeof frames_);
    stackTop_ = 0;
    lowestTop_ = 0;
    lineStart_ = lineEnd_ = firstCode_ = nullptr;
    indentResult_ = 0;
}

int TxPerlIndenter::FirstNonBlankOffset() noexcept {
    return firstCode_ ? static_cast<int>(firstCode_ - lineStart_) : 0;
}

int TxPerlIndenter::IsElectricChar(int character) noexcept {
    // The same characters as in the string that ends kPerlIndentProvider.
    return character == '{' || character == '}' || character == ';';
}

void TxPerlIndenter::SetTop(char kind, bool flag) {
    if (stackTop_ == 0) return;
    frames_[stackTop_].kind = static_cast<std::uint8_t>(kind);
    frames_[stackTop_].flag = flag ? 1 : 0;
}

// A set flag means the frame does not itself wait for a new statement. When the stack is full the
// frame is dropped silently.
void TxPerlIndenter::Push(char kind, bool flag, const char* at) {
    DropFinished();
    if (stackTop_ >= kMaxFrames) return;
    Frame& frame = frames_[++stackTop_];
    frame.kind = static_cast<std::uint8_t>(kind);
    frame.flag = flag ? 1 : 0;
    frame.column = static_cast<std::int16_t>(std::min(ColumnAt(at), kMaxColumn));
    // The offset lets ReindentFrames find the frame's text again, but it is valid only for the
    // line being analysed.
    frame.position = static_cast<std::int32_t>(at - lineStart_);
}

void TxPerlIndenter::Pop() {
    if (stackTop_ == 0) return;
    frames_[stackTop_--] = Frame{};
    // Records the lowest height reached on this line; frames above it were pushed on this line.
    lowestTop_ = std::min(lowestTop_, stackTop_);
}

// A finished if ('j') and the keyword frames under it go once anything else begins.
void TxPerlIndenter::DropFinished() {
    if (TopKind() != 'j') return;
    Pop();
    while (IsLetterKind(TopKind())) Pop();
}

// At a ';' or a closed block: pending statements end, an if keeps a frame for an else.
void TxPerlIndenter::CloseStatements() {
    while (IsLetterKind(TopKind())) {
        // "if (a) b;" has frames i and s: the s is popped and the i becomes j, which adds no
        // indent and lets a following else take its place.
        if (TopKind() == 'i') {
            SetTop('j', false);
            return;
        }
        Pop();
    }
}

bool TxPerlIndenter::StatementExpected() const {
    const Frame& top = frames_[stackTop_];
    // Besides frames with flag 0, an else, a do and an if, for or while whose condition has closed
    // (lower-case letter) wait for a body.
    return top.flag == 0 || std::strchr("defiw", TopKind()) != nullptr;
}

int TxPerlIndenter::FrameIndent() const {
    char top = TopKind();
    // Inside a bracket, lines align one column to the right of it.
    if (top == ')' || top == ']') return std::min(frames_[stackTop_].column + 1, kMaxColumn);
    int levels = 0;
    for (int i = 1; i <= stackTop_; ++i) {
        char kind = static_cast<char>(frames_[i].kind);
        // Blocks add nothing themselves; the statement under them does. After "if (a) {" the
        // frames are i and }, one level, so a step of 4 gives column 4.
        if (kind != 'j' && IsLetterKind(kind)) ++levels;
    }
    return levels * options_[kPerlIndentStep];
}

int TxPerlIndenter::ColumnFrom(const char* from, int column, const char* to) const {
    for (const char* p = from; p < to && column < kMaxColumn;) {
        std::size_t length = sjis::CharLength(p, lineEnd_);
        // A tab goes to the next multiple of the tab width: from column 5 with width 4 to 8. Other
        // characters count one column per byte.
        if (*p == '\t') column = (column / tabWidth_ + 1) * tabWidth_;
        else column += static_cast<int>(length);
        p += length;
    }
    return std::min(column, kMaxColumn);
}

void TxPerlIndenter::SetResult(int column) { indentResult_ = std::clamp(column, 0, kMaxColumn); }

// A line whose first token lies inside a string, here-document, POD, data or quote-like body is
// left alone or continues the string.
void TxPerlIndenter::TakeStateRule(int state, const char* at) {
    bool leaveAlone = state == kPerlPod || state == kPerlData || options_[kPerlIndentInStrings] != 0;
    indentResult_ = leaveAlone ? kIndentLeaveLine : kIndentInString;
    firstCode_ = at;
}

// A statement begins at an operand when the top frame waits for one.
bool TxPerlIndenter::PushStatementIfExpected(const char* at) {
    if (!StatementExpected()) return false;
    Push('s', true, at);
    // The statement just pushed counts as a level, but its own first line must not have it; only
    // continuation lines do.
    if (!firstCode_) SetResult(FrameIndent() - options_[kPerlIndentStep]);
    return true;
}

void TxPerlIndenter::OnOperand(const char* at) { PushStatementIfExpected(at); }

void TxPerlIndenter::OnOpenBracket(char kind, const char* p) {
    PushStatementIfExpected(p);
    Push(kind, true, p);
    ++bracketDepth_;
}

void TxPerlIndenter::OnCloseBracket(char kind, const char* p) {
    (void)p;
    if (TopKind() == kind) {
        Pop();
        // The line was placed one column right of the opening bracket, so going back one puts the
        // closing bracket under it.
        if (!firstCode_) SetResult(indentResult_ - 1);
        if (kind == ')') {
            char top = TopKind();
            // The condition has closed: I, F or W turns into i, f or w, which lets
            // StatementExpected accept a body.
            if (top == 'I' || top == 'F' || top == 'W') SetTop(static_cast<char>(top + ('a' - 'A')), true);
        }
    }
    if (bracketDepth_ > 0) --bracketDepth_;
}

void TxPerlIndenter::ScanOperators(const char* from, const char* to) {
    const int step = options_[kPerlIndentStep];
    const int brace = options_[kPerlIndentBrace];
    for (const char* p = from; p < to;) {
        std::size_t length = sjis::CharLength(p, to);
        // A double-byte character becomes 0x80 and takes the default case, so its second byte is
        // never read as a bracket.
        unsigned char c = length > 1 ? 0x80 : static_cast<unsigned char>(*p);
        if (scanner_text::IsBlank(c) || c < 0x20 || c == 0x7F) {
            p += length;
            continue;
        }
        switch (c) {
        case ',':
            // Above another frame, a comma ends the statement so that the next list item lines up
            // with this one; a lone statement at the bottom stays open and its next line is
            // indented.
            if (TopKind() == 's' && stackTop_ > 1) Pop();
            break;
        case '(': OnOpenBracket(')', p); break;
        case '[': OnOpenBracket(']', p); break;
        case ')': OnCloseBracket(')', p); break;
        case ']': OnCloseBracket(']', p); break;
        case '{':
            // Inside brackets a brace is treated as a bracket, as in "f({ a => 1 })", and its
            // frame is ')' so that the '}' case can match it.
            if (bracketDepth_ > 0) {
                OnOpenBracket(')', p);
                break;
            }
            // A bare block gets a statement frame under it, since the block frame alone would add
            // no level.
            if (frames_[stackTop_].flag == 0) Push('s', true, p);
            Push('}', false, p);
            if (!firstCode_) SetResult(FrameIndent() + brace - step);
            break;
        case '}':
            if (bracketDepth_ > 0) {
                OnCloseBracket(')', p);
                break;
            }
            // Down to and including the nearest block; a stray brace stops at the sentinel.
            while (stackTop_ > 0 && TopKind() != '}') Pop();
            Pop();
            // Must come before CloseStatements, which removes or discounts the statement owning
            // the block: with only i left, 4 + 0 - 4 gives column 0.
            if (!firstCode_) SetResult(FrameIndent() + brace - step);
            CloseStatements();
            break;
        case ';': CloseStatements(); break;
        default:  // ':' and every other printable character
            if (frames_[stackTop_].flag == 0) {
                Push('s', true, p);
                if (!firstCode_) SetResult(FrameIndent() - step);
            }
            break;
        }
        // Set after the switch, so the handlers above still see null for the line's first
        // character.
        if (!firstCode_) firstCode_ = p;
        p += length;
    }
}

void TxPerlIndenter::OnKeyword(const char* word, const char* end) {
    std::string_view text(word, static_cast<std::size_t>(end - word));
    const int step = options_[kPerlIndentStep];
    char top = TopKind();
    bool pushed = true;
    if (text == "if" || text == "unless") {
        if (top == 'e') {
            // "else if" reuses the else frame, so a chain of them does not indent deeper each
            // time.
            SetTop('I', true);
            if (!firstCode_) SetResult(indentResult_ - step);
            pushed = false;
        } else if (top == 's') {
            pushed = false;  // a statement modifier
        } else {
            Push('I', true, word);
        }
    } else if (text == "else") {
        if (top == 'j') {
            // No new result is needed: j adds no level, so the line already stands at the column
            // of its if.
            SetTop('e', true);
            pushed = false;
        } else {
            Push('e', true, word);
        }
    } else if (text == "do") {
        if (top == 's') pushed = false;
        else Push('d', true, word);
    } else if (text == "for") {
        Push('F', true, word);
    } else if (text == "while") {
        Push('W', true, word);
    } else if (frames_[stackTop_].flag == 0) {
        Push('s', true, word);
    } else {
        pushed = false;
    }
    if (pushed && !firstCode_) SetResult(FrameIndent() - step);
}

// The line is re-indented to indentResult_: frames opened on it move with its text.
void TxPerlIndenter::ReindentFrames(int presentIndent) {
    // A negative result is an instruction rather than a column, so nothing moves.
    if (!firstCode_ || indentResult_ < 0 || indentResult_ == presentIndent) return;
    // Frames up to lowestTop_ come from earlier lines, and their positions do not refer to this
    // text.
    for (int i = lowestTop_ + 1; i <= stackTop_; ++i) {
        const char* at = lineStart_ + frames_[i].position;
        if (at < firstCode_) continue;
        // Recomputed rather than shifted, as tabs change width with their column. If "  foo(a,"
        // moves from 2 to 4, the bracket goes from 5 to 7 and the next line aligns at 8.
        frames_[i].column = static_cast<std::int16_t>(ColumnFrom(firstCode_, indentResult_, at));
    }
}

int TxPerlIndenter::AnalyzeLine(const char* text, int length) noexcept {
    static const char kEmpty[1] = "";
    if (!text || length < 0) {
        text = kEmpty;
        length = 0;
    }
    lineStart_ = text;
    lineEnd_ = text + length;
    firstCode_ = nullptr;
    lowestTop_ = stackTop_;
    if (!scanner) return kIndentLeaveLine;

    BeginLineScan(context_, text, static_cast<std::size_t>(length));
    bool firstStringLine = false;
    // aux3 counts successive lines that begin inside a string; the first of them returns
    // kIndentInString whatever the option says.
    if (IsStringState(context_.state) && context_.aux3++ == 0) firstStringLine = true;
    // The column if no token changes it, taken before this line alters the stack.
    indentResult_ = FrameIndent();
    int presentIndent = 0;
    bool firstToken = true;

    for (;;) {
        int stateBefore = context_.state;
        if (!ScanNextToken(*scanner, context_)) break;
        const char* tokenEnd = context_.cur;
        const char* code = SkipBlanks(std::clamp(context_.textStart, context_.tokenStart, tokenEnd), tokenEnd);
        if (code >= tokenEnd) continue;
        // A token that closes an earlier line's construct is judged by the state it began in,
        // because the scanner's state has already moved on.
        int state = context_.closed ? stateBefore : context_.state;
        bool first = firstToken;
        firstToken = false;
        if (first) presentIndent = ColumnAt(code);
        if (!firstCode_ && !IsCodeState(state)) TakeStateRule(state, code);
        Category category = CategoryOf(context_.tokenClass);
        if (category != kString) context_.aux3 = 0;
        switch (category) {
        case kOperatorText: ScanOperators(code, tokenEnd); break;
        case kComment:
            DropFinished();
            // DropFinished may have removed statement frames, so the column is worked out again.
            if (!firstCode_) SetResult(FrameIndent());
            break;
        case kString:
            if (first && state >= kPerlFirstHereDoc && state <= kPerlLastHereDoc) break;
            if (first && state == kPerlFormatBody) {
                // A line holding only "." closes the open statements; other lines of a format body
                // leave the stack alone.
                if (std::string_view(lineStart_, static_cast<std::size_t>(length)) == ".") CloseStatements();
                break;
            }
            OnOperand(code);
            break;
        case kIdentifier:
            if (!firstCode_) {
                const char* after = SkipBlanks(tokenEnd, lineEnd_);
                // A single colon makes a label, while "::" belongs to a package name.
                if (after < lineEnd_ && *after == ':' && !(after + 1 < lineEnd_ && after[1] == ':')) {
                    // A label: its colon joins it and the line moves out by the label option.
                    int before = indentResult_;
                    // With the default of -2 a label at column 4 goes to 2; the clamp keeps it
                    // from passing column 0 or moving right.
                    SetResult(std::clamp(before + options_[kPerlIndentLabel], 0, before));
                    // Skips the colon, which ScanOperators would otherwise take as the start of a
                    // statement.
                    context_.cur = after + 1;
                    firstCode_ = code;
                    break;
                }
            }
            OnOperand(code);
            break;
        case kNumber: OnOperand(code); break;
        case kKeyword: OnKeyword(code, tokenEnd); break;
        case kNoEffect: break;
        }
        if (!firstCode_) firstCode_ = code;
    }

    if (firstCode_) {
        ReindentFrames(presentIndent);
    } else if (!IsCodeState(context_.state)) {
        // A blank line inside a string or similar body follows the same rule as one with text.
        TakeStateRule(context_.state, lineStart_);
    } else {
        // A blank line of code keeps the FrameIndent column, and FirstNonBlankOffset then returns
        // the line's full length.
        firstCode_ = lineEnd_;
    }
    return firstStringLine ? kIndentInString : indentResult_;
}
