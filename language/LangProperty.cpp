// A language's settings with the "LP" archive, and the lazy binding of its scanner and indenter.
#include "language/LangProperty.h"

#include "base/PathUtil.h"
#include "base/ProfileStore.h"
#include "base/ShowMessage.h"
#include "base/SjisCompare.h"
#include "base/TextUtil.h"
#include "language/CIndenter.h"
#include "language/ExtensionMap.h"
#include "language/LangEnvironment.h"
#include "language/LangKeywordFile.h"
#include "language/LangMap.h"
#include "language/PluginInterface.h"
#include "language/SmartIndent.h"
#include "language/TextScanner.h"
#include "settings/OptionVariables.h"

#include <algorithm>
#include <cstring>

namespace {

// Holds one language's settings, packs them into a versioned archive, and creates the scanner and
// indenter they call for. Load reads the settings once and lays over them the module path, title
// and extensions already merged in; binding calls it first because it depends on that path.
// GetScanner tries to bind once, to a keyword file, the program's own module or a plug-in, and the
// user keywords follow. GetIndenter builds on that scanner. Reader and writer share one field
// order, so a change to it needs a new version and a branch in the reader.
const char kVersionMessage[] =
    "言語サポートDLL %s のバージョンが一致していません.\n最新バージョンにアップデートしてください.";

// The stored codes of a tri-state: 0 means as the option, 1 off, 2 on (3 reads as the option).
int TriToCode(int value) { return value == TriOff ? 1 : value == TriOn ? 2 : 0; }
int CodeToTri(int code) { return code == 1 ? TriOff : code == 2 ? TriOn : TriAsOption; }

// The framework's element counts: 16 bits, or FFFF and 32 bits.
void WriteCount(Archive& archive, std::size_t count) {
    // FFFF marks the long form, so 65534 is the largest count stored in 16 bits; 65535 already
    // takes the mark and 32 bits.
    if (count < 0xFFFF) {
        archive.WriteU16(static_cast<std::uint16_t>(count));
        return;
    }
    archive.WriteU16(0xFFFF);
    archive.WriteU32(static_cast<std::uint32_t>(count));
}

// A count of elements of at least elementBytes each; one the image cannot hold is damage.
std::uint32_t ReadCount(Archive& archive, std::size_t elementBytes) {
    std::uint32_t count = archive.ReadU16();
    if (count == 0xFFFF) count = archive.ReadU32();
    // Dividing what remains avoids the overflow a multiplication could reach. With 9 bytes left
    // and 2-byte elements, 4 pass and 5 throw.
    if (count > archive.Remaining() / elementBytes) throw ArchiveException(ArchiveException::kEndOfFile);
    return count;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    std::size_t length = std::strlen(suffix);
    // The length test comes first, or the start of the comparison could fall before the text. For
    // "a.kwd" and ".kwd" it starts at offset 1.
    return text.size() >= length && sjis::CompareNoCase(text.c_str() + text.size() - length, suffix) == 0;
}

void SetFont(LangPrintFont& slot, const char* face, int height, int weight, int charSet, int pitchAndFamily,
             int pointTenths) {
    // Cleared first because strncpy adds no NUL to a name that fills its limit; the last byte,
    // which it is not given, stays NUL.
    slot = LangPrintFont{};
    slot.font.height = height;
    slot.font.weight = weight;
    slot.font.charSet = static_cast<std::uint8_t>(charSet);
    slot.font.pitchAndFamily = static_cast<std::uint8_t>(pitchAndFamily);
    std::strncpy(slot.font.faceName, face, sizeof slot.font.faceName - 1);
    slot.pointTenths = pointTenths;
}

// Font presence bits of the packed form.
constexpr int kFontHeight = 0x01, kFontWidth = 0x02, kFontEscapement = 0x04, kFontOrientation = 0x08,
              kFontWeight = 0x10, kFontItalic = 0x20, kFontUnderline = 0x40, kFontPresent = 0x80;

void WriteFont(Archive& archive, const LangPrintFont& slot) {
    const FontRecord& f = slot.font;
    // An empty face name marks an unused slot. One 0 byte stands for it, and its other values, the
    // point size included, are not kept.
    if (f.faceName[0] == '\0') {
        archive.WriteU8(0);
        return;
    }
    // Each field is stored in 16 bits; one that is 0 there is left out.
    const std::int16_t fields[] = {static_cast<std::int16_t>(f.height), static_cast<std::int16_t>(f.width),
                                   static_cast<std::int16_t>(f.escapement), static_cast<std::int16_t>(f.orientation),
                                   static_cast<std::int16_t>(f.weight)};
    // A font with only height -15 and weight 400 gives 0x80 | 0x01 | 0x10 = 0x91, and two 16-bit
    // values follow.
    int bits = kFontPresent;
    for (int i = 0; i < 5; ++i)
        if (fields[i]) bits |= 1 << i;
    if (f.italic) bits |= kFontItalic;
    if (f.underline) bits |= kFontUnderline;
    archive.WriteU8(static_cast<std::uint8_t>(bits));
    for (int i = 0; i < 5; ++i)
        if (bits & (1 << i)) archive.WriteU16(static_cast<std::uint16_t>(fields[i]));
    // The clamps keep both values inside their fields of the packed word: outPrecision has 4 bits
    // from bit 24, quality 3 bits from bit 28, and bit 31 belongs to strikeOut.
    const auto outPrecision = static_cast<std::uint32_t>(Clamp(f.outPrecision, 0, 9));
    const auto quality = static_cast<std::uint32_t>(Clamp(f.quality, 0, 4));
    std::uint32_t packed = f.charSet | static_cast<std::uint32_t>(f.clipPrecision) << 8 |
                           static_cast<std::uint32_t>(f.pitchAndFamily) << 16 | outPrecision << 24 | quality << 28 |
                           (f.strikeOut ? 1u << 31 : 0);
    archive.WriteU32(packed);
    archive.WriteU16(static_cast<std::uint16_t>(slot.pointTenths));
    // The NUL is written too, since the reader finds the end of the name by it.
    archive.WriteBytes(f.faceName, std::strlen(f.faceName) + 1);
}

void ReadFont(Archive& archive, LangPrintFont& slot) {
    slot = LangPrintFont{};
    int bits = archive.ReadU8();
    if (!(bits & kFontPresent)) return;
    FontRecord& f = slot.font;
    std::int32_t* fields[] = {&f.height, &f.width, &f.escapement, &f.orientation, &f.weight};
    // The cast through int16_t brings the sign back: -15 was stored as 0xFFF1. Fields without a
    // bit stay as the reset left them.
    for (int i = 0; i < 5; ++i)
        if (bits & (1 << i)) *fields[i] = static_cast<std::int16_t>(archive.ReadU16());
    f.italic = (bits & kFontItalic) ? 1 : 0;
    f.underline = (bits & kFontUnderline) ? 1 : 0;
    std::uint32_t packed = archive.ReadU32();
    f.charSet = static_cast<std::uint8_t>(packed);
    f.clipPrecision = static_cast<std::uint8_t>(packed >> 8);
    f.pitchAndFamily = static_cast<std::uint8_t>(packed >> 16);
    // Damaged data can hold up to 15 in the first field and 7 in the second, so both are brought
    // back into range.
    f.outPrecision = static_cast<std::uint8_t>(Clamp(static_cast<int>(packed >> 24 & 0xF), 0, 9));
    f.quality = static_cast<std::uint8_t>(Clamp(static_cast<int>(packed >> 28 & 0x7), 0, 4));
    f.strikeOut = (packed >> 31) ? 1 : 0;
    slot.pointTenths = archive.ReadU16();
    // At most the record's 32 bytes, always ending in a NUL.
    for (std::size_t i = 0; i < sizeof f.faceName; ++i) {
        f.faceName[i] = static_cast<char>(archive.ReadU8());
        if (f.faceName[i] == '\0') return;
    }
    f.faceName[sizeof f.faceName - 1] = '\0';
}

void WriteProperty(Archive& archive, const TxLangProperty& p) {
    archive.WriteU16(TxLangProperty::kMagic);
    archive.WriteU16(TxLangProperty::kVersion);
    archive.WriteString(p.name);
    archive.WriteString(p.title);
    archive.WriteString(p.modulePath);
    archive.WriteString(p.extensions);
    // The width takes the low 6 bits and the tri-state the top 2: width 4 with the state on gives
    // 0x04 | 2 << 6 = 0x84.
    archive.WriteU8(static_cast<std::uint8_t>((p.tabWidth & 0x3F) | TriToCode(p.indentCopiesBlanks) << 6));
    archive.WriteU8(static_cast<std::uint8_t>(p.lineSpacing));

    // A negative first option, a negative prime count or electric characters of just 0x7F mean
    // unset. Such a part is left out with its flag clear, and the reader then keeps the value of a
    // fresh property. The first option decides for the whole array.
    const bool withOptions = p.indentOptions[0] >= 0;
    const bool withPrime = p.primeLines >= 0;
    const bool withElectric = p.electricChars != "\x7f";
    archive.WriteU8(static_cast<std::uint8_t>((p.indentMode & 3) | (withOptions ? 4 : 0) | (withPrime ? 8 : 0) |
                                              (withElectric ? 16 : 0)));
    if (withOptions)
        for (int option : p.indentOptions) archive.WriteU8(static_cast<std::uint8_t>(option));
    if (withPrime) archive.WriteU16(static_cast<std::uint16_t>(p.primeLines));
    if (withElectric) archive.WriteString(p.electricChars);

    archive.WriteU8(static_cast<std::uint8_t>((p.wrapMode & 0xF) | TriToCode(p.commentSpacing) << 4 |
                                              TriToCode(p.uncommentTrims) << 6));
    archive.WriteU16(static_cast<std::uint16_t>(p.wrapColumn));
    // Four values of two bits each: kinsoku 1, wordWrap 2, hangingMark 0 and tabToSpaces 1 give
    // 0x01 | 0x08 | 0x40 = 0x49.
    archive.WriteU8(static_cast<std::uint8_t>((p.kinsoku & 3) | (p.wordWrap & 3) << 2 | (p.hangingMark & 3) << 4 |
                                              (p.tabToSpaces & 3) << 6));
    archive.WriteString(p.extraWordChars);

    archive.WriteU8(static_cast<std::uint8_t>(p.userKeywords1On));
    archive.WriteString(p.userKeywords1);
    archive.WriteU8(static_cast<std::uint8_t>(p.userKeywords2On));
    archive.WriteString(p.userKeywords2);
    archive.WriteU8(static_cast<std::uint8_t>(p.extraByte));

    const LangPrintBlock& print = p.print;
    // Print values 0 to 6 go out as bytes, then 7, 8, 10 and 11 as flag bits, then 9 and 12 as
    // bytes. A flag tells only zero from nonzero, so a 5 in one of those four comes back as 1.
    for (int i = 0; i < 7; ++i) archive.WriteU8(static_cast<std::uint8_t>(print.values[i]));
    const bool withText = !IsBlank(p.printText.c_str());
    // Either part is enough to write both: a step without columns stores a count of 0 and then the
    // step.
    const bool withGuides = !p.guideColumns.empty() || p.guideStep != 0;
    archive.WriteU8(static_cast<std::uint8_t>((print.values[7] ? 1 : 0) | (print.values[8] ? 2 : 0) |
                                              (print.values[10] ? 4 : 0) | (print.values[11] ? 8 : 0) |
                                              (withText ? 16 : 0) | (withGuides ? 32 : 0)));
    archive.WriteU8(static_cast<std::uint8_t>(print.values[9]));
    archive.WriteU8(static_cast<std::uint8_t>(print.values[12]));
    archive.WriteString(print.text);
    for (int value : print.switches) archive.WriteU8(static_cast<std::uint8_t>(value));
    archive.WriteString(print.header);
    archive.WriteString(print.footer);
    for (int value : print.margins) archive.WriteU16(static_cast<std::uint16_t>(value));
    if (withText) archive.WriteString(p.printText);
    if (withGuides) {
        WriteCount(archive, p.guideColumns.size());
        for (std::uint16_t column : p.guideColumns) archive.WriteU16(column);
        archive.WriteU8(static_cast<std::uint8_t>(p.guideStep));
    }

    archive.WriteU16(static_cast<std::uint16_t>(print.optionBits));
    for (const LangPrintFont& font : p.fonts) WriteFont(archive, font);

    WriteCount(archive, p.abbreviations.size());
    for (const auto& item : p.abbreviations) {
        archive.WriteString(item.first);
        archive.WriteString(item.second);
    }
}

// Sections an older version did not write keep their defaults.
void ReadProperty(Archive& archive, TxLangProperty& p) {
    if (archive.ReadU16() != TxLangProperty::kMagic) throw ArchiveException(ArchiveException::kBadIndex);
    const int version = archive.ReadU16();
    // A newer archive is refused as a whole, since nothing in it tells which fields were added or
    // where.
    if (version > TxLangProperty::kVersion) throw ArchiveException(ArchiveException::kBadIndex);
    p.name = archive.ReadString();
    p.title = archive.ReadString();
    p.modulePath = archive.ReadString();
    p.extensions = archive.ReadString();
    int bits = archive.ReadU8();
    // A stored width of 0 becomes 2, and 63, the largest that 6 bits hold, becomes 32.
    p.tabWidth = Clamp(bits & 0x3F, 2, 32);
    p.indentCopiesBlanks = CodeToTri(bits >> 6);
    if (version > 2) p.lineSpacing = archive.ReadU8();

    // The version tests follow the order of the fields, not of the versions: the part for versions
    // above 6 stands before the one for versions above 3. Fields carry no tags, so a read that is
    // moved or skipped shifts all that follow.
    if (version > 6) {
        bits = archive.ReadU8();
        p.indentMode = bits & 3;
        // Each option passes through int8_t, so a byte of 0xFF comes back as -1.
        if (bits & 4)
            for (int& option : p.indentOptions) option = static_cast<std::int8_t>(archive.ReadU8());
        if (bits & 8) p.primeLines = archive.ReadU16();
        if (bits & 16) {
            p.electricChars = archive.ReadString();
            TrimString(p.electricChars);
        }
    }

    if (version > 3) {
        bits = archive.ReadU8();
        p.wrapMode = Clamp(bits & 0xF, 0, 4);
        p.commentSpacing = CodeToTri(bits >> 4 & 3);
        p.uncommentTrims = CodeToTri(bits >> 6 & 3);
        // The upper limit is a variable, so the column read depends on its value at the time of
        // the load.
        p.wrapColumn = Clamp(archive.ReadU16(), 10, g_maxWrapColumn);
        // Version 4 goes straight from the wrap column to extraWordChars, without this byte.
        if (version > 4) {
            bits = archive.ReadU8();
            // Two bits can hold 3, which none of these four settings accepts; it is taken as 2.
            p.kinsoku = Clamp(bits & 3, 0, 2);
            p.wordWrap = Clamp(bits >> 2 & 3, 0, 2);
            p.hangingMark = Clamp(bits >> 4 & 3, 0, 2);
            p.tabToSpaces = Clamp(bits >> 6 & 3, 0, 2);
        }
        p.extraWordChars = archive.ReadString();
    }

    if (version > 1) {
        p.userKeywords1On = archive.ReadU8();
        p.userKeywords1 = archive.ReadString();
        p.userKeywords2On = archive.ReadU8();
        p.userKeywords2 = archive.ReadString();
    }
    if (version > 7) p.extraByte = archive.ReadU8();

    LangPrintBlock& print = p.print;
    for (int i = 0; i < 7; ++i) print.values[i] = archive.ReadU8();
    const int flags = archive.ReadU8();
    print.values[7] = flags & 1 ? 1 : 0;
    print.values[8] = flags & 2 ? 1 : 0;
    print.values[10] = flags & 4 ? 1 : 0;
    print.values[11] = flags & 8 ? 1 : 0;
    print.values[9] = archive.ReadU8();
    print.values[12] = archive.ReadU8();
    print.text = archive.ReadString();
    for (int& value : print.switches) value = archive.ReadU8();
    print.header = archive.ReadString();
    print.footer = archive.ReadString();
    for (int& value : print.margins) value = archive.ReadU16();
    if (flags & 16) p.printText = archive.ReadString();
    if (flags & 32) {
        const std::uint32_t count = ReadCount(archive, 2);
        p.guideColumns.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            // Columns past the limit are still read, though dropped; otherwise they would be taken
            // for the step and the fields after it.
            std::uint16_t column = archive.ReadU16();
            if (p.guideColumns.size() < kMaxGuideColumns) p.guideColumns.push_back(column);
        }
        p.guideStep = Clamp(archive.ReadU8(), 0, kMaxGuideStep);
    }

