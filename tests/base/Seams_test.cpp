// The small OS seams: tick count, key probe and module loading, each with its stand-in.
#include "base/KeyProbe.h"
#include "base/Module.h"
#include "base/Tick.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Drives three replaceable OS services: the tick source, the key probe and the module loader. Each
// has a Set function that installs a replacement for the whole process and returns the one it
// displaced. A test that installs something therefore has to take it out again, or later tests
// would run against the fake.
std::uint32_t g_fakeTicks = 0;
std::uint32_t FakeTicks() { return g_fakeTicks; }

TEST(TickCount, FollowsTheSteadyClock) {
    auto start = std::chrono::steady_clock::now();
    std::uint32_t first = os::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // Unsigned subtraction gives the right distance even if the counter wraps between the two
    // readings.
    std::uint32_t elapsedTicks = os::TickCount() - first;
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The sleep lasts 60 ms, so 40 leaves room for a coarse counter. The upper bound follows the
    // measured time instead of 60, because a busy machine may oversleep.
    EXPECT_GE(elapsedTicks, 40u);
    EXPECT_LE(elapsedTicks, static_cast<std::uint32_t>(elapsed.count()) + 40u);
}

TEST(TickCount, InstalledSourceWinsAndWrapsLikeTheCounter) {
    os::TickSource previous = os::SetTickSource(FakeTicks);
    EXPECT_EQ(previous, &os::SystemTickCount);
    g_fakeTicks = 0xFFFFFFF0u;
    std::uint32_t before = os::TickCount();
    // The sum wraps to 0x10, and 0x10 - 0xFFFFFFF0 is 0x20 again in 32 bits.
    g_fakeTicks += 0x20;
    EXPECT_EQ(os::TickCount() - before, 0x20u);
    os::SetTickSource(nullptr);
    EXPECT_NE(os::TickCount(), g_fakeTicks);
}

bool EscapeOnly(os::ProbeKey key) { return key == os::ProbeKey::Escape; }

TEST(KeyProbe, NoKeyIsHeldDuringTestsAndAProbeCanSayOtherwise) {
    EXPECT_FALSE(os::IsKeyDown(os::ProbeKey::Shift));
    EXPECT_FALSE(os::IsKeyDown(os::ProbeKey::Escape));
    os::KeyProbe previous = os::SetKeyProbe(EscapeOnly);
    EXPECT_TRUE(os::IsKeyDown(os::ProbeKey::Escape));
    EXPECT_FALSE(os::IsKeyDown(os::ProbeKey::Shift));
    // This call both restores the earlier probe and checks that the displaced one was EscapeOnly.
    EXPECT_EQ(os::SetKeyProbe(previous), &EscapeOnly);
    EXPECT_FALSE(os::IsKeyDown(os::ProbeKey::Escape));
}

#ifdef _WIN32
const char kMathLibrary[] = "msvcrt.dll";
#else
const char kMathLibrary[] = "libm.so.6";
#endif

TEST(ModuleLoader, LoadsALibraryAndFindsAnExport) {
    os::ModuleLoader& loader = os::Modules();
    os::ModuleHandle library = loader.Load(kMathLibrary);
    ASSERT_NE(library, nullptr);
    using Cosine = double (*)(double);
    auto cosine = reinterpret_cast<Cosine>(loader.Symbol(library, "cos"));
    // A fatal check, because the next line calls through the pointer.
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.5), std::cos(0.5));
    EXPECT_EQ(loader.Symbol(library, "NoSuchExport"), nullptr);
    loader.Free(library);
}

TEST(ModuleLoader, MissingLibraryGivesNull) {
    os::ModuleLoader& loader = os::Modules();
    EXPECT_EQ(loader.Load("no-such-library-表.dll"), nullptr);
    EXPECT_EQ(loader.Symbol(nullptr, "cos"), nullptr);
    loader.Free(nullptr);
}

TEST(ModuleLoader, InstalledLoaderIsUsed) {
    struct Refusing : os::ModuleLoader {
        os::ModuleHandle Load(const std::string&) override { return nullptr; }
        void* Symbol(os::ModuleHandle, const char*) override { return nullptr; }
        void Free(os::ModuleHandle) override {}
    } refusing;
    os::ModuleLoader* previous = os::SetModuleLoader(&refusing);
    EXPECT_EQ(os::Modules().Load(kMathLibrary), nullptr);
    // refusing is a local object, so the loader must be switched back before the test returns.
    os::SetModuleLoader(previous);
    EXPECT_EQ(&os::Modules(), &os::SystemModuleLoader());
}

}  // namespace
