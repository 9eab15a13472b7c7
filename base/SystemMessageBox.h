// The platform's own message box, which ShowMessage uses unless a presenter is installed.
#pragma once

// Shows text with the buttons and icon of type (mb:: values) and returns the button chosen.
int SystemMessageBox(const char* text, unsigned type);
