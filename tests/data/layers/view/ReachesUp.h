// Reaches up into the shell.
#include "app/win32/TxMainFrame.h"
#include "document/EditorDoc.h"
