// The header reader of keyword-definition files for the module scan.
#include "language/KeywordHeader.h"

#include "base/PathUtil.h"
#include "base/TextUtil.h"
#include "language/KeywordExpression.h"
#include "language/KeywordReader.h"
#include "language/TextScanner.h"

#include <cstring>

namespace {

// Makes one light pass over a keyword file for its id, title, extensions and tab width, and stops
// as soon as all four keys have been seen. It works on bare reader tokens, without constants,
// includes or braces, and passes over whatever is not one of the keys. Fallbacks fill in a blank
// id and an empty title at the end.
constexpr int kDefaultTabWidth = 8;

}  // namespace

std::string KeywordIdFromPath(const char* path) {
    const char* name = PathFileName(path);
    std::string id(name, PathExtension(name));
    // The prefix goes only when something remains behind it, so a file named just "lx_" still gets
    // an id.
    if (id.size() > 3 && (id[0] == 'l' || id[0] == 'L') && (id[1] == 'x' || id[1] == 'X') && id[2] == '_') id.erase(0, 3);
    if (!id.empty()) scanner_text::FoldWord(&id[0], id.size(), true);
    return id;
}

bool ReadKeywordFileHeader(const char* path, std::string& id, std::string& title, std::string& extensions,
                           int& tabWidth) {
    std::string bytes;
    if (!path || ReadKeywordFileBytes(path, bytes) != KwdReadResult::Read) return false;
    // Outputs are reset only after the file was read, so a false return leaves them untouched.
    id.clear();
    title.clear();
    extensions.clear();
    tabWidth = kDefaultTabWidth;
    bool seenId = false, seenTitle = false, seenExtensions = false, seenTabStop = false;
    TxKwdReader reader(std::move(bytes));
    while (!(seenId && seenTitle && seenExtensions && seenTabStop)) {
        KwdToken token = reader.Next();
        if (token.kind == KwdTokenKind::End) break;
        std::string* text = nullptr;
        bool* seen = nullptr;
        if (token.Is(KwdKeyword::Id)) text = &id, seen = &seenId;
        if (token.Is(KwdKeyword::Title)) text = &title, seen = &seenTitle;
        if (token.Is(KwdKeyword::Extensions)) text = &extensions, seen = &seenExtensions;
        if (token.Is(KwdKeyword::TabStop)) seen = &seenTabStop;
        // The first occurrence of a key settles it, even when its colon or value turns out to be
        // wrong.
        if (!seen || *seen) continue;
        *seen = true;
        KwdToken colon = reader.Next();
        if (!colon.IsChar(':')) {
            reader.Unread(std::move(colon));
            continue;
        }
        if (!text) {
            // With no lookup and no report, names fail and errors are silent; the default width
            // then stays.
            TxKwdExpression expression(reader, nullptr, nullptr);
            int width = 0;
            if (expression.Evaluate(width)) tabWidth = Clamp(width, 2, 32);
            continue;
        }
        KwdToken value = reader.Next();
        if (value.kind == KwdTokenKind::String && value.quote != '/') {
            *text = value.text;
        } else {
            reader.Unread(std::move(value));
        }
    }
    // The id is settled first because the title may fall back on it.
    if (IsBlank(id.c_str())) id = KeywordIdFromPath(path);
    if (title.empty()) title = id;
    return true;
}
