// The line reader for a kanji code.
#pragma once

#include "document/kanji/KanjiCode.h"
#include "document/kanji/LineReader.h"

#include <memory>

class TxKanjiDetector;

// kKanjiCodeAuto reads Shift JIS while feeding detector; Binary, ASCII and Shift JIS read
// the bytes as they are.
std::unique_ptr<TxLineReader> CreateLineReader(KanjiCode code, TxBlockInput& input, TxKanjiDetector* detector);
