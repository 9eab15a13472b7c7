// The view's built-in class colours.
#include "view/BuiltinColors.h"

#include "settings/ColorTable.h"

// Fills g_classColors for classes 0 to 63, first from a table of inclusive ranges and then by
// copying, and sets line mark 0 and the read-only background to the system's window colour. Plain
// text classes take the system's window text colour, read once at the start.
void LoadBuiltinViewColors() {
    const std::uint32_t text = SystemColor(sys_color::kWindowText);
    struct Range {
        int first, last;
        std::uint32_t colour;
    };
    const Range ranges[] = {
        {0, 0, text},        {1, 1, 0x008000},    {2, 7, text},        {8, 11, 0x800000},   {12, 12, 0x000080},
        {13, 13, 0x0000C0},  {14, 14, 0x000080},  {15, 15, 0x0000C0},  {16, 16, 0x800000},  {17, 17, 0x000080},
        {18, 18, 0x808000},  {19, 19, 0xFF0000},  {20, 20, 0xFF0080},  {21, 23, 0xFF0000},  {24, 25, text},
        {26, 26, 0xFF0080},  {27, 27, 0x808080},  {28, 28, 0x0000FF},  {29, 29, 0x808000},
    };
    for (const Range& r : ranges) {
        for (int i = r.first; i <= r.last; ++i) g_classColors[i] = r.colour;
    }
    // Copies from classes 0 and 1, so the table loop must have run: 50 to 54 take class 1's
    // colour, the others class 0's.
    for (int i = 30; i < 64; ++i) g_classColors[i] = g_classColors[i >= 50 && i <= 54 ? 1 : 0];
    g_lineMarkColors[0] = SystemColor(sys_color::kWindow);
    g_colorReadOnlyBack = SystemColor(sys_color::kWindow);
}
