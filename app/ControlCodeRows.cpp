/*
 * Holds the fixed list of control codes and converts between its rows, the bytes they insert and
 * the characters that pick them. RowForTypedChar turns a typed character into a row number, which
 * RowText and RowByte accept. A row number equals its code from 0 to 31, and only the last row,
 * 32, stands for a code apart, 0x7F.
 */
#include "app/ControlCodeRows.h"

namespace control_code {

namespace {

const char* const kRows[kRowCount] = {
    " 0x00  00  NUL  ^@", " 0x01  01  SOH  ^A", " 0x02  02  SIX  ^B", " 0x03  03  EIX  ^C", " 0x04  04  EOI  ^D",
    " 0x05  05  ENQ  ^E", " 0x06  06  ACK  ^F", " 0x07  07  BEL  ^G", " 0x08  08  BS   ^H", " 0x09  09  HT   ^I",
    " 0x0a  10  LF   ^J", " 0x0b  11  VT   ^K", " 0x0c  12  FF   ^L", " 0x0d  13  CR   ^M", " 0x0e  14  SO   ^N",
    " 0x0f  15  SI   ^O", " 0x10  16  SLE  ^P", " 0x11  17  CS1  ^Q", " 0x12  18  DC2  ^R", " 0x13  19  DC3  ^S",
    " 0x14  20  DC4  ^T", " 0x15  21  NAK  ^U", " 0x16  22  SYN  ^V", " 0x17  23  EIB  ^W", " 0x18  24  CAN  ^X",
    " 0x19  25  EM   ^Y", " 0x1a  26  SIB  ^Z", " 0x1b  27  ESC  ^[", " 0x1c  28  FS   ^\\", " 0x1d  29  GS   ^]",
    " 0x1e  30  RS   ^^", " 0x1f  31  US   ^_", " 0x7f 127  DEL  ^?",
};

}  // namespace

const char* RowText(int row) { return row >= 0 && row < kRowCount ? kRows[row] : ""; }

char RowByte(int row) { return static_cast<char>(row == kRowCount - 1 ? 0x7F : row); }

int RowForTypedChar(unsigned ch) {
    if (ch == '?') return kRowCount - 1;
    // '[' is 0x5B, so it gives 0x5B - 0x40 = 27, the ESC row.
    if (ch >= '@' && ch <= '_') return static_cast<int>(ch - '@');
    if (ch >= 'a' && ch <= 'z') return static_cast<int>(ch - 'a' + 1);
    if (ch < 0x20) return static_cast<int>(ch);
    return -1;
}

}  // namespace control_code
