// The system's colour and font dialogs under the framework's hook, driven like a user.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <cstring>

#include "base/ShowMessage.h"
#include "framework/ColorDialog.h"
#include "framework/FontDialog.h"
#include "support/win32/DialogScript.h"

namespace {

// Opens the real colour and font dialogs, with a DialogScript acting on each while DoModal blocks.
// The script has to exist before DoModal is called, and its steps store what they see in locals of
// the test, which are checked after the dialog has closed. The subclass counts its initialisations
// to show that the hook calls the virtual function once.
class RecordingColorDialog : public CColorDialog {
public:
    using CColorDialog::CColorDialog;
    int inits = 0;
    bool OnInitDialog() override {
        ++inits;
        return CColorDialog::OnInitDialog();
    }
};

TEST(ColorDialog, TheHookTiesTheDialogAndOkGivesTheColour) {
    CColorDialog::GetSavedCustomColors()[0] = RGB(1, 2, 3);
    RecordingColorDialog dialog(RGB(10, 20, 30), CC_FULLOPEN);
    EXPECT_EQ(dialog.m_cc.lpCustColors, CColorDialog::GetSavedCustomColors());
    // The depth is compared with its value before the dialog, so the test doesn't depend on what
    // that value is.
    int depthBefore = ModalDepth();
    int depthInside = -1;
    bool tied = false;
    DialogScript script({[&](HWND d) {
                             tied = CWnd::FromHandle(d) == &dialog;
                             depthInside = ModalDepth();
                         },
                         [](HWND d) { PostMessageA(d, WM_COMMAND, IDOK, 0); }});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(tied);
    EXPECT_EQ(dialog.inits, 1);
    EXPECT_EQ(depthInside, depthBefore + 1);
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(FontDialog, ASizeBelowTheLimitsComesBackWithinThem) {
    LOGFONTA font = {};
    HDC screen = GetDC(nullptr);
    // Converts 6 points to pixels, for example 8 at 96 dots per inch. The minus sign makes it a
    // character height rather than a cell height.
    font.lfHeight = -MulDiv(6, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(font.lfFaceName, "Tahoma");
    CFontDialog dialog(&font);
    // The limits are in tenths of a point, but the dialog takes whole points, so they are rounded
    // inwards: 9.5 becomes 10 and 20.5 becomes 20.
    dialog.SetSizeLimits(95, 205);
    EXPECT_TRUE(dialog.m_cf.Flags & CF_LIMITSIZE);
    EXPECT_EQ(dialog.m_cf.nSizeMin, 10);
    EXPECT_EQ(dialog.m_cf.nSizeMax, 20);
    LOGFONTA shown = {};
    DialogScript script({[&](HWND d) {
                             dialog.GetCurrentFont(&shown);
                             PostMessageA(d, WM_COMMAND, IDOK, 0);
                         }},
                        15000);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(script.TimedOut());
    // The dialog shows a font while it is open; the size chosen is a whole point within limits.
    EXPECT_LT(shown.lfHeight, 0);
    // GetSize answers in tenths of a point, so the limits of 10 and 20 points appear here as 100
    // and 200.
    EXPECT_GE(dialog.GetSize(), 100);
    EXPECT_LE(dialog.GetSize(), 200);
    EXPECT_EQ(dialog.GetSize() % 10, 0);
}

}  // namespace
