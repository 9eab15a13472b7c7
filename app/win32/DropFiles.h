// The text of files dropped on a control: one path as it is, several in double quotes
// separated by blanks.
#pragma once

#include <windows.h>

#include <string>

// Flags of what is accepted.
namespace dropflag {
constexpr int kFiles = 0x1, kFolders = 0x2, kSeveral = 0x4, kHidden = 0x8, kSystem = 0x10, kProgramsOnly = 0x20;
}  // namespace dropflag

// Sets text from the drop and finishes it; returns how many items were accepted. A refused
// item, or a second one without kSeveral, beeps and ends the list; items whose attributes
// cannot be read are skipped.
int DropFilesToText(HDROP drop, std::string& text, int flags);
