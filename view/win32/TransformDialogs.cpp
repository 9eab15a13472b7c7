/*
 * Keeps the program-wide pointer to the transformation dialogs, null until set and not owned here.
 */
#include "view/win32/TransformDialogs.h"

namespace {
TxTransformDialogs* g_dialogs = nullptr;
}

TxTransformDialogs* TransformDialogs() { return g_dialogs; }

void SetTransformDialogs(TxTransformDialogs* dialogs) { g_dialogs = dialogs; }
