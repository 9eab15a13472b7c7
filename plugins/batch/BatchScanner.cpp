// The batch file scanner. Every line stands alone; a command tells the next token its mode in aux0.
#include "plugins/batch/BatchScanner.h"

#include "plugins/batch/BatchCommands.h"

#include <initializer_list>

// Splits a line of a batch file into classed tokens, one per ScanToken call, and answers help
// requests from the command table. ScanToken skips leading blanks, takes the pending mode out of
// aux0 and lets ScanCommandToken find the token's end. When that finds a command, it puts the
// command's whole value in aux0, and the next call shifts the mode out of it. The keyword map
// therefore holds class and mode together, not a bare token class.
const LanguageDescriptor kBatchDescriptor = {"Batch", 0, "REM", nullptr, nullptr, 0, nullptr,
                                             nullptr, nullptr, "Batch", 0, nullptr, nullptr, {0, 0, 0}};

namespace {

// Character classes of the batch language; bytes 80-FF have none.
enum : unsigned char {
    kUpper = 0x01,
    kLower = 0x02,
    kBlank = 0x04,
    kDigit = 0x08,
    kHexLetter = 0x10,
    kUnderscore = 0x20,
    kSeparator = 0x40,  // the double quote, '&', the at sign and '|'
    kPathMark = 0x80,   // '.', '/', ':' and '\'
};

struct BatchCharClass {
    unsigned char bits[256] = {};
    // The cast keeps the index in 0-255 where char is signed.
    constexpr void Add(char c, unsigned char bit) { bits[static_cast<unsigned char>(c)] |= bit; }
    constexpr BatchCharClass() {
        for (int c = 'A'; c <= 'Z'; ++c) bits[c] |= kUpper;
        for (int c = 'a'; c <= 'z'; ++c) bits[c] |= kLower;
        for (int c = 0x09; c <= 0x0D; ++c) bits[c] |= kBlank;
        Add(' ', kBlank);
        for (int c = '0'; c <= '9'; ++c) bits[c] |= kDigit;
        for (int c = 'A'; c <= 'F'; ++c) bits[c] |= kHexLetter;
        for (int c = 'a'; c <= 'f'; ++c) bits[c] |= kHexLetter;
        Add('_', kUnderscore);
        for (char c : {'"', '&', '@', '|'}) Add(c, kSeparator);
        for (char c : {'.', '/', ':', '\\'}) Add(c, kPathMark);
    }
};

constexpr BatchCharClass kClass;

bool Has(char c, unsigned bits) { return (kClass.bits[static_cast<unsigned char>(c)] & bits) != 0; }
bool IsLabelPart(char c) { return Has(c, kUpper | kLower | kDigit | kUnderscore); }
// Path marks belong to a word, so C:\DIR is one word and the DIR in it is not looked up as a
// command.
bool IsWordPart(char c) { return Has(c, kUpper | kLower | kDigit | kUnderscore | kPathMark); }
// Plain text stops before these.
bool StopsText(char c) { return Has(c, kUpper | kLower | kDigit | kUnderscore | kSeparator | kPathMark); }

}  // namespace

TxBatchScanner::TxBatchScanner() {
    // The case flags must be set before LoadCommands, because InsertKeyword folds the keys by them
    // and FindKeyword later folds the scanned word the same way.
    caseSensitive = 0;
    foldUpper = 1;
    lineIndependent = 1;
    blockNavigation = 0;
    descriptor = &kBatchDescriptor;
    // May throw bad_alloc out of the constructor; plugin_frame::NewScanner turns that into null.
    LoadCommands();
}

void TxBatchScanner::LoadCommands() {
    for (std::size_t i = 0; i < kBatchCommandCount; ++i) InsertKeyword(kBatchCommands[i].name, kBatchCommands[i].value);
}

// The base call empties the map, so the built-in commands have to be loaded again. The function is
// noexcept, so an exception leaving it would end the program.
void TxBatchScanner::ResetKeywords() noexcept {
    PluginScanner::ResetKeywords();
    try {
        LoadCommands();
    } catch (const std::bad_alloc&) {
        // The scanner goes on with the commands it could load.
    }
}

bool TxBatchScanner::IsWordChar(int character) noexcept {
    // The range is tested before the cast: a double-byte code such as 0x8341 would otherwise be
    // cut to 0x41 and pass as 'A'.
    return character >= 0x21 && character <= 0x7E && IsWordPart(static_cast<char>(character));
}

