// The proposed name of a first save.
#include "app/SaveName.h"

#include <cstring>

#include "base/Sjis.h"
#include "base/TextUtil.h"
#include "document/DocumentTitle.h"

std::string ProposedSaveName(const std::string& title, const std::string& filterExtension) {
    std::string name = TitleWithoutModifiedMark(title);
    // Characters a file name cannot take, or that would make it a path; trail bytes are not them.
    const char* const begin = name.c_str();
    const char* const end = begin + name.size();
    for (const char* p = begin; p < end; p = sjis::NextChar(p, end)) {
        if (sjis::CharLength(p, end) == 1 && std::strchr("#%;/\\", *p)) {
            name.resize(static_cast<std::size_t>(p - begin));
            break;
        }
    }
    TrimString(name);
    return name + filterExtension;
}
