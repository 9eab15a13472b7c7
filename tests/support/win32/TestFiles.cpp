/*
 * Writes and reads whole files in binary mode, so that tests compare exact bytes without line-end
 * translation, and polls for files that are saved late.
 */
#include "support/win32/TestFiles.h"

#include <windows.h>

#include <fstream>
#include <iterator>

std::string TempPath(const char* name) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    return std::string(folder) + name;
}

std::string TempFile(const char* name, const std::string& bytes) {
    const std::string path = TempPath(name);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string WaitForFile(const std::string& path, const std::string& bytes) {
    std::string found;
    // At most 100 tries 50 ms apart, about 5 seconds; on a timeout the caller gets the last
    // contents read.
    for (int i = 0; i < 100 && (found = FileBytes(path)) != bytes; ++i) Sleep(50);
    return found;
}

std::string OnDisk(const std::string& path) {
    char full[MAX_PATH] = {};
    GetLongPathNameA(path.c_str(), full, MAX_PATH);
    return full;
}

// Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
// returned.
std::string FileName(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }
