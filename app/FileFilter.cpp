// The file-dialog filter.
#include "app/FileFilter.h"

#include "base/Sjis.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"

#include <algorithm>
#include <cstring>

namespace {

const char kFixedEntries[] =
    "すべてのﾌｧｲﾙ (*.*)|*.*|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|Velin ﾌﾟﾛｼﾞｪｸﾄ (*.vel)|*.vel|"
    "Word,Excel (*.doc,*.xl*)|*.doc;*.xl*|PDFﾌｧｲﾙ (*.pdf)|*.pdf|実行ﾌｧｲﾙ (*.exe,*.com)|*.exe;*.com|"
    "ﾊﾞｯﾁﾌｧｲﾙ (*.bat,*.cmd)|*.bat;*.cmd|";
// Must equal the number of title and pattern pairs above, because it is also the index of the
// first language entry.
constexpr int kFixedEntryCount = 7;
constexpr int kTextFileEntry = 1;

const char kNoLanguageEntries[] =
    "すべてのﾌｧｲﾙ (*.*)|*.*|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|C,C++言語 (*.c*,*.h)|*.c*;*.h|"
    "ｱｾﾝﾌﾞﾘ言語 (*.a*,*.inc,*.src,*.ma*)|*.a*;*.inc;*.src;*.ma*|構造化ｱｾﾝﾌﾞﾘ言語 (*.s*,*.p*,*.h*)|*.s*;*.p*;*.h*|"
    "ﾍｯﾀﾞﾌｧｲﾙ (*.h*,*.pch)|*.h*;*.pch|Word,Excel (*.doc,*.xl*)|*.doc;*.xl*|PDFﾌｧｲﾙ (*.pdf)|*.pdf|"
    "実行ﾌｧｲﾙ (*.exe,*.com)|*.exe;*.com|ﾊﾞｯﾁﾌｧｲﾙ (*.bat,*.cmd)|*.bat;*.cmd|HTML (*.html,*.htm)|*.html;*.htm|"
    "Perl (*.pl,*.pm)|*.pl;*.pm|";
constexpr int kNoLanguageEntryCount = 12;

// A null b matches no name, so a null languageName simply marks no language.
bool SameName(const std::string& a, const char* b) { return b && sjis::CompareNoCase(a.c_str(), b) == 0; }

// A single-byte '|' anywhere in the text (trail bytes 0x7C are part of their characters).
bool HoldsBar(const std::string& text) {
    // The walk starts at the first byte and goes character by character, since a trail byte can
    // only be told from a real '|' that way.
    const char* const end = text.c_str() + text.size();
    for (const char* p = text.c_str(); p < end; p = sjis::NextChar(p, end)) {
        if (*p == '|' && sjis::CharLength(p, end) == 1) return true;
    }
    return false;
}

std::vector<std::string> Extensions(const std::string& list) {
    std::vector<std::string> out;
    const char* cursor = list.c_str();
    std::string item;
    while (NextListToken(cursor, item)) {
        // All leading dots go, so ".c" and "c" both give "c"; a token of dots alone is dropped.
        const std::size_t start = item.find_first_not_of('.');
        if (start != std::string::npos) out.push_back(item.substr(start));
    }
    return out;
}

std::string Joined(const std::vector<std::string>& extensions, const char* separator) {
    std::string text;
    for (const std::string& extension : extensions) {
        if (!text.empty()) text += separator;
        text += "*." + extension;
    }
    return text;
}

}  // namespace

int BuildFileFilter(std::string& filter, const std::vector<TxFilterLanguage>& languages, const char* languageName,
                    int* filterIndex, const char* extraExtension, TitleCollation collate) {
    // Here filterIndex, extraExtension and the collation are all left unused.
    if (languages.empty()) {
        filter = std::string(kNoLanguageEntries) + "|";
        return kNoLanguageEntryCount;
    }
    std::vector<const TxFilterLanguage*> sorted;
    // Pointers are sorted in place of the entries; they stay good because languages is not changed
    // during the call.
    for (const TxFilterLanguage& language : languages) sorted.push_back(&language);
    // The stable sort keeps languages with equal titles in the caller's order, so their indexes do
    // not vary between calls. Without a collation the titles compare by bytes.
    std::stable_sort(sorted.begin(), sorted.end(), [collate](const TxFilterLanguage* a, const TxFilterLanguage* b) {
        return (collate ? collate(a->title.c_str(), b->title.c_str()) : std::strcmp(a->title.c_str(), b->title.c_str())) < 0;
    });

    std::string extra = extraExtension ? extraExtension : "";
    const std::size_t extraStart = extra.find_first_not_of('.');
    extra = extraStart == std::string::npos ? std::string() : extra.substr(extraStart);
    // A '|' would end the entry early and a ';' would make two patterns of one, so such an
    // extension is dropped as a whole.
    if (HoldsBar(extra) || extra.find(';') != std::string::npos) extra.clear();

    filter = kFixedEntries;
    int count = kFixedEntryCount;
    for (const TxFilterLanguage* language : sorted) {
        const bool named = SameName(language->name, languageName);
        // These two take no entry of their own, so count must not move for them.
        if (language->name == "TEXT" || language->name == "MAIL") {
            if (named && filterIndex) *filterIndex = kTextFileEntry;
            continue;
        }
        std::vector<std::string> extensions = Extensions(language->extensions);
        // Skipping comes before the index is set: when the named language is left out,
        // *filterIndex keeps the caller's value.
        if (language->title.empty() || extensions.empty()) continue;
        if (HoldsBar(language->title) || HoldsBar(language->extensions)) continue;
        if (named) {
            // The entry is not appended yet, so count is its 0-based index: 7 for the first
            // language after the fixed entries.
            if (filterIndex) *filterIndex = count;
            const bool has = std::any_of(extensions.begin(), extensions.end(),
                                         [&extra](const std::string& e) { return SameName(e, extra.c_str()); });
            if (!extra.empty() && !has) extensions.push_back(extra);
        }
        // Title "C" with "c h" gives "C (*.c,*.h)|*.c;*.h|": commas in the shown part, semicolons
        // in the patterns.
        filter += language->title + " (" + Joined(extensions, ",") + ")|" + Joined(extensions, ";") + "|";
        ++count;
    }
    // The last entry already ends in '|', so the text now ends in "||", which FilterForDialog
    // turns into the double NUL that closes a dialog filter.
    filter += "|";
    return count;
}

std::string FilterForDialog(const std::string& filter) {
    std::string out = filter;
    // Bytes are only overwritten and the length stays, so both pointers hold through the loop. The
    // result has NULs inside: its size counts, not the first NUL.
    const char* const begin = out.c_str();
    const char* const end = begin + out.size();
    for (const char* p = begin; p < end; p = sjis::NextChar(p, end)) {
        if (*p == '|' && sjis::CharLength(p, end) == 1) out[static_cast<std::size_t>(p - begin)] = '\0';
    }
    return out;
}
