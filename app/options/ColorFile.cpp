// Parsing and writing colour-settings files and the colour names.
#include "app/options/ColorFile.h"

#include "base/FileSystem.h"
#include "base/Sjis.h"
#include "base/TextUtil.h"
#include "document/FileReplacement.h"
#include "language/ExtensionMap.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kHeader[] =
    "//\n"
    "// カラーの設定を保存したファイルです。\n"
    "// 設定個所を示す名前とRGB値、またはカラー名を記述します。\n"
    "// カラー名は、colordef.txtファイルを参照してください。\n"
    "// 特別なカラーの名前defaultは、[表示色]ページの[デフォルト]\n"
    "// ボタンを押したときと同じ色を設定します。\n"
    "//\n"
    "\n";

std::uint32_t Rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(Clamp(red, 0, 255)) | static_cast<std::uint32_t>(Clamp(green, 0, 255)) << 8 |
           static_cast<std::uint32_t>(Clamp(blue, 0, 255)) << 16;
}

bool IsUserNamed(std::size_t item) { return item >= kFirstUserNamedItem && item <= kLastUserNamedItem; }

// Cuts text to at most maxBytes, never inside a double-byte character.
std::string CutAtCharacter(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const char* p = begin;
    while (p < end) {
        const char* next = sjis::NextChar(p, end);
        if (static_cast<std::size_t>(next - begin) > maxBytes) break;
        p = next;
    }
    return text.substr(0, static_cast<std::size_t>(p - begin));
}

bool ParseHex(const std::string& digits, std::uint32_t& value) {
    if (digits.empty() || digits.size() > 8) return false;
    value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
}

// "rgb" has been read: "(" red "," green "," blue ")".
bool ReadRgb(const char*& cursor, std::uint32_t& color) {
    int red, green, blue;
    if (!ExpectChar(cursor, '(') || !ReadNumber(cursor, red) || !ExpectChar(cursor, ',') || !ReadNumber(cursor, green) ||
        !ExpectChar(cursor, ',') || !ReadNumber(cursor, blue) || !ExpectChar(cursor, ')')) {
        return false;
    }
    color = Rgb(red, green, blue);
    return true;
}

std::map<std::string, std::size_t> ItemKeys(const ColorItems& items) {
    std::map<std::string, std::size_t> keys;
    for (std::size_t i = 0; i < items.size(); ++i) keys[LowerExtension(items[i].key)] = i;
    for (int n = 1; n <= 30; ++n) keys[FormatText("fgreserved%d", n)] = 31 + static_cast<std::size_t>(n);
    return keys;
}

// One line of a colour-settings file applied to the working items; true when something changed.
bool ApplyColorLine(const std::string& line, const std::map<std::string, std::size_t>& keys, ColorItems& items,
                    ColorUserNames& userNames, const ColorNameMap& names) {
    const char* cursor = line.c_str();
    std::string key;
    if (!ReadIdentifier(cursor, key)) return false;
    auto found = keys.find(LowerExtension(key));
    if (found == keys.end() || !ExpectChar(cursor, '=')) return false;
    const std::size_t index = found->second;
    const TxColorItem& builtin = BuiltinColorItems()[index];

    std::string value;
    const int kind = NextColorFileToken(cursor, value);
    if (kind != kTokenString && kind != kTokenIdentifier) return false;
    if (TrimString(value) == 0) return false;
    value = LowerExtension(value);
    std::uint32_t color;
    std::uint32_t hex;
    if (value == "default") {
        color = builtin.color;
    } else if (names.count(value)) {
        color = names.at(value);
    } else if (value[0] == '#' && ParseHex(value.substr(1), hex)) {
        color = static_cast<std::uint32_t>(SwapRedBlue(static_cast<int>(hex)));
    } else if (value == "rgb" && kind == kTokenIdentifier) {
        if (!ReadRgb(cursor, color)) return false;
    } else {
        return false;
    }

    bool enabled = true, bold = false, named = false;
    std::string userName;
    while (ExpectChar(cursor, ',')) {
        std::string option;
        const int optionKind = NextColorFileToken(cursor, option);
        if (optionKind == kTokenIdentifier && option == "checked") {
            enabled = true;
        } else if (optionKind == kTokenIdentifier && option == "unchecked") {
            enabled = false;
        } else if (optionKind == kTokenIdentifier && option == "bold") {
            bold = true;
        } else if (optionKind == kTokenString) {
            userName = option;
            named = true;
        } else {
            return false;
        }
    }
    // A word where a ',' should stand means the line is not what it seems.
    const char* peek = cursor;
    std::string word;
    if (NextColorFileToken(peek, word) == kTokenIdentifier) return false;

    TxColorItem& item = items[index];
    if (bold && item.boldAllowed) color |= kColorBold;
    bool changed = false;
    if (item.color != color || (item.enabled != 0) != enabled) {
        item.color = color;
        item.enabled = enabled ? 1 : 0;
        changed = true;
    }
    if (IsUserNamed(index)) {
        std::string& stored = userNames[index - kFirstUserNamedItem];
        const std::string cleaned = named ? CleanUserName(userName) : std::string();
        if (stored != cleaned) {
            stored = cleaned;
            changed = true;
        }
    }
    return changed;
}

}  // namespace

