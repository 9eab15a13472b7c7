// The keyword-file scanner: loading, the per-byte look-up of patterns, scanning with contexts,
// keyword help, completion candidates and the user's added keywords.
#include "language/KeywordScanner.h"

#include "base/SjisClass.h"
#include "base/TextUtil.h"
#include "language/KeywordFileParser.h"
#include "language/KeywordHeader.h"
#include "language/KeywordMarkers.h"
#include "language/RegexCharClass.h"

#include <algorithm>
#include <cstring>

namespace {

// Splits lines into classed tokens by the patterns of a keyword file, and answers help and
// completion from the same patterns. Loading fills definition_, from which BuildLookups derives
// the descriptors, the default classes and, per first byte, the list of patterns that may start
// there; FindMatchAt has BuildSteps turn these lists into steps when they are out of date.
// ScanToken walks the line with FindMatchAt and keeps its state between calls in the ScanContext.
// List order is priority: the first match wins. Code that changes the patterns must clear
// stepsBuilt_, since steps hold indexes and pointers taken from them.
constexpr int kMaxTokenClass = kTokenClassCount - 1;

// Null stands for a text that is not set. The pointer leads into the string itself and holds only
// while that string is unchanged.
const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// A word without the blanks around it.
std::string Trimmed(const char* word) {
    // A null word counts as an empty one; std::string cannot be built from null.
    std::string text(word ? word : "");
    TrimString(text);
    return text;
}

// Whether a candidate, without its markers, is longer than the prefix and starts with it.
bool IsCandidate(const std::string& text, const char* prefix, std::size_t prefixLength, bool matchCase) {
    // A text equal to the prefix is no candidate, as it would complete nothing. RemoveMarkers
    // takes out the caret bytes only, so an indent byte still counts in length and comparison.
    std::string plain;
    RemoveMarkers(text, plain);
    return plain.size() > prefixLength && scanner_text::StartsWith(plain, prefix, prefixLength, matchCase);
}

// Length of the word that starts at pos by the pattern engine's word test, 0 when pos is inside
// a word or no word character is there.
std::size_t WordLengthAt(const char* pos, const char* lineStart, const char* end) {
    // At the 'f' of "foobar" the length is 6, at each later letter 0, so a whole word is looked up
    // only where it begins.
    if (TxRegex::WordCharBefore(pos, lineStart)) return 0;
    const char* q = pos;
    while (q < end && IsRegexWordByte(static_cast<unsigned char>(*q))) ++q;
    return static_cast<std::size_t>(q - pos);
}

// Folds ASCII capitals only ('A' 0x41 | 0x20 is 'a' 0x61) and keeps the length, so an offset in
// the folded word is the same offset in the text.
void FoldWord(const char* text, std::size_t length, std::string& out) {
    out.assign(text, length);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c | 0x20);
}

// The look-up key of a folded word within the word run that begins at entry runStart of words_.
std::size_t WordKey(std::size_t wordHash, std::uint32_t runStart) {
    // The same word may stand in the runs of several bytes' lists. With the run's start in the
    // key, each run gets its own place in the one shared table.
    return wordHash ^ (static_cast<std::size_t>(runStart) * 0x9E3779B97F4A7C15ull);
}

// FNV-1a over the bytes, with high bits folded down because the slot mask keeps only the low ones.
// Two words may share a hash; FindWordAt compares the text as well.
std::size_t HashWord(const std::string& folded) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (char c : folded) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}

// The text without the marker bytes and line breaks a completion text may hold.
std::string WithoutCompletionMarks(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != keyword_marker::kCaret && c != keyword_marker::kIndent && c != '\n' && c != '\r') plain += c;
    return plain;
}

}  // namespace

// The base receives descriptors_ before the array itself is constructed, so only its address
// counts at that point. Clear then fills the entries.
TxKeywordScanner::TxKeywordScanner() noexcept : TextScanner(descriptors_) { Clear(); }

