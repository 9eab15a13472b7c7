// Files in the temporary folder for tests that hand a file to the program and read back what it
// saved.
#pragma once

#include <string>

// The path of a file of that name in the temporary folder.
std::string TempPath(const char* name);

// Writes the bytes to a file of that name in the temporary folder and returns its path.
std::string TempFile(const char* name, const std::string& bytes);

// The whole file as it is on disk; empty when it cannot be read.
std::string FileBytes(const std::string& path);

// Waits (within a bound) until the file holds these bytes; what it holds then.
std::string WaitForFile(const std::string& path, const std::string& bytes);

// The path as the program spells it once it opened the file: full, long and as stored on disk.
std::string OnDisk(const std::string& path);

// The last part of a Windows path.
std::string FileName(const std::string& path);