    if (version > 5) {
        print.optionBits = archive.ReadU16();
        for (LangPrintFont& font : p.fonts) ReadFont(archive, font);
    } else {
        // Up to version 5 the option bits took 32 bits and the fonts were raw records, so the size
        // and layout of LangPrintFont belong to that format and must not change. Raw bytes need
        // not end the face name, so a NUL is set.
        print.optionBits = static_cast<int>(archive.ReadU32());
        for (LangPrintFont& font : p.fonts) {
            archive.ReadBytes(&font, sizeof font);
            font.font.faceName[sizeof font.font.faceName - 1] = '\0';
        }
    }

    // Each pair holds two strings of at least one length byte.
    const std::uint32_t count = ReadCount(archive, 2);
    p.abbreviations.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        // The word is read in a statement of its own: inside the assignment, C++17 would evaluate
        // the right side first and swap word and text. A word that comes twice keeps its last
        // text.
        std::string word = archive.ReadString();
        p.abbreviations[word] = archive.ReadString();
    }
}

}  // namespace

bool LangPrintBlock::operator==(const LangPrintBlock& other) const {
    return values == other.values && text == other.text && switches == other.switches && header == other.header &&
           footer == other.footer && margins == other.margins && optionBits == other.optionBits;
}

bool LangPrintFont::operator==(const LangPrintFont& other) const {
    // Compares raw bytes, so those behind the face name's NUL count as well. SetFont and ReadFont
    // both begin with a cleared slot, which keeps leftovers of a longer name out of the
    // comparison.
    return std::memcmp(this, &other, sizeof *this) == 0;
}

