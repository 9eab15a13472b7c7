// Where the go-to command lands for a typed line number.
#pragma once

// The 0-based line for a 1-based number: 0 or less goes to the first line, beyond the end to
// the last. count is the number of file lines or display rows (at least 1).
int GotoLineIndex(int number, int count);
