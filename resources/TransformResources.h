// Identifiers of the transformation dialogs and their controls.
#pragma once

// The dialogs and controls here use numbers left free by SearchResources.h: 307 and 308 among its
// resources, 3043 to 3051 between its 3042 and 3052.
#define IDD_CONTROL_CODE               307
#define IDD_WIDTH_CONVERT              308

#define IDC_CONTROL_CODE_LIST          3043
#define IDC_WIDTH_LETTERS              3044
#define IDC_WIDTH_DIGITS               3045
#define IDC_WIDTH_KATAKANA             3046
#define IDC_WIDTH_ASCII_SYMBOLS        3047
#define IDC_WIDTH_SPACE                3048
#define IDC_WIDTH_KANA_SYMBOLS         3049
#define IDC_WIDTH_SELECTION            3050
#define IDC_WIDTH_WHOLE_FILE           3051
