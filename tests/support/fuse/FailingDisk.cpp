// A FUSE file system of the tests' own that passes every call through to a real folder and fails
// the call a test chose: the nth create, open, write, flush (close), fsync, rename, unlink,
// truncate, chmod or time change, or the nth of them all, with the error it names. Run as root:
//   velin-failing-disk RUN [TMPFS-KIB]
// RUN is a fresh folder: RUN/disk is the real folder (a tmpfs of that size when one is given),
// RUN/mnt the mount. RUN/state gets "mounted" once the mount is there, "failed: WHY" when it
// cannot be made. The control file RUN/mnt/.plan, left out of every listing, takes one command a
// write: "fail KIND N ERRNO" (N 0 fails every one; each such command adds a failure, counted
// from then on), "watch" (counts without failing), "immutable FOLDER 1|0" (as chattr +i and -i),
// "clear" or "quit"; each but "fail" ends the failures. Reading it gives one line
// "KIND NAME RESULT" for each countable call since the failures or the watch began. The starter holds RUN/mnt/.hold open for as long as it needs the disk: Wine starts
// this program as no child of the test, so the last close of that file, which comes however
// the test ends, is what tells that it is gone. Both mounts go, lazily, with RUN itself, on
// "quit", on that close (or when no one held the file within a minute), and on a signal; a
// later run takes away what a run killed outright left.
#define FUSE_USE_VERSION 31

#include <fuse.h>

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

const char kPlanName[] = "/.plan";
const char kHoldName[] = "/.hold";
constexpr int kUnheldSeconds = 60;

struct Failure {
    std::string kind;  // "any": every countable call counts
    int nth = 0;
    int error = 0;
    int counted = 0;
};

struct Plan {
    bool logging = false;
    std::vector<Failure> failures;
    std::string log;
};

std::string g_run, g_disk, g_mnt;
bool g_tmpfs = false;
std::atomic<bool> g_quit{false};
std::atomic<int> g_holds{0};
std::atomic<bool> g_held{false};
std::mutex g_lock;
Plan g_plan;

std::string Real(const char* path) { return g_disk + path; }

bool IsPlan(const char* path) { return std::strcmp(path, kPlanName) == 0; }
bool IsHold(const char* path) { return std::strcmp(path, kHoldName) == 0; }
// The two files of the tests' own, in no listing and out of every plan.
bool IsOwn(const char* path) { return IsPlan(path) || IsHold(path); }

// Counts a call and says with which error it is to fail (0: it goes through).
int Planned(const char* kind) {
    std::lock_guard<std::mutex> hold(g_lock);
    int error = 0;
    for (Failure& failure : g_plan.failures) {
        if (failure.kind != "any" && failure.kind != kind) continue;
        ++failure.counted;
        if (!error && (failure.nth == 0 || failure.counted == failure.nth)) error = failure.error;
    }
    return error;
}

int Logged(const char* kind, const char* path, int result) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (g_plan.logging) {
        g_plan.log += std::string(kind) + " " + path + " " + std::to_string(result) + "\n";
    }
    return result;
}

// Runs a countable call: the planned error, or the call's own result (-errno on failure).
template <typename Call>
int Countable(const char* kind, const char* path, Call call) {
    if (const int error = Planned(kind)) return Logged(kind, path, -error);
    const int result = call();
    return Logged(kind, path, result < 0 ? -errno : result);
}

int ErrnoOr(int result) { return result < 0 ? -errno : result; }

void Command(const std::string& text) {
    std::lock_guard<std::mutex> hold(g_lock);
    char kind[32] = "";
    int nth = 0, error = 0;
    char name[256] = "";
    int on = 0;
    if (std::sscanf(text.c_str(), "fail %31s %d %d", kind, &nth, &error) == 3 && nth >= 0 && error > 0) {
        if (!g_plan.logging) g_plan = Plan();
        g_plan.logging = true;
        g_plan.failures.push_back(Failure{kind, nth, error, 0});
        return;
    }
    g_plan = Plan();
    if (std::sscanf(text.c_str(), "immutable %255s %d", name, &on) == 2) {
        // What chattr +i does: the folder takes no new entry, its files stay writable.
        const int fd = open(Real(("/" + std::string(name)).c_str()).c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) close(fd);
    } else if (text.compare(0, 4, "quit") == 0) {
        g_quit = true;
    } else if (text.compare(0, 5, "watch") == 0) {
        g_plan.logging = true;
    }
}

