// The replace dialog's program-wide state and the "Replace" settings blob that keeps it.
#pragma once

#include "base/Archive.h"

#include <cstdint>
#include <string>

// Where replace-all works.
namespace replace_range {
constexpr int kSelection = 0;
constexpr int kFromCaret = 1;
constexpr int kWholeFile = 2;
}  // namespace replace_range

extern std::string g_replaceString;  // the replacement text
extern int g_replaceInitFromFind;    // the replacement starts as a copy of the find text
extern int g_replaceAllRange;        // a replace_range value

constexpr std::uint32_t kReplaceSettingsMagic = 0x51525343;  // "CSRQ"
constexpr std::uint16_t kReplaceSettingsVersion = 1;

// Stores the state, or loads it whole before applying any of it: the range is clamped to
// 0-2, the option to 0 or 1 and the history cut to its limit. A refused header also empties
// the replacement history, then throws.
void SerializeReplaceSettings(Archive& archive);
void ResetReplaceSettings();
// Registers the blob ("Workspace", "Replace") with the settings record.
void RegisterReplaceSettings();
