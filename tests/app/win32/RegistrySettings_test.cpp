// Settings against the real registry: values are read back with the registry API itself.
#include "settings/ProfileBlob.h"
#include "settings/Settings.h"
#include "settings/SettingRow.h"
#include "settings/win32/SettingsPlatform.h"
#include "base/PathUtil.h"
#include "base/win32/RegistryProfileStore.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One test's own root key, removed afterwards: several test programs share the Wine prefix.
std::string TestRoot() {
    // The process id keeps programs running at the same time apart. Tests within one process get
    // the same name, so each has to remove the key before the next one starts.
    return "Software\\Morvale\\VelinPadTest-" + std::to_string(GetCurrentProcessId()) + "-settings";
}

// The type tells a missing value (REG_NONE) from one that exists with no data, which an empty
// vector alone would not.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<std::uint8_t> data;
};

// The value as RegQueryValueExA sees it, or type REG_NONE when it is missing.
RawValue Raw(const std::string& root, const char* section, const char* key) {
    RawValue value;
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, (root + "\\" + section).c_str(), 0, KEY_QUERY_VALUE, &handle) !=
        ERROR_SUCCESS) {
        return value;
    }
    // The first query passes no buffer and learns only the type and size. The second fills the
    // buffer, and the resize after it cuts the data to the length actually returned.
    DWORD size = 0;
    if (RegQueryValueExA(handle, key, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
        value.data.resize(size);
        RegQueryValueExA(handle, key, nullptr, &value.type, value.data.data(), &size);
        value.data.resize(size);
    } else {
        value.type = REG_NONE;
    }
    RegCloseKey(handle);
    return value;
}

// A wrong type is reported under the key's name but does not stop the test. Data that is not
// exactly four bytes is not copied, and 0 is returned.
DWORD RawDword(const std::string& root, const char* section, const char* key) {
    const RawValue value = Raw(root, section, key);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_DWORD)) << key;
    DWORD number = 0;
    if (value.data.size() == sizeof number) std::memcpy(&number, value.data.data(), sizeof number);
    return number;
}

// Writes with the registry API rather than through the store, passing type and size on unchecked,
// so a test can plant malformed values. The ASSERT leaves only this helper: the calling test runs
// on after a failure.
void SetRaw(const std::string& root, const char* section, const char* key, DWORD type, const void* data,
            DWORD size) {
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (root + "\\" + section).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(handle, key, 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(handle);
}

bool RootExists(const std::string& root) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, root.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

class RegistrySettingsTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the rows are released and the key
    // deleted while the store and its scope still exist. A key left behind would be seen by the
    // next test of this process.
    ~RegistrySettingsTest() override {
        ReleaseSettingRows();
        EXPECT_TRUE(store.DeleteRoot());
        EXPECT_FALSE(RootExists(root));
    }

    // The order of these three matters: the store is built from root and the scope from the store,
    // and they are destroyed in reverse.
    const std::string root = TestRoot();
    RegistryProfileStore store{root};
    ProfileStoreScope scope{store};
};

