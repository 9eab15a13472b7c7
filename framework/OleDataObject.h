// The receiving side of OLE data: an IDataObject asked for formats and global blocks.
#pragma once

#include <windows.h>

#include <ole2.h>

class COleDataObject {
public:
    COleDataObject() = default;
    explicit COleDataObject(IDataObject* data) : m_data(data) {}

    void Attach(IDataObject* data) { m_data = data; }
    IDataObject* Data() const { return m_data; }

    bool IsDataAvailable(UINT format) const;
    // A global block of the format that the caller frees with GlobalFree; null when not offered.
    HGLOBAL GetGlobalData(UINT format) const;

private:
    IDataObject* m_data = nullptr;
};
