// Completion dictionaries: one word file per language module ("lx_builtin.txt" in the share
// folder for the program's own languages, the plug-in's path with ".txt" for a plug-in), whose
// sections list completion words per language; read again whenever the file changes.
#pragma once

#include "base/Module.h"
#include "language/LangMap.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct TxCompletionList {
    std::vector<std::string> words;  // in file order
    int exclusive = 0;               // the list replaces the other completion sources
    int caseMode = -1;               // -1 as the caller asks, 0 ignore case, 1 match case
};

class TxCompletionDictionary {
public:
    // Lines longer than this lose their rest.
    static constexpr std::size_t kMaxLine = 1023;

    // Finds the word file on first use (modulePath is the module's own file; the program's module
    // takes the share folder's "lx_builtin.txt") and reads it again when its last-write time
    // changed. False for a null module, a file whose status cannot be read or that cannot be opened.
    bool Load(os::ModuleHandle module, const std::string& modulePath);
    // Reads a word file into the lists, replacing them.
    bool ReadFile(const std::string& path);

    // Appends the words of the language that start with prefix and are longer than it, compared
    // without their 0x7F markers; the list's case mode decides, -1 leaves it to matchCase.
    // Null when the language has no list.
    const TxCompletionList* GetCompletions(const std::string& language, const char* prefix,
                                           std::vector<std::string>* out, bool matchCase) const;
    void RemoveAll() { lists_.clear(); }

    const std::string& Path() const { return path_; }

private:
    std::map<std::string, TxCompletionList, LangNameLess> lists_;
    std::string path_;
    std::uint64_t time_ = 0;
};
