// The recent-file list written while another copy of the program writes it too: the paths added
// here go on top of the stored ones, the paths removed here stay out, an unused list writes nothing.
#include <windows.h>

#include "base/MemoryProfileStore.h"
#include "framework/RecentFileList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecentFileListTest : public ::testing::Test {
protected:
    void Store(const std::vector<std::string>& names) {
        for (int i = 0; i < 4; ++i) {
            const std::string entry = "File" + std::to_string(i + 1);
            if (i < static_cast<int>(names.size())) store.SetString("Recent File List", entry.c_str(), names[i]);
            else store.DeleteValue("Recent File List", entry.c_str());
        }
    }
    std::vector<std::string> Stored() {
        std::vector<std::string> names;
        for (int i = 0; i < 4; ++i) {
            auto name = store.GetString("Recent File List", ("File" + std::to_string(i + 1)).c_str());
            if (name) names.push_back(*name);
        }
        return names;
    }

    MemoryProfileStore store;
    ProfileStoreScope scope{store};
    CRecentFileList list{0xE110, "Recent File List", "File%d", 4};
};

TEST_F(RecentFileListTest, AddedPathsGoOnTopOfWhatAnotherCopyStored) {
    Store({"C:\\a.txt", "C:\\b.txt"});
    list.ReadList();
    list.Add("C:\\c.txt");
    list.Add("C:\\B.TXT");
    // Another copy opened e.txt and wrote its list meanwhile.
    Store({"C:\\e.txt", "C:\\a.txt", "C:\\b.txt"});
    list.WriteList();
    EXPECT_EQ(Stored(), (std::vector<std::string>{"C:\\B.TXT", "C:\\c.txt", "C:\\e.txt", "C:\\a.txt"}));
    EXPECT_EQ(list.GetCount(), 4);
}

TEST_F(RecentFileListTest, AListUsedForNothingLeavesTheStoredOne) {
    Store({"C:\\a.txt"});
    list.ReadList();
    Store({"C:\\e.txt", "C:\\a.txt"});
    list.WriteList();
    EXPECT_EQ(Stored(), (std::vector<std::string>{"C:\\e.txt", "C:\\a.txt"}));
}

TEST_F(RecentFileListTest, ARemovedPathStaysOut) {
    Store({"C:\\gone.txt", "C:\\a.txt"});
    list.ReadList();
    list.Remove(0);
    list.WriteList();
    EXPECT_EQ(Stored(), (std::vector<std::string>{"C:\\a.txt"}));
}

}  // namespace
