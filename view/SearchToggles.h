// The search switches the toggle commands flip, and the message each change shows.
#pragma once

// Flips the option of a search toggle command and returns the message that tells its new
// state; null for any other id.
const char* ToggleSearchOption(unsigned id);

// The check mark a search toggle shows: 0 or 1, or -1 for any other id.
int SearchToggleCheck(unsigned id);
