// Gathering completion candidates: keywords of the language at the caret, and words of the
// document near the caret line ordered by their distance from it.
#pragma once

#include "document/TextPosition.h"
#include "view/CandidateText.h"

#include <map>
#include <string>
#include <vector>

class TextScanner;
class TxEditorDoc;
struct LanguageDescriptor;

// The most candidates a list offers; more are cut after sorting.
constexpr std::size_t kMaxCompletionCandidates = 10000;

// The RCS keywords offered for a prefix beginning with '$', in their order.
extern const char* const kRcsKeywords[11];

// Appends the keywords for prefix: the language's completion words when the descriptor names a
// language, the scanner's keywords unless those words are exclusive, the RCS keywords for '$'.
void GatherKeywordCandidates(TxEditorDoc& doc, TextScanner* scanner, const LanguageDescriptor* descriptor,
                             const std::string& prefix, int state, std::vector<std::string>& out);

// Prepared candidates, sorted by strcoll, equal texts once, at most kMaxCompletionCandidates.
struct TxCandidateSet {
    std::vector<std::string> texts;
    std::map<std::string, TxCandidateMarkers> markers;  // only texts with markers
    std::size_t longest = 0;
    bool truncated = false;
};

TxCandidateSet PrepareCandidates(std::vector<std::string> raw, const char* newline);

// The descriptor that applies to a state (state >> 7 picks the sub-language's), or null.
const LanguageDescriptor* DescriptorForState(const TextScanner* scanner, int state);

// Where word completion looks: the caret's word, the lines it may search and the directions
// (bit 1 above, bit 0 below).
struct TxWordSearch {
    TxFilePos wordStart;
    std::string prefix;
    int firstLine = 0;
    int lastLine = 0;
    int directions = 3;
    int maxWords = 1000;
    int japanese = 1;  // the word-character mode of GetWordSpan
};

// Words that begin with the prefix and are longer than it, each with its signed line distance
// from the caret line (negative above), the nearer distance kept for a word found twice. Each
// direction stops after maxWords new words.
std::map<std::string, int> CollectCompletionWords(TxEditorDoc& doc, const TxWordSearch& search);

// At most maxWords of them, the nearest kept (a tie in distance: the same distance by strcoll,
// else the word above first), sorted by strcoll.
std::vector<std::string> NearestWords(const std::map<std::string, int>& words, int maxWords);
