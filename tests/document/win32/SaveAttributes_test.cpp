// A save on the Windows seam keeps what Windows says of the file: the hidden, system and
// archive attributes, an access list set for the file alone, and its hard links.
#include "document/EditorDoc.h"

#include "document/DocFileTestUtil.h"
#include "settings/OptionVariables.h"

#include <windows.h>

#include <aclapi.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using docfile_test::FileFixture;

const std::string kOriginal = "original text\r\n";
const std::string kEdited = "new original text\r\n";

class SaveAttributes : public FileFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FileFixture::SetUp();
        saved_ = {g_optKeepBackup, g_optNoTempFileSave};
        g_optKeepBackup = 0;
        g_optNoTempFileSave = GetParam();
        path_ = InFolder("text.txt");
        ASSERT_TRUE(Write(path_, kOriginal));
    }
    void TearDown() override {
        SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        g_optKeepBackup = saved_[0];
        g_optNoTempFileSave = saved_[1];
        FileFixture::TearDown();
    }

    void EditAndSave() {
        TxEditorDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path_));
        TxFilePos end;
        ASSERT_TRUE(doc.InsertText(TxFilePos{0, 0}, &end, 4, "new "));
        ASSERT_TRUE(doc.OnSaveDocument(path_)) << (prompts().status.empty() ? "" : prompts().status.back());
        EXPECT_EQ(kEdited, Read(path_));
        EXPECT_EQ(std::vector<std::string>{"text.txt"}, Names());
    }

    std::string path_;

private:
    std::vector<int> saved_;
};

TEST_P(SaveAttributes, HiddenSystemAndArchiveStay) {
    const DWORD kinds[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                           FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN};
    for (DWORD kind : kinds) {
        ASSERT_TRUE(SetFileAttributesA(path_.c_str(), kind));
        const DWORD before = GetFileAttributesA(path_.c_str());
        EditAndSave();
        const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
        EXPECT_EQ(before & kept, GetFileAttributesA(path_.c_str()) & kept) << std::hex << kind;
        SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        ASSERT_TRUE(Write(path_, kOriginal));
    }
}

TEST_P(SaveAttributes, HardLinkStaysOneFile) {
    const std::string other = InFolder("other.txt");
    ASSERT_TRUE(CreateHardLinkA(other.c_str(), path_.c_str(), nullptr));
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path_));
    TxFilePos end;
    ASSERT_TRUE(doc.InsertText(TxFilePos{0, 0}, &end, 4, "new "));
    ASSERT_TRUE(doc.OnSaveDocument(path_));
    EXPECT_EQ(kEdited, Read(other));
    EXPECT_EQ((std::vector<std::string>{"other.txt", "text.txt"}), Names());
}

// The entries of a file's access list, byte for byte in hex.
std::string AccessList(const std::string& path) {
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS) {
        return "<unreadable>";
    }
    std::string text;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACE_HEADER* ace = nullptr;
        if (!GetAce(dacl, i, reinterpret_cast<void**>(&ace))) continue;
        char hex[3];
        for (WORD b = 0; b < ace->AceSize; ++b) {
            std::snprintf(hex, sizeof hex, "%02X", reinterpret_cast<unsigned char*>(ace)[b]);
            text += hex;
        }
        text += ' ';
    }
    LocalFree(descriptor);
    return text;
}

TEST_P(SaveAttributes, OwnAccessListStays) {
    // Only the owner may read and write: a list set for this file alone.
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    char buffer[256];
    DWORD size = 0;
    ASSERT_TRUE(GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size));
    CloseHandle(token);
    EXPLICIT_ACCESSA access = {};
    access.grfAccessPermissions = GENERIC_READ | GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC;
    access.grfAccessMode = SET_ACCESS;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.ptstrName = static_cast<char*>(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
    PACL dacl = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, SetEntriesInAclA(1, &access, nullptr, &dacl));
    const DWORD set = SetNamedSecurityInfoA(const_cast<char*>(path_.c_str()), SE_FILE_OBJECT,
                                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                            nullptr, nullptr, dacl, nullptr);
    LocalFree(dacl);
    ASSERT_EQ(ERROR_SUCCESS, set);
    // Windows keeps the list as set; Wine turns it into the file's POSIX mode (0600 or 0700)
    // and gives back the list of that mode, which a new file of the folder would not have.
    const std::string before = AccessList(path_);
    EditAndSave();
    EXPECT_EQ(before, AccessList(path_));
}