std::vector<std::string> SplitColorFileLines(const std::string& text, std::size_t maxBytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(CutAtCharacter(text.substr(start, end - start), maxBytes));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

ColorNameMap ParseColorNames(const std::string& text) {
    ColorNameMap names;
    for (const std::string& line : SplitColorFileLines(text)) {
        const char* cursor = line.c_str();
        std::string name;
        int red, green, blue;
        if (!ReadIdentifier(cursor, name) || !ReadNumber(cursor, red) || !ReadNumber(cursor, green) ||
            !ReadNumber(cursor, blue)) {
            continue;
        }
        names[LowerExtension(name)] = Rgb(red, green, blue);
    }
    return names;
}

std::string WriteColorFile(const ColorItems& items, const ColorUserNames& userNames, const ColorNameMap& names) {
    // Colour -> name; where names share a colour the first in name order is used.
    std::map<std::uint32_t, std::string> byColor;
    // "default" is read as the built-in colour, never as a name.
    for (const auto& entry : names) {
        if (entry.first != "default") byColor.emplace(entry.second, entry.first);
    }

    std::string text = kHeader;
    const ColorItems& builtin = BuiltinColorItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TxColorItem& item = items[i];
        const std::uint32_t rgb = item.color & ~kColorBold;
        std::string line = FormatText("%s = ", item.key);
        auto named = byColor.find(rgb);
        if (rgb == builtin[i].color) {
            line += "\"default\"";
        } else if (named != byColor.end()) {
            line += "\"" + named->second + "\"";
        } else {
            line += FormatText("\"#%06x\"", SwapRedBlue(static_cast<int>(rgb)));
        }
        line += item.enabled ? ", checked" : ", unchecked";
        if (item.boldAllowed && (item.color & kColorBold)) line += ", bold";
        if (IsUserNamed(i)) {
            const std::string& name = userNames[i - kFirstUserNamedItem];
            if (!IsBlank(name.c_str())) line += ", \"" + name + "\"";
        }
        if (line.size() >= 48) {
            line += ' ';
        } else {
            line.append((55 - line.size()) / 8, '\t');
        }
        line += FormatText("// %s\n", item.displayName);
        text += line;
    }
    return text;
}

ColorFileRead ReadColorFile(const std::string& text, ColorItems& items, ColorUserNames& userNames,
                            const ColorNameMap& names) {
    ColorFileRead result;
    if (text.size() > kColorFileMaxBytes || text.find('\0') != std::string::npos) {
        result.damaged = true;
        return result;
    }
    const auto keys = ItemKeys(items);
    for (const std::string& line : SplitColorFileLines(text)) {
        if (ApplyColorLine(line, keys, items, userNames, names)) result.changed = true;
    }
    return result;
}

std::string CleanUserName(const std::string& text) {
    std::string name = text;
    TrimString(name);
    name = CutAtCharacter(name, kUserNameMaxBytes);
    // The name ends in a whole character: a lead byte without its trail, or with a byte that is no
    // trail byte (a space, a tab), is dropped with what follows it. A drop or the cut may bare a
    // space or another such byte, so this goes on until none is left: cleaning a clean name
    // changes nothing.
    while (true) {
        TrimString(name);
        if (name.empty()) break;
        const char* last = sjis::PrevChar(name.data(), name.data() + name.size());
        const bool lead = sjis::IsLeadByte(static_cast<unsigned char>(*last));
        const bool whole = name.data() + name.size() - last == 2 && sjis::IsTrailByte(static_cast<unsigned char>(last[1]));
        if (!lead || whole) break;
        name.resize(static_cast<std::size_t>(last - name.data()));
    }
    // A double quote (0x22) is never a trail byte.
    for (char& c : name) {
        if (c == '"') c = '\'';
    }
    return name;
}

TextFileRead ReadColorTextFile(const std::string& path, std::string& text) {
    std::FILE* file = os::Files().Open(path, "rb");
    if (!file) return TextFileRead::kCannotOpen;
    text.clear();
    char buffer[4096];
    bool ok = true;
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, got);
        if (text.size() > kColorFileMaxBytes) {
            ok = false;
            break;
        }
        if (got < sizeof buffer) {
            ok = !std::ferror(file);
            break;
        }
    }
    os::Files().Close(file);
    return ok ? TextFileRead::kOk : TextFileRead::kDamaged;
}

bool WriteColorTextFile(const std::string& path, const std::string& text) {
    // A file saved over is replaced as a document is: a failed write leaves it as it was.
    TxFileReplacement replacement;
    if (!replacement.Begin(path, TxFileReplacement::Options())) return false;
    std::FILE* file = os::Files().Open(replacement.Target(), "w");
    if (!file) {
        replacement.Abort(false);
        return false;
    }
    const bool written = os::Files().Write(file, text.data(), text.size()) && os::Files().Commit(file);
    if (!os::Files().Close(file) || !written) {
        replacement.Abort(true);
        return false;
    }
    return replacement.Commit();
}

ColorNameMap LoadColorNames(const std::string& shareDir) {
    std::string text;
    if (ReadColorTextFile(shareDir + "colordef.txt", text) != TextFileRead::kOk) return {};
    return ParseColorNames(text);
}