TxKeywordScanner::~TxKeywordScanner() = default;

// The descriptors and steps hold pointers into definition_, so replacing it must be followed by
// BuildLookups, which also sets caseSensitive and lineIndependent again.
void TxKeywordScanner::Clear() {
    path_.clear();
    definition_ = TxKeywordDefinition();
    filePatternCount_ = 0;
    for (auto& list : byByte_) list.clear();
    stepsBuilt_ = false;
    std::memset(defaultClass_, 0, sizeof defaultClass_);
    caseSensitive = 1;
    lineIndependent = 1;
    blockNavigation = 0;
    BuildLookups();
}

// The result tells whether the file was opened, not whether its statements were free of errors.
// The old definition is dropped first, so a null path or a failed read does not leave the previous
// language in force.
bool TxKeywordScanner::LoadKeywordFile(const char* path, const KeywordErrorCallback& onError) noexcept {
    try {
        Clear();
        if (!path) return false;
        path_ = path;
        // Without a receiver the errors are only counted: the statements are skipped quietly.
        TxKwdFileParser::Report report;
        // The callback is captured by reference, which is enough because report and parser both
        // end with this call.
        if (onError) report = [&onError](const std::string& text) { onError(text.c_str()); };
        TxKwdFileParser parser(definition_, report);
        bool opened = parser.ReadFile(path_);
        if (opened) {
            std::string title, extensions;
            int tabWidth = 0;
            // Only the language name is kept from the header; title, extensions and tab width are
            // read and dropped.
            ReadKeywordFileHeader(path, definition_.languageName, title, extensions, tabWidth);
        }
        BuildLookups();
        return opened;
    } catch (const std::bad_alloc&) {
        // A half-filled definition is not kept when memory runs out.
        Clear();
        return false;
    }
}

// Derives the look-up data from definition_ and must run after each replacement of it, at a time
// when it holds the file's patterns only.
void TxKeywordScanner::BuildLookups() {
    const TxKeywordDefinition& d = definition_;
    LanguageDescriptor& main = descriptors_[0];
    main = LanguageDescriptor{};
    main.familyName = d.familyName.c_str();
    main.lineComment = TextOrNull(d.lineComment);
    main.blockCommentOpen = TextOrNull(d.blockCommentOpen);
    main.blockCommentClose = TextOrNull(d.blockCommentClose);
    main.subLanguageColoring = d.subLanguageColoring ? 1 : 0;
    main.includePattern = TextOrNull(d.includePattern);
    main.ifdefPattern = TextOrNull(d.ifdefPattern);
    main.headingPattern = TextOrNull(d.headingPattern);
    main.languageName = d.languageName.empty() ? "TEXT" : d.languageName.c_str();
    main.caseFlag = d.caseSensitive ? 1 : 0;
    // The eight entries are copies, pointers included, so all of them depend on the strings of the
    // one definition.
    for (int i = 1; i < 8; ++i) descriptors_[i] = main;
    caseSensitive = d.caseSensitive ? 1 : 0;
    lineIndependent = d.carriesState ? 0 : 1;

    // From here on this is the border: patterns below it come from the file, those from it upward
    // were added by AddKeyword.
    filePatternCount_ = d.patterns.size();
    for (auto& list : byByte_) list.clear();
    stepsBuilt_ = false;
    startsWithRun_.clear();
    wholeWords_.clear();
    nextRunMatch_.clear();
    for (std::size_t i = 0; i < filePatternCount_; ++i) EnterInByteLists(static_cast<std::uint32_t>(i), false);
    std::memset(defaultClass_, 0, sizeof defaultClass_);
    // A negative class means the block sets none. Where two blocks name the same context the later
    // one wins, and a context without a block keeps class 0.
    for (const auto& block : d.blocks) {
        if (block->defaultClass < 0) continue;
        for (int context = 1; context <= kMaxScanState; ++context)
            if (block->contexts.test(static_cast<std::size_t>(context)))
                defaultClass_[context] = static_cast<std::uint8_t>(block->defaultClass);
    }
}

