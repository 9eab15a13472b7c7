// Identifiers of the search dialogs and their controls.
#pragma once

#define IDD_GOTO_LINE                  300
#define IDD_FIND_FUZZY                 318

#define IDC_GOTO_FILE_LINE             3000
#define IDC_GOTO_BY_FILE_LINE          3052
#define IDC_GOTO_BY_DISPLAY_LINE       3053
#define IDC_GOTO_DISPLAY_LINE          3054

#define IDC_FUZZY_FIRST_CHECK          3080
#define IDC_FUZZY_VARIANT_FILE         3089
#define IDC_FUZZY_BROWSE               3090
