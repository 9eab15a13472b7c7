// Loading and saving the settings record and the option variables.
#include "settings/Settings.h"

#include "base/ProfileStore.h"
#include "base/Sjis.h"
#include "settings/ColorTable.h"
#include "settings/OptionVariables.h"
#include "settings/SettingRow.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

// Moves settings between the profile, one settings record and the global option variables.
// LoadSettings publishes its record here, then loads the font, the colours, the rows and last the
// registered parts; SaveSettings goes the other way and clears this pointer, so a second save does
// nothing. Simple rows are copied to and from their variables, while the packed words are split
// and rebuilt through one table. The font goes to the store directly, but row values wait in
// memory for FlushSettingRows. Parts and handlers must be registered before LoadSettings for it to
// call them.
TxSettings* g_settings = nullptr;

namespace {

constexpr const char* kSection = "Settings";
constexpr const char* kEditorFontKey = "EditorFont";

TxSettingRow rowHowStart(kSection, "HowStart", 0);
TxSettingRow rowNoEditRO(kSection, "NoEditRO", 1);
TxSettingRow rowAutoLoad(kSection, "AutoLoad", 0);
TxSettingRow rowInsertMode(kSection, "InsertMode", 0);
TxSettingRow rowAutoIndent(kSection, "AutoIndent", 1);
TxSettingRow rowEnableDND(kSection, "EnableDND", 1);
TxSettingRow rowWheelScroll(kSection, "WheelScroll", 10);
TxSettingRow rowWheelSmooth(kSection, "WheelSmooth", 1);
TxSettingRow rowFullTitle(kSection, "FullTitle", 1);
TxSettingRow rowAbbrev(kSection, "Abbrev", 0);
TxSettingRow rowWrapRound(kSection, "WrapRound", 1);
TxSettingRow rowTabFill(kSection, "TabFill", 1);
TxSettingRow rowKeywordTip(kSection, "KeywordTip", 1);
TxSettingRow rowNoSpaceSave(kSection, "NoSpaceSave", 0);
TxSettingRow rowLineCursor(kSection, "LineCursor", 0);
TxSettingRow rowLineTerm(kSection, "LineTerm", 1);
// Two caret shapes in one value: the low byte is for insert mode, the next byte for overwrite
// mode. 0x300 gives 0 and 3.
TxSettingRow rowCaretShape(kSection, "CaretShape", 0x300);
TxSettingRow rowMakeRO(kSection, "MakeRO", 0);
TxSettingRow rowScrlBars(kSection, "ScrlBars", 0x200000);
// The low 16 bits limit the word scan before, the high 16 bits the scan after.
TxSettingRow rowHowFar(kSection, "HowFar", 0);
TxSettingRow rowMailQuote(kSection, "MailQuote", "> ");
TxSettingRow rowLineSpace(kSection, "LineSpace", 0);
TxSettingRow rowWordMenu(kSection, "WordMenu", 1000);
TxSettingRow rowLayoutWidth(kSection, "LayoutWidth", 80);
// Closing brackets, punctuation and small kana, published through g_pKinsokuLineStart; the opening
// brackets of the next row go through g_pKinsokuLineEnd.
TxSettingRow rowGyoto(kSection, "Gyoto",
                      "!%),.:;?]}｡｣､･ﾞﾟ、。，．・：；？！゛゜ヽヾゝゞ々ー’”）〕］｝〉》」』】°′″℃￠％‰"
                      "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯｰ");
TxSettingRow rowGyomatsu(kSection, "Gyomatsu", "$([\\{｢‘“（〔［｛〈《「『【￥＄￡");

// These defaults are in stored form, before the XOR with the mask. The 1 of "MiscEdit4" becomes
// 0x30000001 in memory, so bit 29, the three-way layout toggle, is on by default.
TxSettingRow rowMiscEdit(kSection, "MiscEdit", static_cast<int>(0x80CF03B9u));
TxSettingRow rowMiscEdit2(kSection, "MiscEdit2", 0x015B1AFA);
TxSettingRow rowMiscEdit3(kSection, "MiscEdit3", 0x02000100);
TxSettingRow rowMiscEdit4(kSection, "MiscEdit4", 1);
TxSettingRow rowMiscEdit5(kSection, "MiscEdit5", 0);
TxSettingRow rowMiscEdit6(kSection, "MiscEdit6", 0);
TxSettingRow rowMiscEdit7(kSection, "MiscEdit7", 0);

// The packed words' rows and the masks their stored values are XORed with.
struct PackedWord {
    TxSettingRow& row;
    std::uint32_t mask;
};
// The order is that of miscEdit, and the word number of a PackedField counts the same way. Moving
// an entry would send every field of that word to another row.
const PackedWord kPackedWords[7] = {
    {rowMiscEdit, 0},          {rowMiscEdit2, 0x04800000}, {rowMiscEdit3, 0},
    {rowMiscEdit4, 0x30000000}, {rowMiscEdit5, 0},          {rowMiscEdit6, 0x0000006E},
    {rowMiscEdit7, 0xF0783F5D},
};

int Clamp(int value, int low, int high) {
    // The upper limit first, so a range with low above high gives low.
    if (value > high) value = high;
    return value < low ? low : value;
}

// How a packed field becomes its variable on load, and back on save.
enum class Rule {
    kPlain,           // the field as stored
    kInverted,        // every bit of the field inverted
    kClampRange,      // Clamp(field, low, high)
    kCompletionRows,  // low..high as stored, else 15
    kLineEnd,         // 0 reads as CR LF (3)
    kKanjiCode,       // Clamp(field + 3, 3, 9); saved as (value - 3) & 7
    kBeepMode,        // set: 1, clear: 2; saved as set when 1
    kDropFilePath,    // set: 2, clear: 0; saved as set when non-zero
    kLoadsAs,         // always low after a load; saved from the variable
};

// A run of width bits starting at bit shift of miscEdit[word], tied to one option variable. The
// limits low and high matter only to the rules that name them. Fields of one word must not
// overlap, or on saving the later entry would overwrite bits of the earlier one.
struct PackedField {
    int word;
    int shift;
    int width;
    int* variable;
    Rule rule;
    int low = 0;
    int high = 0;
};

// Bits without an entry here stay in miscEdit and are saved as they were loaded. Example: the
// default 0x80CF03B9 of word 0 gives line number mode 1 from bits 0 to 2, 15 completion rows from
// bits 16 to 21 and line end 3 from bits 22 and 23.
const PackedField kPackedFields[] = {
    {0, 0, 3, &g_optLineNumberMode, Rule::kClampRange, 0, 4},
    {0, 3, 1, &g_optMarkCaretLine, Rule::kPlain},
    {0, 4, 1, &g_optKeepCaretInWindow, Rule::kPlain},
    {0, 7, 1, &g_optClearMarksOfSavedRange, Rule::kLoadsAs, 1},
    {0, 8, 1, &g_optClearMarksOnSave, Rule::kLoadsAs, 1},
    {0, 9, 2, &g_changedLineMode, Rule::kLoadsAs, 0},
    {0, 11, 1, &g_optKeepBackup, Rule::kPlain},
    {0, 12, 1, &g_optHalfPageKeys, Rule::kPlain},
    {0, 14, 1, &g_optNormalizeLineEnds, Rule::kInverted},
    {0, 15, 1, &g_optCompletionHelp, Rule::kInverted},
    {0, 16, 6, &g_optCompletionRows, Rule::kCompletionRows, 9, 35},
    {0, 22, 2, &g_optNewFileLineEnd, Rule::kLineEnd},
    {0, 24, 3, &g_optNewFileKanjiCode, Rule::kKanjiCode},
    {0, 27, 1, &g_optStatusCodeSjis, Rule::kPlain},
    {0, 28, 2, &g_optOpenWarnings, Rule::kInverted},
    {0, 30, 1, &g_optHomeToColumn1, Rule::kPlain},
    {0, 31, 1, &g_optIndentKeepBlanks, Rule::kPlain},

    {1, 0, 1, &g_optNumberDisplayRows, Rule::kPlain},
    {1, 1, 1, &g_optKinsoku, Rule::kPlain},
    {1, 2, 2, &g_optKinsokuMode, Rule::kPlain},
    {1, 4, 1, &g_optWordWrap, Rule::kPlain},
    {1, 5, 1, &g_optHangingNewline, Rule::kPlain},
    {1, 6, 2, &g_optWrapMode, Rule::kPlain},
    {1, 8, 1, &g_optShowRuler, Rule::kPlain},
    {1, 9, 1, &g_optShowOuterArea, Rule::kPlain},
    {1, 10, 1, &g_optSelectPasted, Rule::kPlain},
    {1, 11, 1, &g_optDblClickJapaneseWords, Rule::kPlain},
    {1, 12, 1, &g_optDropFilePath, Rule::kDropFilePath},
    {1, 13, 3, &g_optDropPathFlags, Rule::kPlain},
    {1, 17, 1, &g_optJisKana7Bit, Rule::kPlain},
    {1, 18, 1, &g_optRuledLineSmallUndo, Rule::kPlain},
    {1, 19, 1, &g_optCompletionJapaneseWords, Rule::kPlain},
    {1, 20, 1, &g_optUtf7EncodeSpecials, Rule::kPlain},
    {1, 21, 1, &g_optColorValueBgr, Rule::kPlain},
    {1, 22, 1, &g_optCompleteAnywhere, Rule::kPlain},
    {1, 25, 1, &g_optTabInsertsSpaces, Rule::kPlain},
    {1, 26, 1, &g_optSpaceScrollsReadOnly, Rule::kPlain},
    {1, 28, 1, &g_optCaretStaysInLine, Rule::kPlain},
    {1, 29, 1, &g_optRedrawCaretTrail, Rule::kPlain},
    {1, 30, 1, &g_optCopyLineWithoutSelection, Rule::kPlain},
    {1, 31, 1, &g_optCutLineWithoutSelection, Rule::kPlain},

    {2, 0, 1, &g_optBeepMode, Rule::kBeepMode},
    {2, 1, 1, &g_optScrollKeepsCaretRow, Rule::kPlain},
    {2, 2, 1, &g_optDeselectAfterCopy, Rule::kPlain},
    {2, 3, 1, &g_optRightClickMovesCaret, Rule::kPlain},
    {2, 5, 1, &g_optCenterCaretOnRefresh, Rule::kInverted},
    {2, 7, 1, &stopMacroOnSearchFailure, Rule::kInverted},
    {2, 8, 1, &g_optUtf7NoDetect, Rule::kPlain},
    {2, 9, 1, &g_optUtf8EncodeNul, Rule::kInverted},
    {2, 10, 1, &g_optMarkerSelectByChar, Rule::kPlain},
    {2, 11, 1, &g_optCommentSwitch1, Rule::kInverted},
    {2, 12, 1, &g_optCommentSwitch2, Rule::kInverted},
    {2, 13, 1, &g_optCommentSwitch3, Rule::kInverted},
    {2, 24, 1, &g_optLockSelectionMode, Rule::kInverted},
    {2, 25, 1, &g_optIgnoreEmptyCopy, Rule::kPlain},
    {2, 26, 1, &g_optIndentCopyBlanks, Rule::kPlain},
    {2, 28, 1, &g_optTripleClickFileLine, Rule::kInverted},

    {3, 19, 1, &g_optNoTempFileSave, Rule::kPlain},
    {3, 29, 1, &g_optThreeWayLayoutToggle, Rule::kPlain},
    {3, 30, 1, &g_optImeOffAfterReconvert, Rule::kPlain},

    {4, 0, 1, &g_optOverwriteKeepsColumns, Rule::kPlain},
    {4, 1, 1, &g_optOverwriteEnterNewline, Rule::kPlain},
    {4, 8, 1, &g_optJisRomanShift, Rule::kPlain},
    {4, 10, 1, &g_optEucJisIbmOnSave, Rule::kInverted},
    {4, 11, 1, &g_optEucJisIbmOnLoad, Rule::kInverted},
    {4, 16, 1, &g_optSolidLineCursor, Rule::kPlain},
    {4, 18, 1, &g_optHideMouseWhileTyping, Rule::kInverted},
    {4, 27, 1, &g_optXmlDeclHint, Rule::kInverted},

    {6, 26, 1, &g_optLineCursorInactive, Rule::kPlain},
};

// A width of 3 gives 7. The width must stay below 32, as shifting a 32-bit value by 32 is
// undefined.
std::uint32_t FieldMask(const PackedField& field) { return (1u << field.width) - 1u; }

// Expects the field already shifted down and masked. An inverted field of width 2 holding 1 gives
// ~1 & 3 = 2; without the mask the upper bits would make it negative. A kanji code field of 7
// gives 10, which is cut to 9.
int FieldToVariable(const PackedField& field, int value) {
    const int mask = static_cast<int>(FieldMask(field));
    switch (field.rule) {
    case Rule::kPlain: return value;
    case Rule::kInverted: return ~value & mask;
    case Rule::kClampRange: return Clamp(value, field.low, field.high);
    case Rule::kCompletionRows: return value >= field.low && value <= field.high ? value : 15;
    case Rule::kLineEnd: return value == 0 ? 3 : value;
    case Rule::kKanjiCode: return Clamp(value + 3, 3, 9);
    case Rule::kBeepMode: return value ? 1 : 2;
    case Rule::kDropFilePath: return value ? 2 : 0;
    case Rule::kLoadsAs: return field.low;
    }
    return value;
}

// The way back from FieldToVariable, though not an exact inverse: a line end stored as 0 loads as
// 3 and is saved as 3, and a kanji code field of 7 comes back as 6. The final mask keeps an
// oversized variable from spilling into neighbouring fields.
std::uint32_t VariableToField(const PackedField& field, int value) {
    switch (field.rule) {
    case Rule::kInverted: value = ~value; break;
    case Rule::kKanjiCode: value -= 3; break;
    case Rule::kBeepMode: value = value == 1; break;
    case Rule::kDropFilePath: value = value != 0; break;
    default: break;
    }
    return static_cast<std::uint32_t>(value) & FieldMask(field);
}

// "MiscEdit" bit 6: the editor starts in overwrite mode.
constexpr std::uint32_t kStartOverwrite = 1u << 6;
// "MiscEdit4" bit 20: the multi-language drawing fix.
constexpr std::uint32_t kDrawingFix = 1u << 20;
// "ScrlBars": the vertical and the horizontal scroll bar.
constexpr int kScrollBarBits = 0x300000;

const char* const kDefaultUserNames[] = {"(HTML TAG)", "(VBScript)", "(JavaScript)", "(Java/VB.NET)",
                                         "(PHP/C#.NET)", "(PSP/SQL/C++.NET)", "(ASM)"};
// The seven names fill entries 30 to 36, so userNames must have at least 37.
constexpr std::size_t kFirstDefaultUserName = 30;

// An empty load or save function marks work nobody registered; LoadPart and SavePart pass over it.
SettingsPart g_parts[static_cast<int>(SettingsSlot::kCount)];
std::function<void()> g_kinsokuHandler;
std::function<void(bool)> g_drawingFixHandler;

SettingsPart& Part(SettingsSlot slot) { return g_parts[static_cast<int>(slot)]; }

void LoadPart(SettingsSlot slot, ProfileStore& store) {
    if (Part(slot).load) Part(slot).load(store);
}

void SavePart(SettingsSlot slot, ProfileStore& store) {
    if (Part(slot).save) Part(slot).save(store);
}

// The folder part of a path (without its last separator), or the path itself when it has none.
std::string FolderOf(const std::string& path) {
    std::size_t cut = std::string::npos;
    const char* start = path.c_str();
    const char* end = start + path.size();
    // Steps by whole characters because the second byte of a Shift-JIS character can be 0x5C, the
    // code of the backslash; a plain byte search would cut such a name in two.
    for (const char* p = start; p < end; p = sjis::NextChar(p, end)) {
        if (*p == '\\' || *p == '/') cut = static_cast<std::size_t>(p - start);
    }
    return cut == std::string::npos ? path : path.substr(0, cut);
}

// Folds only a to z, whatever the locale. Both texts must end together, so "debug" matches "Debug"
// and "Debug2" does not.
bool EqualsAsciiNoCase(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; i < text.size() && word[i]; ++i) {
        char a = text[i], b = word[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return i == text.size() && !word[i];
}

}  // namespace

// Replaces whatever the slot held. A part registered after LoadSettings misses that load, but
// SaveSettings still calls its save function.
void RegisterSettingsPart(SettingsSlot slot, SettingsPart part) { Part(slot) = std::move(part); }

SettingsPart BlobSettingsPart(const char* section, const char* name, ProfileSerializer serializer,
                              std::function<void()> setDefaults) {
    // Shared, because the load and save functions each hold their own copy of the captures and
    // must still work on the same baseline.
    auto baseline = std::make_shared<BlobBaseline>(section, name);
    SettingsPart part;
    part.load = [=](ProfileStore& store) {
        if (!baseline->Load(store, serializer) && setDefaults) setDefaults();
        // Comes after both outcomes, so the baseline is taken from what the object now holds, be
        // it the stored blob or the defaults.
        baseline->Remember(serializer);
    };
    part.save = [=](ProfileStore& store) { baseline->StoreIfNeeded(store, serializer); };
    return part;
}

// Only stores the handler. It is called by LoadRows once the character sets are read, and by
// NotifyKinsokuChanged after later changes.
void SetKinsokuHandler(std::function<void()> handler) {
    g_kinsokuHandler = std::move(handler);
}

void SetDrawingFixHandler(std::function<void(bool)> handler) { g_drawingFixHandler = std::move(handler); }

void NotifyKinsokuChanged() {
    if (g_settings && g_kinsokuHandler) g_kinsokuHandler();
}

// The drawing fix has no entry in kPackedFields and lives only in the packed word, so a caller
// must change bit 20 of miscEdit[3] before calling this.
void NotifyDrawingFixChanged() {
    if (g_settings && g_drawingFixHandler) g_drawingFixHandler((g_settings->miscEdit[3] & kDrawingFix) != 0);
}

// An option of 1 forces insert mode and 0 follows the current insert state; other values give
// overwrite mode.
bool IsInsertMode() { return g_optInsertMode == 1 || (g_optInsertMode == 0 && g_insertState == 1); }

TxSettings::TxSettings() : items(BuiltinColorItems()), itemColorBaseline_("Workspace", "ItemColor") {}

// Does nothing when this record was saved before or is not the one in g_settings. The row values
// it sets still need a flush to reach the store.
TxSettings::~TxSettings() { SaveSettings(); }

// User names outside the default range keep their text.
void TxSettings::ResetColorItems() {
    items = BuiltinColorItems();
    for (std::size_t i = 0; i < sizeof kDefaultUserNames / sizeof kDefaultUserNames[0]; ++i) {
        userNames[kFirstDefaultUserName + i] = kDefaultUserNames[i];
    }
}

void TxSettings::SerializeItemColors(Archive& archive) {
    if (archive.IsStoring()) {
        // The layout is every item as a 32-bit colour and an enabled byte, then every user name.
        // The reading half below must follow the same order, and a change of layout needs a new
        // version with its own case there.
        archive.WriteHeader(kItemColorMagic, kItemColorVersion);
        for (const TxColorItem& item : items) {
            archive.WriteU32(item.color);
            archive.WriteU8(item.enabled);
        }
        for (const std::string& name : userNames) archive.WriteString(name);
        return;
    }
    const std::uint16_t version = archive.ReadHeader(kItemColorMagic, kItemColorVersion);
    // Read into copies so that an image cut short leaves the record as it was.
    ColorItems loadedItems = items;
    std::array<std::string, kUserNameCount> loadedNames;
    const ColorItems& builtin = BuiltinColorItems();
    for (std::size_t i = 0; i < kColorItemCount; ++i) {
        // Older images hold no bytes for these items: version 2 lacks the two IME caret colours,
        // version 1 the half-width space as well. Reading them anyway would shift every later item
        // and the names, so they take their built-in values.
        const bool missing = (version <= 2 && (i == color_item::kCaretImeOff || i == color_item::kCaretImeOn)) ||
                             (version <= 1 && i == color_item::kHalfSpace);
        if (missing) {
            loadedItems[i] = builtin[i];
            continue;
        }
        loadedItems[i].color = archive.ReadU32();
        loadedItems[i].enabled = archive.ReadU8() != 0;
    }
    for (std::string& name : loadedNames) name = archive.ReadString();
    items = loadedItems;
    userNames = std::move(loadedNames);
}

void TxSettings::LoadFolders(const std::string& modulePath) {
    const std::string folder = FolderOf(modulePath);
    const std::string parent = FolderOf(folder);
    // FolderOf returns a path without separators unchanged, so folder and parent can be equal;
    // substr would then start past the end and throw.
    const std::string lastName = folder.size() > parent.size() ? folder.substr(parent.size() + 1) : folder;
    if (EqualsAsciiNoCase(lastName, "Release") || EqualsAsciiNoCase(lastName, "Debug")) {
        programDir = FolderOf(parent) + "\\";
        libDir = programDir + "lib\\";
        shareDir = programDir + "share\\";
    } else {
        programDir = folder + "\\";
        libDir = programDir;
        shareDir = parent + "\\share\\";
    }
}

void TxSettings::LoadEditorFont(const SettingsPlatform& platform) {
    const char* face = platform.windowsNt ? "Terminal" : "ＭＳ ゴシック";
    const int tenths = platform.windowsNt ? 100 : 90;
    ProfileStore& store = ActiveProfileStore();
    // The raw bytes are kept as read, even when they give no usable font, so that SaveEditorFont
    // can tell whether another process has replaced them.
    storedFontBytes_ = store.GetBinary(kSection, kEditorFontKey);
    auto stored = ReadEditorFont(store, kEditorFontKey);
    const bool sized = stored && EditorFontSizeUsable(*stored);
    // A height the size does not give would draw the text at another size than the options
    // show; the size decides, as the layout page makes the height from it.
    if (sized && !FontHeightFitsSize(*stored, platform.screenResolution)) {
        stored->font.height = FontHeightForSize(stored->pointTenths, platform.screenResolution);
    }
    // The height is corrected before this test, so the platform judges the font that will really
    // be used. Without a fontUsable callback, a stored font with a usable size is enough.
    if (sized && (!platform.fontUsable || platform.fontUsable(stored->font))) {
        editorFont = *stored;
    } else {
        editorFont = platform.makePointFont ? platform.makePointFont(face, tenths) : MakePointFont(face, tenths);
    }
    // Taken after any correction or fallback, so neither counts as a change made by the user.
    fontAsLoaded_ = editorFont;
}

bool TxSettings::SaveEditorFont(ProfileStore& store) {
    // As for the blobs: written when changed here, or when the store still holds what was read
    // and that is not the font it gave.
    const auto bytes = [](const EditorFontValue& value) {
        const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
        return std::vector<std::uint8_t>(first, first + sizeof value);
    };
    const bool changed = std::memcmp(&editorFont, &fontAsLoaded_, sizeof editorFont) != 0;
    // True when loading had to correct or replace the stored font and the store has not changed
    // since. With nothing stored, both reads are empty and compare equal, so the default font is
    // written; a font another process stored meanwhile stays.
    const bool unsound = storedFontBytes_ != bytes(fontAsLoaded_) &&
                         store.GetBinary(kSection, kEditorFontKey) == storedFontBytes_;
    if (!changed && !unsound) return true;
    // On failure the remembered bytes and font stay as they were, so a later save tries again.
    if (!WriteEditorFont(store, kEditorFontKey, editorFont)) return false;
    storedFontBytes_ = bytes(editorFont);
    fontAsLoaded_ = editorFont;
    return true;
}

// Values out of range are brought into it here, and SaveRows passes the corrected value back: a
// stored HowStart of 9 loads as 3, and the next flush after a save writes 3.
void TxSettings::LoadRows(bool windowsNt) {
    howStart = Clamp(rowHowStart.GetInt(), 0, 3);
    g_optReadOnlyNoEdit = rowNoEditRO.GetInt();
    g_optAutoReload = rowAutoLoad.GetInt();
    g_optFullPathTitle = rowFullTitle.GetInt();
    g_optAbbrev = rowAbbrev.GetInt();
    g_optStripTrailingBlanks = rowNoSpaceSave.GetInt();
    g_optLockWhileOpen = rowMakeRO.GetInt();
    g_optInsertMode = rowInsertMode.GetInt();
    g_optAutoIndent = rowAutoIndent.GetInt();
    g_optDragDropEdit = rowEnableDND.GetInt();
    g_optWheelLines = rowWheelScroll.GetInt();
    g_optWheelSmooth = rowWheelSmooth.GetInt();
    g_optSearchWrap = rowWrapRound.GetInt();
    g_optRuledLineTabs = rowTabFill.GetInt();
    g_optKeywordTips = rowKeywordTip.GetInt();
    g_optLineCursor = rowLineCursor.GetInt();
    g_optShowMarks = static_cast<unsigned short>(rowLineTerm.GetInt() & 0xFFFF);
    const int caretShape = rowCaretShape.GetInt();
    g_optInsertCaret = Clamp(caretShape & 0xFF, 0, 3);
    g_optOverwriteCaret = Clamp((caretShape >> 8) & 0xFF, 0, 3);
    // Only the two scroll-bar bits may reach the splitter's window style.
    scrollBars = rowScrlBars.GetInt() & kScrollBarBits;
    const int howFar = rowHowFar.GetInt();
    // 0x00050003 gives 3 before and 5 after. The mask after the shift also removes the sign bits
    // that a negative row value would bring down.
    g_optWordScanBefore = Clamp(howFar & 0xFFFF, 0, 10000);
    g_optWordScanAfter = Clamp((howFar >> 16) & 0xFFFF, 0, 10000);
    mailQuote = rowMailQuote.GetString();
    g_optLineSpacing = Clamp(rowLineSpace.GetInt(), 0, 5);
    g_optCompletionMaxWords = Clamp(rowWordMenu.GetInt(), 1, 10000);

    gyoto = rowGyoto.GetString();
    gyomatsu = rowGyomatsu.GetString();
    // Called only now that both sets are filled, because the handler reads them through the
    // pointers LoadSettings has set.
    if (g_kinsokuHandler) g_kinsokuHandler();

    // Must be set before the clamp below uses it: a stored width of 20000 becomes 5000 on Windows
    // NT and 1000 elsewhere.
    g_maxWrapColumn = windowsNt ? 5000 : 1000;
    g_optWrapColumn = Clamp(rowLayoutWidth.GetInt(), 10, g_maxWrapColumn);
    g_hideMultiFileSearch = 1;

    for (std::size_t i = 0; i < miscEdit.size(); ++i) {
        // The words stay unmasked in the record until SaveRows, which applies the same XOR to get
        // the stored form back.
        miscEdit[i] = static_cast<std::uint32_t>(kPackedWords[i].row.GetInt()) ^ kPackedWords[i].mask;
    }
    for (const PackedField& field : kPackedFields) {
        const int value = static_cast<int>((miscEdit[field.word] >> field.shift) & FieldMask(field));
        *field.variable = FieldToVariable(field, value);
    }
    // Only a set bit acts; with the bit clear, the insert state stays as it was.
    if (miscEdit[0] & kStartOverwrite) g_insertState = 0;
    g_wheelEnabled = 1;
    if (g_drawingFixHandler) g_drawingFixHandler((miscEdit[3] & kDrawingFix) != 0);
}

// Nothing is written to the store here. SetInt and SetString load a row first if needed, then mark
// it modified if the value differs, and FlushSettingRows writes it later.
void TxSettings::SaveRows() {
    rowHowStart.SetInt(howStart);
    rowNoEditRO.SetInt(g_optReadOnlyNoEdit);
    rowAutoLoad.SetInt(g_optAutoReload);
    rowFullTitle.SetInt(g_optFullPathTitle);
    rowAbbrev.SetInt(g_optAbbrev);
    rowNoSpaceSave.SetInt(g_optStripTrailingBlanks);
    rowMakeRO.SetInt(g_optLockWhileOpen);
    rowInsertMode.SetInt(g_optInsertMode);
    rowAutoIndent.SetInt(g_optAutoIndent);
    rowEnableDND.SetInt(g_optDragDropEdit);
    rowWheelScroll.SetInt(g_optWheelLines);
    rowWheelSmooth.SetInt(g_optWheelSmooth);
    rowWrapRound.SetInt(g_optSearchWrap);
    rowTabFill.SetInt(g_optRuledLineTabs);
    rowKeywordTip.SetInt(g_optKeywordTips);
    rowLineCursor.SetInt(g_optLineCursor);
    rowLineTerm.SetInt(g_optShowMarks);
    // Relies on the insert shape staying within one byte; a larger value would run into the
    // overwrite shape. Shapes 3 and 0 give 0x300 again.
    rowCaretShape.SetInt(g_optOverwriteCaret << 8 | g_optInsertCaret);
    rowScrlBars.SetInt(scrollBars);
    rowHowFar.SetInt(g_optWordScanAfter << 16 | g_optWordScanBefore);
    rowLineSpace.SetInt(g_optLineSpacing);
    rowWordMenu.SetInt(g_optCompletionMaxWords);
    rowLayoutWidth.SetInt(g_optWrapColumn);

    for (const PackedField& field : kPackedFields) {
        const std::uint32_t bits = FieldMask(field) << field.shift;
        // Clears the field before setting it, as an OR alone could never turn a bit off, and
        // leaves the other bits alone. For 20 completion rows, bits 16 to 21 are cleared and
        // 0x00140000 is put in.
        miscEdit[field.word] = (miscEdit[field.word] & ~bits) | VariableToField(field, *field.variable) << field.shift;
    }
    for (std::size_t i = 0; i < miscEdit.size(); ++i) {
        // XOR with the same mask undoes the one on loading: 0x30000001 becomes 1 again, so an
        // untouched word equals its row and causes no write.
        kPackedWords[i].row.SetInt(static_cast<int>(miscEdit[i] ^ kPackedWords[i].mask));
    }

    rowMailQuote.SetString(mailQuote.c_str());
    rowGyoto.SetString(gyoto.c_str());
    rowGyomatsu.SetString(gyomatsu.c_str());
}

// Returns true on every path: an unusable font or colour table is replaced by its defaults, not
// reported.
bool TxSettings::LoadSettings(const SettingsPlatform& platform) {
    g_settings = this;
    // Set before the rows fill the strings: the kinsoku handler reads the sets through them.
    g_pMailQuote = &mailQuote;
    g_pKinsokuLineStart = &gyoto;
    g_pKinsokuLineEnd = &gyomatsu;
    ProfileStore& store = ActiveProfileStore();
    LoadFolders(platform.modulePath);
    LoadEditorFont(platform);
    ResetColorItems();
    const ProfileSerializer itemColors = [this](Archive& archive) { SerializeItemColors(archive); };
    // On failure the items and default names are put back in any case, before Remember takes the
    // baseline from them.
    if (!itemColorBaseline_.Load(store, itemColors)) ResetColorItems();
    itemColorBaseline_.Remember(itemColors);
    LoadRows(platform.windowsNt);
    ApplyColors(items);
    // The parts come after the rows, so their loaders can already use the option variables and the
    // record in g_settings.
    LoadPart(SettingsSlot::kFind, store);
    LoadPart(SettingsSlot::kReplace, store);
    g_markerAreaWidth = 16;
    LoadPart(SettingsSlot::kLanguages, store);
    LoadPart(SettingsSlot::kExtensionMap, store);
    LoadPart(SettingsSlot::kFileHistory, store);
    return true;
}

bool TxSettings::SaveSettings() {
    // Another record, or none, is current, so the option variables do not belong to this one and
    // must not be saved from it.
    if (g_settings != this) return true;
    ProfileStore& store = ActiveProfileStore();
    bool stored = SaveEditorFont(store);
    // The call stands left of && so that the colours are stored even when the font was refused;
    // the other way round, a failure would skip them.
    stored = itemColorBaseline_.StoreIfNeeded(store, [this](Archive& archive) { SerializeItemColors(archive); }) &&
             stored;
    SaveRows();
    // These point into this record's own strings and would dangle once it is destroyed. SaveRows
    // has already copied the texts into their rows.
    g_pMailQuote = nullptr;
    g_pKinsokuLineStart = nullptr;
    g_pKinsokuLineEnd = nullptr;
    SavePart(SettingsSlot::kLanguages, store);
    SavePart(SettingsSlot::kExtensionMap, store);
    SavePart(SettingsSlot::kFileHistory, store);
    SavePart(SettingsSlot::kFind, store);
    SavePart(SettingsSlot::kReplace, store);
    // Cleared only after the parts have saved, so their save functions can still reach the record.
    g_settings = nullptr;
    // Covers the font and the colour table only: SavePart has no result, and a refused row shows
    // in the result of FlushSettingRows.
    return stored;
}

// Puts howStart into the store at once instead of at the end of the program. The flush covers all
// loaded rows, so other rows already changed are written too, but option variables not yet copied
// by SaveRows are not.
void TxSettings::SaveOpenPolicy() {
    rowHowStart.SetInt(howStart);
    FlushSettingRows();
}