// Enters one pattern in the list of each byte it may start with. Added keywords go in front, so
// the latest is tried first and before the file's own patterns; file patterns go behind, in file
// order.
void TxKeywordScanner::EnterInByteLists(std::uint32_t index, bool inFront) {
    const TxKeywordPattern& pattern = *definition_.patterns[index];
    startsWithRun_.resize(definition_.patterns.size());
    wholeWords_.resize(definition_.patterns.size());
    nextRunMatch_.resize(definition_.patterns.size());
    // Patterns bound to the start are left out, as they are tried at the line's start only and
    // have no run to repeat from each position.
    startsWithRun_[index] = pattern.StartsWithRun() && !pattern.BoundToStart();
    wholeWords_[index] = pattern.WholeWord();
    stepsBuilt_ = false;
    // A pattern that did not compile keeps its index in the arrays but enters no list, so scanning
    // does not try it.
    if (!pattern.IsCompiled()) return;
    for (int byte = 0; byte < 256; ++byte) {
        if (!pattern.MayStartWith(static_cast<unsigned char>(byte))) continue;
        std::vector<std::uint32_t>& list = byByte_[byte];
        if (inFront) {
            list.insert(list.begin(), index);
        } else {
            list.push_back(index);
        }
    }
}

// Maps a state outside 1 to kMaxScanState to the first-line state, so the result can index
// defaultClass_ and the context sets unchecked.
int TxKeywordScanner::ContextOf(const ScanContext* context) const {
    int state = context->state;
    return state >= 1 && state <= kMaxScanState ? state : kFirstLineState;
}

// Without a target nothing changes, closed included. For a relative switch target is a step: from
// context 5, up 3 gives 8 and down 3 gives 2, while down 9 is clamped to 1.
void TxKeywordScanner::SwitchContext(ScanContext* context, const TxKeywordPattern& pattern) const {
    if (pattern.target == 0) return;
    int current = ContextOf(context);
    int next = pattern.target;
    if (pattern.flags & TxKeywordPattern::kRelativeUp) next = current + pattern.target;
    if (pattern.flags & TxKeywordPattern::kRelativeDown) next = current - pattern.target;
    context->state = static_cast<std::uint16_t>(Clamp(next, 1, kMaxScanState));
    context->closed = (pattern.flags & TxKeywordPattern::kPostGoTo) ? 1 : 0;
}

// Tries the steps of the byte at pos in order and takes the first match, not the longest. pos must
// be before end, since its byte is read; match is set only when the result is true.
bool TxKeywordScanner::FindMatchAt(const char* pos, const char* lineStart, const char* end, int context,
                                   Match& match) {
    if (!stepsBuilt_) BuildSteps();
    const std::size_t left = static_cast<std::size_t>(end - pos);
    std::size_t wordLength = 0;
    std::size_t wordHash = 0;
    bool wordMeasured = false;
    MeasuredRun measured;
    for (const PatternStep& step : steps_[static_cast<unsigned char>(*pos)]) {
        if (step.wordCount > 0) {
            // One measure of the word here serves every word run of the list.
            if (!wordMeasured) {
                wordLength = WordLengthAt(pos, lineStart, end);
                wordMeasured = true;
                if (wordLength > 0) {
                    // FindWordAt compares with foldedWord_, a member, so it must hold the word at
                    // this position before the first look-up. Length 0 rules out the whole-word
                    // patterns here.
                    FoldWord(pos, wordLength, foldedWord_);
                    wordHash = HashWord(foldedWord_);
                }
            }
            if (wordLength > 0 && FindWordAt(step, pos, wordLength, wordHash, context, match)) return true;
            continue;
        }
        // The cheap tests come before any matching: context, bytes left against the shortest
        // possible match, and the line start for bound patterns.
        if (step.contexts && !step.contexts->test(static_cast<std::size_t>(context))) continue;
        if (left < step.minLength || (step.boundToStart && pos != lineStart)) continue;
        const char* matchEnd = nullptr;
        // True with a null matchEnd means there is certainly no match; false leaves the question
        // to the matcher below.
        if (step.leadingRun >= 0 && DecideByLeadingRun(step, pos, lineStart, end, measured, matchEnd)) {
            if (!matchEnd) continue;
            match = Match{step.pattern, matchEnd};
            return true;
        }
        matchEnd = step.startsWithRun ? MatchRunPatternAt(step.pattern, pos, lineStart, end)
                                                  : definition_.patterns[step.pattern]->MatchAt(pos, lineStart, end);
        // An empty match is refused: ScanToken would return a token without moving on.
        if (matchEnd && matchEnd > pos) {
            match = Match{step.pattern, matchEnd};
            return true;
        }
    }
    return false;
}

