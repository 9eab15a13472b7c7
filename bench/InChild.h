// Runs a measurement in a forked child and hands its figures back through a pipe, so each run's
// peak memory (getrusage) is its own and not the benchmark's high-water mark.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

// work(figures) fills a plain record of figures and returns false when the run failed.
template <class Figures, class Work>
Figures MeasureInChild(const char* what, Work work) {
    static_assert(std::is_trivially_copyable_v<Figures>, "the figures cross a pipe as bytes");
    int ends[2];
    if (pipe(ends) != 0) std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        Figures figures{};
        if (!work(figures)) std::_Exit(2);
        if (write(ends[1], &figures, sizeof figures) != sizeof figures) std::_Exit(3);
        std::_Exit(0);
    }
    close(ends[1]);
    Figures figures{};
    if (read(ends[0], &figures, sizeof figures) != sizeof figures) {
        std::fprintf(stderr, "the child failed on %s\n", what);
        std::exit(1);
    }
    close(ends[0]);
    waitpid(child, nullptr, 0);
    return figures;
}

// The peak resident size of this process so far, in KiB.
inline long PeakKilobytes() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
