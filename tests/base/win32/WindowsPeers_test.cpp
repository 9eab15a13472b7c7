// The path helpers and seams checked against the Windows API itself: short and long names,
// full paths, the physical key state, msvcrt's formatter and a real plug-in DLL.
#include "base/FileSystem.h"
#include "base/KeyProbe.h"
#include "base/Module.h"
#include "base/PathUtil.h"
#include "base/TextUtil.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Works on a real file, since short names and stored case exist only on disk. The second character
// of the folder's Japanese name that matters is 表, whose trail byte in code page 932 is 5C, the
// backslash, so code that splits paths byte by byte breaks here.
class WindowsPathPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::string(VELIN_BUILD_DIR) + "\\test-files\\peers";
        // A slash is never a trail byte in code page 932, so replacing single bytes cannot damage
        // a character.
        for (char& c : folder_)
            if (c == '/') c = '\\';
        // CreateDirectoryA makes one level at a time, so the parent comes first. Failure is
        // ignored because the folders may remain from an earlier run; the check on the file below
        // catches a real one.
        CreateDirectoryA((std::string(VELIN_BUILD_DIR) + "\\test-files").c_str(), nullptr);
        CreateDirectoryA(folder_.c_str(), nullptr);
        longFolder_ = folder_ + "\\Long Folder Name 表示";
        longFile_ = longFolder_ + "\\a rather long file name.text";
        CreateDirectoryA(longFolder_.c_str(), nullptr);
        HANDLE file = CreateFileA(longFile_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    void TearDown() override {
        // The file goes first, as RemoveDirectoryA takes only an empty folder.
        DeleteFileA(longFile_.c_str());
        RemoveDirectoryA(longFolder_.c_str());
    }

    std::string folder_, longFolder_, longFile_;
};

TEST_F(WindowsPathPeerTest, ExpandShortPathAgreesWithGetLongPathName) {
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(longFile_.c_str(), shortPath, MAX_PATH), 0u);
    // Windows hands back the long name where the volume keeps no short one, and the test would
    // then prove nothing.
    ASSERT_NE(std::string(shortPath), longFile_) << "no short names here";
    ASSERT_NE(std::string(shortPath).find('~'), std::string::npos) << shortPath;
    char longPath[MAX_PATH] = {};
    ASSERT_NE(GetLongPathNameA(shortPath, longPath, MAX_PATH), 0u);

    std::string expanded;
    EXPECT_TRUE(ExpandShortPath(shortPath, expanded));
    EXPECT_EQ(expanded, longPath);
    EXPECT_EQ(expanded, longFile_);
}

TEST_F(WindowsPathPeerTest, FullPathAgreesWithGetFullPathName) {
    char original[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, original);
    // The current folder belongs to the whole process and cannot be removed while in use, so it is
    // set back before TearDown.
    ASSERT_TRUE(SetCurrentDirectoryA(longFolder_.c_str()));
    for (const char* relative : {"x.txt", "sub\\..\\y.txt", ".\\表\\z", "..\\", "\\", "C:\\dir\\"}) {
        char peer[MAX_PATH] = {};
        ASSERT_NE(GetFullPathNameA(relative, MAX_PATH, peer, nullptr), 0u) << relative;
        std::string expected = peer;
        // FullPath drops the final backslash that Windows keeps, except at a root: "C:\dir\"
        // becomes "C:\dir", while "C:\" with its 3 characters stays. The check looks at one byte,
        // so no input may end in a character like 表.
        if (expected.size() > 3 && expected.back() == '\\') expected.pop_back();
        std::string path = relative;
        FullPath(path);
        EXPECT_EQ(path, expected) << relative;
    }
    SetCurrentDirectoryA(original);
}

TEST_F(WindowsPathPeerTest, FixNameCaseGivesTheStoredJapaneseName) {
    std::string typed = longFolder_ + "\\A RATHER LONG FILE NAME.TEXT";
    EXPECT_TRUE(FixNameCase(typed));
    EXPECT_EQ(typed, longFile_);
}

// The key goes into the system's input state, so each press needs its release or the key stays
// down for other programs too.
void SendKey(WORD key, bool down) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

