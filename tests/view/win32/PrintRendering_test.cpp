// Printed pages drawn through GDI: one page recorded into an EMF and its records read back, and a
// page drawn into a bitmap and its pixels read back.
#include "framework/DibPixels.h"
#include "language/LangProperty.h"
#include "support/HeaderBandInk.h"
#include "tests/view/PrintTestUtil.h"
#include "view/print/TxPrintJob.h"
#include "view/win32/GdiPrintSurface.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using printtest::LinesSource;

namespace {

struct EmfText {
    int x;
    int y;
    std::string text;  // code page 932
};

struct EmfRecords {
    std::vector<EmfText> texts;
    std::vector<RECT> roundRects;
    std::vector<std::vector<POINT>> polygons;
};

int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
    auto* out = reinterpret_cast<EmfRecords*>(data);
    switch (record->iType) {
    case EMR_EXTTEXTOUTW: {
        auto* r = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + r->emrtext.offString);
        char bytes[8192];
        int n = WideCharToMultiByte(932, 0, chars, static_cast<int>(r->emrtext.nChars), bytes, sizeof bytes, nullptr, nullptr);
        out->texts.push_back({r->emrtext.ptlReference.x, r->emrtext.ptlReference.y, std::string(bytes, static_cast<std::size_t>(n))});
        break;
    }
    case EMR_EXTTEXTOUTA: {
        auto* r = reinterpret_cast<const EMREXTTEXTOUTA*>(record);
        const char* chars = reinterpret_cast<const char*>(record) + r->emrtext.offString;
        out->texts.push_back({r->emrtext.ptlReference.x, r->emrtext.ptlReference.y, std::string(chars, r->emrtext.nChars)});
        break;
    }
    case EMR_ROUNDRECT: {
        auto* r = reinterpret_cast<const EMRROUNDRECT*>(record);
        out->roundRects.push_back({r->rclBox.left, r->rclBox.top, r->rclBox.right, r->rclBox.bottom});
        break;
    }
    case EMR_POLYGON: {
        auto* r = reinterpret_cast<const EMRPOLYGON*>(record);
        std::vector<POINT> points;
        for (DWORD i = 0; i < r->cptl; ++i) points.push_back({r->aptl[i].x, r->aptl[i].y});
        out->polygons.push_back(points);
        break;
    }
    case EMR_POLYGON16: {
        auto* r = reinterpret_cast<const EMRPOLYGON16*>(record);
        std::vector<POINT> points;
        for (DWORD i = 0; i < r->cpts; ++i) points.push_back({r->apts[i].x, r->apts[i].y});
        out->polygons.push_back(points);
        break;
    }
    default:
        break;
    }
    return 1;
}

std::vector<std::string> Lines(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("行" + std::to_string(i) + " text 日本語のテキスト");
    return lines;
}

bool HasText(const EmfRecords& records, const std::string& text) {
    for (const EmfText& t : records.texts)
        if (t.text == text) return true;
    return false;
}

}  // namespace

TEST(PrintRendering, OnePageRecordedIntoAnEmf) {
    PrintSettings settings;
    settings.lineNumbers = 2;
    PrintHeaderInfo info;
    info.path = "C:\\work\\memo.txt";
    LinesSource text(Lines(400));
    text.bookmarks = {{2, 1}};
    HDC measure = CreateCompatibleDC(nullptr);
    PrintDeviceMetrics device = printtest::VirtualA4();
    GdiPrintSurface surface(measure, device, settings, DefaultPrintFonts());
    TxPrintJob job(settings, nullptr, text, info, 0, true);
    job.Begin(surface);

    HDC emf = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(emf, nullptr);
    surface.SetOutput(emf);
    int saved = SaveDC(emf);
    EXPECT_EQ(job.PrintPage(surface, 1), TxPrintJob::PageResult::More);
    RestoreDC(emf, saved);
    HENHMETAFILE picture = CloseEnhMetaFile(emf);
    EmfRecords records;
    EnumEnhMetaFile(nullptr, picture, CollectRecord, &records, nullptr);
    DeleteEnhMetaFile(picture);

    EXPECT_TRUE(HasText(records, "memo.txt"));
    EXPECT_TRUE(HasText(records, "Page 1"));
    // A line goes out in runs: double-byte text in its font, the rest in the other font.
    EXPECT_TRUE(HasText(records, "行"));
    EXPECT_TRUE(HasText(records, "1 text "));
    EXPECT_TRUE(HasText(records, "日本語のテキスト"));
    // Every row of the column holds one line, numbered on its left.
    const PrintRect column = job.ColumnRect(0);
    int rowsSeen = 0;
    for (const EmfText& t : records.texts)
        if (t.text.rfind("行", 0) == 0 && t.x == column.left) ++rowsSeen;
    EXPECT_EQ(rowsSeen, job.RowsPerColumn());
    int numberRight = column.left - 2 * 6 - 24;
    bool numberThree = false;
    for (const EmfText& t : records.texts)
        if (t.text == "3") numberThree = t.x < numberRight && t.y > column.top;
    EXPECT_TRUE(numberThree);
    // The bookmark capsule of line 3 ends where the numbers end, one row high.
    ASSERT_EQ(records.roundRects.size(), 1u);
    EXPECT_EQ(records.roundRects[0].right, numberRight - 1);  // the record's box is inclusive
    EXPECT_EQ(records.roundRects[0].top, column.top + 2 * job.RowHeight());
    // The binding mark on the left edge, the side of the wider margin.
    ASSERT_EQ(records.polygons.size(), 1u);
    ASSERT_EQ(records.polygons[0].size(), 3u);
    EXPECT_EQ(records.polygons[0][0].x, 60);
    EXPECT_EQ(records.polygons[0][0].y, 7016 / 2 - 94);
    EXPECT_EQ(records.polygons[0][1].x, 90);
    DeleteDC(measure);
}

