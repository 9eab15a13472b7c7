// The ruler's scale: one character per display column from a 100-column pattern, and the end
// marker after the wrap width.
#pragma once

#include <string>

// The pattern character under display column (0-based): '+' at 4, '1' at 9, '0' at 99.
char RulerChar(int column);

// The scale from firstColumn over count columns: pattern characters up to wrapColumn, then the
// end marker "<    " as far as it fits.
std::string RulerText(int firstColumn, int count, int wrapColumn);
