// The registered host of the search dialogs.
#include "view/win32/SearchDialogHost.h"

namespace {
TxSearchDialogHost* g_host = nullptr;
}

TxSearchDialogHost* SearchDialogHost() { return g_host; }
void SetSearchDialogHost(TxSearchDialogHost* host) { g_host = host; }
