// Bytes of another kanji code, pasted or read into the text as they stand, turned into Shift JIS.
#pragma once

#include <string>

// Converts bytes of the kanji code (4 EUC, 5 JIS, 7 UTF-16 little endian, 10 big endian, 8 UTF-7,
// any other code UTF-8; 0 detects it first) to Shift JIS. False when there is nothing to do: no
// bytes, or the detected code is ASCII or Shift JIS already. UTF-16 is read by pairs; an odd last
// byte is kept as it is, and so are the bytes of a last character the selection cuts off, except
// that a kept lead byte left without its trail becomes "?".
bool ConvertBytesFromCode(int code, const std::string& bytes, std::string* out);
