// The recent-file list.
#include "framework/RecentFileList.h"

#include <cstdio>

#include "base/ProfileStore.h"
#include "framework/CmdUI.h"

namespace {

// Keeps a bounded list of paths, newest first, and carries it between the profile store and a
// menu. Beside the visible list, the object tracks which paths were added and which were removed
// since the last read, so that writing can merge with whatever the store holds by then. Path
// comparisons go through one case-insensitive test, which keeps the list free of entries differing
// only in case when paths are added. Reading drops pending changes, so it belongs before adding or
// removing.
bool SamePath(const std::string& a, const std::string& b) {
    // CompareStringA reads both in the ANSI code page (932), so a trail byte is never taken
    // for a letter.
    if (a.size() != b.size()) return false;
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) == CSTR_EQUAL;
}

bool Holds(const std::vector<std::string>& paths, const std::string& path) {
    for (const std::string& held : paths) {
        if (SamePath(held, path)) return true;
    }
    return false;
}

void Forget(std::vector<std::string>& paths, const std::string& path) {
    for (auto it = paths.begin(); it != paths.end(); ++it) {
        if (SamePath(*it, path)) {
            paths.erase(it);
            return;
        }
    }
}

// The format is expanded with a 1-based number; a result longer than 63 characters is cut to fit
// the buffer.
std::string EntryName(const std::string& format, int number) {
    char name[64];
    std::snprintf(name, sizeof name, format.c_str(), number);
    return name;
}

}  // namespace

CRecentFileList::CRecentFileList(UINT firstCommandId, const char* section, const char* entryFormat, int size)
    : m_firstId(firstCommandId), m_section(section), m_entryFormat(entryFormat), m_size(size) {}

void CRecentFileList::Add(const char* path) {
    if (!path || !*path) return;
    // The copy is taken before erasing because path may point into an entry of m_names itself.
    std::string name = path;
    for (auto it = m_names.begin(); it != m_names.end(); ++it) {
        if (SamePath(*it, name)) {
            m_names.erase(it);
            break;
        }
    }
    m_names.insert(m_names.begin(), name);
    if (static_cast<int>(m_names.size()) > m_size) m_names.resize(m_size);
    // A path is kept in at most one of m_removed and m_added, so the latest action on it decides
    // what WriteList does.
    Forget(m_removed, name);
    if (!Holds(m_added, name)) m_added.push_back(name);
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= GetCount()) return;
    Forget(m_added, m_names[index]);
    // Recording the removal keeps WriteList from bringing the path back out of the store.
    if (!Holds(m_removed, m_names[index])) m_removed.push_back(m_names[index]);
    m_names.erase(m_names.begin() + index);
}

void CRecentFileList::ReadList() {
    m_names.clear();
    m_added.clear();
    m_removed.clear();
    ProfileStore& store = ActiveProfileStore();
    for (int i = 0; i < m_size; ++i) {
        std::optional<std::string> name = store.GetString(m_section.c_str(), EntryName(m_entryFormat, i + 1).c_str());
        // Gaps are closed: with entries 1 and 3 stored, the list holds them at indexes 0 and 1.
        if (name && !name->empty()) m_names.push_back(*name);
    }
}

void CRecentFileList::WriteList() {
    if (m_added.empty() && m_removed.empty()) return;
    std::vector<std::string> merged;
    for (const std::string& name : m_names) {
        if (Holds(m_added, name)) merged.push_back(name);
    }
    // ReadList clears the list and both change records, so what the merge needs is copied first.
    // Example: this copy added C to A, B while the store became D, A, B; merged starts as C, then
    // takes D, A, B, giving C, D, A, B before the size limit.
    const std::vector<std::string> added = merged;
    const std::vector<std::string> removed = m_removed;
    ReadList();
    for (const std::string& name : m_names) {
        if (!Holds(added, name) && !Holds(removed, name)) merged.push_back(name);
    }
    if (static_cast<int>(merged.size()) > m_size) merged.resize(m_size);
    m_names = merged;
    ProfileStore& store = ActiveProfileStore();
    for (int i = 0; i < m_size; ++i) {
        std::string entry = EntryName(m_entryFormat, i + 1);
        if (i < GetCount()) {
            store.SetString(m_section.c_str(), entry.c_str(), m_names[i]);
        } else {
            // Slots past the end are deleted, or a shortened list would leave old paths to be read
            // again.
            store.DeleteValue(m_section.c_str(), entry.c_str());
        }
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* ui) {
    HMENU menu = ui->m_pMenu;
    if (!menu || ui->m_pSubMenu) return;
    // The text is fetched only while none is held, and before the deletions below can take the
    // placeholder item away.
    if (m_placeholder.empty()) {
        char text[256];
        int length = GetMenuStringA(menu, ui->m_nIndex, text, sizeof text, MF_BYPOSITION);
        m_placeholder.assign(text, length > 0 ? length : 0);
    }
    for (int i = 0; i < m_size; ++i) DeleteMenu(menu, m_firstId + i, MF_BYCOMMAND);
    if (m_names.empty()) {
        InsertMenuA(menu, ui->m_nIndex, MF_BYPOSITION | MF_STRING | MF_GRAYED, m_firstId, m_placeholder.c_str());
        ui->m_bEnableChanged = true;
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        // "&1 name" .. "1&0 name": '&' in a path would start a mnemonic, so it is doubled.
        std::string label = i < 9 ? "&" + std::to_string(i + 1) : "1&0";
        label += ' ';
        // Going byte by byte is sound in code page 932, since '&' (0x26) lies below every trail
        // byte.
        for (char c : m_names[i]) {
            label += c;
            if (c == '&') label += '&';
        }
        InsertMenuA(menu, ui->m_nIndex + i, MF_BYPOSITION | MF_STRING, m_firstId + i, label.c_str());
    }
    // The caller goes on after the last item put in.
    ui->m_nIndex += GetCount() - 1;
    ui->m_nIndexMax = GetMenuItemCount(menu);
    ui->m_bEnableChanged = true;
}