bool TxKeywordScanner::DecideByLeadingRun(const PatternStep& step, const char* pos, const char* lineStart,
                                          const char* end, MeasuredRun& measured, const char*& matchEnd) const {
    const TxKeywordLeadingRun& run = leadingRuns_[static_cast<std::size_t>(step.leadingRun)];
    // The measure is kept under the first run with the same sets, so neighbouring patterns that
    // share it measure once. Only the latest run is remembered; another one in between causes a
    // new measure.
    if (measured.run != step.sameRunAs) {
        measured.run = step.sameRunAs;
        measured.decided = run.Measure(pos, end, measured.end);
    }
    matchEnd = nullptr;
    if (!measured.decided) return false;
    // The run cannot even start here, which decides against the pattern whatever its tail is.
    if (!measured.end) return true;
    if (run.tail() == TxKeywordLeadingRun::Tail::kEnd) {
        matchEnd = measured.end;
        return true;
    }
    if (run.tail() == TxKeywordLeadingRun::Tail::kBoundary) {
        matchEnd = run.BoundaryEnd(pos, measured.end, lineStart, end);
        return true;
    }
    // A look-ahead that may hold somewhere is left to the matcher.
    return !run.LookAheadMayStart(pos, measured.end, end);
}

// Looks the word up among the entries of one run of whole-word patterns. For such a step,
// step.pattern is an index into words_, not into the patterns.
bool TxKeywordScanner::FindWordAt(const PatternStep& step, const char* pos, std::size_t length, std::size_t wordHash,
                                  int context, Match& match) {
    // The slot holds the first of the run's entries for the word; its equals follow it.
    const std::uint32_t first = step.pattern;
    const std::uint32_t last = first + step.wordCount;
    std::uint32_t at = 0;
    // Linear probing: slots hold the entry index plus 1, so 0 is a free slot and ends the search.
    // BuildWordSlots leaves at least half of the table free, so a free slot is always reached.
    for (std::size_t slot = WordKey(wordHash, first) & wordSlotMask_; wordSlots_[slot] != 0;
         slot = (slot + 1) & wordSlotMask_) {
        const std::uint32_t entry = wordSlots_[slot] - 1;
        // The table serves all runs, so another run's entry may lie on the way, even one for the
        // same word; the range test passes it over.
        if (entry >= first && entry < last && words_[entry].folded == foldedWord_) {
            at = entry + 1;
            break;
        }
    }
    if (at == 0) return false;
    // Equal folded words stand together in list order, so the first that works in this context and
    // agrees in case has priority.
    for (const WordEntry* hit = words_.data() + at - 1; hit != words_.data() + last && hit->folded == foldedWord_; ++hit) {
        const TxKeywordPattern& pattern = *definition_.patterns[hit->pattern];
        if (!pattern.WorksIn(context)) continue;
        // With case matching, a pattern "If" is found for the text "if" because both fold to "if",
        // but the bytes differ, so the next equal entry gets its turn.
        if (pattern.MatchCase() && std::memcmp(pos, wholeWords_[hit->pattern].data(), length) != 0) continue;
        match = Match{hit->pattern, pos + length};
        return true;
    }
    return false;
}