int GetAttr(const char* path, struct stat* st, fuse_file_info*) {
    if (IsOwn(path)) {
        std::memset(st, 0, sizeof *st);
        st->st_mode = S_IFREG | 0666;
        st->st_nlink = 1;
        std::lock_guard<std::mutex> hold(g_lock);
        st->st_size = IsPlan(path) ? static_cast<off_t>(g_plan.log.size()) : 0;
        return 0;
    }
    return ErrnoOr(lstat(Real(path).c_str(), st));
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    DIR* dir = opendir(Real(path).c_str());
    if (!dir) return -errno;
    while (dirent* entry = readdir(dir)) {
        struct stat st = {};
        st.st_ino = entry->d_ino;
        st.st_mode = static_cast<mode_t>(DTTOIF(entry->d_type));
        if (fill(buffer, entry->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0))) break;
    }
    closedir(dir);
    return 0;
}

int Open(const char* path, fuse_file_info* fi) {
    if (IsOwn(path)) {
        fi->direct_io = 1;
        fi->fh = static_cast<uint64_t>(-1);
        if (IsHold(path)) {
            ++g_holds;
            g_held = true;
        }
        return 0;
    }
    return Countable("open", path, [&] {
        const int fd = open(Real(path).c_str(), fi->flags);
        if (fd >= 0) fi->fh = static_cast<uint64_t>(fd);
        return fd < 0 ? -1 : 0;
    });
}

int Create(const char* path, mode_t mode, fuse_file_info* fi) {
    return Countable("create", path, [&] {
        const int fd = open(Real(path).c_str(), fi->flags | O_CREAT, mode);
        if (fd >= 0) fi->fh = static_cast<uint64_t>(fd);
        return fd < 0 ? -1 : 0;
    });
}

int Read(const char* path, char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
    if (IsHold(path)) return 0;
    if (IsPlan(path)) {
        std::lock_guard<std::mutex> hold(g_lock);
        if (offset >= static_cast<off_t>(g_plan.log.size())) return 0;
        const size_t count = std::min(size, g_plan.log.size() - static_cast<size_t>(offset));
        std::memcpy(buffer, g_plan.log.data() + offset, count);
        return static_cast<int>(count);
    }
    return ErrnoOr(static_cast<int>(pread(static_cast<int>(fi->fh), buffer, size, offset)));
}

int Write(const char* path, const char* buffer, size_t size, off_t offset, fuse_file_info* fi) {
    if (IsHold(path)) return static_cast<int>(size);
    if (IsPlan(path)) {
        Command(std::string(buffer, size));
        return static_cast<int>(size);
    }
    return Countable("write", path, [&] {
        return static_cast<int>(pwrite(static_cast<int>(fi->fh), buffer, size, offset));
    });
}

// Each close of a descriptor: what a file system that writes late reports there.
int Flush(const char* path, fuse_file_info* fi) {
    if (IsOwn(path)) return 0;
    return Countable("flush", path, [&] {
        const int copy = dup(static_cast<int>(fi->fh));
        return copy < 0 ? -1 : close(copy);
    });
}

int Release(const char* path, fuse_file_info* fi) {
    if (IsHold(path) && --g_holds == 0) g_quit = true;
    if (!IsOwn(path)) close(static_cast<int>(fi->fh));
    return 0;
}

int Fsync(const char* path, int dataOnly, fuse_file_info* fi) {
    if (IsOwn(path)) return 0;
    return Countable("fsync", path, [&] {
        const int fd = static_cast<int>(fi->fh);
        return dataOnly ? fdatasync(fd) : fsync(fd);
    });
}

int Rename(const char* from, const char* to, unsigned int flags) {
    if (IsOwn(from) || IsOwn(to)) return -EACCES;
    return Countable("rename", from, [&] {
        return renameat2(AT_FDCWD, Real(from).c_str(), AT_FDCWD, Real(to).c_str(), flags);
    });
}

