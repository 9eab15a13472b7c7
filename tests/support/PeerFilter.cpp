/*
 * Feeds the input to a shell command through a temporary file named by process id, and collects
 * what it prints.
 */
#include "support/PeerFilter.h"

#ifndef _WIN32

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

std::string PeerFilter(const std::string& command, const std::string& input) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("velin-peer-" + std::to_string(getpid()) + ".txt")).string();
    // The unnamed stream closes at this semicolon, so the file is complete before the command
    // reads it.
    std::ofstream(path, std::ios::binary) << input;
    std::string output;
    if (FILE* pipe = popen(("LC_ALL=C " + command + " < '" + path + "'").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    std::remove(path.c_str());
    return output;
}

#endif
