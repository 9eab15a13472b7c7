// Reading the variant-character file into a map from each character to its class.
#include "language/FuzzyVariantFile.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "base/Sjis.h"

namespace {

// Reads lines of double-byte characters and maps each character to the run it stands in. One
// shared state holds the path, the loaded map and the record of what was tried. LoadVariantFile
// reads at most once, and its outcome stands, failure included, until ResetVariantMap clears it.
constexpr std::size_t kMaxLineBytes = 254;
constexpr int kMaxClassChars = 16;

enum class FileState { Unknown, Missing, Present };

struct VariantState {
    std::string path;
    std::unique_ptr<FuzzyVariantMap> map;
    bool loadTried = false;
    FileState fileState = FileState::Unknown;
};

VariantState& State() {
    static VariantState state;
    return state;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

void AddLine(const char* p, const char* end, FuzzyVariantMap& map) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    std::string run;
    int chars = 0;
    // The run ends at the first single-byte character, so what follows it on the line is ignored.
    // Testing p + 1 keeps a character cut in half by the length limit from being read past the
    // end.
    while (chars < kMaxClassChars && p + 1 < end && sjis::IsLeadByte(static_cast<unsigned char>(p[0])) &&
           static_cast<unsigned char>(p[1]) > 0x20) {
        run.append(p, 2);
        p += 2;
        ++chars;
    }
    // A class needs two characters; a single one has no equivalent.
    if (chars < 2) return;
    for (std::size_t i = 0; i < run.size(); i += 2) {
        std::uint16_t code = static_cast<std::uint16_t>(static_cast<unsigned char>(run[i]) << 8 |
                                                        static_cast<unsigned char>(run[i + 1]));
        // A later line replaces a character's class without merging: after lines XY and YZ, X
        // still gives XY, but Y and Z give YZ.
        map[code] = run;
    }
}

}  // namespace

FuzzyVariantMap ParseVariantText(const std::string& text) {
    FuzzyVariantMap map;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::size_t length = eol - pos;
        if (length > 0 && text[pos + length - 1] == '\r') --length;
        // Only the first bytes of a long line count; the rest of it is dropped, not read as a line.
        if (length > kMaxLineBytes) length = kMaxLineBytes;
        AddLine(text.data() + pos, text.data() + pos + length, map);
        // For a last line without a newline this passes the end and stops the loop.
        pos = eol + 1;
    }
    return map;
}

// Does not drop a map already loaded; call ResetVariantMap for a new path to take effect.
void SetVariantFilePath(const std::string& path) { State().path = path; }

const std::string& VariantFilePath() { return State().path; }

const FuzzyVariantMap* LoadVariantFile(const std::string& path) {
    VariantState& state = State();
    if (state.loadTried) return state.map.get();
    // Set before anything can fail, so a missing file is not opened again on each look-up. Later
    // calls ignore their path argument.
    state.loadTried = true;
    if (IsBlank(path)) return nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::ostringstream text;
    text << file.rdbuf();
    FuzzyVariantMap map = ParseVariantText(text.str());
    if (!map.empty()) state.map = std::make_unique<FuzzyVariantMap>(std::move(map));
    return state.map.get();
}

const FuzzyVariantMap* VariantMap() { return State().map.get(); }

bool HasVariantFile() {
    VariantState& state = State();
    if (state.loadTried) return state.map != nullptr;
    if (state.fileState == FileState::Unknown) {
        bool exists = !IsBlank(state.path) && static_cast<bool>(std::ifstream(state.path, std::ios::binary));
        state.fileState = exists ? FileState::Present : FileState::Missing;
    }
    return state.fileState == FileState::Present;
}

// The path is kept. Pointers from LoadVariantFile become invalid here.
void ResetVariantMap() {
    VariantState& state = State();
    state.map.reset();
    state.loadTried = false;
    state.fileState = FileState::Unknown;
}
