// The platform's printer calls.
#include "framework/PrintSeams.h"

#include <commdlg.h>

PrintSeams PlatformPrintSeams() {
    return {&PrintDlgA, &CommDlgExtendedError, &StartDocA, &StartPage, &EndPage, &EndDoc, &AbortDoc};
}

PrintSeams& Printing() {
    static PrintSeams seams = PlatformPrintSeams();
    return seams;
}

PrinterSelection& AppPrinter() {
    static PrinterSelection selection;
    return selection;
}
