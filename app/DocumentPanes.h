// The texts of the document's status panes: kanji code, language and edit prohibition.
#pragma once

#include <string>

// The short name of a KanjiCode: empty for 0 and for codes outside 0..10.
const char* KanjiCodePaneText(int code);

// The language's name without a leading '~'; for a name beginning with '_' its title.
std::string LanguagePaneText(const std::string& name, const std::string& title);

// "編禁" while the document is edit-prohibited, else empty.
const char* EditLockPaneText(bool prohibited);
