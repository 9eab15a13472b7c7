// What the command line asks the application to do at start-up.
#pragma once

#include <string>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister, FileNothing };

    virtual ~CCommandLineInfo() = default;
    // One parameter of the command line: a flag (after '-' or '/', without it) or a file name.
    virtual void ParseParam(const char* param, bool flag, bool last);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::string m_strDriverName;
    std::string m_strPortName;
};