void TxKeywordScanner::BuildWordSlots() {
    // A power of two lets the mask replace a division, and twice the entry count keeps free slots
    // for the probing to end at: 100 words give 256 slots.
    std::size_t size = 16;
    while (size < words_.size() * 2) size *= 2;
    wordSlots_.assign(size, 0);
    wordSlotMask_ = size - 1;
    std::vector<bool> entered(words_.size(), false);
    for (const std::vector<PatternStep>& steps : steps_) {
        for (const PatternStep& step : steps) {
            // wordCount must be tested first: in other steps, step.pattern is a pattern index and
            // may lie outside entered.
            if (step.wordCount == 0 || entered[step.pattern]) continue;
            entered[step.pattern] = true;
            for (std::uint32_t i = step.pattern; i < step.pattern + step.wordCount; ++i) {
                // Only the first of equal words gets a slot; FindWordAt walks on to the others
                // from there.
                if (i > step.pattern && words_[i].folded == words_[i - 1].folded) continue;
                std::size_t slot = WordKey(HashWord(words_[i].folded), step.pattern) & wordSlotMask_;
                while (wordSlots_[slot] != 0) slot = (slot + 1) & wordSlotMask_;
                wordSlots_[slot] = i + 1;
            }
        }
    }
}

// Joins neighbouring whole-word patterns of a list into one step and gives each other pattern its
// own. Words are not joined across another pattern: for the list "if", P, "else" there are three
// steps, since moving "else" before P would let it win over P.
void TxKeywordScanner::BuildSteps() {
    words_.clear();
    leadingRuns_.clear();
    for (int byte = 0; byte < 256; ++byte) {
        std::vector<PatternStep>& steps = steps_[byte];
        steps.clear();
        const std::vector<std::uint32_t>& list = byByte_[byte];
        for (std::size_t at = 0; at < list.size();) {
            PatternStep step;
            if (!wholeWords_[list[at]].empty()) {
                step.pattern = static_cast<std::uint32_t>(words_.size());
                for (; at < list.size() && !wholeWords_[list[at]].empty(); ++at) {
                    const std::string& word = wholeWords_[list[at]];
                    // The place in the list is kept, not the pattern's index: added keywords stand
                    // in front though their indexes are higher, and the sort must restore that
                    // priority among equal words.
                    WordEntry entry{std::string(), static_cast<std::uint32_t>(at), list[at]};
                    FoldWord(word.data(), word.size(), entry.folded);
                    words_.push_back(std::move(entry));
                }
                step.wordCount = static_cast<std::uint32_t>(words_.size() - step.pattern);
                // The run was appended last, so it reaches to the end of words_. Sorting brings
                // equal words together, as FindWordAt expects.
                std::sort(words_.begin() + step.pattern, words_.end(), [](const WordEntry& a, const WordEntry& b) {
                    return a.folded != b.folded ? a.folded < b.folded : a.order < b.order;
                });
            } else {
                const TxKeywordPattern& pattern = *definition_.patterns[list[at]];
                step.pattern = list[at];
                // These values are copied so that FindMatchAt can reject a pattern without
                // touching it; a later change to the pattern shows only after the steps are built
                // again.
                step.minLength = static_cast<std::uint32_t>(pattern.MinLength());
                step.boundToStart = pattern.BoundToStart();
                step.startsWithRun = startsWithRun_[list[at]];
                step.contexts = pattern.contexts;
                if (!step.startsWithRun && !step.boundToStart) EnterLeadingRun(pattern, step);
                ++at;
            }
            steps.push_back(step);
        }
    }
    BuildWordSlots();
    stepsBuilt_ = true;
}

