// Which file system portable code uses, and the time conversion of its status.
#include "base/FileSystem.h"

namespace os {

namespace {

FileSystem* g_files = nullptr;

// 100-nanosecond steps from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochSteps = 116444736000000000ULL;
constexpr std::uint64_t kStepsPerSecond = 10000000ULL;

}  // namespace

std::int64_t FileStatus::WriteTimeSeconds() const {
    if (writeTime >= kUnixEpochSteps) return static_cast<std::int64_t>((writeTime - kUnixEpochSteps) / kStepsPerSecond);
    return -static_cast<std::int64_t>((kUnixEpochSteps - writeTime + kStepsPerSecond - 1) / kStepsPerSecond);
}

FileSystem& Files() { return g_files ? *g_files : SystemFileSystem(); }

FileSystem* SetFileSystem(FileSystem* files) {
    FileSystem* previous = g_files ? g_files : &SystemFileSystem();
    g_files = files;
    return previous;
}

}  // namespace os