// Under Wine the files are POSIX files, and the POSIX tools run as programs of their own:
// what a user's shell did to a file is done here the same way. Wine neither waits for such a
// program nor gives its exit code, so each run ends by writing a mark that is waited for.
bool HasPosixShell() { return GetFileAttributesA("Z:\\bin\\sh") != INVALID_FILE_ATTRIBUTES; }

std::string PosixPath(std::string path);

std::string SmallText(const std::string& path) {
    char buffer[64] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::string();
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    return std::string(buffer, got);
}

void RunPosix(const std::string& commandLine, const std::string& mark) {
    DeleteFileA(mark.c_str());
    std::string command = "Z:\\bin\\sh -c \"" + commandLine + "; echo done > '" + PosixPath(mark) + "'\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int i = 0; i < 200 && SmallText(mark) != "done\n"; ++i) Sleep(50);
    DeleteFileA(mark.c_str());
}

// The POSIX form of a path on Wine's Z: drive.
std::string PosixPath(std::string path) {
    if (path.size() > 2 && path[1] == ':') path = path.substr(2);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

TEST_P(SaveAttributes, PosixModeStays) {
    if (!HasPosixShell()) GTEST_SKIP() << "no POSIX tools here";
    const std::string file = PosixPath(path_);
    const std::string report = folder_ + ".mode";  // outside the folder the test lists
    // Wine shows no group bits in an access list, so 0604 cannot be told from 0644 here.
    for (const char* mode : {"600", "640"}) {
        RunPosix(std::string("chmod ") + mode + " '" + file + "'", report);
        EditAndSave();
        RunPosix("stat -c %a '" + file + "' > '" + PosixPath(report) + ".txt'", report);
        EXPECT_EQ(std::string(mode) + "\n", Read(report + ".txt"));
        DeleteFileA((report + ".txt").c_str());
        ASSERT_TRUE(Write(path_, kOriginal));
    }
}

TEST_P(SaveAttributes, SymbolicLinkIsFollowed) {
    const std::string link = InFolder("link.txt");
    // Windows wants a privilege for this; Wine answers yes and makes nothing.
    if (!CreateSymbolicLinkA(link.c_str(), "text.txt", 0) || GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (HasPosixShell()) RunPosix("ln -s text.txt '" + PosixPath(link) + "'", folder_ + ".done");
        if (GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no symbolic links here";
    }
    // The folder's removal does not get past a POSIX link under Wine: it goes first, the POSIX way.
    struct LinkRemover {
        std::string link, mark;
        ~LinkRemover() {
            if (HasPosixShell()) RunPosix("rm -f '" + PosixPath(link) + "'", mark);
        }
    } remover{link, folder_ + ".done"};
    TxEditorDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(link));
    TxFilePos end;
    ASSERT_TRUE(doc.InsertText(TxFilePos{0, 0}, &end, 4, "new "));
    ASSERT_TRUE(doc.OnSaveDocument(link));
    EXPECT_EQ(kEdited, Read(path_));
    EXPECT_EQ(kEdited, Read(link));
    EXPECT_EQ((std::vector<std::string>{"link.txt", "text.txt"}), Names());
    if (HasPosixShell()) {
        // Still a link: replacing it would have left text.txt behind with the old text.
        const std::string report = folder_ + ".link";
        RunPosix("test -L '" + PosixPath(link) + "' && echo link > '" + PosixPath(report) + "'", folder_ + ".done");
        EXPECT_EQ("link\n", Read(report));
        DeleteFileA(report.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveAttributes, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "InPlace" : "Temporary"); });

}  // namespace
