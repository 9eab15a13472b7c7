// The DLL binder: search in one folder, one load per path, and never half-bound: a missing
// export frees the library and clears every member. Under Windows also with two real libraries.
#include "base/DllBinder.h"

#include "base/PathUtil.h"

#include "language/LangTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lang_test::Exports;
using lang_test::FakeModuleLoader;
using lang_test::TempFolder;

// Tests the binder through a small subclass whose table pairs two export names with the two
// members that receive their addresses. Most tests pair a fake loader, which supplies the exports
// and counts loads, frees and live modules, with a temporary folder holding files of the same
// names, so they can tell a reused library from a reloaded one and a freed one from a leaked one.
// Alpha and Beta return different numbers, so exchanged members would show. Under Windows the same
// rules are checked with the system loader.
int Alpha() { return 1; }
int Beta() { return 2; }

class TwoExports : public TxDllBinder {
public:
    Proc alpha = nullptr;
    Proc beta = nullptr;

    // False as soon as one member is set, so it also catches a half-bound object.
    bool AllNull() const { return !alpha && !beta; }

private:
    const ProcRow* GetProcTable() const override {
        // The table is static because the caller keeps using the returned pointer, and it holds
        // pointers to members, not addresses, so one table serves every object. No count is
        // returned: the null row marks the end.
        static const ProcRow kRows[] = {
            {"BinderAlpha", Member(&TwoExports::alpha)},
            {"BinderBeta", Member(&TwoExports::beta)},
            {nullptr, nullptr},
        };
        return kRows;
    }
};

class DllBinderTest : public ::testing::Test {
protected:
    DllBinderTest() {
        loader_.Add("full.dll", Exports{{"BinderAlpha", lang_test::Address(&Alpha)}, {"BinderBeta", lang_test::Address(&Beta)}});
        // Has the table's first export but lacks the second, so binding it must fail.
        loader_.Add("partial.dll", Exports{{"BinderAlpha", lang_test::Address(&Alpha)}});
        loader_.Add("plain.DLL", Exports{{"BinderAlpha", lang_test::Address(&Alpha)}, {"BinderBeta", lang_test::Address(&Beta)}});
        // A library needs both its entry in the loader and a file in the folder, since the binder
        // looks for the file before it loads.
        folder_.Write("full.dll");
        folder_.Write("partial.dll");
        folder_.Write("plain.DLL");
    }

    FakeModuleLoader loader_;
    TempFolder folder_;
};

TEST_F(DllBinderTest, BindsEveryRowAndLoadsAPathOnce) {
    TwoExports binder;
    ASSERT_TRUE(binder.Bind("full.dll", folder_.Path()));
    // Proc is a general function pointer type, so it must be cast back to the real signature
    // before the call.
    EXPECT_EQ(reinterpret_cast<int (*)()>(binder.alpha)(), 1);
    EXPECT_EQ(reinterpret_cast<int (*)()>(binder.beta)(), 2);
    EXPECT_NE(binder.Module(), nullptr);
    EXPECT_TRUE(IsAbsolutePath(binder.ModulePath().c_str()));
    EXPECT_STREQ(PathFileName(binder.ModulePath().c_str()), "full.dll");
    ASSERT_TRUE(binder.Bind("full.dll", folder_.Path()));
    // A full path is used as it stands and the folder "elsewhere" plays no part; it names the
    // library already bound, so the load count stays at 1.
    ASSERT_TRUE(binder.Bind(folder_.File("full.dll"), "elsewhere"));
    EXPECT_EQ(loader_.loads, 1);
    EXPECT_EQ(loader_.live, 1);
}

TEST_F(DllBinderTest, AddsTheDefaultExtension) {
    TwoExports binder;
    EXPECT_TRUE(binder.Bind("plain", folder_.Path()));
    // The added extension is in capitals, which matters where file names are case-sensitive.
    EXPECT_STREQ(PathFileName(binder.ModulePath().c_str()), "plain.DLL");
}