std::array<LangPrintFont, kLangPrintFontCount> DefaultPrintFonts() {
    // Slots not set below, such as 1 and 3, keep an empty face name, which WriteFont stores as a
    // single 0 byte.
    std::array<LangPrintFont, kLangPrintFontCount> fonts{};
    SetFont(fonts[0], "ＭＳ 明朝", -15, 400, 128, 17, 110);
    SetFont(fonts[2], "ＭＳ 明朝", -15, 700, 128, 17, 110);
    SetFont(fonts[6], "ＭＳ 明朝", -15, 400, 128, 17, 110);
    SetFont(fonts[8], "ＭＳ Ｐゴシック", -21, 700, 128, 2, 160);
    SetFont(fonts[9], "ＭＳ Ｐ明朝", -21, 700, 128, 18, 160);
    return fonts;
}

TxLangProperty::TxLangProperty(const std::string& languageName) : name(languageName), fonts(DefaultPrintFonts()) {}

TxLangProperty::~TxLangProperty() {
    // The indenter was created from the scanner and goes before it. A plug-in's scanner in turn
    // must be destroyed while its module is still loaded, and the base class's destructor runs
    // only after this body. keywordScanner_ owns nothing; it points at the object scanner_ may
    // own.
    indenter_.reset();
    keywordScanner_ = nullptr;
    scanner_.reset();
}

