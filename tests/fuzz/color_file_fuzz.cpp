// Any bytes as a colour-settings file and as colour names: a damaged text changes nothing, what is
// taken stays in bounds, and the file written from the result reads back to the same settings.
#include "app/options/ColorFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char kNames[] = "black 0 0 0\nwhite 255 255 255\nred 255 0 0\nnavy 0 0 0x80\nTeal 0 128 128\n";

bool SameSettings(const ColorItems& a, const ColorUserNames& aNames, const ColorItems& b, const ColorUserNames& bNames) {
    for (std::size_t i = 0; i < kColorItemCount; ++i) {
        if (a[i].color != b[i].color || a[i].enabled != b[i].enabled) return false;
    }
    return aNames == bNames;
}

void CheckTaken(const ColorItems& items, const ColorUserNames& userNames) {
    const ColorItems& builtin = BuiltinColorItems();
    for (std::size_t i = 0; i < kColorItemCount; ++i) {
        if (items[i].enabled > 1 || (items[i].color & ~(kColorRgbMask | kColorBold)) != 0) std::abort();
        if ((items[i].color & kColorBold) && !builtin[i].boldAllowed) std::abort();
    }
    for (const std::string& name : userNames) {
        if (name.size() > kUserNameMaxBytes || CleanUserName(name) != name) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ColorNameMap names = ParseColorNames(kNames);
    for (const auto& entry : ParseColorNames(text)) names.insert(entry);

    const ColorUserNames noNames{};
    ColorItems items = BuiltinColorItems();
    ColorUserNames userNames{};
    const ColorFileRead read = ReadColorFile(text, items, userNames, names);
    if (read.damaged) {
        if (read.changed || !SameSettings(items, userNames, BuiltinColorItems(), noNames)) std::abort();
        return 0;
    }
    // A later line may undo an earlier one, so only the unchanged answer is exact.
    if (!read.changed && !SameSettings(items, userNames, BuiltinColorItems(), noNames)) std::abort();
    CheckTaken(items, userNames);

    const std::string written = WriteColorFile(items, userNames, names);
    ColorItems again = BuiltinColorItems();
    ColorUserNames againNames{};
    if (ReadColorFile(written, again, againNames, names).damaged) std::abort();
    if (!SameSettings(items, userNames, again, againNames)) std::abort();
    return 0;
}