TEST_F(RegistrySettingsTest, StoreWritesTheRegistryKinds) {
    // The top bit is set, so a value that passed through a signed conversion on its way would
    // show.
    EXPECT_TRUE(store.SetInt("Settings", "Number", 0x80CF03B9));
    EXPECT_TRUE(store.SetString("Settings", "Text", "行頭\\表"));
    // The last byte is zero, so data handled as a C string would come back short.
    const std::uint8_t bytes[] = {1, 2, 3, 0};
    EXPECT_TRUE(store.SetBinary("Workspace", "Data", bytes, sizeof bytes));

    EXPECT_EQ(RawDword(root, "Settings", "Number"), 0x80CF03B9u);
    const RawValue text = Raw(root, "Settings", "Text");
    EXPECT_EQ(text.type, static_cast<DWORD>(REG_SZ));
    // REG_SZ data includes its terminating NUL, hence the one added to the expected text.
    EXPECT_EQ(std::string(text.data.begin(), text.data.end()), std::string("行頭\\表") + '\0');
    const RawValue data = Raw(root, "Workspace", "Data");
    EXPECT_EQ(data.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(data.data, std::vector<std::uint8_t>(bytes, bytes + sizeof bytes));

    // The names differ in case from those written, since registry names ignore case. The reads
    // after this ask for the wrong kind or a missing name and must yield nothing, not a converted
    // value.
    EXPECT_EQ(store.GetInt("settings", "NUMBER"), 0x80CF03B9u);
    EXPECT_EQ(store.GetString("Settings", "Text"), std::string("行頭\\表"));
    EXPECT_FALSE(store.GetInt("Settings", "Text"));
    EXPECT_FALSE(store.GetString("Settings", "Number"));
    EXPECT_FALSE(store.GetBinary("Settings", "Missing"));
    EXPECT_TRUE(store.DeleteValue("Settings", "Number"));
    EXPECT_FALSE(store.GetInt("Settings", "Number"));
}

TEST_F(RegistrySettingsTest, StoreReadsValuesWrittenByOthers) {
    // Three bytes leave out the terminating NUL, which the registry does not add. The next value
    // claims to be a DWORD but has two of its four bytes.
    SetRaw(root, "Settings", "NoTerminator", REG_SZ, "abc", 3);
    SetRaw(root, "Settings", "ShortDword", REG_DWORD, "\x01\x02", 2);
    EXPECT_EQ(store.GetString("Settings", "NoTerminator"), std::string("abc"));
    EXPECT_FALSE(store.GetInt("Settings", "ShortDword"));
}

TEST_F(RegistrySettingsTest, BlobOf3000BytesIsThreeRegistryChunks) {
    std::string image(3000, '\0');
    // 13 is odd, so the pattern runs through all 256 byte values, zeros included.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 13);
    ASSERT_TRUE(ProfileBlob("Test", [&image](Archive& a) { a.WriteBytes(image.data(), image.size()); }, true));
    // The total is kept apart from the data: 3000 = 1024 + 1024 + 952.
    EXPECT_EQ(RawDword(root, "Workspace", "TestSize"), 3000u);
    EXPECT_EQ(Raw(root, "Workspace", "TestData0").data.size(), 1024u);
    EXPECT_EQ(Raw(root, "Workspace", "TestData1").data.size(), 1024u);
    EXPECT_EQ(Raw(root, "Workspace", "TestData2").data.size(), 952u);

    std::string loaded;
    auto read = [&loaded](Archive& a) {
        loaded.assign(a.Remaining(), '\0');
        a.ReadBytes(&loaded[0], loaded.size());
    };
    ASSERT_TRUE(ProfileBlob("Test", read, false));
    EXPECT_EQ(loaded, image);

    // A stored size far beyond the chunks must make loading fail, and the marker text shows that
    // the reader did not replace anything.
    const DWORD huge = 0xFFFFFFFF;
    SetRaw(root, "Workspace", "TestSize", REG_DWORD, &huge, sizeof huge);
    loaded = "untouched";
    EXPECT_FALSE(ProfileBlob("Test", read, false));
    EXPECT_EQ(loaded, "untouched");
}

TEST_F(RegistrySettingsTest, EmptyRegistryLoadsDefaultsAndSavesTheStoredForms) {
    UseWin32SystemColors();
    {
        TxSettings settings;
        ASSERT_TRUE(settings.LoadSettings(Win32SettingsPlatform()));
        EXPECT_STREQ(settings.editorFont.font.faceName, "Terminal");
        EXPECT_EQ(settings.editorFont.pointTenths, 100);
        char module[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, module, MAX_PATH);
        const std::string folder = std::string(module, PathDirLength(module)) + "\\";
        EXPECT_EQ(settings.programDir, folder);
        // The last seven characters are the folder name of five letters with a backslash on each
        // side.
        EXPECT_EQ(settings.shareDir.substr(settings.shareDir.size() - 7), "\\share\\");
        EXPECT_EQ(settings.miscEdit[6], 0xF0783F5Du);
    }  // the destructor saves
    ReleaseSettingRows();

    EXPECT_EQ(RawDword(root, "Settings", "MiscEdit2"), 0x015B1AFAu);
    // The stored form differs from the one in memory: miscEdit[6] read 0xF0783F5D after loading,
    // yet 0 is written here.
    EXPECT_EQ(RawDword(root, "Settings", "MiscEdit7"), 0u);
    EXPECT_EQ(RawDword(root, "Settings", "CaretShape"), 0x300u);
    EXPECT_EQ(Raw(root, "Settings", "EditorFont").data.size(), 64u);
    EXPECT_EQ(Raw(root, "Settings", "EditorFont").type, static_cast<DWORD>(REG_BINARY));
    const RawValue gyomatsu = Raw(root, "Settings", "Gyomatsu");
    EXPECT_EQ(std::string(gyomatsu.data.begin(), gyomatsu.data.end()),
              std::string("$([\\{｢‘“（〔［｛〈《「『【￥＄￡") + '\0');

    std::ifstream file(std::string(VELIN_TEST_DATA_DIR) + "/settings/ItemColor-v3-default.bin", std::ios::binary);
    const std::vector<std::uint8_t> golden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Stops here if the file could not be read, as the vector would then be empty. At 492 bytes
    // the blob fits in one chunk of 1024, so ItemColorData0 holds all of it.
    ASSERT_EQ(golden.size(), 492u);
    EXPECT_EQ(RawDword(root, "Workspace", "ItemColorSize"), 492u);
    EXPECT_EQ(Raw(root, "Workspace", "ItemColorData0").data, golden);
}

TEST_F(RegistrySettingsTest, HandSetValuesAreClampedAndUnknownBitsSurvive) {
    const DWORD layoutWidth = 5;
    const DWORD miscEdit5 = 0x80000000;
    const DWORD scrollBars = 0xFFFFFFFF;
    // Planted before the settings load. The width 5 is raised to 10, the scroll bar bits are cut
    // to 0x300000, and the lone top bit of MiscEdit5 must come through load and save.
    SetRaw(root, "Settings", "LayoutWidth", REG_DWORD, &layoutWidth, sizeof layoutWidth);
    SetRaw(root, "Settings", "MiscEdit5", REG_DWORD, &miscEdit5, sizeof miscEdit5);
    SetRaw(root, "Settings", "ScrlBars", REG_DWORD, &scrollBars, sizeof scrollBars);
    {
        TxSettings settings;
        settings.LoadSettings(Win32SettingsPlatform());
        EXPECT_EQ(settings.scrollBars, 0x300000);
    }
    ReleaseSettingRows();
    EXPECT_EQ(RawDword(root, "Settings", "LayoutWidth"), 10u);
    EXPECT_EQ(RawDword(root, "Settings", "MiscEdit5"), 0x80000000u);
    EXPECT_EQ(RawDword(root, "Settings", "ScrlBars"), 0x300000u);
}

// The height a stored font's size gives is Windows' own MulDiv of it, at the screen's resolution.
TEST(SettingsPlatform, FontHeightsOfSizesAreThoseOfWindowsMulDiv) {
    HDC screen = GetDC(nullptr);
    const int resolution = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(Win32SettingsPlatform().screenResolution, resolution);
    // 720 is 72 points to the inch times ten, so 75 tenths at 96 dpi give 75 * 96 / 720 = 10, a
    // height of -10. Negative sizes and exact halves, such as 5 tenths at 72 dpi (0.5), are where
    // another rounding would differ from MulDiv.
    for (const int dpi : {72, 96, 120, 144, 192, resolution}) {
        for (int tenths = -400; tenths <= 400; ++tenths) {
            ASSERT_EQ(FontHeightForSize(tenths, dpi), -MulDiv(tenths, dpi, 720)) << tenths << " at " << dpi;
        }
    }
}

TEST(SettingsPlatform, PointFontIsMadeByGdi) {
    const SettingsPlatform platform = Win32SettingsPlatform();
    const EditorFontValue font = platform.makePointFont("ＭＳ ゴシック", 90);
    // In a Windows logical font a negative height is the character height without internal
    // leading, the form a point size is turned into.
    EXPECT_LT(font.font.height, 0);
    EXPECT_EQ(font.pointTenths, 90);
    EXPECT_TRUE(platform.fontUsable(font.font));
}

}  // namespace