// Keeps one entry per pattern, as the tails may differ, but points sameRunAs at the first entry
// with the same sets. If entry 2 has the sets of entry 0, both are measured under 0.
void TxKeywordScanner::EnterLeadingRun(const TxKeywordPattern& pattern, PatternStep& step) {
    TxKeywordLeadingRun run = TxKeywordLeadingRun::Of(pattern);
    if (run.tail() == TxKeywordLeadingRun::Tail::kNone) return;
    step.leadingRun = static_cast<std::int32_t>(leadingRuns_.size());
    step.sameRunAs = step.leadingRun;
    for (std::size_t i = 0; i < leadingRuns_.size(); ++i) {
        if (leadingRuns_[i].SameRun(run)) {
            step.sameRunAs = static_cast<std::int32_t>(i);
            break;
        }
    }
    leadingRuns_.push_back(run);
}

const char* TxKeywordScanner::MatchRunPatternAt(std::uint32_t index, const char* pos, const char* lineStart,
                                                const char* end) {
    // Trying such a pattern at every position would repeat the run from each one; one search
    // finds its next match and passes over the starts the run rules out.
    NextRunMatch& next = nextRunMatch_[index];
    // A kept match serves while it lies at or after pos: searched from offset 3 and found at 10,
    // offsets 4 to 9 answer null without a search, and 11 searches again. A null start means none
    // is left in the line. The call number guards against another line's text at the same address.
    if (next.call != call_ || (next.start && next.start < pos)) {
        TxKeywordPattern& pattern = *definition_.patterns[index];
        next.call = call_;
        // The search gets the whole line with an offset, so tests that look back can see the bytes
        // before pos.
        next.start = pattern.Search(lineStart, static_cast<int>(end - lineStart), static_cast<int>(pos - lineStart));
        next.length = pattern.MatchLength();
    }
    return next.start == pos ? pos + next.length : nullptr;
}

// The length counts from tokenStart and so includes leading blanks; textStart tells where the text
// itself begins.
int TxKeywordScanner::ReturnToken(ScanContext* context, const char* lineStart, const char* tokenEnd, int tokenClass) {
    context->cur = tokenEnd;
    context->tokenClass = tokenClass;
    // The line's start is kept as an offset: the bytes of the line scanned so far.
    context->aux0 = static_cast<std::int32_t>(tokenEnd - lineStart);
    return static_cast<int>(tokenEnd - context->tokenStart);
}