int Unlink(const char* path) {
    if (IsOwn(path)) return -EACCES;
    return Countable("unlink", path, [&] { return unlink(Real(path).c_str()); });
}

int Truncate(const char* path, off_t size, fuse_file_info* fi) {
    if (IsOwn(path)) return 0;
    return Countable("truncate", path, [&] {
        return fi ? ftruncate(static_cast<int>(fi->fh), size) : truncate(Real(path).c_str(), size);
    });
}

int Chmod(const char* path, mode_t mode, fuse_file_info* fi) {
    if (IsOwn(path)) return 0;
    return Countable("chmod", path, [&] {
        return fi ? fchmod(static_cast<int>(fi->fh), mode) : chmod(Real(path).c_str(), mode);
    });
}

int Chown(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi) {
    if (IsOwn(path)) return 0;
    return ErrnoOr(fi ? fchown(static_cast<int>(fi->fh), uid, gid) : lchown(Real(path).c_str(), uid, gid));
}

int Utimens(const char* path, const timespec times[2], fuse_file_info* fi) {
    if (IsOwn(path)) return 0;
    return Countable("utimens", path, [&] {
        return fi ? futimens(static_cast<int>(fi->fh), times) : utimensat(AT_FDCWD, Real(path).c_str(), times, AT_SYMLINK_NOFOLLOW);
    });
}

int Mkdir(const char* path, mode_t mode) { return ErrnoOr(mkdir(Real(path).c_str(), mode)); }
int Rmdir(const char* path) { return ErrnoOr(rmdir(Real(path).c_str())); }
int Link(const char* from, const char* to) { return ErrnoOr(link(Real(from).c_str(), Real(to).c_str())); }
int Symlink(const char* target, const char* path) { return ErrnoOr(symlink(target, Real(path).c_str())); }

int ReadLink(const char* path, char* buffer, size_t size) {
    const ssize_t length = readlink(Real(path).c_str(), buffer, size - 1);
    if (length < 0) return -errno;
    buffer[length] = 0;
    return 0;
}

int StatFs(const char*, struct statvfs* st) { return ErrnoOr(statvfs(g_disk.c_str(), st)); }

int SetXattr(const char* path, const char* name, const char* value, size_t size, int flags) {
    return ErrnoOr(lsetxattr(Real(path).c_str(), name, value, size, flags));
}
int GetXattr(const char* path, const char* name, char* value, size_t size) {
    return ErrnoOr(static_cast<int>(lgetxattr(Real(path).c_str(), name, value, size)));
}
int ListXattr(const char* path, char* list, size_t size) {
    return ErrnoOr(static_cast<int>(llistxattr(Real(path).c_str(), list, size)));
}
int RemoveXattr(const char* path, const char* name) { return ErrnoOr(lremovexattr(Real(path).c_str(), name)); }

void* Init(fuse_conn_info*, fuse_config* config) {
    // The tests change the real folder between calls: nothing may be served from a cache.
    config->entry_timeout = 0;
    config->attr_timeout = 0;
    config->negative_timeout = 0;
    config->use_ino = 1;
    config->direct_io = 1;
    return nullptr;
}

void WriteState(const std::string& text) {
    const std::string path = g_run + "/state";
    const std::string next = path + ".new";
    if (FILE* file = std::fopen(next.c_str(), "w")) {
        std::fputs((text + "\n").c_str(), file);
        std::fclose(file);
        std::rename(next.c_str(), path.c_str());
    }
}

void Detach() {
    umount2(g_mnt.c_str(), MNT_DETACH);
    if (g_tmpfs) umount2(g_disk.c_str(), MNT_DETACH);
}

int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
    remove(path);
    return 0;
}

// Removes a run folder without crossing into anything still mounted below it.
void RemoveTree(const std::string& folder) { nftw(folder.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT); }

bool Alive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

