// Printing through a real print queue: with a CUPS PDF printer as the default printer (started
// by tools/print-queue), the real program prints Shift JIS files with 57608 and the queue writes
// them as PDF files: a file of three pages as three A4 pages, a file name too long for the header
// band giving way to the page text on the printed page, and a page text too long for the band
// giving way inside it, read from the page's pixels as Poppler's pdftoppm draws them. Skipped
// where no such queue exists.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/ProfileStore.h"
#include "base/win32/RegistryProfileStore.h"
#include "language/LangProperty.h"
#include "resources/CommandIds.h"
#include "support/HeaderBandInk.h"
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

// Prints the file directly with the real program, with the settings as they are, and returns the
// PDF the queue wrote for it, once whole; empty when none came.
std::string PrintedPdf(const std::string& path) {
    const std::string folder = PdfFolder();
    if (folder.empty()) {
        ADD_FAILURE() << "WINEHOMEDIR is not set";
        return std::string();
    }
    const std::set<std::string> before = PdfFiles(folder);
    ProgramProbe probe;
    if (!probe.Start("\"" + path + "\"") || !probe.Sync()) {
        ADD_FAILURE() << "the program did not start: " << ProgramProbe::ProgramPath();
        return std::string();
    }
    probe.PostCommand(ID_FILE_PRINT_DIRECT);
    // The job is spooled when the program answers again; the queue writes the file after that.
    EXPECT_TRUE(probe.Sync(60000));
    std::string pdf;
    for (int i = 0; i < 300 && pdf.empty(); ++i) {
        for (const std::string& file : PdfFiles(folder))
            if (!before.count(file)) pdf = file;
        if (pdf.empty()) Sleep(100);
    }
    for (int i = 0; i < 100 && !pdf.empty(); ++i) {
        if (FileBytes(pdf).find("%%EOF") != std::string::npos) break;
        Sleep(100);
    }
    EXPECT_TRUE(probe.Dialogs().empty());
    EXPECT_TRUE(probe.Close(IDNO));
    if (pdf.empty()) ADD_FAILURE() << "no PDF came to " << folder;
    return pdf;
}

// The Unix name Wine gives a path, for the Unix program that reads it.
std::string UnixPath(const std::string& path) {
    using UnixFileName = char*(CDECL*)(const WCHAR*);
    auto unixFileName =
        reinterpret_cast<UnixFileName>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName) return std::string();
    std::wstring wide(MAX_PATH, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, &wide[0], MAX_PATH));
    char* name = unixFileName(wide.c_str());
    if (!name) return std::string();
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// A page of a PDF in grey levels (0 black, 255 white), one byte a pixel, row after row.
struct GreyPage {
    int width = 0;
    int height = 0;
    std::string pixels;
    unsigned char At(int x, int y) const { return static_cast<unsigned char>(pixels[y * width + x]); }
};

// The page from a PGM file that pdftoppm wrote whole; an empty page while it is not.
GreyPage ParsedPage(const std::string& bytes) {
    GreyPage page;
    int maxValue = 0, headerLength = 0;
    if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &page.width, &page.height, &maxValue, &headerLength) != 3 ||
        maxValue != 255 || page.width <= 0 || page.height <= 0)
        return GreyPage();
    const size_t size = static_cast<size_t>(page.width) * page.height;
    if (bytes.size() != static_cast<size_t>(headerLength) + 1 + size) return GreyPage();
    page.pixels = bytes.substr(headerLength + 1, size);
    return page;
}

