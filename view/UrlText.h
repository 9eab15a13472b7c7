// The URL or mail address at the caret: finding it in a line, what kind it is, and the text
// handed to the shell to open it.
#pragma once

#include <string>

// Kinds by prefix: 1 a mail address ("mailto:" or a bare address), 2 "ftp://", 3 "http://",
// 4 "https://", 5 "file://", 6 "news://", 7 "nntp://", 8 "ms-help://"; 0 not a URL.
int ClassifyUrl(const std::string& text);

// The span [start, end) of the URL or mail address in a line that covers caret; false for none.
bool FindUrlAt(const char* line, int length, int caret, int* start, int* end);

// What the shell is given for a text of a kind: a bare mail address gets "mailto:" in front.
std::string UrlToOpen(const std::string& text, int kind);

// A "file://" target that would start a program (by its extension, after %-escapes are undone).
bool IsExecutableFileUrl(const std::string& text);

// The text without blanks (spaces, tabs, line ends) at either end.
std::string TrimBlanks(const std::string& text);
