// Identifiers of the search dialogs and their controls.
#pragma once

// The search ids keep to two ranges: dialogs, a menu and icons lie between 300 and 320, and the
// controls run from 3000 to 3090 with one exception at 57670. Win32 needs a control id to be
// unique only within its dialog, so a number may recur elsewhere: 3015 is a button here and a
// field of the properties page in ShellResources.h. The gap from 3043 to 3051 is taken by
// TransformResources.h.
#define IDD_GOTO_LINE                  300
#define IDD_FIND_FUZZY                 318
#define IDD_REPLACE                    301
#define IDD_FIND                       302
#define IDM_FUZZY_MENU                 320

// Icons of the small buttons.
#define IDI_PATTERN_MENU               306
// These four icons run in the same order as the buttons IDC_SCAN_FIRST to IDC_SCAN_LAST, each 2754
// below its button: 311 and 3065, 314 and 3068.
#define IDI_SCAN_FIRST                 311
#define IDI_SCAN_PREVIOUS              312
#define IDI_SCAN_NEXT                  313
#define IDI_SCAN_LAST                  314
#define IDI_REPLACE_UNDO               315
#define IDI_REPLACE_REDO               316
#define IDI_FUZZY_SETTINGS             319

#define IDC_GOTO_FILE_LINE             3000
#define IDC_GOTO_BY_FILE_LINE          3052
#define IDC_GOTO_BY_DISPLAY_LINE       3053
#define IDC_GOTO_DISPLAY_LINE          3054

// No name here takes 3081 to 3088; look for code that counts up from 3080 before giving one of
// them to a new control.
#define IDC_FUZZY_FIRST_CHECK          3080
#define IDC_FUZZY_VARIANT_FILE         3089
#define IDC_FUZZY_BROWSE               3090

// The find and replace dialogs.
#define IDC_FIND_PREVIOUS              3001
#define IDC_FIND_TEXT                  3002
#define IDC_REPLACE_TEXT               3003
#define IDC_FIND_NEXT                  3004
#define IDC_FIND_WORD                  3005
#define IDC_FIND_CASE                  3006
#define IDC_FIND_REGEX                 3007
#define IDC_FIND_MARK_ALL              3008
#define IDC_REPLACE_ALL                3011
// The three ranges are consecutive, 3012 to 3014, as Win32 calls that take the first and last id
// of a radio group require.
#define IDC_REPLACE_RANGE_SELECTION    3012
#define IDC_REPLACE_RANGE_CARET        3013
#define IDC_REPLACE_RANGE_FILE         3014
#define IDC_REPLACE_ONE                3015
#define IDC_FIND_INCREMENTAL           3024
#define IDC_FIND_PATTERN_MENU          3041
#define IDC_REPLACE_PATTERN_MENU       3042
#define IDC_FIND_CLOSE_WHEN_FOUND      3055
#define IDC_REPLACE_INIT_FROM_FIND     3056
#define IDC_FIND_MARK_KIND             3057
#define IDC_FIND_MULTI_FILE            3060
#define IDC_FIND_SEPARATOR             3072
#define IDC_FIND_TEXT_START            3073
#define IDC_FIND_TEXT_END              3074
#define IDC_REPLACE_RANGE_GROUP        3075
#define IDC_REPLACE_UNDO               3076
#define IDC_REPLACE_REDO               3077
#define IDC_FIND_FUZZY                 3078
#define IDC_FIND_FUZZY_SETTINGS        3079
// Above 32767, so it turns negative if narrowed to a signed 16-bit value; keep it in an int or a
// WORD.
#define IDC_FIND_HELP                  57670

// The multi-file part of the find and replace dialogs.
#define IDC_SCAN_KIND_LABEL            3058
#define IDC_SCAN_KIND                  3059
#define IDC_SCAN_SKIP_TAGS             3061
#define IDC_SCAN_BACK_TO_SINGLE        3062
#define IDC_SCAN_UPDATE_SCREEN         3064
#define IDC_SCAN_FIRST                 3065
#define IDC_SCAN_PREVIOUS              3066
#define IDC_SCAN_NEXT                  3067
#define IDC_SCAN_LAST                  3068
#define IDC_SCAN_FILTER                3069
#define IDC_SCAN_SHOW_ITEM             3070
#define IDC_SCAN_FILTER_LABEL          3071
