// The settings record of the process: folders, editor font, packed option words, colour items
// and user strings; loading spreads them into the option variables and colour tables.
#pragma once

#include "settings/BlobBaseline.h"
#include "settings/ColorItem.h"
#include "settings/EditorFont.h"
#include "settings/ProfileBlob.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ProfileStore;

// What the load needs to know about the machine it runs on.
struct SettingsPlatform {
    bool windowsNt = true;
    std::string modulePath;  // the program's full path, long form
    // Whether a font can be made from a stored record; null accepts every record.
    std::function<bool(const FontRecord&)> fontUsable;
    // The record of a point font of the face and size; null uses MakePointFont.
    std::function<EditorFontValue(const char* face, int pointTenths)> makePointFont;
    // The screen's vertical dots per inch, which turn a font size into its height.
    int screenResolution = 96;
};

// Settings kept by other parts of the program, loaded and saved with the record in a fixed
// order. A slot nobody filled is skipped; its owner then keeps its own defaults.
enum class SettingsSlot { kFind, kReplace, kLanguages, kExtensionMap, kFileHistory, kCount };

struct SettingsPart {
    std::function<void(ProfileStore&)> load;
    std::function<void(ProfileStore&)> save;
};

void RegisterSettingsPart(SettingsSlot slot, SettingsPart part);

// A part kept as one profile blob; when its load fails, setDefaults restores the built-in state.
SettingsPart BlobSettingsPart(const char* section, const char* name, ProfileSerializer serializer,
                              std::function<void()> setDefaults);

// Called after every load, once g_pKinsokuLineStart and g_pKinsokuLineEnd point at the loaded
// sets; the layout builds its character map from them.
void SetKinsokuHandler(std::function<void()> handler);
// Told the multi-language drawing fix ("MiscEdit4" bit 20) after every load.
void SetDrawingFixHandler(std::function<void(bool enabled)> handler);
// Tell the handlers the loaded record's current values again, after the options changed them.
void NotifyKinsokuChanged();
void NotifyDrawingFixChanged();

class TxSettings {
public:
    static constexpr std::size_t kUserNameCount = 37;
    static constexpr std::size_t kFirstNamedItem = 32;
    static constexpr std::uint32_t kItemColorMagic = 0x49545241;
    static constexpr std::uint16_t kItemColorVersion = 3;

    TxSettings();
    // Saves when the record is still loaded.
    ~TxSettings();
    TxSettings(const TxSettings&) = delete;
    TxSettings& operator=(const TxSettings&) = delete;

    // Reads everything from the active profile store and sets g_settings to this record.
    bool LoadSettings(const SettingsPlatform& platform);
    // Writes the font and the colour items when this process changed them or the stored ones
    // could not be used, moves the option variables into the setting rows (written when the rows
    // are released) and clears g_settings. Returns false when the store refused a write; does
    // nothing when the record is not loaded.
    bool SaveSettings();
    // Writes the open policy at once.
    void SaveOpenPolicy();
    // Every item back to its built-in colour and switch; user names 30-36 back to theirs.
    void ResetColorItems();
    // The "ItemColor" image.
    void SerializeItemColors(Archive& archive);

    std::string programDir;
    std::string libDir;
    std::string shareDir;
    EditorFontValue editorFont{};
    int howStart = 0;
    int scrollBars = 0;  // 0x200000 vertical scroll bar, 0x100000 horizontal
    std::array<std::uint32_t, 7> miscEdit{};
    std::string mailQuote;
    std::string gyoto;
    std::string gyomatsu;
    ColorItems items;
    std::array<std::string, kUserNameCount> userNames;

private:
    void LoadFolders(const std::string& modulePath);
    void LoadEditorFont(const SettingsPlatform& platform);
    bool SaveEditorFont(ProfileStore& store);
    void LoadRows(bool windowsNt);
    void SaveRows();

    // What the load read, so that the save writes only what this process changed or could not use.
    std::optional<std::vector<std::uint8_t>> storedFontBytes_;
    EditorFontValue fontAsLoaded_{};
    BlobBaseline itemColorBaseline_;
};

// The one record while it is loaded, else null.
extern TxSettings* g_settings;

// Whether typing inserts: always, never, or as the Insert key left it.
bool IsInsertMode();
