// The framework's reading of command-line parameters.
#include "framework/CommandLineInfo.h"

#include <windows.h>

// Builds up the start-up request one parameter per call, so order matters: flags choose the
// command, and the first plain parameter becomes the file name.
void CCommandLineInfo::ParseParam(const char* param, bool flag, bool last) {
    if (flag) {
        if (lstrcmpiA(param, "p") == 0) {
            m_nShellCommand = FilePrint;
        } else if (lstrcmpiA(param, "pt") == 0) {
            m_nShellCommand = FilePrintTo;
        } else if (lstrcmpiA(param, "dde") == 0) {
            m_nShellCommand = FileDDE;
        } else if (lstrcmpiA(param, "unregister") == 0 || lstrcmpiA(param, "unregserver") == 0) {
            m_nShellCommand = AppUnregister;
        }
        return;
    }
    // After "pt", the parameters a.txt, P, D, R fill file, printer, driver and port in that order.
    if (m_nShellCommand == FilePrintTo && m_strFileName.empty() == false) {
        if (m_strPrinterName.empty()) {
            m_strPrinterName = param;
        } else if (m_strDriverName.empty()) {
            m_strDriverName = param;
        } else if (m_strPortName.empty()) {
            m_strPortName = param;
        }
        return;
    }
    if (m_strFileName.empty()) {
        m_strFileName = param;
        // Only the default command becomes an open; after "p" a file name still prints.
        if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    }
}
