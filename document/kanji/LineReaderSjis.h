// Reads Shift JIS (and ASCII and binary) lines as they are, optionally feeding the detector.
#pragma once

#include "document/kanji/LineReader.h"

class TxKanjiDetector;

class TxSjisLineReader : public TxLineReader {
public:
    // detector (not owned) sees every byte of every line and one LF for each line end.
    TxSjisLineReader(TxBlockInput& input, TxKanjiDetector* detector) : TxLineReader(input), detector_(detector) {}
    // The detector has decided; it is fed no more.
    void StopDetecting() { detector_ = nullptr; }

protected:
    LineEnd ReadText() override;

private:
    void Take(const char* bytes, std::size_t count);
    void FinishCut();

    TxKanjiDetector* detector_;
    int firstDropped_ = -1;  // the first byte beyond the limit, -1 while the line is whole
};
