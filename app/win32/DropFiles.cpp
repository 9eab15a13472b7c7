// Dropped files as text.
#include "app/win32/DropFiles.h"

#include <shellapi.h>

#include "base/PathUtil.h"
#include "base/SjisCompare.h"
#include "framework/UiSeams.h"

namespace {

// The volume-label attribute bit of the file status.
constexpr DWORD kVolumeLabel = 0x8;

// Turns a drop handle into text by asking for each path in turn, reading its attributes and
// testing them against the caller's flags. The extension test here ignores case, so "A.EXE" counts
// as a program. The walk stops at the first refused item, but what was accepted before it stays in
// the text.
bool IsProgram(const char* path) {
    const char* extension = PathExtension(path);
    return sjis::CompareNoCase(extension, ".exe") == 0 || sjis::CompareNoCase(extension, ".com") == 0;
}

bool Accepts(const char* path, DWORD attributes, int flags) {
    // Tested first, so no flag can admit a volume label.
    if (attributes & kVolumeLabel) return false;
    if ((attributes & FILE_ATTRIBUTE_HIDDEN) && !(flags & dropflag::kHidden)) return false;
    if ((attributes & FILE_ATTRIBUTE_SYSTEM) && !(flags & dropflag::kSystem)) return false;
    bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (folder && !(flags & dropflag::kFolders)) return false;
    if (!folder && !(flags & dropflag::kFiles)) return false;
    if ((flags & dropflag::kProgramsOnly) && (folder || !IsProgram(path))) return false;
    return true;
}

}  // namespace

int DropFilesToText(HDROP drop, std::string& text, int flags) {
    text.clear();
    int accepted = 0;
    // The index 0xFFFFFFFF asks for the number of dropped items instead of a path.
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char path[MAX_PATH * 2];
        if (!DragQueryFileA(drop, i, path, sizeof path)) continue;
        DWORD attributes = GetFileAttributesA(path);
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        if (!Accepts(path, attributes, flags) || (accepted > 0 && !(flags & dropflag::kSeveral))) {
            Ui().messageBeep(MB_OK);
            break;
        }
        if (accepted == 0) {
            text = path;
        } else {
            // The first path gets its quotes only when a second arrives: C:\a alone stays bare,
            // then becomes "C:\a" "C:\b".
            if (accepted == 1) text = "\"" + text + "\"";
            text += " \"";
            text += path;
            text += "\"";
        }
        ++accepted;
    }
    // Reached after a refusal as well, so the handle is released on either way out of the loop;
    // the caller must not use it afterwards.
    DragFinish(drop);
    return accepted;
}
