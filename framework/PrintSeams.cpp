// The platform's printer calls.
#include "framework/PrintSeams.h"

#include <commdlg.h>
#include <winspool.h>

namespace {

// Gathers the platform's print calls in one table and keeps that table and the printer choice as
// single shared instances, built on first use. The printer check asks just for the length of the
// default name.
bool DefaultPrinterExists() {
    DWORD size = 0;
    GetDefaultPrinterA(nullptr, &size);
    return size > 0;
}

}  // namespace

PrintSeams PlatformPrintSeams() {
    return {&DefaultPrinterExists, &PrintDlgA, &CommDlgExtendedError, &StartDocA, &StartPage, &EndPage, &EndDoc, &AbortDoc,
            &SetAbortProc};
}

PrintSeams& Printing() {
    static PrintSeams seams = PlatformPrintSeams();
    return seams;
}

PrinterSelection& AppPrinter() {
    static PrinterSelection selection;
    return selection;
}
