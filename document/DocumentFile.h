// What a document knows of its file: path, kanji code, lock and the status seen
// at the last check; and the one line a load or save leaves in the status pane.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct TxDocFileState {
    std::string path;       // empty for a document that was never loaded or saved
    int kanjiCode = 3;      // KanjiCode of the file
    int nextLoadCode = 0;   // code forced for the next load, 0 = detect
    bool fileLocked = false;      // the program set the read-only attribute itself
    bool followReadOnly = true;   // edit prohibition follows the read-only attribute
    std::uint64_t fileTime = 0;   // status at the last check
    std::uint64_t fileSize = 0;
    std::uint64_t baseTime = 0;   // status at the last load or save (time 0 = none)
    std::uint64_t baseSize = 0;
    // What the load could not keep of the file (read_flags: cut lines, dropped bytes, '?'
    // substitutes), until a save writes the text as it is now.
    unsigned loadLosses = 0;
    std::size_t windowsForms = 0;  // characters a save in a Unicode code writes in other code points
};

// Where the one-line report of a load or save goes: the main frame's message pane, or a test.
using StatusPresenter = void (*)(const char* text);

// Installs a presenter and returns the previous one (null: reports go nowhere).
StatusPresenter SetStatusPresenter(StatusPresenter presenter);

// Shows one finished line.
void ShowStatusLine(const std::string& text);

// How the messages of loads and saves name a file: the full path when the title shows it,
// else the file-name part.
std::string FileDisplayName(const std::string& path);

// Left by the save dialog for the next save, 0 = the document's own; every save clears them.
extern int g_nextSaveEncoding;
extern int g_nextSaveLineEnd;
