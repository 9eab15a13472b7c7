// The program's search dialogs as the editor view asks for them.
#pragma once

// Makes the find, replace, go-to and fuzzy dialogs the views' search dialogs.
void RegisterSearchDialogs();
