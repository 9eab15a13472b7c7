// The kanji code an XML declaration names, as a hint for loading files of plain ASCII.
#pragma once

#include "document/kanji/KanjiCode.h"

#include <cstddef>

// The code the declaration on the first line names: kKanjiCodeAuto when the line is no XML
// declaration or its encoding is a name this editor does not map, UTF-8N when the declaration
// has no encoding attribute. Either quote may delimit the name; names compare case-insensitively.
KanjiCode DetectXmlEncodingOfLine(const char* text, std::size_t length);
