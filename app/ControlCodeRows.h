// The rows of the control-code input list and the typed characters that choose one.
#pragma once

namespace control_code {

constexpr int kRowCount = 33;

// The row's text as the list shows it.
const char* RowText(int row);
// The byte the row inserts: the row number, 0x7F for the last row.
char RowByte(int row);
// The row a typed character chooses ('?' the last, '@' to '_' and 'a' to 'z' their control
// codes, a control character its own), -1 for any other character.
int RowForTypedChar(unsigned ch);

}  // namespace control_code
