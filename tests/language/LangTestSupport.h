// Shared pieces of the language registry tests: a module loader that serves the statically
// linked plug-ins under their file names, a temporary share folder, and a clean registry.
#pragma once

#include "base/FileSystem.h"
#include "base/MemoryProfileStore.h"
#include "base/Module.h"
#include "base/PathUtil.h"
#include "base/ProfileStore.h"
#include "base/ShowMessage.h"
#include "language/ExtensionMap.h"
#include "language/LangEnvironment.h"
#include "language/LangMap.h"
#include "language/PluginInterface.h"
#include "plugins/common/PluginEntry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lang_test {

// CurrentVersion and OlderVersion stand in for the version export. OlderVersion is always one
// below kPluginInterfaceVersion, so an export table built with it still mismatches after the
// interface number is raised.
inline int VELIN_STDCALL CurrentVersion() { return kPluginInterfaceVersion; }
inline int VELIN_STDCALL OlderVersion() { return kPluginInterfaceVersion - 1; }
// This wrapper gives CreateBuiltinTextScanner the VELIN_STDCALL convention, so that its address
// can stand in an export table beside the plug-ins' own functions.
inline TextScanner* VELIN_STDCALL CreateBuiltin(const char* id) { return CreateBuiltinTextScanner(id); }

// The cast drops the function's type, so whoever takes the pointer out of Exports must cast it
// back to the exact signature and calling convention.
template <class Function>
void* Address(Function function) {
    return reinterpret_cast<void*>(function);
}

using Exports = std::map<std::string, void*>;

// The exports of the program itself and of each plug-in as its DLL has them.
inline Exports ProgramExports() {
    // The keys are decorated stdcall names: a leading underscore, then @ and the bytes of
    // arguments. _LxCreateTextScanner@4 takes one 32-bit pointer, _LxGetVersion@0 takes nothing.
    // The program has no language table or tag pattern entry, so Symbol returns null for those
    // two.
    return {{"_LxGetVersion@0", Address(&CurrentVersion)}, {"_LxCreateTextScanner@4", Address(&CreateBuiltin)}};
}

// A macro is needed because a namespace cannot be a template argument. The namespace passed in
// must declare GetLangTable, GetTagPattern and CreateTextScanner, while the version always comes
// from CurrentVersion.
#define VELIN_LANG_TEST_PLUGIN_EXPORTS(ns)                                          \
    Exports{{"_LxGetVersion@0", Address(&CurrentVersion)},                          \
            {"_LxGetLangTable@0", Address(&ns::GetLangTable)},                      \
            {"_LxGetTagPattern@0", Address(&ns::GetTagPattern)},                    \
            {"_LxCreateTextScanner@4", Address(&ns::CreateTextScanner)}}

inline Exports WebExports() { return VELIN_LANG_TEST_PLUGIN_EXPORTS(lx_web); }
inline Exports PerlExports() { return VELIN_LANG_TEST_PLUGIN_EXPORTS(lx_perl5); }
inline Exports BatchExports() { return VELIN_LANG_TEST_PLUGIN_EXPORTS(lx_batch); }

// Serves modules by file name (any case, any folder); counts every load and free. While it
// exists it is the loader portable code uses.
class FakeModuleLoader : public os::ModuleLoader {
public:
    FakeModuleLoader() : previous_(os::SetModuleLoader(this)) {}
    // Puts back the loader that was active at construction, so nested loaders must be destroyed in
    // reverse order of creation.
    ~FakeModuleLoader() override { os::SetModuleLoader(previous_); }
    // The address of this object is registered as the current loader, and a copy's destructor
    // would restore the previous loader a second time.
    FakeModuleLoader(const FakeModuleLoader&) = delete;
    FakeModuleLoader& operator=(const FakeModuleLoader&) = delete;

    // The key goes through LowerExtension here and in Load, so both sides agree. Adding a name
    // again destroys the earlier Module, and handles that Load gave for it must not be used
    // afterwards.
    void Add(const std::string& fileName, Exports exports) {
        auto module = std::make_unique<Module>();
        module->exports = std::move(exports);
        modules_[LowerExtension(fileName)] = std::move(module);
    }
    // A handle that Load never gives, for the program's own module.
    os::ModuleHandle AddProgram(Exports exports) {
        // program_ stays outside modules_, so Load cannot find it and the counters are not
        // touched. A second call swaps the exports under the same handle.
        program_.exports = std::move(exports);
        return &program_;
    }

    os::ModuleHandle Load(const std::string& path) override {
        // Failed attempts count too, so loads can be larger than loadedPaths.size(); live and
        // loadedPaths change only when the module is found.
        ++loads;
        auto found = modules_.find(LowerExtension(PathFileName(path.c_str())));
        if (found == modules_.end()) return nullptr;
        loadedPaths.push_back(path);
        ++live;
        // Repeated loads of one file give the same handle, and the loader keeps ownership of the
        // module.
        return found->second.get();
    }
    // The name must match the decorated key exactly, including case. The handle must come from
    // Load or AddProgram, since the cast cannot check it.
    void* Symbol(os::ModuleHandle module, const char* name) override {
        if (!module) return nullptr;
        const Exports& exports = static_cast<Module*>(module)->exports;
        auto found = exports.find(name);
        return found == exports.end() ? nullptr : found->second;
    }
    // Nothing is unloaded here: the module and its exports stay in place, and only the balance
    // changes.
    void Free(os::ModuleHandle module) override {
        ++frees;
        --live;
    }

