// The program's file dialog: the name buffer bound in bytes at a character boundary, the
// filter's separators, its settings, and a real explorer dialog tied to the object by the hook.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win32/ShellHelpers.h"
#include "app/win32/TxFileDialog.h"
#include "base/ShowMessage.h"
#include "framework/Resources.h"
#include "support/win32/DialogScript.h"

namespace {

// The count is in pieces, not bytes: a kanji piece adds two bytes per round, so 130 of them make
// 260. A count of zero gives an empty string.
std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The constructor gets initial, and GetPathName must then return kept. The name becomes part of
// the test's name, so it has to be unique in the table and hold no spaces or punctuation.
struct NameCase {
    const char* name;
    std::string initial;
    std::string kept;
};

class FileDialogName : public ::testing::TestWithParam<NameCase> {};

// A path buffer of MAX_PATH, 260 bytes, leaves 259 for text once the terminating null is counted.
// The size is checked apart from the text, so a wrong kept value in the table cannot hide an
// overrun.
TEST_P(FileDialogName, KeepsAtMost259BytesEndingOnACharacter) {
    const NameCase& c = GetParam();
    TxFileDialog dialog(true, "txt", c.initial.c_str(), 0, nullptr);
    EXPECT_EQ(dialog.GetPathName(), c.kept);
    EXPECT_LE(dialog.GetPathName().size(), 259u);
}

// In the last case the leading "a" shifts the kanji by one byte: 1 + 129 * 2 = 259 fills the limit
// exactly. Without it, 129 kanji end at byte 258 and the last byte stays unused rather than
// holding half a character.
INSTANTIATE_TEST_SUITE_P(
    Table, FileDialogName,
    ::testing::Values(NameCase{"Short", "C:\\文書\\メモ.txt", "C:\\文書\\メモ.txt"},
                      NameCase{"AsciiCut", Repeat("x", 300), Repeat("x", 259)},
                      NameCase{"Exactly259", Repeat("y", 259), Repeat("y", 259)},
                      // 130 kanji are 260 bytes: the 130th would end at byte 260.
                      NameCase{"KanjiCutBeforeTheSplit", Repeat("漢", 130), Repeat("漢", 129)},
                      NameCase{"KanjiEndingAtByte259", "a" + Repeat("漢", 130), "a" + Repeat("漢", 129)}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(FileDialogSettings, HookSizingHelpAndTheFilterSeparators) {
    // "ポ" is 0x83 0x7C: its trail byte is '|' and stays.
    TxFileDialog open(true, "txt", nullptr, OFN_FILEMUSTEXIST, "テキスト (*.txt)|*.txt|ポ|*.*|");
    // Only OFN_FILEMUSTEXIST was passed in; the other three have to come from the class itself.
    // Masking with wanted lets further flags be set without failing the test.
    DWORD wanted = OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_ENABLEHOOK | OFN_ENABLESIZING;
    EXPECT_EQ(open.m_ofn.Flags & wanted, wanted);
    EXPECT_EQ(open.m_nIDHelp, 28676u);
    EXPECT_EQ(open.m_ofn.lStructSize, sizeof(OPENFILENAMEA));
    // The filter is a run of null-terminated strings, description then pattern, so each step of
    // strlen + 1 lands on the start of the next one.
    const char* filter = open.m_ofn.lpstrFilter;
    ASSERT_NE(filter, nullptr);
    EXPECT_STREQ(filter, "テキスト (*.txt)");
    filter += strlen(filter) + 1;
    EXPECT_STREQ(filter, "*.txt");
    filter += strlen(filter) + 1;
    EXPECT_STREQ(filter, "ポ");
    filter += strlen(filter) + 1;
    EXPECT_STREQ(filter, "*.*");
    filter += strlen(filter) + 1;
    // An empty string straight after the last pattern ends the list; without this second null the
    // system would read on past the buffer.
    EXPECT_EQ(*filter, '\0');
    TxFileDialog save(false, "txt", nullptr, 0, nullptr);
    EXPECT_EQ(save.m_nIDHelp, 28677u);
}

TEST(FileDialogSettings, AnEmptyDefaultExtensionIsKeptAndNoneIsNull) {
    // The empty text is what makes the dialog add the chosen filter's extension.
    TxFileDialog empty(false, "", nullptr, 0, nullptr);
    ASSERT_NE(empty.m_ofn.lpstrDefExt, nullptr);
    EXPECT_STREQ(empty.m_ofn.lpstrDefExt, "");
    TxFileDialog none(false, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(none.m_ofn.lpstrDefExt, nullptr);
    TxFileDialog given(false, "col", nullptr, 0, nullptr);
    EXPECT_STREQ(given.m_ofn.lpstrDefExt, "col");
}

// Records what holds at the moment the dialog reports that it is initialised. The tie is read
// before the base handler runs, so it must already exist on entry, and the call is still passed on
// to keep the normal set-up.
class RecordingFileDialog : public TxFileDialog {
public:
    using TxFileDialog::TxFileDialog;
    int initDone = 0;
    bool tiedAtInitDone = false;
    void OnInitDone() override {
        ++initDone;
        tiedAtInitDone = CWnd::FromHandle(m_hWnd) == this;
        TxFileDialog::OnInitDone();
    }
};

// A global because RecordHelp is a plain function with no object to write to. The test clears it
// first, so a value left from before cannot pass.
ULONG_PTR g_helpTopic = 0;
BOOL RecordHelp(HWND, const char*, UINT, ULONG_PTR data) {
    g_helpTopic = data;
    return TRUE;
}

TEST(FileDialogModal, TheExplorerDialogIsTiedToTheObjectAndCancelGivesCancel) {
    HelpCaller previousHelp = SetHelpCaller(RecordHelp);
    HINSTANCE resources = GetResourceInstance();
    // The test's own executable serves as the resource module while the dialog runs; the earlier
    // one is put back at the end, since the setting outlives the test.
    SetResourceInstance(GetModuleHandleA(nullptr));
    g_helpTopic = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string name = std::string(temp) + "velin_pick.txt";
    RecordingFileDialog dialog(false, "txt", name.c_str(), OFN_OVERWRITEPROMPT, "テキスト|*.txt|");
    int depthBefore = ModalDepth();
    int depthInside = -1;
    std::string pathInside;
    // The lambda runs while DoModal is still on the stack, so it may capture locals by reference,
    // and it sees the modal depth and path as they are with the dialog open.
    DialogScript script({[&](HWND d) {
        depthInside = ModalDepth();
        pathInside = dialog.GetPathName();
        // The explorer dialog tells the hooked child about its help button.
        OFNOTIFYA help = {};
        help.hdr.hwndFrom = d;
        help.hdr.code = CDN_HELP;
        // Sent rather than posted: help lives on this stack frame and must be handled before the
        // lambda returns.
        SendMessageA(FindWindowExA(d, nullptr, "#32770", nullptr), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&help));
        PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }}, 15000);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(dialog.initDone, 1);
    EXPECT_TRUE(dialog.tiedAtInitDone);
    EXPECT_EQ(depthInside, depthBefore + 1);
    EXPECT_NE(pathInside.find("velin_pick.txt"), std::string::npos) << pathInside;
    // The topic is the save dialog's help ID with 0x20000 added: 28677 + 131072 = 159749.
    EXPECT_EQ(g_helpTopic, 28677u + 0x20000u);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    SetResourceInstance(resources);
    SetHelpCaller(previousHelp);
}

std::vector<std::string> g_shown;
// Answers OK at once, so no real message box waits for a user while the script is running.
int RecordMessage(const char* text, unsigned) {
    g_shown.push_back(text);
    return mb::kIdOk;
}

// The length counts the whole typed path in bytes: temp folder, stem, padding and ".txt".
struct LongNameCase {
    const char* name;
    bool open;
    const char* extension;
    const char* filter;
    std::size_t length;  // of the typed name
    bool refused;
};

class FileDialogLongName : public ::testing::TestWithParam<LongNameCase> {};

// OK with a name the dialog would make into a path longer than its buffer is refused before the
// system's dialog sees it (Wine's overruns a buffer of its own with it); the name stays typed.
TEST_P(FileDialogLongName, OkIsRefusedWithTheNameKept) {
    const LongNameCase& c = GetParam();
    HINSTANCE resources = GetResourceInstance();
    SetResourceInstance(GetModuleHandleA(nullptr));
    MessagePresenter previous = SetMessagePresenter(RecordMessage);
    g_shown.clear();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string typed = std::string(temp) + "velin_long_";
    // Pads with 'n' to the exact length, whatever the temp folder is. With a 40-byte prefix and
    // length 281, 281 - 40 - 4 gives 237 letters. The subtraction is unsigned, so the prefix must
    // be no longer than the length less 4.
    typed += std::string(c.length - typed.size() - 4, 'n') + ".txt";
    ASSERT_EQ(c.length, typed.size());
    TxFileDialog dialog(c.open, c.extension, nullptr, OFN_HIDEREADONLY, c.filter);
    std::string kept;
    bool stillOpen = false;
    DialogScript script({[&](HWND d) {
                             // The name field is a combo box in some dialogs and a plain edit in
                             // others, so the edit is the fallback.
                             HWND box = GetDlgItem(d, cmb13);
                             if (!box) box = GetDlgItem(d, edt1);
                             SetWindowTextA(box, typed.c_str());
                             // Sending waits until OK has been handled, so the visibility and the
                             // text read next show its outcome.
                             SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                          reinterpret_cast<LPARAM>(GetDlgItem(d, IDOK)));
                             stillOpen = IsWindowVisible(d) != FALSE;
                             char text[1024] = {};
                             GetWindowTextA(box, text, sizeof text);
                             kept = text;
                             // A refused dialog is still open here, and this cancel is what lets
                             // DoModal return.
                             PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
                         }},
                        15000);
    const INT_PTR result = dialog.DoModal();
    EXPECT_FALSE(script.TimedOut());
    // For a name that fits, only the absence of a message is checked; DoModal's result is left
    // open.
    if (c.refused) {
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(typed, kept);
        ASSERT_EQ(1u, g_shown.size());
        EXPECT_EQ("ファイル名が長すぎます.\nフォルダを含めて 259 バイトまでの名前にしてください.", g_shown[0]);
    } else {
        EXPECT_TRUE(g_shown.empty());
    }
    SetMessagePresenter(previous);
    SetResourceInstance(resources);
}

// Save259 and ColourFile260 sit on either side of the limit: 259 bytes plus the null fill 260, and
// one byte more is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, FileDialogLongName,
    ::testing::Values(LongNameCase{"Save281", false, "txt", "テキスト|*.txt|", 281, true},
                      LongNameCase{"Open281", true, "txt", "テキスト|*.txt|", 281, true},
                      LongNameCase{"ColourFile260", false, "col", "カラーファイル|*.col|", 260, true},
                      LongNameCase{"Save259", false, "txt", "テキスト|*.txt|", 259, false}),
    [](const ::testing::TestParamInfo<LongNameCase>& info) { return std::string(info.param.name); });

}  // namespace
