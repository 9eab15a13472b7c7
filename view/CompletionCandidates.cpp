// Keyword and word candidates of completion.
#include "view/CompletionCandidates.h"

#include "base/Sjis.h"
#include "base/SjisCompare.h"
#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "language/TextScanner.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

// Builds the candidate lists of completion from two sources. Keywords are appended to a raw list
// by GatherKeywordCandidates, and PrepareCandidates then cleans, sorts and caps such a list.
// Document words come from CollectCompletionWords, which searches down and then up from the
// caret's word into one map of word to line distance; NearestWords cuts that map to the closest
// words and puts them in collation order.
const char* const kRcsKeywords[11] = {"$Author$", "$Date$",  "$Header$",   "$Id$",     "$Name$",  "$Locker$",
                                      "$Log$",    "$RCSfile$", "$Revision$", "$Source$", "$State$"};

namespace {

// Lets the scanner's keyword enumeration write straight into the caller's vector. It holds only a
// reference, so the vector must outlive it, and Append swallows exceptions because it is noexcept.
class CandidateCollector : public KeywordList {
public:
    explicit CandidateCollector(std::vector<std::string>& out) : out_(out) {}
    void Append(const char* text, std::size_t length) noexcept override {
        try {
            if (text) out_.emplace_back(text, length);
        } catch (...) {
            // A candidate that cannot be stored is left out.
        }
    }
    // Counts the whole vector, including candidates that were there before the enumeration began.
    int Count() const noexcept override { return static_cast<int>(out_.size()); }

private:
    std::vector<std::string>& out_;
};

bool CollateLess(const std::string& a, const std::string& b) { return std::strcoll(a.c_str(), b.c_str()) < 0; }

}  // namespace

const LanguageDescriptor* DescriptorForState(const TextScanner* scanner, int state) {
    if (!scanner || !scanner->descriptor) return nullptr;
    // The mask keeps the index within 0 to 7, so the scanner's descriptor must be the first of an
    // array that reaches as far as its states do.
    const int sub = (state >> kSubLanguageShift) & 7;
    return scanner->descriptor + sub;
}

void GatherKeywordCandidates(TxEditorDoc& doc, TextScanner* scanner, const LanguageDescriptor* descriptor,
                             const std::string& prefix, int state, std::vector<std::string>& out) {
    bool exclusive = false;
    if (descriptor && descriptor->languageName && *descriptor->languageName) {
        exclusive = doc.GetBuiltinCompletions(descriptor->languageName, prefix.c_str(), out,
                                              scanner ? scanner->caseSensitive != 0 : true);
    }
    // An exclusive language list shuts out the scanner's keywords, but not the RCS keywords below.
    if (scanner && !exclusive) {
        CandidateCollector collector(out);
        scanner->EnumKeywords(prefix.c_str(), &collector, state);
    }
    if (!prefix.empty() && prefix[0] == '$') {
        for (const char* keyword : kRcsKeywords) {
            // The length test comes first so that the comparison never reads past a keyword
            // shorter than the prefix. Case is ignored: "$r" brings in $RCSfile$ and $Revision$.
            if (std::strlen(keyword) >= prefix.size() &&
                sjis::CompareBytesNoCase(keyword, prefix.c_str(), prefix.size()) == 0) {
                out.push_back(keyword);
            }
        }
    }
}

TxCandidateSet PrepareCandidates(std::vector<std::string> raw, const char* newline) {
    TxCandidateSet set;
    std::set<std::string> seen;
    for (std::string& text : raw) {
        const TxCandidateMarkers markers = TxCandidateMarkers::FromPacked(PrepareCandidateText(text, newline));
        // Tested after preparation, so raw candidates that end up as the same text are offered
        // once, with the first one's markers.
        if (text.empty() || !seen.insert(text).second) continue;  // the first of equal texts wins
        // The markers are keyed by the text, so they must be stored before the text is moved away.
        if (markers.Present()) set.markers.emplace(text, markers);
        set.texts.push_back(std::move(text));
    }
    std::sort(set.texts.begin(), set.texts.end(), CollateLess);
    if (set.texts.size() > kMaxCompletionCandidates) {
        // The cut texts are the keys to their markers, so the markers go before the resize
        // destroys the texts.
        for (std::size_t i = kMaxCompletionCandidates; i < set.texts.size(); ++i) set.markers.erase(set.texts[i]);
        set.texts.resize(kMaxCompletionCandidates);
        set.truncated = true;
    }
    for (const std::string& text : set.texts) set.longest = std::max(set.longest, text.size());
    return set;
}

