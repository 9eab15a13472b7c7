// The clipboard of the real program, read and filled from another process: every byte of a file
// copied out as it is on disk, and text pasted in and saved byte for byte.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kCopy = 0xE122, kPaste = 0xE125, kFileSave = 0xE103;

// NEC and IBM duplicate codes and an invalid pair, which a detour through Unicode would change.
const std::string kBytes = "a\x87\x90\r\n\xED\x40\xFA\x5C\r\n\x81\x7F end\r\n";

TEST(ClipboardProgram, CopyingTheWholeFileGivesItsBytes) {
    const std::string path = TempFile("velin-clip-copy.txt", kBytes);
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-ks \"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(probe.PressKey(VK_END, {VK_CONTROL, VK_SHIFT}));
    ASSERT_TRUE(probe.SendCommand(kCopy));
    EXPECT_EQ(ProgramProbe::ClipboardText(), kBytes);
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

TEST(ClipboardProgram, PastedTextIsSavedByteForByte) {
    const std::string path = TempFile("velin-clip-paste.txt", "first\r\n");
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("-ks \"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Activate());
    ASSERT_TRUE(ProgramProbe::SetClipboardText("\x87\x90\xED\x40\nnext"));
    ASSERT_TRUE(probe.PressKey(VK_END, {VK_CONTROL}));
    ASSERT_TRUE(probe.SendCommand(kPaste));
    ASSERT_TRUE(probe.SendCommand(kFileSave));
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_EQ(FileBytes(path), "first\r\n\x87\x90\xED\x40\r\nnext");
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
