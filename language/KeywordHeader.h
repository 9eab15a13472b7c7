// The header of a keyword-definition file, read without loading the file (for the module scan).
#pragma once

#include <string>

// Reads statements until Id, Title, Extensions and TabStop have each been seen once or the
// file ends. A blank id becomes the file name without extension and without a leading "lx_",
// in upper case; a missing title becomes the id; the tab width is 2-32, 8 when absent.
// False only when the file cannot be opened; nothing is reported.
bool ReadKeywordFileHeader(const char* path, std::string& id, std::string& title, std::string& extensions,
                           int& tabWidth);

// The id a file gets when its header names none: "lx_foo.kwd" gives "FOO".
std::string KeywordIdFromPath(const char* path);