namespace {

// A hit counts when it starts a word longer than the prefix; the word is stored when new or
// nearer. Returns whether it was new.
bool TakeHit(TxEditorDoc& doc, const TxWordSearch& search, const TxFilePos& hit, std::map<std::string, int>& words) {
    int start = 0, end = 0;
    if (!doc.GetWordSpan(hit, &start, &end, search.japanese, true)) return false;
    // Drops hits inside a word and words no longer than the prefix: for "foo", "foobar" counts,
    // while "foo" and "xfoobar" do not.
    if (start != hit.offset || end - start <= static_cast<int>(search.prefix.size())) return false;
    TxTextLine* line = doc.GetLine(hit.line);
    std::string word(line->Text() + start, static_cast<std::size_t>(end - start));
    const int distance = hit.line - search.wordStart.line;
    auto found = words.find(word);
    if (found == words.end()) {
        words.emplace(std::move(word), distance);
        return true;
    }
    // On a tie the first distance stays; as the search below the caret runs first, a word at 3 and
    // -3 keeps 3.
    if (std::abs(distance) < std::abs(found->second)) found->second = distance;
    return false;
}

}  // namespace

std::map<std::string, int> CollectCompletionWords(TxEditorDoc& doc, const TxWordSearch& search) {
    std::map<std::string, int> words;
    if (search.prefix.empty() || doc.LineCount() == 0) return words;
    TxRegex pattern;
    if (!pattern.CompileLiteralPattern(search.prefix.c_str(), MakeLiteralFlags(search_mode::kPlain, true, 0), 0)) {
        return words;
    }
    const int step = static_cast<int>(search.prefix.size());
    if (search.directions & 1) {
        int found = 0;
        // Starts behind the typed prefix, so the word being completed is not its own first hit.
        TxFilePos pos{search.wordStart.line, search.wordStart.offset + step};
        while (found < search.maxWords && pos.line <= search.lastLine) {
            if (doc.FindLiteralForward(pattern, &pos, false, search.lastLine - pos.line + 1, nullptr) < 0) break;
            if (pos.line > search.lastLine) break;
            // Only new words use up maxWords; repeats just update the distance.
            if (TakeHit(doc, search, pos, words)) ++found;
            TxTextLine* line = doc.GetLine(pos.line);
            // Moves on by a whole character, so the search never resumes in the middle of a
            // double-byte one.
            pos.offset += static_cast<int>(sjis::CharLength(line->Text() + pos.offset, line->Text() + line->length));
        }
    }
    if (search.directions & 2) {
        int found = 0;
        TxFilePos pos = search.wordStart;
        while (found < search.maxWords && pos.line >= search.firstLine) {
            if (doc.FindLiteralBackward(pattern, &pos, false, pos.line - search.firstLine + 1, nullptr) < 0) break;
            if (pos.line < search.firstLine) break;
            // The next search takes matches that end at or before this hit's start.
            if (TakeHit(doc, search, pos, words)) ++found;
            // Nothing can lie before the start of the text.
            if (pos.offset == 0 && pos.line == 0) break;
        }
    }
    return words;
}

std::vector<std::string> NearestWords(const std::map<std::string, int>& words, int maxWords) {
    std::vector<std::pair<std::string, int>> ordered(words.begin(), words.end());
    // A negative maxWords means no limit.
    if (maxWords >= 0 && ordered.size() > static_cast<std::size_t>(maxWords)) {
        std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
            const int da = std::abs(a.second), db = std::abs(b.second);
            if (da != db) return da < db;
            if (a.second != b.second) return a.second < b.second;  // the word above first
            return CollateLess(a.first, b.first);
        });
        ordered.resize(static_cast<std::size_t>(maxWords));
    }
    std::vector<std::string> out;
    out.reserve(ordered.size());
    for (auto& entry : ordered) out.push_back(std::move(entry.first));
    // Needed even when nothing was cut, since the map hands the words over in byte order, not
    // collation order.
    std::sort(out.begin(), out.end(), CollateLess);
    return out;
}
