// The open and save dialog.
#include "framework/FileDialog.h"

#include <dlgs.h>

#include <algorithm>
#include <cstring>

#include "base/PathUtil.h"
#include "base/ShowMessage.h"
#include "base/Sjis.h"
#include "framework/Resources.h"
#include "framework/TxMessages.h"
#include "resources/CommandIds.h"

namespace {

const char kNameTooLong[] = "ファイル名が長すぎます.\nフォルダを含めて %d バイトまでの名前にしてください.";

// Copies at most size - 1 bytes of text, never splitting a double-byte character.
void CopyBounded(char* buffer, std::size_t size, const char* text) {
    std::size_t length = std::strlen(text);
    const char* end = text + length;
    const char* cut = text;
    while (cut < end) {
        const char* next = sjis::NextChar(cut, end);
        if (static_cast<std::size_t>(next - text) > size - 1) break;
        cut = next;
    }
    std::size_t copied = static_cast<std::size_t>(cut - text);
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
}

}  // namespace

CFileDialog::CFileDialog(bool open, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : CCommonDialog(parent), m_bOpenFileDialog(open) {
    std::memset(&m_ofn, 0, sizeof m_ofn);
    std::memset(m_szFileName, 0, sizeof m_szFileName);
    std::memset(m_szFileTitle, 0, sizeof m_szFileTitle);
    if (fileName) CopyBounded(m_szFileName, sizeof m_szFileName, fileName);
    m_hasDefaultExtension = defaultExtension != nullptr;
    if (defaultExtension) m_strDefaultExtension = defaultExtension;
    if (filter) {
        // '|' becomes NUL; a '|' byte inside a double-byte character stays.
        m_strFilter = filter;
        const char* start = m_strFilter.data();
        const char* end = start + m_strFilter.size();
        for (const char* p = start; p < end; p = sjis::NextChar(p, end)) {
            if (*p == '|') m_strFilter[static_cast<std::size_t>(p - start)] = '\0';
        }
        m_strFilter.push_back('\0');
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLEHOOK;
    m_ofn.lpfnHook = HookProc;
    // An empty extension is not none: with it the dialog adds the chosen filter's extension.
    m_ofn.lpstrDefExt = m_hasDefaultExtension ? m_strDefaultExtension.c_str() : nullptr;
    m_ofn.lpstrFilter = m_strFilter.empty() ? nullptr : m_strFilter.c_str();
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    // Nothing of an earlier name may follow the initial one.
    std::size_t used = std::strlen(m_szFileName);
    std::memset(m_szFileName + used, 0, sizeof m_szFileName - used);
    m_ofn.hwndOwner = GetModalOwner();
    if (m_childTemplateId) {
        m_ofn.Flags |= OFN_ENABLETEMPLATE;
        m_ofn.hInstance = GetResourceInstance();
        m_ofn.lpTemplateName = MAKEINTRESOURCEA(m_childTemplateId);
    }
    return RunSystemDialog([this] {
        return (m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn)) != FALSE;
    });
}

std::string CFileDialog::GetPathName() const {
    if (m_hWnd) {
        char path[MAX_PATH * 2] = {};
        if (::SendMessageA(m_hWnd, CDM_GETSPEC, sizeof path, reinterpret_cast<LPARAM>(path)) > 1 &&
            ::SendMessageA(m_hWnd, CDM_GETFILEPATH, sizeof path, reinterpret_cast<LPARAM>(path)) > 0) {
            return path;
        }
        return std::string();
    }
    return m_ofn.lpstrFile ? std::string(m_ofn.lpstrFile) : std::string();
}

bool CFileDialog::OnHookMessage(HWND hooked, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR* result) {
    if (message != WM_NOTIFY) return false;
    // The explorer dialog sends its notifications to the hooked child; the answer goes into
    // the child's dialog result.
    LRESULT answer = OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam));
    ::SetWindowLongPtrA(hooked, DWLP_MSGRESULT, answer);
    *result = TRUE;
    return true;
}

LRESULT CFileDialog::OnNotify(WPARAM, NMHDR* header) {
    auto* notify = reinterpret_cast<OFNOTIFYA*>(header);
    OFNOTIFYA* saved = m_pofnTemp;
    m_pofnTemp = notify;
    LRESULT answer = 0;
    switch (header->code) {
    case CDN_INITDONE: OnInitDone(); break;
    case CDN_SELCHANGE: OnFileNameChange(); break;
    case CDN_FOLDERCHANGE: OnFolderChange(); break;
    case CDN_SHAREVIOLATION: answer = OnShareViolation(notify->pszFile); break;
    case CDN_FILEOK: answer = OnFileNameOK() ? 1 : 0; break;
    case CDN_TYPECHANGE: OnTypeChange(); break;
    case CDN_HELP:
        // The dialog's help command when it has one, else help on the dialog's own topic.
        if (!OnCmdMsg(ID_HELP, CmdCall::Run, nullptr)) SendMessage(WM_COMMANDHELP, 0, 0);
        break;
    default: break;
    }
    m_pofnTemp = saved;
    return answer;
}

LRESULT CFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The system's dialog builds the path of a typed name in a buffer of its own without
    // checking its length (Wine's ends in a page fault): a longer name never reaches it.
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && !TypedNameFits()) {
        ShowMessage(mb::kOk | mb::kIconWarning, kNameTooLong, static_cast<int>(kFileBufferSize - 1));
        HWND box = ::GetDlgItem(m_hWnd, cmb13);
        if (box) ::SetFocus(box);
        return 0;
    }
    return CCommonDialog::WindowProc(message, wParam, lParam);
}

bool CFileDialog::TypedNameFits() const {
    HWND box = ::GetDlgItem(m_hWnd, cmb13);
    if (!box) box = ::GetDlgItem(m_hWnd, edt1);
    if (!box) return true;
    std::string typed(static_cast<std::size_t>(::GetWindowTextLengthA(box)) + 1, '\0');
    ::GetWindowTextA(box, &typed[0], static_cast<int>(typed.size()));
    typed.resize(std::strlen(typed.c_str()));
    char folder[MAX_PATH * 2] = {};
    if (::SendMessageA(m_hWnd, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder)) < 0) folder[0] = 0;
    return TypedNamePathLength(folder, typed.c_str(), AddedExtensionLength()) < kFileBufferSize;
}

std::size_t CFileDialog::AddedExtensionLength() const {
    if (!m_hasDefaultExtension) return 0;
    if (!m_strDefaultExtension.empty()) return m_strDefaultExtension.size();
    // An empty default extension takes the chosen filter's: count the longest of them all.
    std::size_t longest = 0;
    const char* p = m_strFilter.c_str();
    const char* end = p + m_strFilter.size();
    for (bool pattern = false; p < end && *p; p += std::strlen(p) + 1, pattern = !pattern) {
        if (!pattern) continue;
        for (const char* dot = std::strchr(p, '.'); dot; dot = std::strchr(dot + 1, '.')) {
            longest = std::max(longest, std::strcspn(dot + 1, ";"));
        }
    }
    return longest;
}