// A temporary property of the same name supplies the defaults. Title, extensions and module path
// are reset too, which is why Load sets them aside; scanner, indenter and load state stay.
void TxLangProperty::SetDefaults() { TxLangProperty(name).CopySettings(*this, false); }

void TxLangProperty::CopySettings(TxLangProperty& target, bool printOnly) const {
    // The print-only copy ends after the print block and the fonts, without printText. Load and
    // bind state are not copied in either case. A new setting needs a line here as well as in
    // LangSettingsEqual, WriteProperty and ReadProperty: Serialize reads into a temporary, so a
    // field missing here is lost on a load.
    target.print = print;
    target.fonts = fonts;
    if (printOnly) return;
    target.name = name;
    target.title = title;
    target.extensions = extensions;
    target.tabWidth = tabWidth;
    target.lineSpacing = lineSpacing;
    target.wrapMode = wrapMode;
    target.wrapColumn = wrapColumn;
    target.extraByte = extraByte;
    target.kinsoku = kinsoku;
    target.wordWrap = wordWrap;
    target.hangingMark = hangingMark;
    target.tabToSpaces = tabToSpaces;
    target.indentCopiesBlanks = indentCopiesBlanks;
    target.commentSpacing = commentSpacing;
    target.uncommentTrims = uncommentTrims;
    target.indentMode = indentMode;
    target.indentOptions = indentOptions;
    target.primeLines = primeLines;
    target.electricChars = electricChars;
    target.extraWordChars = extraWordChars;
    target.printText = printText;
    target.modulePath = modulePath;
    target.abbreviations = abbreviations;
    target.userKeywords1On = userKeywords1On;
    target.userKeywords1 = userKeywords1;
    target.userKeywords2On = userKeywords2On;
    target.userKeywords2 = userKeywords2;
    target.guideColumns = guideColumns;
    target.guideStep = guideStep;
}

