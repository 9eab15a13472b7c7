// The recent-file list: newest first, kept in the profile, shown in the file menu.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class CCmdUI;

class CRecentFileList {
public:
    // Entries are stored as entryFormat (with one %d counting from 1) under section.
    CRecentFileList(UINT firstCommandId, const char* section, const char* entryFormat, int size);

    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_names.size()); }
    const std::string& operator[](int index) const { return m_names[index]; }

    // Puts path first; an entry of the same path (compared without regard to ASCII case) goes.
    void Add(const char* path);
    void Remove(int index);
    void ReadList();
    // Another running copy of the program may have written the list meanwhile: the paths added
    // here since the list was read come first, then the stored ones in their order, without the
    // paths removed here; the list becomes what was written. Nothing is written when this copy
    // added and removed nothing.
    void WriteList();
    // Replaces the menu's list items (or its placeholder) with one item per entry.
    void UpdateMenu(CCmdUI* ui);

private:
    UINT m_firstId;
    std::string m_section;
    std::string m_entryFormat;
    int m_size;
    std::vector<std::string> m_names;
    std::vector<std::string> m_added;    // since the list was read or written
    std::vector<std::string> m_removed;
    std::string m_placeholder;  // the menu's text while the list is empty
};
