// One language of the registry: its per-language settings (the "LP" archive, stored as a blob
// named after the language in section "LangMode"), its scanner, smart indenter and plug-in module.
#pragma once

#include "base/DllBinder.h"
#include "base/Archive.h"
#include "settings/BlobBaseline.h"
#include "settings/EditorFont.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Indenter;
class TextScanner;
class TxKeywordScanner;
struct SmartIndentProvider;

// Off, on, or as the program-wide option.
enum TriState : int { TriOff = 0, TriOn = 1, TriAsOption = 2 };

// The print settings of a language, in their stored order; their meaning is the printer's.
struct LangPrintBlock {
    std::array<int, 13> values{0, 0, 0, 2, 100, 0, 1, 1, 0, 0, 0, 1, 1};
    std::string text;
    std::array<int, 3> switches{1, 1, 0};
    std::string header;
    std::string footer = "Page %";
    std::array<int, 4> margins{20, 5, 5, 5};
    int optionBits = 0x345;

    bool operator==(const LangPrintBlock& other) const;
};

// A print font: a LOGFONT-shaped record and its size in tenths of a point.
struct LangPrintFont {
    FontRecord font;
    std::int32_t pointTenths;

    bool operator==(const LangPrintFont& other) const;
};
static_assert(sizeof(LangPrintFont) == 64, "a print font keeps the stored 64-byte layout");

constexpr std::size_t kLangPrintFontCount = 11;
constexpr std::size_t kLangIndentOptionCount = 10;
constexpr std::size_t kMaxGuideColumns = 100;
constexpr int kMaxGuideStep = 250;

class TxLangProperty : public TxDllBinder {
public:
    static constexpr std::uint16_t kMagic = 0x504C;  // 'L' 'P'
    static constexpr std::uint16_t kVersion = 8;
    // The version the plug-ins' exports must answer.
    static constexpr int kInterfaceVersion = 512;

    explicit TxLangProperty(const std::string& languageName = std::string());
    // Deletes the indenter and the scanner, then frees a loaded module.
    ~TxLangProperty() override;

    // Every setting back to its default; the name stays.
    void SetDefaults();

    // Stores or loads the "LP" archive. A load reads into a copy and keeps it only when the
    // whole archive was read; a refused or damaged archive throws ArchiveException.
    void Serialize(Archive& archive);

    // Reads the stored settings once, keeping the module path, title and extensions the module
    // scan gave when they are set.
    void Load();
    // Stores the blob when loaded and this process changed it, or when the stored one could not be
    // read and is still there (see BlobBaseline).
    bool SaveIfChanged();

    // Every setting, or with printOnly the print block and fonts only, into target.
    void CopySettings(TxLangProperty& target, bool printOnly) const;

    // The scanner, bound on first use (once; a failure is not retried). Null without one.
    TextScanner* GetScanner();
    // The smart indenter, made once from the scanner and the chosen provider; null without them.
    Indenter* GetIndenter();
    const SmartIndentProvider* ChooseIndenter() const;
    // The scanner's keywords back to its own, then the enabled user keyword lists again.
    void ResetKeywords();
    // Adds every word of a list (blanks, tabs, line breaks and commas separate; '#' starts a
    // comment to the line end) to the scanner with the class.
    void AddKeywordList(const char* list, int tokenClass);
    // The descriptor's heading patterns when they are not blank, else null.
    const char* GetHeadingPattern();

    // A leading '.' is dropped; compared without case with each blank-separated item.
    bool HasExtension(const std::string& extension) const;
    // The extensions lower-cased, leading dots skipped; returns the count.
    int GetExtensionList(std::vector<std::string>& out) const;
    bool IsGuideColumn(int column) const;
    // Hidden languages (name beginning with '~') are left out of language lists.
    bool IsHidden() const { return !name.empty() && name[0] == '~'; }

    bool IsLoaded() const { return loaded_; }
    bool IsChanged() const { return changed_; }
    void MarkChanged() { changed_ = true; }
    // Marks the settings as read, as a new property made from a language table is.
    void MarkLoaded() { loaded_ = true; }
    // Whether the profile holds a blob for this language (read or not).
    bool HasStoredSettings() const;
    bool BindTried() const { return bindTried_; }
    // The scanner when it came from a keyword-definition file, else null.
    TxKeywordScanner* KeywordScanner() const { return keywordScanner_; }
    int DefaultPrimeLines() const { return defaultPrimeLines_; }
    // The name of the profile blob (the language name) this property reads and writes.
    const std::string& BlobName() const { return name; }

    std::string name;
    std::string title;
    std::string extensions;
    int tabWidth = 8;
    int lineSpacing = 0;
    int wrapMode = 0;
    int wrapColumn = 80;
    int extraByte = 0;
    int kinsoku = TriAsOption;
    int wordWrap = TriAsOption;
    int hangingMark = TriAsOption;
    int tabToSpaces = TriAsOption;
    int indentCopiesBlanks = TriAsOption;
    int commentSpacing = TriAsOption;
    int uncommentTrims = TriAsOption;
    int indentMode = 0;
    std::array<int, kLangIndentOptionCount> indentOptions{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int primeLines = -1;
    std::string electricChars = "\x7f";
    std::string extraWordChars;
    std::string printText;
    std::string modulePath;
    std::map<std::string, std::string> abbreviations;
    int userKeywords1On = 1;
    std::string userKeywords1;
    int userKeywords2On = 1;
    std::string userKeywords2;
    std::vector<std::uint16_t> guideColumns;
    int guideStep = 0;
    LangPrintBlock print;
    std::array<LangPrintFont, kLangPrintFontCount> fonts{};
    // The pattern a document's first line is matched with to choose this language; set at
    // start-up and by the language selection, never stored.
    std::string firstLinePattern;

private:
    void BindScanner();
    void BindKeywordFile(const std::string& path);
    void BindModuleScanner();
    void AddUserKeywords();
    const ProcRow* GetProcTable() const override;

    bool loaded_ = false;
    bool changed_ = false;
    bool bindTried_ = false;
    bool indenterTried_ = false;
    // What Load read, so that the exit writes only what this process changed or could not read.
    BlobBaseline baseline_{"LangMode", ""};
    std::unique_ptr<TextScanner> scanner_;
    TxKeywordScanner* keywordScanner_ = nullptr;
    std::unique_ptr<Indenter> indenter_;
    int defaultPrimeLines_ = 0;
};

// Every setting CopySettings copies is equal (strings exactly, abbreviations by content, guide
// columns element by element).
bool LangSettingsEqual(const TxLangProperty& a, const TxLangProperty& b);

// The default print fonts: two Mincho and one bold Mincho body font, a Gothic and a Mincho
// heading font.
std::array<LangPrintFont, kLangPrintFontCount> DefaultPrintFonts();