bool LangSettingsEqual(const TxLangProperty& a, const TxLangProperty& b) {
    // Names, paths and lists are compared byte for byte, so a difference in case counts here,
    // unlike among the map's keys. Load and bind state play no part.
    return a.name == b.name && a.title == b.title && a.extensions == b.extensions && a.tabWidth == b.tabWidth &&
           a.lineSpacing == b.lineSpacing && a.wrapMode == b.wrapMode && a.wrapColumn == b.wrapColumn &&
           a.extraByte == b.extraByte && a.kinsoku == b.kinsoku && a.wordWrap == b.wordWrap &&
           a.hangingMark == b.hangingMark && a.tabToSpaces == b.tabToSpaces &&
           a.indentCopiesBlanks == b.indentCopiesBlanks && a.commentSpacing == b.commentSpacing &&
           a.uncommentTrims == b.uncommentTrims && a.indentMode == b.indentMode &&
           a.indentOptions == b.indentOptions && a.primeLines == b.primeLines &&
           a.electricChars == b.electricChars && a.extraWordChars == b.extraWordChars &&
           a.printText == b.printText && a.modulePath == b.modulePath && a.abbreviations == b.abbreviations &&
           a.userKeywords1On == b.userKeywords1On && a.userKeywords1 == b.userKeywords1 &&
           a.userKeywords2On == b.userKeywords2On && a.userKeywords2 == b.userKeywords2 &&
           a.guideColumns == b.guideColumns && a.guideStep == b.guideStep && a.print == b.print &&
           a.fonts == b.fonts;
}

