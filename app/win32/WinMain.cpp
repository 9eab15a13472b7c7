// Program entry: the application object and its main frame, built on the framework.
#include <windows.h>

#include "framework/FrameWnd.h"
#include "framework/WinApp.h"
#include "resources/CommandIds.h"

namespace {

// The main window; other processes address it by its class name.
class VelinPadFrame : public CFrameWnd {
public:
    bool PreCreateWindow(CREATESTRUCTA& cs) override {
        if (!cs.lpszClass) {
            cs.lpszClass = RegisterWindowClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                                               LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)),
                                               "VelinPadWindowClass");
        }
        return CFrameWnd::PreCreateWindow(cs);
    }
};

class VelinPadApp : public CWinApp {
public:
    VelinPadApp() : CWinApp("VelinPad") {}

    bool InitInstance() override {
        SetRegistryKey("Morvale");
        LoadStdProfileSettings(10);
        auto* frame = new VelinPadFrame;
        // A failed creation must not delete the frame behind this function's back.
        frame->m_bAutoDelete = false;
        bool loaded = frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW);
        frame->m_bAutoDelete = true;
        if (!loaded) {
            delete frame;
            return false;
        }
        m_pMainWnd = frame;
        frame->ShowWindow(m_nCmdShow);
        frame->UpdateWindow();
        return true;
    }
};

VelinPadApp g_velinPadApp;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    return AfxWinMain(instance, commandLine, showCommand);
}