// Page 1 of the PDF drawn by Poppler's pdftoppm at 150 dpi; an empty page when it could not be.
GreyPage DrawnFirstPage(const std::string& pdf) {
    const std::string stem = pdf.substr(0, pdf.size() - 4) + "-page1";
    std::string command = "/usr/bin/pdftoppm -r 150 -gray -f 1 -l 1 -singlefile \"" + UnixPath(pdf) + "\" \"" +
                          UnixPath(stem) + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("/usr/bin/pdftoppm", &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "pdftoppm did not start (poppler-utils): " << GetLastError();
        return GreyPage();
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine does not wait for a Unix program: its handle is signalled at once. The file is whole
    // when it holds as many pixels as its header says.
    GreyPage page;
    for (int i = 0; i < 600 && page.pixels.empty(); ++i) {
        page = ParsedPage(FileBytes(stem + ".pgm"));
        if (page.pixels.empty()) Sleep(100);
    }
    DeleteFileA((stem + ".pgm").c_str());
    if (page.pixels.empty()) ADD_FAILURE() << "pdftoppm drew no page of " << pdf;
    return page;
}

bool IsBandGrey(unsigned char level) { return level >= 190 && level <= 240; }

// The header band of the page (the first rows from the top that are mostly the band's light
// grey): per pixel column of the page in the band's rows, whether it holds ink, and where the band
// is; the text area's inset of 0.075 inch at 150 dpi.
HeaderRowInk HeaderBandInk(const GreyPage& page) {
    HeaderRowInk row;
    auto mostlyGrey = [&](int y) {
        int grey = 0;
        for (int x = 0; x < page.width; ++x) grey += IsBandGrey(page.At(x, y));
        return grey * 10 >= page.width * 3;
    };
    int top = 0;
    while (top < page.height && !mostlyGrey(top)) ++top;
    int bottom = top;
    while (bottom < page.height && mostlyGrey(bottom)) ++bottom;
    if (bottom - top < 10) {
        ADD_FAILURE() << "no header band on the page";
        return row;
    }
    int left = 0;
    while (left < page.width && !IsBandGrey(page.At(left, top))) ++left;
    int right = page.width;
    while (right > left && !IsBandGrey(page.At(right - 1, top))) --right;
    for (int x = 0; x < page.width; ++x) {
        bool dark = false;
        for (int y = top; y < bottom && !dark; ++y) dark = page.At(x, y) < 128;
        row.ink.push_back(dark);
    }
    row.bandLeft = left;
    row.bandRight = right;
    row.inset = 150 * 75 / 1000;
    return row;
}

TEST(PrintQueueProgram, DirectPrintOfAThreePageFileLandsAsAThreePagePdf) {
    const std::string printer = CupsDefaultPrinter();
    if (printer.empty()) GTEST_SKIP() << "no CUPS print queue is the default printer (tools/print-queue makes one)";
    ProgramProbe::ClearSettings();
    std::string text;
    for (int i = 1; i <= 150; ++i) text += "行" + std::to_string(i) + " 日本語の印刷 print queue\r\n";
    const std::string path = TempFile("velin_queue.txt", text);
    const std::string pdf = PrintedPdf(path);
    ASSERT_FALSE(pdf.empty());
    const std::string bytes = FileBytes(pdf);
    EXPECT_EQ(bytes.compare(0, 5, "%PDF-"), 0);
    // The queue's PDF (Ghostscript's, its page objects in the clear): three A4 pages.
    EXPECT_EQ(PageObjects(bytes), 3);
    EXPECT_NE(bytes.find("/Count 3"), std::string::npos);
    EXPECT_EQ(Occurrences(bytes, "/MediaBox [0 0 595 842]"), 3);
    DeleteFileA(pdf.c_str());
    DeleteFileA(path.c_str());
}

// The default header: the file name on the left of the band, the page text on its right.
TEST(PrintQueueProgram, AFileNameTooLongForTheHeaderGivesWayToThePageTextOnThePrintedPage) {
    if (CupsDefaultPrinter().empty()) GTEST_SKIP() << "no CUPS print queue is the default printer (tools/print-queue makes one)";
    const std::string text = "予定 schedule\r\n十能\r\n";
    std::string longName;
    for (int i = 0; i < 12; ++i) longName += "予定表の十能";
    ProgramProbe::ClearSettings();
    std::vector<std::vector<bool>> bands;
    for (const std::string& name : {std::string("十能"), longName}) {
        const std::string path = TempFile((name + ".txt").c_str(), text);
        const std::string pdf = PrintedPdf(path);
        DeleteFileA(path.c_str());
        ASSERT_FALSE(pdf.empty());
        const GreyPage page = DrawnFirstPage(pdf);
        DeleteFileA(pdf.c_str());
        ASSERT_GT(page.width, 0);
        bands.push_back(HeaderBandInk(page).Band());
        ASSERT_FALSE(bands.back().empty());
    }
    // Two blanks of the header font at 150 dpi are far wider than this.
    ExpectTheNameGivesWayToTheRightText(bands[0], bands[1], 150 / 20);
}

// A page text far wider than the band, stored in the print block of a text file's language: on
// the printed page both texts stay in the band's text area.
TEST(PrintQueueProgram, APageTextTooLongForTheHeaderGivesWayInsideTheBandOnThePrintedPage) {
    if (CupsDefaultPrinter().empty()) GTEST_SKIP() << "no CUPS print queue is the default printer (tools/print-queue makes one)";
    ProgramProbe::ClearSettings();
    {
        RegistryProfileStore store;
        ProfileStoreScope scope(store);
        TxLangProperty language("MAIL");  // a .txt file's language
        language.MarkLoaded();
        language.print.footer = "%頁";
        for (int i = 0; i < 6; ++i) language.print.footer += "印刷確認用の長いページ文字列";
        language.MarkChanged();
        ASSERT_TRUE(language.SaveIfChanged());
    }
    const std::string path = TempFile("十能.txt", "予定 schedule\r\n十能\r\n");
    const std::string pdf = PrintedPdf(path);
    DeleteFileA(path.c_str());
    ProgramProbe::ClearSettings();
    ASSERT_FALSE(pdf.empty());
    const GreyPage page = DrawnFirstPage(pdf);
    DeleteFileA(pdf.c_str());
    ASSERT_GT(page.width, 0);
    ExpectTheRightTextGivesWayInsideTheBand(HeaderBandInk(page), 150 / 20);
}

}  // namespace
