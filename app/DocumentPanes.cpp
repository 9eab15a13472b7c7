// Document pane texts.
#include "app/DocumentPanes.h"

namespace {

const char* const kCodeNames[] = {"",    "Binary", "ASCII",      "SJIS",  "EUC",       "JIS",
                                  "UTF-8", "Unicode LE", "UTF-7", "UTF-8N", "Unicode BE"};

}  // namespace

const char* KanjiCodePaneText(int code) {
    // The bound comes from the table itself, so a name added at its end needs no change here.
    return code >= 0 && code < static_cast<int>(sizeof kCodeNames / sizeof kCodeNames[0]) ? kCodeNames[code] : "";
}

std::string LanguagePaneText(const std::string& name, const std::string& title) {
    if (!name.empty() && name[0] == '_') return title;
    // "~C" shows as "C"; a lone "~" gives an empty text, since substr may start at the string's
    // end.
    if (!name.empty() && name[0] == '~') return name.substr(1);
    return name;
}

const char* EditLockPaneText(bool prohibited) { return prohibited ? "編禁" : ""; }
