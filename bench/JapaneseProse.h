// Japanese prose with ASCII words in CR LF lines, the same bytes on every run, for the search
// and replace benchmarks.
#pragma once

#include <cstddef>
#include <random>
#include <string>

// About size bytes; when a marker is given, every 1000th line carries it at its end.
inline std::string JapaneseProse(std::size_t size, const char* marker = nullptr) {
    static const char* const pieces[] = {
        "の", "に", "は", "を", "た", "が", "で", "て", "と", "し", "ある", "いる", "する", "こと", "東京",
        "日本", "表示", "機能", "検索", "文字", "漢字", "変換", "テスト", "データ", "ファイル", "エディタ",
        "、", "。", "「", "」", "ー", "　", "2024", "年", "text", "error", "file", " ", "a+b", "x"};
    constexpr int kPieces = sizeof pieces / sizeof pieces[0];
    std::mt19937 random(932);
    std::string text;
    text.reserve(size + 256);
    for (int line = 0; text.size() < size; ++line) {
        const int count = 20 + static_cast<int>(random() % 80);
        for (int i = 0; i < count; ++i) text += pieces[random() % kPieces];
        if (marker && line % 1000 == 0) text += marker;
        text += "\r\n";
    }
    return text;
}
