// Reading completion word files and offering their words.
#include "language/LangCompletion.h"

#include "base/FileSystem.h"
#include "base/PathUtil.h"
#include "base/Sjis.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"
#include "language/LangEnvironment.h"
#include "language/RegexEscape.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace {

// The text without its 0x7F marker bytes, which are never trail bytes.
std::string WithoutMarkers(const std::string& word) {
    std::string out;
    for (char c : word)
        if (c != '\x7f') out += c;
    return out;
}

bool IsOption(const std::string& token, const char* word) { return sjis::CompareNoCase(token.c_str(), word) == 0; }

// Reads one line of at most kMaxLine bytes; the rest of a longer line is dropped.
bool ReadLine(std::FILE* file, std::string& line) {
    // The extra byte holds the terminator, so fgets takes up to kMaxLine bytes of the line.
    char buffer[TxCompletionDictionary::kMaxLine + 1];
    if (!std::fgets(buffer, sizeof buffer, file)) return false;
    line = buffer;
    if (!line.empty() && line.back() == '\n') return true;
    // No newline was stored, so one more byte is read: a newline or the end of the file here means
    // nothing was cut off.
    int c = std::fgetc(file);
    if (c == EOF || c == '\n') return true;
    while (c != EOF && c != '\n') c = std::fgetc(file);
    // The cut must not leave the first half of a double-byte character.
    const char* end = line.data() + line.size();
    const char* last = line.data();
    // Characters are walked from the line's start, because a byte seen from the end cannot be told
    // apart as a trail or a single byte. Afterwards last is the start of the final character.
    for (const char* p = last; p < end; p = sjis::NextChar(p, end)) last = p;
    if (last < end && sjis::IsLeadByte(static_cast<unsigned char>(*last)) && last + 1 == end) line.pop_back();
    return true;
}

// Feeds word-file lines into the caller's lists. A section header selects the list that the
// following words go to, so lines must arrive in file order.
class WordFileReader {
public:
    explicit WordFileReader(std::map<std::string, TxCompletionList, LangNameLess>& lists) : lists_(lists) {}

    void TakeLine(std::string line) {
        TrimString(line);
        if (line.empty() || line.compare(0, 2, "//") == 0) return;
        // A bracket line that is no valid header, such as one without "]" or with no language,
        // goes on as an ordinary word.
        if (line[0] == '[' && StartSection(line)) return;
        // Words before the first section belong to no language and are dropped.
        if (!list_) return;
        std::string word;
        UnescapeString(line.c_str(), word, true, '\0');
        // Duplicates are dropped within one section only, since each header clears the set.
        if (word.empty() || !sectionWords_.insert(word).second) return;
        list_->words.push_back(word);
    }

private:
    // "[language options]": the first word in the brackets names the language; option words
    // follow it, inside the brackets or after them.
    bool StartSection(const std::string& line) {
        const char* close = sjis::FindChar(line.c_str() + 1, ']');
        if (!close) return false;
        std::string inside;
        AssignRange(inside, line.c_str() + 1, close);
        const char* cursor = inside.c_str();
        std::string language;
        if (!NextListToken(cursor, language) || language.empty()) return false;
        // The space keeps the last option inside the brackets apart from the first one after them,
        // so both places read as one list.
        const std::string options = std::string(cursor) + " " + (close + 1);
        // Must be looked up before the next line, where operator[] creates the missing entry. The
        // pointer taken there stays valid because std::map does not move its elements.
        const bool known = lists_.count(language) != 0;
        list_ = &lists_[language];
        sectionWords_.clear();
        cursor = options.c_str();
        std::string token;
        while (NextListToken(cursor, token) && token.compare(0, 2, "//") != 0) {
            // A second section of a language keeps the first one's options.
            if (known) continue;
            if (IsOption(token, "exclusive")) list_->exclusive = 1;
            else if (IsOption(token, "case")) list_->caseMode = 1;
            else if (IsOption(token, "nocase")) list_->caseMode = 0;
        }
        return true;
    }

    std::map<std::string, TxCompletionList, LangNameLess>& lists_;
    TxCompletionList* list_ = nullptr;
    std::set<std::string> sectionWords_;
};

}  // namespace

bool TxCompletionDictionary::Load(os::ModuleHandle module, const std::string& modulePath) {
    if (!module) return false;
    // The path is chosen once; later calls keep it, whichever module they pass.
    if (path_.empty()) {
        if (module == ProgramModule()) {
            const std::string share = ShareDirectory();
            PathJoin(path_, {share.c_str(), "lx_builtin.txt"});
        } else {
            ReplaceExtension(path_, modulePath.c_str(), "txt");
        }
    }
    os::FileStatus status;
    if (!os::Files().GetStatus(path_, status) || status.isFolder) return false;
    if (status.writeTime == time_) return true;
    lists_.clear();
    if (!ReadFile(path_)) return false;
    // Stored only after a successful read, so a file that could not be opened does not count as
    // loaded.
    time_ = status.writeTime;
    return true;
}

bool TxCompletionDictionary::ReadFile(const std::string& path) {
    std::FILE* file = os::Files().Open(path, "rb");
    if (!file) return false;
    // Filled apart from lists_ and moved in at the end, so a failed open leaves the old lists as
    // they were.
    std::map<std::string, TxCompletionList, LangNameLess> lists;
    WordFileReader reader(lists);
    std::string line;
    while (ReadLine(file, line)) reader.TakeLine(line);
    std::fclose(file);
    lists_ = std::move(lists);
    return true;
}

const TxCompletionList* TxCompletionDictionary::GetCompletions(const std::string& language, const char* prefix,
                                                               std::vector<std::string>* out, bool matchCase) const {
    auto found = lists_.find(language);
    if (found == lists_.end()) return nullptr;
    const TxCompletionList& list = found->second;
    const bool withCase = list.caseMode == -1 ? matchCase : list.caseMode == 1;
    const std::string wanted = prefix ? prefix : "";
    for (const std::string& word : list.words) {
        const std::string plain = WithoutMarkers(word);
        // A word as long as the prefix is skipped, so one already typed in full is not offered:
        // "for" yields "foreach" but not "for".
        if (plain.size() <= wanted.size()) continue;
        const int order = withCase ? sjis::CompareBytes(plain.c_str(), wanted.c_str(), wanted.size())
                                   : sjis::CompareBytesNoCase(plain.c_str(), wanted.c_str(), wanted.size());
        // The word goes out with its markers, although it was compared without them.
        if (order == 0 && out) out->push_back(word);
    }
    // Returned even when no word matched, so the caller can still read the list's options. The
    // pointer refers into lists_ and ends with the next reload.
    return &list;
}
