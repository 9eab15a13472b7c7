// A dialog box from a template: modal with its own message loop (the owner disabled, the
// windows' PreTranslateMessage before IsDialogMessage) or modeless, with data exchange.
#pragma once

#include <windows.h>

#include "framework/Wnd.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    CDialog() = default;
    // The template is resource templateId of the resource module.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Uses a template in memory instead; it must outlive the dialog.
    void InitModalIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent = nullptr);

    // Runs the dialog modally; returns the EndDialog result, or -1 when the dialog could not be
    // made (no template).
    virtual INT_PTR DoModal();
    // Makes the dialog modeless (from the resource, or from the template in memory when
    // templateId is 0).
    bool Create(UINT templateId, CWnd* parent = nullptr);
    // Ends a modal dialog with result once the current message is handled; hides a modeless one.
    void EndDialog(int result);

    // Reads the controls into the members (save) or fills them; false when a value was refused,
    // after its message was shown and its control focused.
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* dx) {}

    // Fills the controls; true gives the focus to the first control.
    virtual bool OnInitDialog();
    // The OK button: exchange, then end with IDOK when every value was taken.
    virtual void OnOK();
    virtual void OnCancel();
    // Reads the controls and ends the dialog with result once every value was taken; false keeps
    // the dialog open, the refused value's control focused. Every closing that keeps what was
    // typed goes this way.
    bool EndWithExchange(int result);

    // Keys for the dialog's own controls go through IsDialogMessage.
    bool PreTranslateMessage(MSG* message) override;

    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    bool IsModal() const { return m_modal; }

    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;
    // The owner of a modal dialog: the parent's top-level window, else the main window.
    HWND GetModalOwner() const;
    // The template to create from, null when there is none.
    const DLGTEMPLATE* FindTemplate() const;
    // The dialog procedure of every framework dialog; the subclassed window does the work.
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId = 0;
    const DLGTEMPLATE* m_template = nullptr;

private:
    void RunModalLoop();
    // The framework windows from the message's window up to this dialog, each may take it.
    bool PreTranslateModal(MSG* message);

    bool m_modal = false;
    bool m_endModal = false;
    INT_PTR m_modalResult = -1;
};
