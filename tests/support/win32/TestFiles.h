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
