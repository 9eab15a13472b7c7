// Starting, steering and ending the tests' failing disk.
#include "support/win32/FailingDisk.h"

#include <windows.h>

#include "support/win32/TestFiles.h"

namespace {

// Starts a separate file-system process for a run folder of its own, waits for its state file to
// report the mount, then steers it through a control file inside that mount. Commands are written
// to the control file and the call log is read back from the same file, so both need a mount that
// came up. The hold file is opened last and its handle stays open for the object's life; the
// destructor sends the quit before closing it.
const char kRuns[] = "/tmp/velin-failing-disk";

// Wine maps Z: to the Unix root, so "/tmp/a" becomes "Z:\tmp\a" and names the same file.
std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

FailingDisk::FailingDisk(int kib) {
    // The process id keeps test processes that run at once apart, the tick count the successive
    // disks of one process.
    run_ = std::string(kRuns) + "/run-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount());
    mount_ = WindowsPath(run_ + "/mnt");
    real_ = WindowsPath(run_ + "/disk");
    control_ = mount_ + "\\.plan";
    const std::string build = VELIN_BUILD_DIR;  // "Z:" and the build folder's own path
    std::string command = "\"" + build + "/tests/fuse/velin-failing-disk\" " + run_ + " " + std::to_string(kib);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        why_ = "the failing disk's program did not start: error " + std::to_string(GetLastError());
        return;
    }
    // Closing the handles does not end the process; from here on its files alone tell how it is
    // doing.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // A program of the build machine: its state file tells when the mount is there.
    const std::string state = WindowsPath(run_ + "/state");
    std::string said;
    // Waits up to 200 times 50 ms, about ten seconds, for the state file to have any content.
    // Content other than the mounted line is taken as the reason for the failure.
    for (int i = 0; i < 200 && (said = FileBytes(state)).empty(); ++i) Sleep(50);
    if (said != "mounted\n") {
        why_ = said.empty() ? "the failing disk was not mounted in time" : said;
        return;
    }
    hold_ = CreateFileA((mount_ + "\\.hold").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
    if (hold_ == INVALID_HANDLE_VALUE) why_ = "the failing disk's hold file did not open: error " + std::to_string(GetLastError());
}

FailingDisk::~FailingDisk() {
    // A start that failed before the run folder existed leaves nothing to end; one that failed
    // later still gets the quit.
    if (!Mounted() && !Exists(WindowsPath(run_))) return;
    Tell("quit");
    if (hold_ != INVALID_HANDLE_VALUE) CloseHandle(hold_);
    for (int i = 0; i < 200 && Exists(WindowsPath(run_)); ++i) Sleep(50);
}

// OPEN_EXISTING makes this fail when there is no mount instead of creating a plain file. A command
// goes out in a single write, and a short write counts as a failure.
bool FailingDisk::Tell(const std::string& command) const {
    HANDLE file = CreateFileA(control_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, command.data(), static_cast<DWORD>(command.size()), &written, nullptr) &&
                    written == command.size();
    CloseHandle(file);
    return ok;
}

// Fail("any", 3, 5) sends "fail any 3 5".
bool FailingDisk::Fail(const std::string& kind, int nth, int error) {
    return Tell("fail " + kind + " " + std::to_string(nth) + " " + std::to_string(error));
}

bool FailingDisk::Watch() { return Tell("watch"); }

bool FailingDisk::Clear() { return Tell("clear"); }

bool FailingDisk::SetImmutable(const std::string& folder, bool immutable) {
    return Tell("immutable " + folder + (immutable ? " 1" : " 0"));
}

std::vector<std::string> FailingDisk::Calls() const {
    std::vector<std::string> calls;
    const std::string log = FileBytes(control_);
    // A line counts once its newline is there: "A\nB\nC" gives A and B, and an empty log gives no
    // calls.
    for (std::size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
        calls.push_back(log.substr(start, end - start));
    return calls;
}
