// The exchange functions and checks; texts of refused values are the program's own.
#include "framework/DataExchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "base/ShowMessage.h"
#include "framework/Dialog.h"

namespace {

// Moves values between a dialog's controls and its members, in the direction given by
// m_bSaveAndValidate. The DDX functions record their control in the exchange; a parse failure or a
// DDV check then calls Fail, which tells the user, focuses the recorded control and throws. A DDV
// check must therefore come right after the DDX call for the same value. Numbers are parsed into a
// local first, so unreadable text leaves the member as it was.
bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }

// Only blanks may follow a number; blanks are never the trail byte of a double-byte character.
bool OnlyBlanksFrom(const char* cursor) {
    while (IsBlankByte(*cursor)) ++cursor;
    return *cursor == '\0';
}

bool ParseInt(const std::string& text, int& value) {
    const char* start = text.c_str();
    while (IsBlankByte(*start)) ++start;
    if (*start == '\0') return false;
    char* end = nullptr;
    errno = 0;
    long parsed = std::strtol(start, &end, 10);
    // strtol clamps an overflowing number and reports it through errno, which is why errno is
    // cleared above. The INT_MIN and INT_MAX tests matter where long is wider than int. For "12a"
    // end stops at the letter, and the check for trailing blanks refuses it.
    if (end == start || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
    if (!OnlyBlanksFrom(end)) return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseFloat(const std::string& text, float& value) {
    const char* start = text.c_str();
    while (IsBlankByte(*start)) ++start;
    if (*start == '\0') return false;
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(start, &end);
    // The number must also fit a float: 1e39 is a valid double but lies above FLT_MAX, about
    // 3.4e38, so it is refused.
    if (end == start || errno == ERANGE || parsed > FLT_MAX || parsed < -FLT_MAX) return false;
    if (!OnlyBlanksFrom(end)) return false;
    value = static_cast<float>(parsed);
    return true;
}

bool IsRadioButton(HWND window) {
    return (::SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    HWND control = m_pDlgWnd->GetDlgItem(id);
    m_hWndLastControl = control;
    // PrepareEditCtrl sets this again afterwards, so Fail selects text only in a control prepared
    // as an edit control.
    m_bEditLastControl = false;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ShowMessageV(mb::kOk | mb::kIconWarning, format, args);
    va_end(args);
    if (m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    // Leaves the exchange at once: later controls are not read, while members exchanged earlier
    // keep their new values.
    throw DataExchangeFailure{};
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        int parsed = 0;
        if (!ParseInt(CWnd::WindowText(control), parsed)) dx->Fail("整数を入力してください.");
        value = parsed;
    } else {
        // The longest int, -2147483648, takes 11 characters and the final null, so 16 bytes are
        // enough.
        char text[16];
        std::snprintf(text, sizeof text, "%d", value);
        ::SetWindowTextA(control, text);
    }
}

void DDX_Text(CDataExchange* dx, int id, float& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        float parsed = 0;
        if (!ParseFloat(CWnd::WindowText(control), parsed)) dx->Fail("数値を入力してください.");
        value = parsed;
    } else {
        char text[32];
        // FLT_DIG is 6 digits, which hides the float's rounding: 0.1f is about 0.10000000149 as a
        // double and shows as 0.1.
        std::snprintf(text, sizeof text, "%.*g", FLT_DIG, static_cast<double>(value));
        ::SetWindowTextA(control, text);
    }
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = CWnd::WindowText(control);
    } else {
        ::SetWindowTextA(control, value.c_str());
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    } else {
        // A value outside 0 to 2 is reset in the member itself, not only on the button.
        if (value < 0 || value > 2) value = 0;
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
    HWND first = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND button = first; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
        // The group runs through the following siblings until one with WS_GROUP, which starts the
        // next group. The first button may carry that style itself, so it is exempt.
        if (button != first && (::GetWindowLongPtrA(button, GWL_STYLE) & WS_GROUP)) break;
        // Other controls between the buttons do not use up an index: radio, static, radio gives
        // the two radios 0 and 1.
        if (!IsRadioButton(button)) continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
    } else {
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
}

void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = CWnd::WindowText(control);
        return;
    }
    if (!value.empty()) {
        // The -1 starts the search at the top of the list. An empty value skips the search and
        // clears the selection and the text below.
        LRESULT found = ::SendMessageA(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(value.c_str()));
        if (found != CB_ERR) {
            ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
            return;
        }
    }
    ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ::SetWindowTextA(control, value.c_str());
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // Later exchanges find m_hWnd set and must not subclass the control again.
    if (!control.m_hWnd) control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
    dx->PrepareCtrl(id);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
    if (!dx->m_bSaveAndValidate) return;
    // Both limits are allowed values. The DDX call has already stored the number, so the member
    // holds the refused value when Fail throws.
    if (value < minValue || value > maxValue) {
        dx->Fail("%d から %d までの整数を入力してください.", minValue, maxValue);
    }
}

void DDV_MinMaxFloat(CDataExchange* dx, float value, float minValue, float maxValue) {
    if (!dx->m_bSaveAndValidate) return;
    if (value < minValue || value > maxValue) {
        dx->Fail("%.*g から %.*g までの数値を入力してください.", FLT_DIG, static_cast<double>(minValue), FLT_DIG,
                 static_cast<double>(maxValue));
    }
}

void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxBytes) {
    if (!dx->m_bSaveAndValidate) {
        if (dx->m_hWndLastControl && dx->m_bEditLastControl) {
            ::SendMessageA(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxBytes), 0);
        }
        return;
    }
    // Counts bytes, not characters: with maxBytes 8, four double-byte characters fit and a fifth
    // is refused.
    if (value.size() > static_cast<std::size_t>(maxBytes)) {
        dx->Fail("%d バイト以内で入力してください.", maxBytes);
    }
}
