// Header band strings.
#include "view/print/PrintHeaderText.h"

#include "base/Sjis.h"

namespace {

std::string FormatTime(const char* format, const std::tm& time) {
    char buffer[128];
    std::size_t n = std::strftime(buffer, sizeof buffer, format, &time);
    return std::string(buffer, n);
}

}  // namespace

std::string HeaderFileName(int mode, const std::string& path, const std::string& title) {
    if (mode == 0) return std::string();
    if (path.empty()) return title;
    if (mode == 1) {
        // The last part after a backslash, stepping by characters so a trail byte is never taken.
        const char* begin = path.c_str();
        const char* end = begin + path.size();
        const char* name = begin;
        for (const char* p = begin; p < end; p = sjis::NextChar(p, end))
            if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
        return std::string(name, end);
    }
    std::string result = path;
    if (mode == 3) {
        char* end = &result[0] + result.size();
        for (char* p = &result[0]; p < end; p = sjis::NextChar(p, end))
            if (*p == '\\') *p = '/';
    }
    return result;
}

std::string FitHeaderFileName(const std::string& name, int width, const std::function<int(const std::string&)>& measure) {
    if (measure(name) <= width) return name;
    const char* begin = name.c_str();
    const char* end = begin + name.size();
    // The end kept shrinks a character (a voiced pair as one) at a time from the front; the first
    // that fits is the longest.
    for (const char* p = begin; p < end; p = sjis::NextCharKeepingVoicedPair(p, end)) {
        std::string cut = "..." + std::string(p, end);
        if (measure(cut) <= width) return cut;
    }
    return measure("...") <= width ? "..." : std::string();
}

std::string FitHeaderRightText(const std::string& text, int width, const std::function<int(const std::string&)>& measure) {
    if (measure(text) <= width) return text;
    const char* begin = text.c_str();
    const char* end = begin + text.size();
    // The start kept grows a character (a voiced pair as one) at a time; the last that fits is the
    // longest.
    std::string fitted;
    for (const char* p = begin; p < end; p = sjis::NextCharKeepingVoicedPair(p, end)) {
        std::string cut = std::string(begin, p) + "...";
        if (measure(cut) > width) break;
        fitted = cut;
    }
    return fitted;
}

std::string HeaderDate(int mode, const std::optional<std::tm>& fileTime, const std::tm& now) {
    if (mode < 1 || mode > 4) return std::string();
    bool fromFile = mode == 1 || mode == 3;
    if (fromFile && !fileTime) return std::string();
    return FormatTime(mode >= 3 ? "%x %H:%M" : "%x", fromFile ? *fileTime : now);
}

std::string HeaderPageText(const std::string& pattern, int page) {
    std::string result;
    std::string number = std::to_string(page);
    const char* end = pattern.c_str() + pattern.size();
    for (const char* p = pattern.c_str(); p < end;) {
        const char* next = sjis::NextChar(p, end);
        if (*p == '%' && next == p + 1)
            result += number;
        else
            result.append(p, next);
        p = next;
    }
    return result;
}

std::string HeaderRightText(const std::string& date, const std::string& pageText) {
    return date + "  " + pageText;
}

std::string RepeatHeaderText(const std::string& text, int copies) {
    std::string result;
    for (int i = 0; i < copies; ++i) result += text + "  ";
    return result;
}
