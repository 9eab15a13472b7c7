// Ids of the shell's dialogs and their controls: the open and save dialog's kanji-code and
// line-end choice, the about box and the document's properties page.
#pragma once

#define IDD_OPEN_SAVE_CHOICES          158
#define IDC_KANJI_CODE_LABEL           1587
#define IDC_KANJI_CODE                 1588
#define IDC_LINE_END_LABEL             1589
#define IDC_LINE_END                   1590

#define IDD_ABOUT                      100
#define IDC_ABOUT_ICON                 1541
#define IDC_ABOUT_VERSION              1542
#define IDC_ABOUT_RIGHTS               1543
#define IDC_ABOUT_LINK                 1544
#define IDC_HAND_CURSOR                185

#define IDD_EDITOR_PROPERTIES          304
#define IDC_PROP_PATH                  3015
#define IDC_PROP_SIZE                  3016
#define IDC_PROP_EDIT_PROHIBITED       3017
#define IDC_PROP_MODIFIED              3018
#define IDC_PROP_INDENT                3019
#define IDC_PROP_TAB_WIDTH             3020
#define IDC_PROP_TAB_SPIN              3021
#define IDC_PROP_LANGUAGE              3022
#define IDC_PROP_DATE                  3025
#define IDC_PROP_TAB_BOX               3039
#define IDC_PROP_LANGUAGE_BOX          3040
