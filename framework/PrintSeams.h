// The printer calls of a print run, which tests answer: the print dialog and the spooler's
// document and page calls.
#pragma once

#include <windows.h>

struct PrintSeams {
    // Whether a default printer exists; the print dialog is not asked without one, since it
    // would show a box of its own.
    bool (*hasDefaultPrinter)();
    BOOL(WINAPI* printDialog)(PRINTDLGA* dialog);
    DWORD(WINAPI* dialogError)();
    int(WINAPI* startDoc)(HDC dc, const DOCINFOA* info);
    int(WINAPI* startPage)(HDC dc);
    int(WINAPI* endPage)(HDC dc);
    int(WINAPI* endDoc)(HDC dc);
    int(WINAPI* abortDoc)(HDC dc);
    int(WINAPI* setAbortProc)(HDC dc, ABORTPROC proc);
};

// The calls in use.
PrintSeams& Printing();
// The real calls.
PrintSeams PlatformPrintSeams();

// The application's printer choice, kept between runs like the print dialog keeps it.
struct PrinterSelection {
    HGLOBAL devMode = nullptr;
    HGLOBAL devNames = nullptr;
};
PrinterSelection& AppPrinter();

// Reads the default printer into the application's choice unless it holds one; false when no
// printer exists.
bool LoadDefaultPrinter();
