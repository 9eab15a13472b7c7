// The find dialog's program-wide options and the "Find" settings blob that keeps them, with the
// search state, the variant-file path and the find and filter histories, between runs.
#pragma once

#include "base/Archive.h"
#include "settings/Settings.h"

#include <cstdint>
#include <string>

// The highest bookmark kind the document keeps; mark-all uses kinds 1 to this.
constexpr int kHighestBookmarkKind = 1;
// The longest multi-file filter text, in bytes.
constexpr std::size_t kScanFilterLimit = 255;

extern int g_searchIncremental;   // incremental search
extern int g_closeWhenFound;      // close the find dialog after a successful search
extern int g_markKindIndex;       // bookmark kind - 1 used by mark-all
extern int g_multiFileMode;       // multi-file layout shown
extern int g_scanSkipTags;
extern int g_scanShowItem;
extern int g_scanUpdateScreen;
extern int g_scanBackToSingle;    // open in the single-file layout
extern std::string g_scanFilter;

constexpr std::uint32_t kFindSettingsMagic = 0x49467143;  // "CqFI"
constexpr std::uint16_t kFindSettingsVersion = 1;

// Stores the state, or loads it: a load reads the whole image first and changes nothing unless
// it all reads; loaded switches become 0 or 1, the mark kind is clamped and each history is cut
// to its limit. A refused header also empties the find history, then throws.
void SerializeFindSettings(Archive& archive);
// The built-in state of everything the blob holds.
void ResetFindSettings();
// Registers the blob ("Workspace", "Find") with the settings record.
void RegisterFindSettings();
