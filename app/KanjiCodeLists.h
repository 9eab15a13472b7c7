// The kanji-code and line-end lists of the open and save dialogs and their maps to and from
// KanjiCode and line-end values; the code the File menu's reopen commands show as the document's.
#pragma once

constexpr int kOpenCodeCount = 7;
constexpr int kSaveCodeCount = 8;
constexpr int kLineEndChoiceCount = 4;

// The texts of the entries.
const char* OpenCodeText(int index);
const char* SaveCodeText(int index);
const char* LineEndChoiceText(int index);

// The entry that shows a KanjiCode (0..10; others take entry 0).
int OpenCodeIndex(int code);
int SaveCodeIndex(int code);
// The KanjiCode of an entry, the index clamped into the list.
int OpenCodeAt(int index);
int SaveCodeAt(int index);
// The line-end mode of a line-end entry (0 keeps the document's), the index clamped.
int LineEndChoiceAt(int index);

// The code of the reopen command that stands for a document in code: UTF-8 without a mark
// under UTF-8 and UCS-2 big endian under Unicode, as those commands read them; others as they are.
int ReopenCodeOf(int code);
