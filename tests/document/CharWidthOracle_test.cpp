// The width and kana conversion against tools/gen-charwidth-oracle (Unicode NFKC and the
// hiragana/katakana offset) over every single byte and the double-byte rows 81-83.
#include "document/CharWidth.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Where the conversion deliberately differs from NFKC, as "kind source".
const std::set<std::string> kKnownDifferences = {
    // Straight quotes, grave accent, backslash and tilde pair with the curly quotes, the yen
    // sign and the overline; NFKC pairs the last two with ＼ and ～ and leaves the rest alone.
    "1000 22", "1000 27", "1000 5C", "1000 60", "1000 7E",
    "0010 814D", "0010 8150", "0010 815F", "0010 8160", "0010 8165", "0010 8166", "0010 8168", "0010 818F",
};

std::string Hex(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char part[4];
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        bool pair = i + 1 < bytes.size() && b >= 0x81 && (b <= 0x9F || b >= 0xE0);
        if (pair) {
            std::snprintf(part, sizeof part, "%02X", b);
            out += (out.empty() ? "" : " ") + std::string(part);
            std::snprintf(part, sizeof part, "%02X", static_cast<unsigned char>(bytes[++i]));
            out += part;
        } else {
            std::snprintf(part, sizeof part, "%X", b);
            out += (out.empty() ? "" : " ") + std::string(part);
        }
    }
    return out;
}

// Hex tokens to bytes: four digits are a double-byte code, fewer one byte; "-" is nothing.
std::string Bytes(const std::vector<std::string>& tokens, std::size_t from, std::size_t to) {
    std::string bytes;
    for (std::size_t i = from; i < to; ++i) {
        if (tokens[i] == "-") continue;
        unsigned value = std::stoul(tokens[i], nullptr, 16);
        if (tokens[i].size() == 4) bytes += static_cast<char>(value >> 8);
        bytes += static_cast<char>(value & 0xFF);
    }
    return bytes;
}

TEST(CharWidthOracle, AgreesWithNfkcExceptListed) {
    std::ifstream file(VELIN_TEST_DATA_DIR "/charwidth/charwidth_oracle.txt");
    ASSERT_TRUE(file.is_open());
    std::string line;
    int checked = 0;
    std::set<std::string> differences;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::vector<std::string> tokens;
        for (std::string token; in >> token;) tokens.push_back(token);
        std::size_t arrow = 0;
        while (arrow < tokens.size() && tokens[arrow] != "->") ++arrow;
        ASSERT_TRUE(arrow + 2 < tokens.size()) << line;
        const std::string& kindText = tokens[0];
        int kind = static_cast<int>(std::stoul(kindText, nullptr, 16));
        std::string source = Bytes(tokens, 1, arrow);
        std::string expected = Bytes(tokens, arrow + 1, tokens.size() - 1);
        int expectedConsumed = std::stoi(tokens.back());
        char out[char_width::kMaxOutput];
        int consumed = 0;
        int written = ConvertCharWidthAt(kind, source.data(), source.data() + source.size(), out, &consumed);
        std::string actual(out, written);
        ++checked;
        if (actual != expected || (written > 0 && consumed != expectedConsumed)) {
            std::string key = kindText + " " + Hex(source);
            differences.insert(key);
            if (!kKnownDifferences.count(key)) {
                ADD_FAILURE() << key << ": expected " << Hex(expected) << " (" << expectedConsumed << "), got "
                              << Hex(actual) << " (" << consumed << ")";
            }
        }
    }
    EXPECT_GT(checked, 8000);
    for (const std::string& key : kKnownDifferences) EXPECT_TRUE(differences.count(key)) << key << " now agrees";
}

}  // namespace
