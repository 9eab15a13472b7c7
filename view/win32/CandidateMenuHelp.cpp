// Menu-item help for the completion menu's candidates.
#include "view/win32/CandidateMenuHelp.h"

#include <commctrl.h>

#include "view/win32/TxEditorView.h"

namespace {

// Shows help for the highlighted completion candidate while a TxCandidateMenuHelp object lives.
// The constructor subclasses the owner window and publishes the page; MenuHelpProc reads that page
// on WM_MENUSELECT, and the destructor withdraws both.
constexpr UINT_PTR kMenuHelpSubclass = 0x7645;

LRESULT CALLBACK MenuHelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // The owner's handling runs first, so that the candidate's help replaces whatever status text
    // it sets.
    const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
    // For a submenu the low word is a position, not a command id.
    if (message == WM_MENUSELECT && !(HIWORD(wParam) & (MF_POPUP | MF_SEPARATOR))) {
        if (const TxCandidateMenuPage* page = ShownCandidateMenu()) {
            const std::string help = CandidateMenuItemHelp(*page, LOWORD(wParam));
            if (!help.empty()) ShowStatusMessage(help.c_str());
        }
    }
    return result;
}

}  // namespace

TxCandidateMenuHelp::TxCandidateMenuHelp(HWND owner, const TxCandidateMenuPage& page)
    : owner_(owner), listening_(owner && SetWindowSubclass(owner, MenuHelpProc, kMenuHelpSubclass, 0)) {
    PublishCandidateMenu(&page);
}

TxCandidateMenuHelp::~TxCandidateMenuHelp() {
    PublishCandidateMenu(nullptr);
    if (listening_) RemoveWindowSubclass(owner_, MenuHelpProc, kMenuHelpSubclass);
}