void TxLangProperty::Serialize(Archive& archive) {
    if (archive.IsStoring()) {
        WriteProperty(archive, *this);
        return;
    }
    // Reading into a temporary leaves this property as it was when the archive throws halfway.
    // Being fresh, it also supplies the defaults for fields that an older version or a clear flag
    // leaves out.
    TxLangProperty loaded(name);
    ReadProperty(archive, loaded);
    loaded.CopySettings(*this, false);
}

void TxLangProperty::Load() {
    if (loaded_) return;
    // A merge may have set the last three before this first load, and both a successful read and
    // SetDefaults overwrite them.
    const std::string keptName = name, keptModule = modulePath, keptTitle = title, keptExtensions = extensions;
    baseline_ = BlobBaseline(kLangModeSection, BlobName().c_str());
    const ProfileSerializer serializer = [this](Archive& archive) { Serialize(archive); };
    if (!baseline_.Load(ActiveProfileStore(), serializer)) SetDefaults();
    // The map's key and the blob's name rest on this name, so a different one found in the archive
    // is dropped.
    name = keptName;
    // Done before the merged values go back on, so that they count as a difference from what was
    // read and the next store writes them.
    baseline_.Remember(serializer);
    loaded_ = true;
    changed_ = false;
    // An empty kept value does not replace the stored one. Nor does a path that differs only in
    // case, while title and extensions are compared exactly.
    if (!keptModule.empty() && sjis::CompareNoCase(keptModule.c_str(), modulePath.c_str()) != 0) {
        modulePath = keptModule;
        changed_ = true;
    }
    if (!keptTitle.empty() && keptTitle != title) {
        title = keptTitle;
        changed_ = true;
    }
    if (!keptExtensions.empty() && keptExtensions != extensions) {
        extensions = keptExtensions;
        changed_ = true;
    }
}