// Returns one token per call and 0 at the line's end. A match kept from the previous call comes
// first, then the end of the line, then the walk over the text.
int TxKeywordScanner::ScanToken(ScanContext* context) noexcept {
    const char* cur = context->cur;
    const char* end = context->end;
    context->tokenStart = cur;
    context->textStart = cur;
    context->closed = 0;
    ++context->tokenIndex;
    if (++call_ == 0) {
        // The call count wrapped: no kept search may be taken for this call's.
        for (NextRunMatch& next : nextRunMatch_) next = NextRunMatch();
        call_ = 1;
    }
    const int current = ContextOf(context);
    context->state = static_cast<std::uint16_t>(current);
    // For a new line the caller must pass aux0 as 0, or the line's start would be placed before
    // the line.
    const char* lineStart = cur - (context->aux0 > 0 ? context->aux0 : 0);
    const std::uint8_t defaultClass = defaultClass_[current];

    // A match found behind the text returned before it: aux1 its length, aux2 its pattern.
    if (context->aux1 > 0) {
        std::size_t length = static_cast<std::size_t>(context->aux1);
        std::size_t index = static_cast<std::uint32_t>(context->aux2);
        // Cleared before use, so the kept match is returned once at most.
        context->aux1 = 0;
        // The context lies with the caller between calls, so index and length are checked against
        // the present patterns and line; if they do not fit, the text is scanned afresh.
        if (index < definition_.patterns.size() && cur < end && length <= static_cast<std::size_t>(end - cur)) {
            const TxKeywordPattern& pattern = *definition_.patterns[index];
            // The switch was put off until now, so the text returned before the match still
            // belonged to the old context.
            SwitchContext(context, pattern);
            return ReturnToken(context, lineStart, cur + length, pattern.tokenClass);
        }
    }

    if (cur >= end) {
        context->tokenClass = defaultClass;
        // Only the first rule that works in this context is applied; its switch sets the state the
        // context carries on from this line.
        for (const auto& rule : definition_.endOfLineRules) {
            if (!rule->WorksIn(current)) continue;
            SwitchContext(context, *rule);
            break;
        }
        return 0;
    }

    bool textSeen = false;
    for (const char* p = cur; p < end;) {
        Match match;
        if (FindMatchAt(p, lineStart, end, current, match)) {
            const TxKeywordPattern& pattern = *definition_.patterns[match.pattern];
            bool intoOtherSubLanguage = false;
            if (pattern.target != 0 && !(pattern.flags & TxKeywordPattern::kPostGoTo)) {
                // The switch is tried on a copy, so the real context is unchanged if the text in
                // front has to be returned first.
                ScanContext probe = *context;
                SwitchContext(&probe, pattern);
                intoOtherSubLanguage = (probe.state >> kSubLanguageShift) != (current >> kSubLanguageShift);
            }
            // Text before the match, or blanks before a switch into another sub-language, come
            // first in the current context; the match waits for the next call.
            if (textSeen || (p > cur && intoOtherSubLanguage)) {
                // The length is counted from p, which ReturnToken makes the next call's cur.
                context->aux1 = static_cast<std::int32_t>(match.end - p);
                context->aux2 = static_cast<std::int32_t>(match.pattern);
                return ReturnToken(context, lineStart, p, defaultClass);
            }
            // Blanks before the match become part of its token: for "  if" textStart is 2 bytes in
            // and the returned length is 4.
            context->textStart = p;
            SwitchContext(context, pattern);
            return ReturnToken(context, lineStart, match.end, pattern.tokenClass);
        }
        // Reached only after matching failed here, so a pattern that begins with a blank still
        // gets its chance.
        if (!textSeen && IsSpaceOrTab(*p)) {
            context->textStart = ++p;
            continue;
        }
        textSeen = true;
        // Steps by whole characters, so no pattern is tried at the trail byte of a double-byte
        // character.
        p = sjis::NextChar(p, end);
    }
    // No pattern matched up to the end: the rest of the line, even if all blanks, is one token of
    // the default class.
    return ReturnToken(context, lineStart, end, defaultClass);
}

bool TxKeywordScanner::IsWordChar(int character) noexcept {
    // The range is tested before the cast, which would otherwise cut the double-byte code 0x8261
    // down to 0x61, the letter 'a'.
    if (character >= 32 && character <= 127 && scanner_text::IsAsciiAlnum(static_cast<unsigned char>(character)))
        return true;
    const std::string& extra = definition_.idCharacters;
    const char* end = extra.data() + extra.size();
    for (const char* p = extra.data(); p < end; p = sjis::NextChar(p, end)) {
        unsigned code = sjis::CharLength(p, end) == 2
                            ? (static_cast<unsigned char>(p[0]) << 8 | static_cast<unsigned char>(p[1]))
                            : static_cast<unsigned char>(p[0]);
        if (code == static_cast<unsigned>(character)) return true;
    }
    return false;
}

// The first pattern that fits decides, even one without a help text, in which case the answer is
// null. The returned text belongs to the pattern and lasts only as long as it does.
const char* TxKeywordScanner::GetHelp(const char* word, int state) noexcept {
    try {
        std::string text = Trimmed(word);
        if (text.empty()) return nullptr;
        int context = state >= 1 && state <= kMaxScanState ? state : kFirstLineState;
        int length = static_cast<int>(text.size());
        for (std::uint32_t index : byByte_[static_cast<unsigned char>(text[0])]) {
            TxKeywordPattern& pattern = *definition_.patterns[index];
            if (!pattern.WorksIn(context)) continue;
            // The match must cover the whole word: a pattern that matches only "pri" gives no help
            // for "print".
            bool whole = pattern.Search(text.c_str(), length, 0) == text.c_str() && pattern.MatchLength() == length;
            if (whole || (!pattern.completion.empty() && WithoutCompletionMarks(pattern.completion) == text))
                return pattern.help.empty() ? nullptr : pattern.help.c_str();
        }
    } catch (const std::bad_alloc&) {
        // No tip without memory.
    }
    return nullptr;
}

