// The scanner of a language defined by a keyword-definition file (lx_*.kwd): it loads the file
// and then colours text by the file's patterns, switching between its numbered contexts.
#pragma once

#include "language/KeywordDefinition.h"
#include "language/KeywordLeadingRun.h"
#include "language/TextScanner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Receives each error of a keyword file as one text: "\"path\" (line): message\n".
using KeywordErrorCallback = std::function<void(const char* text)>;

class TxKeywordScanner : public TextScanner {
public:
    TxKeywordScanner() noexcept;
    ~TxKeywordScanner() override;

    // Clears the scanner, reads the file (and its includes) and builds the look-ups. A syntax
    // error skips its statement and the load goes on. Errors go to onError; without one they are
    // only counted (ErrorCount). False only when the file cannot be opened (reported to onError as
    // "キーワードファイルが開けません.").
    bool LoadKeywordFile(const char* path, const KeywordErrorCallback& onError = nullptr) noexcept;

    int ScanToken(ScanContext* context) noexcept override;
    bool IsWordChar(int character) noexcept override;
    const char* GetHelp(const char* word, int state) noexcept override;
    int EnumKeywords(const char* prefix, KeywordList* list, int state) noexcept override;
    // The word becomes a case-sensitive pattern in front of the file's; an end of the word that
    // is a word character must not touch another word character.
    void AddKeyword(const char* word, int tokenClass) noexcept override;
    void ResetKeywords() noexcept override;

    const std::string& Path() const { return path_; }
    // The HeadingLabel value of the file, -1 when it has none.
    int HeadingLabel() const { return definition_.headingLabel; }
    // Syntax errors of the last load.
    int ErrorCount() const { return definition_.errorCount; }
    const TxKeywordDefinition& Definition() const { return definition_; }

private:
    struct Match {
        std::uint32_t pattern;
        const char* end;
    };
    // Where a pattern that starts with a run can next match, found by one forward search and
    // kept for the rest of one call.
    struct NextRunMatch {
        std::uint32_t call = 0;
        const char* start = nullptr;  // null: none up to the line end
        int length = 0;
    };

    // One step of trying the patterns of a byte in order: one pattern, or a run of whole-word
    // patterns that are looked up together by the word at the position.
    struct PatternStep {
        std::uint32_t pattern = 0;    // a pattern; for a word run the first of its entries in words_
        std::uint32_t wordCount = 0;  // 0 for a single pattern, else the run's entries
        std::uint32_t minLength = 0;
        bool boundToStart = false;
        bool startsWithRun = false;
        // The pattern's shape in leadingRuns_, -1 when it has none, and the first entry whose run
        // takes the same sets: steps of one run measure it once at a position.
        std::int32_t leadingRun = -1;
        std::int32_t sameRunAs = -1;
        const KeywordContextSet* contexts = nullptr;
    };
    // A whole-word pattern of a run; a run's entries are sorted by folded word, then file order.
    struct WordEntry {
        std::string folded;  // the word with ASCII letters in lower case
        std::uint32_t order;
        std::uint32_t pattern;
    };

    void Clear();
    void BuildLookups();
    void BuildSteps();
    // Sets the step's entries of leadingRuns_ from its pattern's shape.
    void EnterLeadingRun(const TxKeywordPattern& pattern, PatternStep& step);
    // The last run measured at one position, for the steps after it that share it.
    struct MeasuredRun {
        std::int32_t run = -1;
        bool decided = false;
        const char* end = nullptr;
    };
    // True when the step's leading run settles whether it matches at pos (matchEnd null: not).
    bool DecideByLeadingRun(const PatternStep& step, const char* pos, const char* lineStart, const char* end,
                            MeasuredRun& measured, const char*& matchEnd) const;
    bool FindWordAt(const PatternStep& step, const char* pos, std::size_t length, std::size_t wordHash, int context,
                    Match& match);
    void BuildWordSlots();
    void EnterInByteLists(std::uint32_t index, bool inFront);
    bool FindMatchAt(const char* pos, const char* lineStart, const char* end, int context, Match& match);
    const char* MatchRunPatternAt(std::uint32_t index, const char* pos, const char* lineStart, const char* end);
    int ReturnToken(ScanContext* context, const char* lineStart, const char* tokenEnd, int tokenClass);
    void SwitchContext(ScanContext* context, const TxKeywordPattern& pattern) const;
    int ContextOf(const ScanContext* context) const;

    std::string path_;
    TxKeywordDefinition definition_;
    std::size_t filePatternCount_ = 0;
    // Per first byte, the indices of the patterns that may begin there, in the order they are tried.
    std::vector<std::uint32_t> byByte_[256];
    // byByte_ with word runs gathered, rebuilt when the lists change.
    std::vector<PatternStep> steps_[256];
    std::vector<WordEntry> words_;
    // Open-addressed slots (entry + 1, 0 empty) of the first entry of each word of each run.
    std::vector<std::uint32_t> wordSlots_;
    std::size_t wordSlotMask_ = 0;
    std::vector<TxKeywordLeadingRun> leadingRuns_;
    bool stepsBuilt_ = false;
    std::string foldedWord_;
    std::vector<bool> startsWithRun_;  // per pattern
    // Per pattern, the word a whole-word pattern stands for (compared directly), else empty.
    std::vector<std::string> wholeWords_;
    std::vector<NextRunMatch> nextRunMatch_;
    std::uint32_t call_ = 0;
    std::uint8_t defaultClass_[kMaxScanState + 1] = {};
    LanguageDescriptor descriptors_[8] = {};
};
