// Printing through a real print queue: with a CUPS PDF printer as the default printer (started
// by tools/print-queue), the real program prints a Shift JIS file of three pages with 57608 and
// the queue writes a PDF of three A4 pages. Skipped where no such queue exists.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

// The default printer when it is a CUPS queue, else empty.
std::string CupsDefaultPrinter() {
    char name[256] = {};
    DWORD size = sizeof name;
    if (!GetDefaultPrinterA(name, &size)) return std::string();
    HANDLE printer = nullptr;
    if (!OpenPrinterA(name, &printer, nullptr)) return std::string();
    DWORD needed = 0;
    GetPrinterA(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed ? needed : 1);
    std::string port;
    if (needed && GetPrinterA(printer, 2, buffer.data(), needed, &needed)) {
        auto* info = reinterpret_cast<PRINTER_INFO_2A*>(buffer.data());
        if (info->pPortName) port = info->pPortName;
    }
    ClosePrinter(printer);
    return port.rfind("CUPS:", 0) == 0 ? std::string(name) : std::string();
}

// Where the queue writes its files: $HOME/PDF of the Unix side, which Wine names in WINEHOMEDIR
// ("\\??\\Z:\\root").
std::string PdfFolder() {
    char home[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("WINEHOMEDIR", home, sizeof home)) return std::string();
    std::string folder = home;
    if (folder.rfind("\\??\\", 0) == 0) folder.erase(0, 4);
    return folder + "\\PDF";
}

std::set<std::string> PdfFiles(const std::string& folder) {
    std::set<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*.pdf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do files.insert(folder + "\\" + found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

int Occurrences(const std::string& bytes, const std::string& what) {
    int count = 0;
    for (size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + what.size())) ++count;
    return count;
}

// Page objects: "/Type/Page" or "/Type /Page", not the "/Pages" of the page tree.
int PageObjects(const std::string& bytes) {
    int count = 0;
    for (const char* key : {"/Type/Page", "/Type /Page"}) {
        const std::string text = key;
        for (size_t at = bytes.find(text); at != std::string::npos; at = bytes.find(text, at + text.size())) {
            const size_t next = at + text.size();
            if (next >= bytes.size() || bytes[next] != 's') ++count;
        }
    }
    return count;
}

TEST(PrintQueueProgram, DirectPrintOfAThreePageFileLandsAsAThreePagePdf) {
    const std::string printer = CupsDefaultPrinter();
    if (printer.empty()) GTEST_SKIP() << "no CUPS print queue is the default printer (tools/print-queue makes one)";
    const std::string folder = PdfFolder();
    ASSERT_FALSE(folder.empty());
    const std::set<std::string> before = PdfFiles(folder);

    std::string text;
    for (int i = 1; i <= 150; ++i) text += "行" + std::to_string(i) + " 日本語の印刷 print queue\r\n";
    const std::string path = TempFile("velin_queue.txt", text);
    ProgramProbe::ClearSettings();
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\"")) << ProgramProbe::ProgramPath();
    ASSERT_TRUE(probe.Sync());
    probe.PostCommand(ID_FILE_PRINT_DIRECT);
    // The job is spooled when the program answers again; the queue writes the file after that.
    ASSERT_TRUE(probe.Sync(60000));
    std::string pdf;
    for (int i = 0; i < 300 && pdf.empty(); ++i) {
        for (const std::string& file : PdfFiles(folder))
            if (!before.count(file)) pdf = file;
        if (pdf.empty()) Sleep(100);
    }
    ASSERT_FALSE(pdf.empty()) << "no PDF came to " << folder;
    std::string bytes;
    for (int i = 0; i < 100; ++i) {
        bytes = FileBytes(pdf);
        if (bytes.find("%%EOF") != std::string::npos) break;
        Sleep(100);
    }
    EXPECT_EQ(bytes.compare(0, 5, "%PDF-"), 0);
    // The queue's PDF (Ghostscript's, its page objects in the clear): three A4 pages.
    EXPECT_EQ(PageObjects(bytes), 3);
    EXPECT_NE(bytes.find("/Count 3"), std::string::npos);
    EXPECT_EQ(Occurrences(bytes, "/MediaBox [0 0 595 842]"), 3);
    DeleteFileA(pdf.c_str());
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_TRUE(probe.Close(IDNO));
    DeleteFileA(path.c_str());
}

}  // namespace