TEST_F(DllBinderTest, AMissingExportFreesTheLibraryAndClearsEveryMember) {
    TwoExports binder;
    ASSERT_TRUE(binder.Bind("full.dll", folder_.Path()));
    // The failed bind does not fall back to full.dll: that library is freed too, so after two
    // loads none is live.
    EXPECT_FALSE(binder.Bind("partial.dll", folder_.Path()));
    EXPECT_TRUE(binder.AllNull());
    EXPECT_EQ(binder.Module(), nullptr);
    EXPECT_TRUE(binder.ModulePath().empty());
    EXPECT_EQ(loader_.loads, 2);
    EXPECT_EQ(loader_.live, 0);
}

TEST_F(DllBinderTest, AFileNotInTheFolderIsNotLoaded) {
    TwoExports binder;
    EXPECT_FALSE(binder.Bind("absent.dll", folder_.Path()));
    EXPECT_FALSE(binder.Bind("", folder_.Path()));
    // Both names are refused before the loader is asked.
    EXPECT_EQ(loader_.loads, 0);
}

TEST_F(DllBinderTest, UnbindAndDestructionFreeWhatBindLoaded) {
    {
        // The inner scope lets the destructor run before the counters are read. Of the two frees,
        // one comes from Unbind and one from the destructor.
        TwoExports binder;
        ASSERT_TRUE(binder.Bind("full.dll", folder_.Path()));
        EXPECT_TRUE(binder.Unbind());
        EXPECT_TRUE(binder.AllNull());
        EXPECT_EQ(binder.Module(), nullptr);
        EXPECT_EQ(loader_.live, 0);
        ASSERT_TRUE(binder.Bind("full.dll", folder_.Path()));
    }
    EXPECT_EQ(loader_.live, 0);
    EXPECT_EQ(loader_.frees, 2);
}

TEST_F(DllBinderTest, AModuleBoundByHandleIsNeverFreed) {
    // The test loads this module itself, so the binder only borrows the handle: unbinding, or a
    // missing export, clears the members but leaves the module loaded.
    os::ModuleHandle module = loader_.Load(folder_.File("full.dll"));
    TwoExports binder;
    ASSERT_TRUE(binder.BindModule(module));
    EXPECT_NE(binder.alpha, nullptr);
    // A bind by handle records no path.
    EXPECT_TRUE(binder.ModulePath().empty());
    binder.Unbind();
    EXPECT_TRUE(binder.AllNull());
    EXPECT_EQ(loader_.frees, 0);
    EXPECT_FALSE(binder.BindModule(loader_.Load(folder_.File("partial.dll"))));
    EXPECT_TRUE(binder.AllNull());
    EXPECT_FALSE(binder.BindModule(nullptr));
    EXPECT_EQ(loader_.frees, 0);
}

#ifdef _WIN32
// The system loader with two real libraries built for the test.
class DllBinderWindowsTest : public ::testing::Test {
protected:
    std::string Folder() const {
        std::string folder;
        PathJoin(folder, {VELIN_BUILD_DIR, "tests", "testdll"});
        return folder;
    }
};

TEST_F(DllBinderWindowsTest, RealLibraries) {
    TwoExports binder;
    ASSERT_TRUE(binder.Bind("binder_full.dll", Folder()));
    EXPECT_EQ(reinterpret_cast<int (*)()>(binder.beta)(), 2);
    // Kept to show that the next bind, with other letter case and no extension, leaves the same
    // module in place.
    os::ModuleHandle first = binder.Module();
    // The same file by another spelling is bound already: no second load.
    ASSERT_TRUE(binder.Bind("BINDER_FULL", Folder()));
    EXPECT_EQ(binder.Module(), first);
    EXPECT_FALSE(binder.Bind("binder_partial.dll", Folder()));
    EXPECT_TRUE(binder.AllNull());
    EXPECT_EQ(binder.Module(), nullptr);
    EXPECT_TRUE(binder.ModulePath().empty());
    // Neither library stays loaded.
    std::string full;
    PathJoin(full, {Folder().c_str(), "binder_full.dll"});
    os::ModuleHandle again = os::Modules().Load(full);
    ASSERT_NE(again, nullptr);
    // Gives back the load made just above by the test itself.
    os::Modules().Free(again);
}
#endif

}  // namespace
