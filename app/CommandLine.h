// The program's command line: switches, then the file to open.
#pragma once

#include <string>

struct TxCommandLine {
    int readOnlyMode = 0;   // 1 "ro" (edit-prohibited), 2 "rw" (editable)
    std::string langName;   // "lang=": the language to bind
    int startLine = 0;      // "l": 1-based line, 0 none
    int startColumn = 0;    // after "l<line>.": 1-based column, 0 none
    int showCommand = 0;    // 3 "wm" (maximised), 1 "wn" (normal), 0 none
    int openKanjiCode = 0;  // "k": the kanji code forced for the file, 0 none
    bool noMru = false;     // "nomru": the file stays out of the recent-file list
    std::string fileName;   // empty: a new document
};

// The columns a start position may name, as the go-to-line message allows.
constexpr int kMaxStartColumn = 65000;

// Reads the raw command line (after the program name). Switches start with '-' or '/' and run
// to the next blank; unknown switches are ignored. The first other token is the file: in double
// quotes up to the next one, else the rest of the line with its blanks.
TxCommandLine ReadCommandLine(const char* text);

// The command line of a further instance that opens path in kanjiCode: the "k" switch when the
// code has a letter (0 and codes without one leave the choice to detection), then the path in
// double quotes.
std::string NewInstanceArguments(const std::string& path, int kanjiCode);