TEST(PrintRendering, PagePixelsOnABitmap) {
    // A4 at 150 dpi with a 1 mm border keeps the bitmap small.
    PrintDeviceMetrics device{150, 150, 6, 6, 1240, 1754, 1228, 1742};
    PrintSettings settings;
    LinesSource text(Lines(30));
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi = TopDownDibInfo(device.printableWidth, device.printableHeight);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, device.printableWidth, device.printableHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    {
        GdiPrintSurface surface(dc, device, settings, DefaultPrintFonts());
        TxPrintJob job(settings, nullptr, text, {}, 0, true);
        job.Begin(surface);
        EXPECT_EQ(job.PrintPage(surface, 1), TxPrintJob::PageResult::Last);
        GdiFlush();
        auto pixel = [&](int x, int y) {
            return static_cast<const std::uint32_t*>(bits)[y * device.printableWidth + x] & 0xFFFFFF;
        };
        const PrintMargins& m = job.Margins();
        // The grey band, above its text; white below the text.
        EXPECT_EQ(pixel(device.printableWidth / 2, m.top + 2), 0xDCDCDCu);
        EXPECT_EQ(pixel(device.printableWidth / 2, device.printableHeight - 20), 0xFFFFFFu);
        // The grey strip left of the text, down to the last row.
        PrintRect column = job.ColumnRect(0);
        EXPECT_EQ(pixel(column.left - 1 - 4, column.top + 5), 0xDCDCDCu);
        EXPECT_EQ(pixel(column.left - 1 - 4, column.top + 40 * job.RowHeight()), 0xFFFFFFu);
        // The binding mark, black, inside its triangle on the left edge.
        EXPECT_EQ(pixel(15 + 2, device.physicalHeight / 2 - device.offsetY), 0x000000u);
        // Dark text pixels on the first row.
        int dark = 0;
        for (int y = column.top; y < column.top + job.RowHeight(); ++y)
            for (int x = column.left; x < column.left + 200; ++x) dark += pixel(x, y) < 0x404040 ? 1 : 0;
        EXPECT_GT(dark, 20);
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// The header band's rows as drawn: per pixel column whether it holds ink, and the pixels.
struct HeaderBandPixels {
    HeaderRowInk row;
    std::vector<std::uint32_t> pixels;  // the band's rows, top down, the printable width each

    // Whether columns [left, right) hold the same pixels as other's.
    bool SameColumns(const HeaderBandPixels& other, int left, int right) const {
        const std::size_t width = row.ink.size();
        if (other.pixels.size() != pixels.size() || left < 0 || right > static_cast<int>(width) || left >= right)
            return false;
        for (std::size_t y = 0; y < pixels.size() / width; ++y)
            for (int x = left; x < right; ++x)
                if (pixels[y * width + x] != other.pixels[y * width + x]) return false;
        return true;
    }
};

// The header band of page 1 drawn with the real header font into a bitmap of the sheet's
// printable part.
static HeaderBandPixels DrawHeaderBand(const std::string& path, int date, const std::string& pageText,
                                       const PrintDeviceMetrics& device) {
    PrintSettings settings;
    settings.fileName = 3;
    settings.date = date;
    settings.pageText = pageText;
    PrintHeaderInfo info;
    info.path = path;
    info.now.tm_year = 126;
    info.now.tm_mon = 11;
    info.now.tm_mday = 17;
    info.now.tm_hour = 7;
    info.now.tm_min = 45;
    LinesSource text(Lines(3));
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi = TopDownDibInfo(device.printableWidth, device.printableHeight);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, device.printableWidth, device.printableHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HeaderBandPixels band;
    HeaderRowInk& row = band.row;
    {
        GdiPrintSurface surface(dc, device, settings, DefaultPrintFonts());
        TxPrintJob job(settings, nullptr, text, info, 0, true);
        job.Begin(surface);
        job.PrintPage(surface, 1);
        GdiFlush();
        auto pixel = [&](int x, int y) {
            return static_cast<const std::uint32_t*>(bits)[y * device.printableWidth + x] & 0xFFFFFF;
        };
        const int top = job.Margins().top;
        const int bottom = top + device.pixelsPerInchY * 4 / 10;
        // The band's grey on its top row, which no text reaches.
        row.bandLeft = row.bandRight = -1;
        for (int x = 0; x < device.printableWidth; ++x) {
            bool dark = false;
            for (int y = top; y < bottom; ++y) dark |= pixel(x, y) < 0x808080;
            row.ink.push_back(dark);
            if (pixel(x, top) != 0xDCDCDC) continue;
            if (row.bandLeft < 0) row.bandLeft = x;
            row.bandRight = x + 1;
        }
        row.inset = device.pixelsPerInchX * 75 / 1000;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < device.printableWidth; ++x) band.pixels.push_back(pixel(x, y));
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return band;
}

// Per pixel column of the header band's rows, whether it holds ink.
static HeaderRowInk HeaderInk(const std::string& path, int date, const std::string& pageText,
                              const PrintDeviceMetrics& device) {
    return DrawHeaderBand(path, date, pageText, device).row;
}

TEST(PrintRendering, AFileNameTooLongForTheHeaderGivesWayToTheDateAndPage) {
    const PrintDeviceMetrics device{150, 150, 6, 6, 1240, 1754, 1228, 1742};
    const std::vector<bool> shortName = HeaderInk("Z:\\予定表\\十能.txt", 4, "%頁／全角%", device).Band();
    std::string path = "Z:\\";
    for (int i = 0; i < 30; ++i) path += "予定表フォルダ" + std::to_string(i) + "\\";
    path += "十能.txt";
    const std::vector<bool> longName = HeaderInk(path, 4, "%頁／全角%", device).Band();
    ExpectTheNameGivesWayToTheRightText(shortName, longName, device.pixelsPerInchX / 20);
}

// A page text far wider than the band: both texts stay in the band's text area.
TEST(PrintRendering, APageTextTooLongForTheHeaderGivesWayInsideTheBand) {
    const PrintDeviceMetrics device{150, 150, 6, 6, 1240, 1754, 1228, 1742};
    std::string pageText = "%頁";
    for (int i = 0; i < 6; ++i) pageText += "印刷確認用の長いページ文字列";
    ExpectTheRightTextGivesWayInsideTheBand(HeaderInk("Z:\\予定表\\十能.txt", 0, pageText, device),
                                            device.pixelsPerInchX / 20);
}

// A file name or page text cut beside voiced pairs, with the real header font: the name starts
// with "..." and a whole ﾊﾟ, the right text ends with a whole ﾊﾟ and "...", drawn pixel for pixel
// as a header whose texts are just those is. Each text is cut at both parities of the pairs.
TEST(PrintRendering, AHeaderTextCutBesideVoicedPairsKeepsThemWhole) {
    const PrintDeviceMetrics device{150, 150, 6, 6, 1240, 1754, 1228, 1742};
    std::string pairs;
    for (int i = 0; i < 200; ++i) pairs += "ﾊﾟ";
    // Ink columns of a text drawn alone on one side of the band.
    auto inkSpan = [](const HeaderRowInk& row, bool left) {
        const int middle = (row.bandLeft + row.bandRight) / 2;
        int first = -1, last = -1;
        for (int x = left ? 0 : middle; x < (left ? middle : static_cast<int>(row.ink.size())); ++x) {
            if (!row.ink[x]) continue;
            if (first < 0) first = x;
            last = x;
        }
        return std::make_pair(first, last + 1);
    };
    const struct {
        const char* name;
        std::string path;
        std::string pageText;
        std::string shownPath;
        std::string shownPageText;
        bool nameSide;
    } cases[] = {
        {"page text", "Z:\\十能.txt", "%頁" + pairs, "Z:\\十能.txt", "ﾊﾟ...", false},
        {"page text after a byte character", "Z:\\十能.txt", "%頁ｱ" + pairs, "Z:\\十能.txt", "ﾊﾟ...", false},
        {"file name", "Z:\\" + pairs + ".txt", "Page %", "...ﾊﾟ", "Page 1", true},
        {"file name before a byte character", "Z:\\" + pairs + "ｱ.txt", "Page %", "...ﾊﾟ", "Page 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HeaderBandPixels cut = DrawHeaderBand(c.path, 0, c.pageText, device);
        const HeaderBandPixels shown = DrawHeaderBand(c.shownPath, 0, c.shownPageText, device);
        const auto span = inkSpan(shown.row, c.nameSide);
        ASSERT_GE(span.first, 0);
        EXPECT_TRUE(cut.SameColumns(shown, span.first, span.second)) << "columns " << span.first << "-" << span.second;
        // The long text reaches across the middle of the band: it was cut.
        const auto otherSide = inkSpan(cut.row, !c.nameSide);
        EXPECT_GT(otherSide.second - otherSide.first, (shown.row.bandRight - shown.row.bandLeft) / 4);
    }
}
