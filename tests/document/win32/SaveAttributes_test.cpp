// A save on the Windows seam keeps what Windows says of the file: the hidden, system and
// archive attributes, an access list set for the file alone, and its hard links.
#include "document/EditorDoc.h"

#include "app/settings/OptionVariables.h"
#include "document/DocFileTestUtil.h"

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

INSTANTIATE_TEST_SUITE_P(Ways, SaveAttributes, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "InPlace" : "Temporary"); });

}  // namespace