// The runs beside this one whose program is gone: their mounts are taken away, then their folders.
void RemoveStaleRuns() {
    const std::string base = g_run.substr(0, g_run.rfind('/'));
    DIR* dir = opendir(base.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, "run-", 4) != 0) continue;
        const std::string run = base + "/" + entry->d_name;
        if (run == g_run) continue;
        pid_t pid = 0;
        if (FILE* file = std::fopen((run + "/pid").c_str(), "r")) {
            if (std::fscanf(file, "%d", &pid) != 1) pid = 0;
            std::fclose(file);
        }
        struct stat st = {};
        // A run that has not yet written its pid is left for a minute.
        if (pid == 0 && stat(run.c_str(), &st) == 0 && time(nullptr) - st.st_mtime < 60) continue;
        if (Alive(pid)) continue;
        umount2((run + "/mnt").c_str(), MNT_DETACH);
        umount2((run + "/disk").c_str(), MNT_DETACH);
        RemoveTree(run);
    }
    closedir(dir);
}

// Ends the file system when told to, on a signal, once the starter let go of the hold file,
// or when it never took it.
void Watch(fuse* fs) {
    const time_t mounted = time(nullptr);
    while (!g_quit && (g_held || time(nullptr) - mounted < kUnheldSeconds)) usleep(50 * 1000);
    fuse_exit(fs);
    Detach();
}

void OnSignal(int) { g_quit = true; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: velin-failing-disk RUN [TMPFS-KIB]\n");
        return 2;
    }
    g_run = argv[1];
    while (g_run.size() > 1 && g_run.back() == '/') g_run.pop_back();
    g_disk = g_run + "/disk";
    g_mnt = g_run + "/mnt";
    const std::string base = g_run.substr(0, g_run.rfind('/'));
    mkdir(base.c_str(), 01777);
    if (mkdir(g_run.c_str(), 0755) != 0 || mkdir(g_disk.c_str(), 0755) != 0 || mkdir(g_mnt.c_str(), 0755) != 0) {
        std::fprintf(stderr, "velin-failing-disk: %s must be a new folder\n", g_run.c_str());
        return 1;
    }
    if (FILE* file = std::fopen((g_run + "/pid").c_str(), "w")) {
        std::fprintf(file, "%d\n", static_cast<int>(getpid()));
        std::fclose(file);
    }
    RemoveStaleRuns();
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) signal(sig, OnSignal);
    if (argc == 3) {
        const std::string options = "size=" + std::string(argv[2]) + "k,mode=0777";
        if (mount("tmpfs", g_disk.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            WriteState(std::string("failed: tmpfs: ") + std::strerror(errno));
            RemoveTree(g_run);
            return 1;
        }
        g_tmpfs = true;
    }

    fuse_operations ops = {};
    ops.getattr = GetAttr;
    ops.readlink = ReadLink;
    ops.mkdir = Mkdir;
    ops.unlink = Unlink;
    ops.rmdir = Rmdir;
    ops.symlink = Symlink;
    ops.rename = Rename;
    ops.link = Link;
    ops.chmod = Chmod;
    ops.chown = Chown;
    ops.truncate = Truncate;
    ops.open = Open;
    ops.read = Read;
    ops.write = Write;
    ops.statfs = StatFs;
    ops.flush = Flush;
    ops.release = Release;
    ops.fsync = Fsync;
    ops.setxattr = SetXattr;
    ops.getxattr = GetXattr;
    ops.listxattr = ListXattr;
    ops.removexattr = RemoveXattr;
    ops.readdir = ReadDir;
    ops.init = Init;
    ops.create = Create;
    ops.utimens = Utimens;

    // The tests' own files are no entries of the folder: readdir lists the real folder alone.
    char name[] = "velin-failing-disk";
    fuse_args args = FUSE_ARGS_INIT(1, nullptr);
    char* argv0[] = {name, nullptr};
    args.argv = argv0;
    fuse* fs = fuse_new(&args, &ops, sizeof ops, nullptr);
    if (!fs || fuse_mount(fs, g_mnt.c_str()) != 0) {
        WriteState("failed: fuse: cannot mount (is /dev/fuse there, and is this root?)");
        if (g_tmpfs) umount2(g_disk.c_str(), MNT_DETACH);
        RemoveTree(g_run);
        return 1;
    }
    WriteState("mounted");
    std::thread watcher(Watch, fs);
    const int result = fuse_loop(fs);
    g_quit = true;
    watcher.join();
    fuse_unmount(fs);
    fuse_destroy(fs);
    Detach();
    RemoveTree(g_run);
    return result < 0 ? 1 : 0;
}
