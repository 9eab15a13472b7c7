// The scanner states stored at each line's end (line flags bits 22-31, 0 = not computed): the
// start state of a painted line, seeding from the nearest stored state, and which stored states
// a paint changed (the range a background rescan starts from).
#pragma once

class TextScanner;
class TxEditorDoc;
struct TxTextLine;

// Lines SeedLineState looks at, the wanted one included.
constexpr int kMaxSeedLines = 9999;

// The state at the end of line index, filled in by FillLineEndStates with the painting limit.
// scannedLines counts the lines scanned.
int SeedLineState(TxEditorDoc& doc, TextScanner& scanner, int index, int* scannedLines = nullptr);

class TxLineStates {
public:
    // scanner may be null; a scanner that keeps no state across lines is treated as none.
    TxLineStates(TxEditorDoc& doc, TextScanner* scanner);

    bool CarriesState() const { return scanner_ != nullptr; }

    // The state line index starts in: 1 for the first line, else the stored end state of the line
    // before, seeded when it has none.
    int StartState(int index);

    // A painted line ended in state: stores it, and records the line as changed when the stored
    // state differed.
    void StoreEndState(TxTextLine* line, int index, int state);

    int FirstChanged() const { return firstChanged_; }
    int LastChanged() const { return lastChanged_; }

private:
    TxEditorDoc& doc_;
    TextScanner* scanner_;
    int firstChanged_ = -1;
    int lastChanged_ = -1;
};