TEST(WindowsKeyProbe, SeesShiftAndEscWithoutPumpingMessages) {
    EXPECT_FALSE(os::SystemIsKeyDown(os::ProbeKey::Shift));
    SendKey(VK_SHIFT, true);
    bool shiftDown = os::SystemIsKeyDown(os::ProbeKey::Shift);
    // Asks for the other key while Shift is held, to show that the probe tells them apart. The
    // release comes before the checks.
    bool escapeWhileShift = os::SystemIsKeyDown(os::ProbeKey::Escape);
    SendKey(VK_SHIFT, false);
    EXPECT_TRUE(shiftDown);
    EXPECT_FALSE(escapeWhileShift);
    EXPECT_FALSE(os::SystemIsKeyDown(os::ProbeKey::Shift));

    SendKey(VK_ESCAPE, true);
    bool escapeDown = os::SystemIsKeyDown(os::ProbeKey::Escape);
    SendKey(VK_ESCAPE, false);
    EXPECT_TRUE(escapeDown);
    EXPECT_FALSE(os::SystemIsKeyDown(os::ProbeKey::Escape));
}

using VsnprintfFunction = int(__cdecl*)(char*, size_t, const char*, va_list);
// MsvcrtFormatter calls through this without a check, so the test must fill it first.
VsnprintfFunction g_msvcrtVsnprintf = nullptr;

int MsvcrtFormatter(char* buffer, std::size_t size, const char* format, va_list args) {
    return g_msvcrtVsnprintf(buffer, size, format, args);
}

std::string FormatWithMsvcrt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = FormatTextWith(MsvcrtFormatter, format, args);
    va_end(args);
    return text;
}

TEST(MsvcrtFormatter, OverflowIsMinusOneAndTheTextStillComesOutWhole) {
    // GetModuleHandleA finds only a DLL already loaded in the process.
    g_msvcrtVsnprintf = reinterpret_cast<VsnprintfFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("msvcrt.dll"), "_vsnprintf")));
    ASSERT_NE(g_msvcrtVsnprintf, nullptr);
    char small[4];
    EXPECT_EQ(_snprintf(small, sizeof small, "%s", "too long"), -1);

    std::string body(3000, 'x');
    // Puts the two bytes of 表 at 1022 and 1023, so a cut after 1023 bytes would split the
    // character.
    body.replace(1022, 2, "表");
    EXPECT_EQ(FormatWithMsvcrt("%s %d", body.c_str(), 7), body + " 7");
    // With its terminator this fills 1024 bytes exactly. The next text, one longer, would fill
    // them with no room for the terminator, a case where _vsnprintf reports success but writes
    // none.
    std::string exact(1023, 'e');
    EXPECT_EQ(FormatWithMsvcrt("%s", exact.c_str()), exact);
    std::string over(1024, 'o');
    EXPECT_EQ(FormatWithMsvcrt("%s", over.c_str()), over);
}

TEST(WindowsModuleLoader, LoadsAPluginAndCallsItsVersionExport) {
    std::string plugin = std::string(VELIN_BUILD_DIR) + "\\dist\\share\\lx_batch.dll";
    os::ModuleHandle module = os::SystemModuleLoader().Load(plugin);
    ASSERT_NE(module, nullptr) << plugin;
    using VersionFunction = int(__stdcall*)();
    // The name is the 32-bit __stdcall form, where @0 means no argument bytes. The pointer is good
    // only until Free.
    auto version = reinterpret_cast<VersionFunction>(os::SystemModuleLoader().Symbol(module, "_LxGetVersion@0"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), 512);
    os::SystemModuleLoader().Free(module);
}

TEST(WindowsModuleLoader, BrokenFileGivesNullWithoutABox) {
    std::string path = std::string(VELIN_BUILD_DIR) + "\\test-files\\broken.dll";
    CreateDirectoryA((std::string(VELIN_BUILD_DIR) + "\\test-files").c_str(), nullptr);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "MZ not a module", 15, &written, nullptr);
    // Opened without sharing, the file must be closed first, or Load would fail for that reason
    // and not for its content.
    CloseHandle(file);
    EXPECT_EQ(os::SystemModuleLoader().Load(path), nullptr);
    DeleteFileA(path.c_str());
}

}  // namespace
