// The dialogs' kanji-code and line-end lists.
#include "app/KanjiCodeLists.h"

#include "base/TextUtil.h"

namespace {

const char* const kOpenTexts[kOpenCodeCount] = {"自動", "Shift JIS", "EUC", "JIS", "UTF-7", "UTF-8/8N", "Unicode"};
// Runs parallel to kOpenTexts, so a change of order must be made in both tables and in
// kOpenIndexOfCode.
const int kOpenCodes[kOpenCodeCount] = {0, 3, 4, 5, 8, 6, 7};
const char* const kSaveTexts[kSaveCodeCount] = {"Shift JIS", "EUC",    "JIS",        "UTF-7",
                                                "UTF-8",     "UTF-8N", "Unicode LE", "Unicode BE"};
const int kSaveCodes[kSaveCodeCount] = {3, 4, 5, 8, 6, 9, 7, 10};
const char* const kLineEndTexts[kLineEndChoiceCount] = {"そのまま", "CR-LF", "LF", "CR"};
const int kLineEnds[kLineEndChoiceCount] = {0, 3, 2, 1};

constexpr int kCodeCount = 11;
// Indexed by code. Codes 9 and 10 share the entries of 6 and 7, so a trip through the open list
// turns 9 into 6 and 10 into 7.
const int kOpenIndexOfCode[kCodeCount] = {0, 0, 0, 1, 2, 3, 5, 6, 4, 5, 6};
// For codes 3 to 10 this is the exact inverse of kSaveCodes: code 8 gives entry 3, which holds 8.
// Codes 0 to 2 have no entry and fall to Shift JIS.
const int kSaveIndexOfCode[kCodeCount] = {0, 0, 0, 0, 1, 2, 4, 6, 3, 5, 7};

}  // namespace

const char* OpenCodeText(int index) { return kOpenTexts[Clamp(index, 0, kOpenCodeCount - 1)]; }
const char* SaveCodeText(int index) { return kSaveTexts[Clamp(index, 0, kSaveCodeCount - 1)]; }
const char* LineEndChoiceText(int index) { return kLineEndTexts[Clamp(index, 0, kLineEndChoiceCount - 1)]; }

int OpenCodeIndex(int code) { return code >= 0 && code < kCodeCount ? kOpenIndexOfCode[code] : 0; }
int SaveCodeIndex(int code) { return code >= 0 && code < kCodeCount ? kSaveIndexOfCode[code] : 0; }
int OpenCodeAt(int index) { return kOpenCodes[Clamp(index, 0, kOpenCodeCount - 1)]; }
int SaveCodeAt(int index) { return kSaveCodes[Clamp(index, 0, kSaveCodeCount - 1)]; }
int LineEndChoiceAt(int index) { return kLineEnds[Clamp(index, 0, kLineEndChoiceCount - 1)]; }

// Agrees with the open list's merging of 9 and 10, but codes 1 and 2 pass through here, while the
// list shows them as entry 0.
int ReopenCodeOf(int code) {
    if (code == 9) return 6;
    if (code == 10) return 7;
    return code;
}
