// Line tables for scanner tests: (scanner id, start state, line) -> (tokens with their classes,
// end state), each token written as {class}text.
#pragma once

#include "tests/support/ScannerHarness.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace scan_test {

// Each token as {class}text; the blanks a token skips stand before its marker, and "!" follows
// the class of a token that closed its construct.
inline std::string RenderTokens(const std::string& line, const LineScan& scan) {
    std::string out;
    for (const Token& token : scan.tokens) {
        out.append(line, token.start, token.textStart - token.start);
        out += "{" + std::to_string(token.tokenClass) + (token.closed ? "!" : "") + "}";
        out.append(line, token.textStart, token.end - token.textStart);
    }
    return out;
}

struct LineCase {
    const char* name;
    const char* id;  // a language id of lx_web
    int state;
    const char* line;
    const char* tokens;
    int endState;
};

inline void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

inline std::string LineCaseName(const ::testing::TestParamInfo<LineCase>& info) { return info.param.name; }

// Scans the case's line from its start state and compares tokens and end state.
inline void ExpectLine(const LineCase& c) {
    ScannerPtr scanner = CreateScanner({"lx_web", c.id});
    ASSERT_TRUE(scanner) << c.id;
    ScanWalk walk;
    walk.state = c.state;
    LineScan scan = ScanLine(*scanner, c.line, walk);
    ASSERT_TRUE(scan.faults.empty()) << scan.faults.front();
    EXPECT_EQ(RenderTokens(c.line, scan), c.tokens);
    EXPECT_EQ(scan.endState, c.endState);
}

}  // namespace scan_test
