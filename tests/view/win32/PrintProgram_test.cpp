// The print commands of the real program on a machine without a printer: each says so in a
// message box and the program goes on.
#include <windows.h>

#include <gtest/gtest.h>

#include "resources/CommandIds.h"
#include "support/win32/ProgramProbe.h"

namespace {

TEST(PrintProgram, PrintCommandsWithoutAPrinterShowAMessage) {
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed > 0) GTEST_SKIP() << "a printer is installed";
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("")) << "cannot start " << ProgramProbe::ProgramPath();
    for (UINT id : {ID_FILE_PRINT_DIRECT, ID_FILE_PRINT}) {
        probe.PostCommand(id);
        ProbeDialog box = probe.WaitForDialog();
        ASSERT_NE(box.window, nullptr) << id;
        EXPECT_NE(box.text.find("プリンタが見つかりません"), std::string::npos) << box.text;
        ProgramProbe::Answer(box, IDOK);
        EXPECT_TRUE(probe.Sync()) << id;
    }
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_TRUE(probe.Close(IDNO));
}

}  // namespace