const char* TxBatchScanner::GetHelp(const char* word, int state) noexcept {
    if (!word) return nullptr;
    const char* p = word;
    while (*p && Has(*p, kBlank)) ++p;
    // A null or blank word gets no help.
    if (!*p) return nullptr;
    const BatchCommand* command = FindBatchCommand(word);
    return command ? command->help : nullptr;
}

int TxBatchScanner::ScanToken(ScanContext* context) noexcept {
    const char* p = context->cur;
    const char* end = context->end;
    context->tokenStart = p;
    context->closed = 0;
    while (p < end && Has(*p, kBlank)) ++p;
    context->textStart = p;
    context->tokenClass = FgText;
    if (p < end) {
        int mode = context->aux0 >> 8;
        // Leaves only the mode number, which the next call shifts to 0, so a mode lasts for one
        // token: after ECHO, 0x108 gives mode 1 and then 1 >> 8 gives 0.
        context->aux0 = mode;
        p = ScanCommandToken(context, p, mode);
    }
    context->cur = p;
    // The length includes the leading blanks; blanks at the end of the line form a last token of
    // plain text.
    return static_cast<int>(p - context->tokenStart);
}

// One token at p, which is not at the end; returns its end.
const char* TxBatchScanner::ScanCommandToken(ScanContext* context, const char* p, int mode) {
    const char* end = context->end;
    if (mode == kBatchModeEchoText) {
        const char* q = p;
        bool quoted = false;
        while (q < end) {
            char c = *q;
            // Outside quotes these characters end the message, so in "echo a & dir" the text stops
            // before '&' and DIR is scanned as a command.
            if (!quoted && (c == '&' || c == '<' || c == '>' || c == '|')) break;
            if (c == '"') quoted = !quoted;
            // A backslash takes a following backslash or quote with it, so an escaped quote does
            // not toggle quoted.
            if (c == '\\' && q + 1 < end && (q[1] == '\\' || q[1] == '"'))
                q += 2;
            else
                q = sjis::NextChar(q, end);
        }
        // ECHO text that is empty (a separator right after ECHO) leaves the separator to the rules below.
        if (q > p) return q;
    }
    if (mode == kBatchModeRemComment) {
        context->tokenClass = FgComment;
        return end;
    }

    // ECHO text and REM comments have returned by now and are not counted. A ':' starts a label
    // only as token 1 or after GOTO.
    ++context->tokenIndex;
    char first = *p;
    const char* q = p;
    if (first == '"') {
        q = p + 1;
        while (q < end && *q != '"') q = sjis::NextChar(q, end);
        // Takes in the closing quote; an unclosed string runs to the end of the line.
        if (q < end) ++q;
        context->tokenClass = FgString;
    } else if (first == '&' || first == '|') {
        // "&&" and "||" are taken as one separator, while "&|" gives only its first character
        // here.
        q = p + (p + 1 < end && p[1] == first ? 2 : 1);
    } else if (first == ':' && (context->tokenIndex == 1 || mode == kBatchModeGotoLabel)) {
        q = p + 1;
        while (q < end && IsLabelPart(*q)) ++q;
        if (q > p + 1) context->tokenClass = FgIdentifier;
    } else if (IsLabelPart(first) || first == '@') {
        q = p + 1;
        while (q < end && IsWordPart(*q)) ++q;
        // Gives back one final dot, so "ECHO." is found as ECHO and the dot becomes the start of
        // its text.
        if (q - p > 1 && q[-1] == '.') --q;
        if (mode == kBatchModeGotoLabel) {
            context->tokenClass = FgIdentifier;
        } else {
            int value = FindKeyword(p, static_cast<std::size_t>(q - p));
            if (value >= 0) {
                // Stores the whole value, mode included, for the next token; only the low byte is
                // the colour.
                context->aux0 = value;
                context->tokenClass = value & 0xFF;
            }
        }
    } else {
        // Takes at least one character, so a mark at which plain text stops, such as '/', still
        // moves the scan forward.
        q = sjis::NextChar(p, end);
    }
    // Plain text runs on through blanks, punctuation and double-byte characters up to the next
    // possible word, string or separator.
    if (context->tokenClass == FgText)
        while (q < end && !StopsText(*q)) q = sjis::NextChar(q, end);
    return q;
}