    int loads = 0;
    int frees = 0;
    // Successful loads minus frees, so zero means that every handle given by Load was released.
    int live = 0;
    std::vector<std::string> loadedPaths;

private:
    struct Module {
        Exports exports;
    };
    os::ModuleLoader* previous_;
    std::map<std::string, std::unique_ptr<Module>> modules_;
    Module program_;
};

// A fresh folder under the build folder for the running test, removed afterwards.
class TempFolder {
public:
    // Needs a running test, because current_test_info() is null outside one. The folder is named
    // after the test alone, so a second TempFolder in the same test would wipe the first.
    TempFolder() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Parameterized tests have slashes in their names: Table/WildcardTest.Converts/Star
        // becomes the single folder Table_WildcardTest.Converts_Star.
        for (char& c : name)
            if (c == '/') c = '_';
        native_ = std::filesystem::path(VELIN_BUILD_DIR) / "test-files" / name;
        // Clears what an interrupted run may have left behind.
        std::filesystem::remove_all(native_);
        std::filesystem::create_directories(native_);
        PathJoin(path_, {VELIN_BUILD_DIR, "test-files", name.c_str()});
    }
    ~TempFolder() {
        std::error_code ignored;
        // The overload with an error code is used because a destructor must not throw.
        std::filesystem::remove_all(native_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const {
        std::string path;
        PathJoin(path, {path_.c_str(), name.c_str()});
        return path;
    }
    // Replaces an existing file, and binary mode keeps the bytes unchanged. A failed ASSERT leaves
    // only this function, so the test itself goes on.
    void Write(const std::string& name, const std::string& bytes = "x") const {
        std::FILE* file = std::fopen((native_ / name).string().c_str(), "wb");
        ASSERT_NE(file, nullptr) << name;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    // Removing a file that does not exist is not an error.
    void Remove(const std::string& name) const { std::filesystem::remove(native_ / name); }
    std::filesystem::file_time_type Time(const std::string& name) const {
        return std::filesystem::last_write_time(native_ / name);
    }
    // Together with Time this lets a test rewrite a file and then give it back its earlier time.
    void SetTime(const std::string& name, std::filesystem::file_time_type time) const {
        std::filesystem::last_write_time(native_ / name, time);
    }
    // Moves the file's last-write time by a whole number of seconds.
    void Touch(const std::string& name, int seconds) const {
        auto path = native_ / name;
        // The new time is computed from the file's own time rather than the clock, so no waiting
        // is needed; negative seconds move it back.
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(seconds));
    }

private:
    std::filesystem::path native_;
    std::string path_;
};

// g_pfnGetShareDirectory takes a plain function, which cannot carry the fixture along, so the path
// travels through this global.
inline std::string g_testShare;
inline std::string TestShare() { return g_testShare; }

inline int g_messagesShown = 0;
// Answers at once without showing anything; a test reads g_messagesShown to learn how many
// messages were raised.
inline int AnswerOk(const char*, unsigned) {
    ++g_messagesShown;
    return mb::kIdOk;
}

// A memory profile, empty language and extension maps, a share folder and the program's own
// module served by a fake loader; everything is put back afterwards.
class LangRegistryTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so share_ has its folder and loader_ is
    // installed. Each previous value is read before it is replaced, for the destructor to put
    // back.
    LangRegistryTest() : profileScope_(profile_) {
        LanguageMap().RemoveAll();
        ExtensionMap().RemoveAll();
        ForgetLanguageMapReading();
        ForgetExtensionMapReading();
        g_testShare = share_.Path();
        previousShare_ = g_pfnGetShareDirectory;
        g_pfnGetShareDirectory = &TestShare;
        previousProgram_ = ProgramModule();
        SetProgramModule(loader_.AddProgram(ProgramExports()));
        previousPresenter_ = SetMessagePresenter(&AnswerOk);
        g_messagesShown = 0;
    }
    // The body runs before the members are destroyed, so the maps are emptied and the program
    // module is put back while loader_ still exists.
    ~LangRegistryTest() override {
        LanguageMap().RemoveAll();
        ExtensionMap().RemoveAll();
        ForgetLanguageMapReading();
        ForgetExtensionMapReading();
        g_pfnGetShareDirectory = previousShare_;
        SetProgramModule(previousProgram_);
        SetMessagePresenter(previousPresenter_);
    }

    // Order matters: profileScope_ refers to profile_, so it must be declared after it and is
    // destroyed before it.
    MemoryProfileStore profile_;
    ProfileStoreScope profileScope_;
    FakeModuleLoader loader_;
    TempFolder share_;

private:
    ShareDirectoryFn previousShare_;
    os::ModuleHandle previousProgram_;
    MessagePresenter previousPresenter_;
};

}  // namespace lang_test
