// Small helpers the program's dialogs share: icon buttons, enabling groups of controls,
// filling combo boxes and the case-sensitive combo exchange.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

class CComboBox;
class CDataExchange;
class CDialog;

// Puts an icon on a button: with visual styles an image list (returned; the caller destroys
// it with its dialog), otherwise BS_ICON and BM_SETIMAGE (null returned).
HIMAGELIST AttachButtonIcon(HWND button, HICON icon);
void DestroyImageLists(std::vector<HIMAGELIST>& lists);
// ids ends with 0.
void EnableDlgItems(HWND dialog, const UINT* ids, bool enable);
// Appends every string; selects index when it is within the list.
void FillComboFromList(CComboBox& combo, const std::vector<std::string>& strings, int index);
// The exact-string combo exchange, except that while filling, a non-empty text selects the
// entry that matches it with case; without one the selection is cleared and the text goes
// into the combo's edit field.
void DDX_CBStringExactText(CDataExchange* dx, int id, std::string& value);
