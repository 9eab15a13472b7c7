// Data exchange between a dialog's controls and its members, and the checks on the values
// read; a refused value shows its message, focuses its control and stops the exchange.
#pragma once

#include <windows.h>

#include <string>

class CDialog;
class CWnd;

// Thrown by CDataExchange::Fail and caught by CDialog::UpdateData; it never leaves the exchange.
struct DataExchangeFailure {};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, bool saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // True while reading the controls, false while filling them.
    bool m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

    // The control of the next exchange; it is the one focused when a check fails.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Shows the message of a refused value, focuses the last control and stops the exchange.
    [[noreturn]] void Fail(const char* format, ...);

    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, float& value);
void DDX_Text(CDataExchange* dx, int id, std::string& value);
// 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);
// id is the first button of a group of radio buttons; value is the index of the checked one,
// -1 when none is.
void DDX_Radio(CDataExchange* dx, int id, int& value);
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
// Fills by selecting the entry equal to value (the list's exact search, which ignores case),
// or, without one, by putting value into the edit field; reads the combo's text.
void DDX_CBStringExact(CDataExchange* dx, int id, std::string& value);
// Ties a control object to the dialog's control on the first exchange.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxFloat(CDataExchange* dx, float value, float minValue, float maxValue);
// The text may hold at most maxBytes bytes; while filling, the edit control is limited to it.
void DDV_MaxChars(CDataExchange* dx, const std::string& value, int maxBytes);
