// Program entry: the one application object and WinMain.
#include <windows.h>

#include "app/win32/TxEditorApp.h"

namespace {

TxEditorApp g_editorApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return AfxWinMain(instance, commandLine, showCommand);
}
