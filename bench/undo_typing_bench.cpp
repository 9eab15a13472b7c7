// Typing speed with merging, then undo all and redo all, on a 100 MB document.
#include "document/EditorDoc.h"
#include "document/commands/InsertCommand.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Reads the steady clock, which never goes backwards, so a change of system time cannot spoil a
// figure.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    const int kLines = 1000000;
    TxEditorDoc doc;
    const std::string lineText = "日本語の文章を表示するために、かなとカナと漢字を混ぜた一行です。text wrap 123 ｶﾀｶﾅ 「引用」";
    // Whole copies of the sentence are joined until at least 100 bytes are reached, so no
    // character is cut and a million lines make at least 100 MB.
    std::string body;
    while (body.size() < 100) body += lineText;
    for (int i = 0; i < kLines; ++i) {
        // The new document already has its first line, so the loop fills that one and appends the
        // others.
        TxTextLine* line = i == 0 ? doc.Head() : doc.InsertLine(doc.LineCount());
        // Text goes straight into the line's storage instead of through ExecuteCommand, so filling
        // the document adds no commands to the typing figures.
        std::memcpy(line->SetLength(static_cast<int>(body.size())), body.data(), body.size());
        if (i + 1 < kLines) line->SetTerminator(kLineEndCrLf);
    }
    std::printf("document: %d lines of %zu bytes\n", kLines, body.size());

    // Words of five letters and a blank, a new line every 60 characters: runs merge within a word.
    const int kTyped = 1000000;
    TxFilePos caret{0, 0};
    auto t = std::chrono::steady_clock::now();
    for (int i = 0; i < kTyped; ++i) {
        if (i % 60 == 0) caret = TxFilePos{(i / 60) % kLines, 0};
        char c = i % 6 == 5 ? ' ' : static_cast<char>('a' + i % 26);
        // The returned position is where the next character goes, which keeps the inserts
        // adjacent.
        caret = *doc.ExecuteCommand(new TxEditorInsertCommand(caret, 1, &c, true), nullptr);
    }
    double typing = Seconds(t);
    int steps = doc.UndoCount();
    int bytes = doc.UndoBytes();
    std::printf("typed %d characters: %.0f ns/char; %d undo steps kept (%d bytes, %.1f bytes/step)\n", kTyped,
                typing * 1e9 / kTyped, steps, bytes, static_cast<double>(bytes) / steps);

    t = std::chrono::steady_clock::now();
    int undone = 0;
    while (doc.Undo(nullptr)) ++undone;
    double undo = Seconds(t);
    t = std::chrono::steady_clock::now();
    int redone = 0;
    while (doc.Redo(nullptr)) ++redone;
    double redo = Seconds(t);
    std::printf("undo all: %d steps, %.0f ns/step; redo all: %d steps, %.0f ns/step\n", undone, undo * 1e9 / undone,
                redone, redo * 1e9 / redone);
    return 0;
}
