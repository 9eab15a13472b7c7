// Byte offsets in real edit controls, which count characters under Wine as on Windows NT.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/win32/EditOffsets.h"

namespace {

// Each test gets a fresh edit control that is never shown; its selection and text are reached
// through messages and window calls alone.
class EditOffsetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 30, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override { DestroyWindow(edit); }

    std::pair<int, int> Selection() const {
        // The positions come back through the two pointers as full 32-bit values, since the packed
        // return value has only 16 bits for each.
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    // The selected characters, read through the control's Unicode text.
    std::wstring SelectedText() const {
        // The buffer holds 63 characters and the terminator, so test texts must stay shorter than
        // that for the substring to be right.
        wchar_t text[64] = {};
        GetWindowTextW(edit, text, 64);
        auto [start, end] = Selection();
        return std::wstring(text).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    }

    HWND edit = nullptr;
};

TEST_F(EditOffsetsTest, TheEditControlCountsCharacters) {
    EXPECT_TRUE(EditCountsCharacters());
}

TEST_F(EditOffsetsTest, BytesOneToThreeOfAKanjiBetweenLettersSelectTheKanji) {
    SetWindowTextA(edit, "a漢b");
    // The kanji takes bytes 1 and 2, so byte 3 is where "b" starts; in characters that range is 1
    // to 2.
    SetEditSelBytes(edit, 1, 3, true);
    EXPECT_EQ(Selection(), std::make_pair(1, 2));
    EXPECT_EQ(SelectedText(), L"漢");
    // End 4 is the text's length in bytes, one more than its three characters, and still the whole
    // text must come out selected.
    SetEditSelBytes(edit, 0, 4);
    EXPECT_EQ(SelectedText(), L"a漢b");
}

struct OffsetCase {
    const char* name;
    int start, end;
    int charStart, charEnd;
};

class ByteToCharTable : public EditOffsetsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(ByteToCharTable, CountsTheCharactersBeforeEachOffset) {
    const OffsetCase& c = GetParam();
    // Bytes: a 0, 漢 1-2, b 3, 字 4-5, c 6; seven in all.
    SetWindowTextA(edit, "a漢b字c");
    // The conversion overwrites both offsets through the pointers, so it works on copies of the
    // constant parameter.
    int start = c.start, end = c.end;
    ByteToCharOffsets(edit, &start, &end);
    EXPECT_EQ(start, c.charStart);
    EXPECT_EQ(end, c.charEnd);
}

// Offset 4 has a, 漢 and b before it and becomes 3; offset 6 adds 字 and becomes 4. In EndOfText the
// 7 stays 7 although the text has only five characters, so a result can exceed the character
// count. The -1 also passes through unchanged.
INSTANTIATE_TEST_SUITE_P(Table, ByteToCharTable,
                         ::testing::Values(OffsetCase{"Zero", 0, 0, 0, 0}, OffsetCase{"AroundFirstKanji", 1, 3, 1, 2},
                                           OffsetCase{"AroundSecondKanji", 4, 6, 3, 4},
                                           // At or past the end an offset stays as it is.
                                           OffsetCase{"EndOfText", 3, 7, 2, 7}, OffsetCase{"PastTheEnd", 6, 100, 4, 100},
                                           OffsetCase{"MinusOne", 0, -1, 0, -1}),
                         [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

}  // namespace