int TxKeywordScanner::EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept {
    TextScanner::EnumKeywords(prefix, list, state);
    if (!prefix) prefix = "";
    try {
        std::size_t prefixLength = std::strlen(prefix);
        int context = state >= 1 && state <= kMaxScanState ? state : kFirstLineState;
        // GetLiteralText clears a flag on patterns that are not plain text, so later calls pass
        // them over quickly; this is why the pattern is not const here.
        auto offer = [&](TxKeywordPattern& pattern) {
            if (!pattern.WorksIn(context) || (pattern.flags & TxKeywordPattern::kNoCompletion)) return;
            std::string text;
            if (!pattern.GetLiteralText(text) || IsBlank(text.c_str())) return;
            if (IsCandidate(text, prefix, prefixLength, pattern.MatchCase())) list->Append(text.data(), text.size());
        };
        // Added keywords come first, the latest first, then the file's patterns in file order.
        for (std::size_t i = definition_.patterns.size(); i > filePatternCount_; --i) offer(*definition_.patterns[i - 1]);
        // Stops at the border, since the patterns behind it were already offered by the loop
        // above.
        for (std::size_t i = 0; i < filePatternCount_; ++i) offer(*definition_.patterns[i]);
        for (const KeywordCompletionWord& word : definition_.words) {
            if (word.contexts && !word.contexts->test(static_cast<std::size_t>(context))) continue;
            // The text goes into the list with its markers; IsCandidate removes them only for its
            // comparison.
            if (IsCandidate(word.text, prefix, prefixLength, word.matchCase)) list->Append(word.text.data(), word.text.size());
        }
    } catch (const std::bad_alloc&) {
        // The candidates found so far stay.
    }
    return list->Count();
}

// An added keyword matches case and, with no context set, works in every context. A blank or null
// word adds nothing.
void TxKeywordScanner::AddKeyword(const char* word, int tokenClass) noexcept {
    try {
        std::string text = Trimmed(word);
        if (text.empty()) return;
        auto pattern = std::make_unique<TxKeywordPattern>();
        pattern->CompileWord(text, true);
        pattern->tokenClass = static_cast<std::uint8_t>(Clamp(tokenClass, 0, kMaxTokenClass));
        pattern->flags |= TxKeywordPattern::kAddedKeyword;
        // Must come before EnterInByteLists, which reads the pattern by its index and sizes the
        // arrays by the pattern count.
        definition_.patterns.push_back(std::move(pattern));
        EnterInByteLists(static_cast<std::uint32_t>(definition_.patterns.size() - 1), true);
    } catch (const std::bad_alloc&) {
        // The keyword is left out.
    }
}

// Removes what AddKeyword added, known by an index from filePatternCount_ upward. The lists are
// purged before the patterns go, and remove_if keeps the file patterns in their order.
void TxKeywordScanner::ResetKeywords() noexcept {
    TextScanner::ResetKeywords();
    const std::uint32_t firstAdded = static_cast<std::uint32_t>(filePatternCount_);
    for (auto& list : byByte_)
        list.erase(std::remove_if(list.begin(), list.end(), [&](std::uint32_t index) { return index >= firstAdded; }),
                   list.end());
    // The steps still name the removed patterns, so they must be built again before the next
    // match.
    stepsBuilt_ = false;
    definition_.patterns.resize(filePatternCount_);
    startsWithRun_.resize(filePatternCount_);
    wholeWords_.resize(filePatternCount_);
    nextRunMatch_.resize(filePatternCount_);
}
