// URL and mail address recognition for the open-URL command.
#include "view/UrlText.h"

#include <cctype>
#include <cstring>

#include "base/Sjis.h"
#include "language/Regex.h"

namespace {

const char* const kPrefixes[] = {"mailto:", "ftp://", "http://", "https://", "file://", "news://", "nntp://",
                                 "ms-help://"};

// Only the text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// A pattern that does not compile counts as no match.
bool Matches(const char* pattern, const std::string& text) {
    TxRegex regex(pattern, 0, 0);
    return regex.IsCompiled() && regex.SearchString(text) != nullptr;
}

// The first match of pattern in the line whose span covers caret.
bool FindCovering(const char* pattern, const char* line, int length, int caret, int* start, int* end) {
    TxRegex regex(pattern, 0, 0);
    if (!regex.IsCompiled()) return false;
    int from = 0;
    while (from <= length) {
        const char* found = regex.Search(line, length, from);
        if (!found) return false;
        const int s = static_cast<int>(found - line);
        const int e = s + regex.MatchLength();
        // Matches are found from left to right, so once one starts past the caret no later one can
        // cover it.
        if (s > caret) return false;
        // The caret may also stand just behind the match: a span from 4 to 10 covers carets 4 to
        // 10. An empty match covers nothing.
        if (caret <= e && e > s) {
            *start = s;
            *end = e;
            return true;
        }
        // After an empty match the search moves on one byte, or it would find the same place
        // forever.
        from = e > s ? e : s + 1;
    }
    return false;
}

// Gives -1 for anything but a hex digit, which the caller tests before it combines two digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

int ClassifyUrl(const std::string& raw) {
    const std::string text = TrimBlanks(raw);
    if (text.empty()) return 0;
    for (int i = 0; i < 8; ++i) {
        if (StartsWithNoCase(text, kPrefixes[i])) return text.size() > std::strlen(kPrefixes[i]) ? i + 1 : 0;
    }
    return Matches("^[A-Z0-9_.~+-]+@[A-Z0-9_.~+-]+$", text) ? 1 : 0;
}

bool FindUrlAt(const char* line, int length, int caret, int* start, int* end) {
    // The mail pattern is tried only when no URL with a scheme covers the caret.
    return FindCovering("\\<(https?|ftp|file|news|nntp|ms-help)://[\\w\\-+.,~:@\\/?=%|\\\\&#$^]+", line, length,
                        caret, start, end) ||
           FindCovering("\\<(mailto:)?\\w[\\w\\-\\.]*@\\w[\\w\\-\\.]*", line, length, caret, start, end);
}

std::string UrlToOpen(const std::string& raw, int kind) {
    const std::string text = TrimBlanks(raw);
    if (kind == 1 && !StartsWithNoCase(text, "mailto:")) return "mailto:" + text;
    return text;
}

bool IsExecutableFileUrl(const std::string& raw) {
    const std::string text = TrimBlanks(raw);
    if (!StartsWithNoCase(text, "file://")) return false;
    std::string path;
    for (std::size_t i = 7; i < text.size(); ++i) {
        // "%2E" becomes 2 * 16 + 14 = 46, a dot. A percent sign without two hex digits behind it
        // is kept as it stands.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            path += text[i];
        }
    }
    // The shell ignores what follows the path, and trailing dots and blanks of a file name.
    const std::size_t cut = path.find_first_of("?#");
    if (cut != std::string::npos) path.erase(cut);
    while (!path.empty() && (path.back() == '.' || path.back() == ' ' || path.back() == '/' || path.back() == '\\')) {
        path.pop_back();
    }
    std::size_t dot = std::string::npos;
    // Steps by character because the trail byte of a Shift-JIS character can equal a backslash. A
    // separator forgets the dot before it, so "a.b/tool" has no extension.
    for (const char* p = path.c_str(); *p; p = sjis::NextChar(p)) {
        if (*p == '.') dot = static_cast<std::size_t>(p - path.c_str());
        if (*p == '/' || *p == '\\') dot = std::string::npos;
    }
    if (dot == std::string::npos) return true;  // no extension: the shell would have to guess
    std::string ext;
    for (char c : path.substr(dot + 1)) ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const char* const kRunnable[] = {"exe", "com", "bat", "cmd", "pif", "scr", "lnk", "vbs", "vbe",
                                            "js",  "jse", "wsf", "wsh", "msi", "msp", "cpl", "hta", "ps1",
                                            "jar", "reg", "inf", "url", "application", "msc", "gadget"};
    for (const char* r : kRunnable) {
        if (ext == r) return true;
    }
    return false;
}