bool TxLangProperty::HasStoredSettings() const {
    // Only the presence of the size entry counts; the blob itself is not read, so a damaged one is
    // reported as stored too.
    return ActiveProfileStore().GetInt(kLangModeSection, (BlobName() + "Size").c_str()).has_value();
}

bool TxLangProperty::SaveIfChanged() {
    // Storing an unloaded property would put its unread values over the stored settings, so it is
    // passed over and counts as a success.
    if (!loaded_) return true;
    // A property made loaded without reading (a new language) has read nothing under its name.
    if (BlobName() != baseline_.name()) baseline_ = BlobBaseline(kLangModeSection, BlobName().c_str());
    // The baseline, not changed_, decides whether anything is written. After a failure the flag
    // keeps its value.
    if (!baseline_.StoreIfNeeded(ActiveProfileStore(), [this](Archive& archive) { Serialize(archive); })) return false;
    changed_ = false;
    return true;
}

const TxDllBinder::ProcRow* TxLangProperty::GetProcTable() const {
    // The empty table asks for no exports at bind time; BindModuleScanner looks them up itself, so
    // that it can report a version mismatch.
    static const ProcRow kNone[] = {{nullptr, nullptr}};
    return kNone;
}

TextScanner* TxLangProperty::GetScanner() {
    if (!bindTried_) BindScanner();
    return scanner_.get();
}

void TxLangProperty::BindScanner() {
    // Set before the attempt, so that a failure is not tried again, nor its message shown again,
    // at each GetScanner call.
    bindTried_ = true;
    Load();
    if (EndsWithNoCase(modulePath, ".kwd")) {
        BindKeywordFile(ShareRelativePath(modulePath));
        return;
    }
    // An empty path stands for the program's own exports. Any other, keyword files being dealt
    // with above, is taken as a plug-in.
    bool bound = modulePath.empty() ? BindModule(ProgramModule()) : Bind(ShareRelativePath(modulePath), ShareDirectory());
    if (bound) BindModuleScanner();
}

void TxLangProperty::BindKeywordFile(const std::string& path) {
    keywordScanner_ = nullptr;
    std::unique_ptr<TextScanner> scanner = LoadKeywordScanner(path, keywordScanner_);
    if (!scanner) {
        keywordScanner_ = nullptr;
        return;
    }
    // AddUserKeywords works through scanner_, so the move has to come first. keywordScanner_
    // already points at the same object and stays valid across it.
    scanner_ = std::move(scanner);
    AddUserKeywords();
}

void TxLangProperty::BindModuleScanner() {
    auto getVersion = reinterpret_cast<LxGetVersionFn>(Symbol("_LxGetVersion@0"));
    // Asked before a scanner is created, since one built for another interface could not be called
    // correctly. A missing version export counts as a mismatch, and the language stays without a
    // scanner.
    if (!getVersion || getVersion() != kInterfaceVersion) {
        ShowMessage(mb::kOk | mb::kIconWarning, kVersionMessage, PathFileName(modulePath.c_str()));
        return;
    }
    auto create = reinterpret_cast<LxCreateTextScannerFn>(Symbol("_LxCreateTextScanner@4"));
    if (!create) return;
    // scanner_ takes ownership of what the module returns; a null leaves the language without a
    // scanner and without a message.
    scanner_.reset(create(name.c_str()));
    if (scanner_) AddUserKeywords();
}

void TxLangProperty::AddUserKeywords() {
    if (userKeywords1On) AddKeywordList(userKeywords1.c_str(), FgUserKeyword1);
    if (userKeywords2On) AddKeywordList(userKeywords2.c_str(), FgUserKeyword2);
}

void TxLangProperty::AddKeywordList(const char* list, int tokenClass) {
    TextScanner* scanner = scanner_.get();
    if (!scanner || !list) return;
    const char* cursor = list;
    std::string word;
    for (;;) {
        // A false return ends the list unless the cursor stands at a '#'. The text "foo # old", a
        // line feed and "bar" thus add foo and bar.
        if (NextListToken(cursor, word)) {
            if (!word.empty()) scanner->AddKeyword(word.c_str(), tokenClass);
            continue;
        }
        if (*cursor != '#') return;
        // A comment to the next line feed; '#' cannot be a trail byte.
        const char* lineEnd = std::strchr(cursor, '\n');
        // A comment with no line feed after it runs to the end of the list.
        if (!lineEnd) return;
        cursor = lineEnd + 1;
    }
}

