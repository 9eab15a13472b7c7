// A folder on a disk that fails on demand, for the real program to save on: the tests' FUSE file
// system (tests/support/fuse) over a small tmpfs of its own, started from here and told through
// its control file which call to fail. Paths are Windows paths (Z:\...). It lives as long as
// this object holds its hold file open, and goes when this process ends however it ends.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class FailingDisk {
public:
    // Mounts a fresh one whose tmpfs holds kib KiB; Why() says what stopped it when it could not.
    explicit FailingDisk(int kib);
    // Unmounts it and waits until the mount and its folders are gone.
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    bool Mounted() const { return why_.empty(); }
    const std::string& Why() const { return why_; }

    // The mount, where the program works, and the tmpfs under it, where the test looks.
    const std::string& Mount() const { return mount_; }
    const std::string& Real() const { return real_; }

    // Fails the nth countable call of kind ("any" counts every kind; 0 fails each one) with the
    // errno value, counting from now; the failures asked for add up until Watch or Clear.
    bool Fail(const std::string& kind, int nth, int error);
    // Counts and logs the calls without failing one.
    bool Watch();
    // Nothing fails any longer.
    bool Clear();
    // Makes a folder of the mount take no new entry (as chattr +i), or lifts that.
    bool SetImmutable(const std::string& folder, bool immutable);
    // The countable calls since the last plan, "KIND NAME RESULT" each (RESULT a count or -errno).
    std::vector<std::string> Calls() const;

private:
    bool Tell(const std::string& command) const;

    std::string run_;  // the run's folder as the FUSE program names it
    std::string mount_, real_, control_;
    HANDLE hold_ = INVALID_HANDLE_VALUE;
    std::string why_;
};
