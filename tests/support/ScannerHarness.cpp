// Scanner factories by module, golden-file rendering and the lines that stress every scanner.
#include "tests/support/ScannerHarness.h"

#include "language/PluginInterface.h"
#include "plugins/common/PluginEntry.h"

#include <fstream>
#include <sstream>

namespace scan_test {

// An unknown module leaves the pointer null just as an unknown language may, so callers test the
// result before use. The returned pointer owns the scanner.
ScannerPtr CreateScanner(const ScannerId& id) {
    TextScanner* scanner = nullptr;
    if (id.module == "program") scanner = CreateBuiltinTextScanner(id.language.c_str());
    if (id.module == "lx_web") scanner = lx_web::CreateTextScanner(id.language.c_str());
    if (id.module == "lx_perl5") scanner = lx_perl5::CreateTextScanner(id.language.c_str());
    if (id.module == "lx_batch") scanner = lx_batch::CreateTextScanner(id.language.c_str());
    return ScannerPtr(scanner);
}

std::vector<ScannerId> AllScanners() {
    std::vector<ScannerId> all = {{"program", "TEXT"}, {"program", "C"}, {"program", "C++"}, {"program", "MAIL"}};
    struct Module {
        const char* name;
        const LanguageRecord* table;
    };
    const Module modules[] = {{"lx_web", lx_web::GetLangTable()},
                              {"lx_perl5", lx_perl5::GetLangTable()},
                              {"lx_batch", lx_batch::GetLangTable()}};
    for (const Module& module : modules) {
        // A row with a null id ends the table, and a null table counts as empty.
        for (const LanguageRecord* row = module.table; row && row->id; ++row) {
            ScannerId id{module.name, row->id};
            // The scanner made here is only a probe and is deleted at once; ids without a scanner
            // are left out.
            if (CreateScanner(id)) all.push_back(id);
        }
    }
    return all;
}

std::string ScannerName(const ScannerId& id) {
    std::string name = id.module + "_" + id.language;
    // Whatever is no ASCII letter or digit becomes an underscore, so "program" with "C++" gives
    // program_C__.
    for (char& c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = '_';
    return name;
}

// A final line break starts no further line: "a\r\n\nb\n" gives "a", "" and "b", and empty input
// gives no lines at all.
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t newline = bytes.find('\n', start);
        if (newline == std::string::npos) newline = bytes.size();
        std::size_t stop = newline;
        // Just one CR is dropped, also from a last line that has no LF; "a\r\r\n" keeps "a\r".
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.push_back(bytes.substr(start, stop - start));
        start = newline + 1;
    }
    return lines;
}

// When the file cannot be opened, bytes keeps its old value; an empty file is a success with empty
// bytes.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    bytes = content.str();
    return true;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string RenderStyled(const std::string& line, const LineScan& scan) {
    std::string out;
    // Each line starts as if in FgText, so leading plain text gets no marker and a line's
    // rendering does not depend on the line before.
    int current = FgText;
    auto emit = [&](std::size_t from, std::size_t to, int tokenClass) {
        // An empty piece must not change the current class, or tokens without skipped blanks would
        // get needless markers between them.
        if (from == to) return;
        if (tokenClass != current) out += "{" + std::to_string(tokenClass) + "}";
        current = tokenClass;
        out.append(line, from, to - from);
    };
    for (const Token& token : scan.tokens) {
        // Skipped blanks count as FgText, so two tokens of one class with a blank between them
        // each get their own marker, while adjoining ones share one.
        emit(token.start, token.textStart, FgText);
        emit(token.textStart, token.end, token.tokenClass);
    }
    return out;
}

std::string RenderStyledFile(TextScanner& scanner, const std::vector<std::string>& lines) {
    std::string out;
    // All lines are scanned in one walk, so a construct left open on one line carries its state
    // into the next.
    std::vector<LineScan> scans = ScanLines(scanner, lines);
    for (std::size_t i = 0; i < lines.size(); ++i) out += RenderStyled(lines[i], scans[i]) + "\n";
    return out;
}

std::vector<NastyLine> NastyLines() {
    // In code page 932, 0x81 is a lead byte, 0x83 0x5C is one character whose trail byte equals a
    // backslash, and 0x81 0x40 is the double-byte blank. The line with NUL bytes needs its
    // explicit length of 6, since a plain C string would end after the "a".
    return {
        {"empty", ""},
        {"lone_lead_byte", "\x81"},
        {"lead_byte_at_end", "abc \x81"},
        {"double_quote_at_end", "x = \""},
        {"apostrophe_at_end", "c = '"},
        {"backslash_at_end", "abc\\"},
        {"trail_backslash_at_end", "\x83\x5C"},
        {"quote_then_backslash", "'\\"},
        {"comment_openers", "/* // <!-- -- # rem"},
        {"parentheses_65000", std::string(65000, '(')},
        {"identifier_70k", std::string(70000, 'a')},
        {"path_70k", "c:\\" + std::string(70000, 'x') + ".bat"},
        {"nul_bytes", std::string("a\0b\0\"\0", 6)},
        {"blanks_only", " \t \x81\x40 "},
        {"all_bytes", [] {
             std::string s;
             // This gives 255 bytes with CR and LF among them, all in one line; zero is left to
             // the case above.
             for (int c = 1; c < 256; ++c) s += static_cast<char>(c);
             return s;
         }()},
    };
}

}  // namespace scan_test