void TxLangProperty::ResetKeywords() {
    // This may bind the scanner for the first time. After the reset the user lists are entered
    // from the current settings, so an edited list takes effect without a new bind.
    TextScanner* scanner = GetScanner();
    if (!scanner) return;
    scanner->ResetKeywords();
    AddUserKeywords();
}

const SmartIndentProvider* TxLangProperty::ChooseIndenter() const {
    const TextScanner* scanner = scanner_.get();
    if (!scanner || !scanner->descriptor) return nullptr;
    const LanguageDescriptor& descriptor = *scanner->descriptor;
    // A provider that the scanner's descriptor brings along goes before the built-in ones chosen
    // by family name.
    if (descriptor.indentProvider) return descriptor.indentProvider;
    const char* family = descriptor.familyName ? descriptor.familyName : "";
    if (sjis::CompareNoCase(family, "C") == 0 || sjis::CompareNoCase(family, "C++") == 0) return &kCIndentProvider;
    if (sjis::CompareNoCase(family, "Java") == 0) return &kJavaIndentProvider;
    if (sjis::CompareNoCase(family, "JavaScript") == 0) return &kJavaScriptIndentProvider;
    // C# is also recognised by the language's own name, but only after the other families: a
    // language named C# whose scanner has the family "C" gets the C indenter.
    if (sjis::CompareNoCase(family, "C#") == 0 || sjis::CompareNoCase(name.c_str(), "C#") == 0)
        return &kCSharpIndentProvider;
    return nullptr;
}

Indenter* TxLangProperty::GetIndenter() {
    if (indenterTried_) return indenter_.get();
    indenterTried_ = true;
    // Has to run before ChooseIndenter, which looks at scanner_ as it stands and does not bind it.
    TextScanner* scanner = GetScanner();
    const SmartIndentProvider* provider = ChooseIndenter();
    // A provider of another layout is not read past its own size.
    if (!scanner || !provider || provider->size < static_cast<int>(sizeof(SmartIndentProvider)) || !provider->create)
        return nullptr;
    defaultPrimeLines_ = provider->defaultPrimeLines;
    indenter_.reset(provider->create(scanner));
    return indenter_.get();
}

const char* TxLangProperty::GetHeadingPattern() {
    TextScanner* scanner = GetScanner();
    if (!scanner || !scanner->descriptor) return nullptr;
    // The text belongs to the scanner's descriptor and is not the caller's to free. A blank
    // pattern counts as none.
    const char* pattern = scanner->descriptor->headingPattern;
    return pattern && !IsBlank(pattern) ? pattern : nullptr;
}

bool TxLangProperty::HasExtension(const std::string& extension) const {
    const char* wanted = extension.c_str();
    // One leading dot is dropped, so ".cpp" finds a listed "cpp". An argument that is blank after
    // that matches nothing.
    if (*wanted == '.') ++wanted;
    if (IsBlank(wanted)) return false;
    const char* cursor = extensions.c_str();
    std::string item;
    while (NextWordToken(cursor, item))
        if (sjis::CompareNoCase(item.c_str(), wanted) == 0) return true;
    return false;
}

int TxLangProperty::GetExtensionList(std::vector<std::string>& out) const {
    // Items are appended to out, which is not cleared; the result counts only those added by this
    // call.
    int count = 0;
    const char* cursor = extensions.c_str();
    std::string item;
    while (NextWordToken(cursor, item)) {
        // Leading dots are cut, so "..TXT" goes out as "txt". An item of nothing but dots is
        // neither added nor counted.
        std::size_t dots = item.find_first_not_of('.');
        if (dots == std::string::npos) continue;
        out.push_back(LowerExtension(item.substr(dots)));
        ++count;
    }
    return count;
}

bool TxLangProperty::IsGuideColumn(int column) const {
    // Only the listed columns are looked at, not guideStep. The 16-bit entries widen to int for
    // the comparison, so a negative column does not match.
    return std::find(guideColumns.begin(), guideColumns.end(), column) != guideColumns.end();
}
