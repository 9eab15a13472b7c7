// A count and the seconds it took, for the benchmarks that compare how many items each side
// finds; and a peer's shell pipeline timed as one command.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>

struct CountedRun {
    std::size_t count = 0;
    double seconds = 0;
};

// Runs `pipeline > countFile`, whose last stage prints one number; {0, 0} when it failed.
inline CountedRun TimedPeerCount(const std::string& pipeline, const std::string& countFile) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system((pipeline + " > " + countFile).c_str()) != 0) return {};
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CountedRun run;
    std::ifstream(countFile) >> run.count;
    run.seconds = seconds;
    return run;
}
