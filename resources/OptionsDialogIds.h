// Template and control ids of the options sheet's pages.
#pragma once

// The IDD values name dialog templates and the IDC values name controls. Both are compiled in as
// plain numbers, so templates and code must be built from the same values.
#define IDD_OPTIONS_EDITOR             134
#define IDD_OPTIONS_COLORS             137
#define IDD_OPTIONS_EXTENSIONS         159
#define IDD_OPTIONS_LAYOUT             160

// The numbers are not in order within a group, so look through the whole list before adding one:
// two controls of one dialog must not share an id, as a lookup by id would find only one of them.
#define IDC_OPT_EDITOR_LIST            1048
#define IDC_OPT_INSERT_MODE            1045
#define IDC_OPT_WHEEL_LINES            1046
#define IDC_OPT_WHEEL_SPIN             1047
#define IDC_OPT_INSERT_CARET           1491
#define IDC_OPT_OVERWRITE_CARET        1492
#define IDC_OPT_OPEN_POLICY            1804

#define IDC_OPT_GYOTO                  1608
#define IDC_OPT_GYOMATSU               1609
#define IDC_OPT_KINSOKU_HANG           1610
#define IDC_OPT_KINSOKU_PUSH           1611
#define IDC_OPT_KINSOKU_BOTH           1612
#define IDC_OPT_KINSOKU                1613
#define IDC_OPT_WORD_WRAP              1614
#define IDC_OPT_HANGING_NEWLINE        1615
#define IDC_OPT_WRAP_NONE              1616
#define IDC_OPT_WRAP_COLUMN_MODE       1617
#define IDC_OPT_WRAP_WINDOW_ONCE       1618
#define IDC_OPT_WRAP_WINDOW            1619
#define IDC_OPT_WRAP_COLUMN            1620
#define IDC_OPT_WRAP_SPIN              1621
#define IDC_OPT_LINE_SPACING           1622
#define IDC_OPT_WRAP_RANGE             1624
// The font controls have numbers of their own, apart from the 1608 to 1624 range above.
#define IDC_OPT_FONT_BUTTON            1151
#define IDC_OPT_FONT_FACE              1152
#define IDC_OPT_FONT_SIZE              1153
#define IDC_OPT_FONT_SPIN              1154

#define IDC_OPT_EXT_LIST               1062
#define IDC_OPT_EXT_DEFAULTS           1051

#define IDC_OPT_COLOR_CHANGE           1022
#define IDC_OPT_COLOR_LIST             1023
#define IDC_OPT_COLOR_DEFAULTS         1024
#define IDC_OPT_COLOR_SAVE             1762
#define IDC_OPT_COLOR_LOAD             1763
