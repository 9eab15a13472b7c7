// The system's explorer-style open and save dialog with the framework's hook, an optional
// child template and virtual notifications.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "framework/CommonDialog.h"

class CFileDialog : public CCommonDialog {
public:
    // filter separates its descriptions and patterns with '|'; fileName is copied into the
    // 260-byte name buffer (at most 259 bytes, cut at a character boundary).
    CFileDialog(bool open, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                CWnd* parent = nullptr);
    ~CFileDialog() override;

    // IDOK when a file was chosen, else IDCANCEL.
    INT_PTR DoModal() override;
    // While the dialog is open the name typed or chosen there, else the name buffer.
    std::string GetPathName() const;
    bool IsOpenDialog() const { return m_bOpenFileDialog; }
    // A child dialog template (resource id of the resource module) placed inside the dialog.
    void SetChildTemplate(UINT templateId) { m_childTemplateId = templateId; }

    // Notifications while the dialog is open.
    virtual UINT OnShareViolation(const char* path) { return 0; }
    // True refuses the name (the dialog stays open).
    virtual bool OnFileNameOK() { return false; }
    virtual void OnLBSelChangedNotify(UINT id, UINT current, UINT code) {}
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}

    OPENFILENAMEA m_ofn;

    static constexpr std::size_t kFileBufferSize = 260;
    static constexpr std::size_t kTitleBufferSize = 64;

protected:
    // OK with a name too long for the name buffer is refused with a message, the name kept.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(WPARAM id, NMHDR* header) override;
    HWND HookTarget(HWND hooked) const override { return ::GetParent(hooked); }
    bool OnHookMessage(HWND hooked, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) override;

    bool m_bOpenFileDialog;
    char m_szFileName[kFileBufferSize];
    char m_szFileTitle[kTitleBufferSize];
    std::string m_strFilter;
    std::string m_strDefaultExtension;
    bool m_hasDefaultExtension = false;
    // The notification record while a notification is being handled.
    OFNOTIFYA* m_pofnTemp = nullptr;
    UINT m_childTemplateId = 0;

private:
    // Whether the path the dialog makes of its name box and folder fits the name buffer.
    bool TypedNameFits() const;
    // The length of the longest extension the dialog may add to a name without one.
    std::size_t AddedExtensionLength() const;
};
