// The expected texts of the end-to-end replace-all cases are sed's own output for their input.
// Native builds only.
#ifndef _WIN32

#include "support/SedReplaceCases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string Sed(const std::string& script, const std::string& input) {
    const std::string path = std::string(VELIN_BUILD_DIR) + "/sed_cases_input.txt";
    std::ofstream(path, std::ios::binary) << input;
    std::string output;
    if (FILE* pipe = popen(("LC_ALL=C sed -E '" + script + "' '" + path + "'").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        pclose(pipe);
    }
    std::remove(path.c_str());
    return output;
}

TEST(SedCasesPeer, ExpectedTextsAreSedOutput) {
    for (const sed_cases::Case& c : sed_cases::kCases) {
        EXPECT_EQ(Sed(c.sedScript, sed_cases::kInput), c.expected) << c.name;
    }
}

}  // namespace

#endif
