// Path helpers: pure text cases, and the cases that ask the file system through a fake.
#include "base/PathUtil.h"

#include "base/FileSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks the path helpers with tables of named rows, one table per helper, and with a fake file
// system for those that ask the disk. The text rows compare byte offsets, lengths and results,
// many of them with Shift JIS characters whose second byte looks like a backslash or a tilde. The
// tests of the second half first fill the fake's tables, then call the helper, which reaches the
// fake through os::Files(). Where it matters, the list of recorded searches shows what the helper
// asked for.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // The name becomes part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    return info.param.name;
}

// ---- PathFileName, PathExtension, PathDirectory -------------------------------------------

struct NamePartsCase {
    const char* name;
    std::string path;
    // Counted in bytes, so a kanji takes two.
    std::size_t fileNameOffset;
    // The position of the dot, or the end of the path when the name has no extension: "file" after
    // one separator gives 5, the length of the path.
    std::size_t extensionOffset;
    // "." when the path names no folder.
    std::string directory;
};

class PathNamePartsTest : public ::testing::TestWithParam<NamePartsCase> {};

TEST_P(PathNamePartsTest, SplitsAtRealSeparatorsOnly) {
    const NamePartsCase& c = GetParam();
    const char* path = c.path.c_str();
    // Both functions return pointers into the path passed in, so the differences are offsets and
    // the text must outlive them.
    EXPECT_EQ(PathFileName(path) - path, static_cast<std::ptrdiff_t>(c.fileNameOffset));
    EXPECT_EQ(PathExtension(path) - path, static_cast<std::ptrdiff_t>(c.extensionOffset));
    std::string directory;
    PathDirectory(directory, path);
    EXPECT_EQ(directory, c.directory);
    // The "." for no folder is made up by PathDirectory and is not in the path, so PathDirLength
    // counts 0 there, not 1.
    int expectedLength = c.directory == "." ? 0 : static_cast<int>(c.directory.size());
    EXPECT_EQ(PathDirLength(path), expectedLength);
}

// The separator before the name is dropped from the folder ("a\b\c.txt" gives "a\b") unless it
// marks a root, as in "C:\file", which gives "C:\". A dot that starts the name counts as its
// extension, so ".profile" has both offsets at 3. A lead byte takes the following byte with it,
// even a backslash; at the end of the text it stands alone.
INSTANTIATE_TEST_SUITE_P(Cases, PathNamePartsTest, ::testing::Values(
    NamePartsCase{"BareName", "file.txt", 0, 4, "."},
    NamePartsCase{"DriveAndName", "C:file.txt", 2, 6, "C:"},
    NamePartsCase{"SeparatorAndName", "\\file", 1, 5, "\\"},
    NamePartsCase{"SlashAndName", "/file", 1, 5, "/"},
    NamePartsCase{"DriveRootAndName", "C:\\file", 3, 7, "C:\\"},
    NamePartsCase{"TwoLevels", "a\\b\\c.txt", 4, 5, "a\\b"},
    NamePartsCase{"TrailingSlash", "a/b/", 4, 4, "a/b"},
    NamePartsCase{"MixedSeparatorsLaterWins", "a/b\\c/d", 6, 7, "a/b\\c"},
    NamePartsCase{"UncStart", "\\\\server", 2, 8, "\\\\"},
    NamePartsCase{"DotInFolderOnly", "dir.d\\name", 6, 10, "dir.d"},
    NamePartsCase{"LastDotWins", "a.tar.gz", 0, 5, "."},
    NamePartsCase{"DotFile", "C:\\.profile", 3, 3, "C:\\"},
    NamePartsCase{"TrailByteBackslashIsNoSeparator", "表", 0, 2, "."},
    NamePartsCase{"TrailByteBackslashInFolder", "表\\x.c", 3, 4, "表"},
    NamePartsCase{"TrailByteBackslashAfterDrive", "C:表", 2, 4, "C:"},
    NamePartsCase{"ColonOnlyAfterFirst", "C:a:b", 2, 5, "C:"},
    NamePartsCase{"LoneLeadAtEnd", std::string("d\\\x95", 3), 2, 3, "d"},
    NamePartsCase{"LoneLeadBeforeSeparatorLikeByte", std::string("d\\\x95\\", 4), 2, 4, "d"},
    NamePartsCase{"Empty", "", 0, 0, "."}),
    CaseName<NamePartsCase>);

// ---- IsUncPath, IsAbsolutePath, IsRootPath ------------------------------------------------

struct KindCase {
    const char* name;
    std::string path;
    // A UNC path is also absolute but not a root, even when it is just two separators. A single
    // separator is absolute and a root.
    bool unc, absolute, root;
};

class PathKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(PathKindTest, ClassifiesTheStart) {
    const KindCase& c = GetParam();
    EXPECT_EQ(IsUncPath(c.path.c_str()), c.unc);
    EXPECT_EQ(IsAbsolutePath(c.path.c_str()), c.absolute);
    EXPECT_EQ(IsRootPath(c.path.c_str()), c.root);
}

// "C:" and "C:dir" depend on the current folder of the drive, so without a separator after the
// colon they are not absolute.
INSTANTIATE_TEST_SUITE_P(Cases, PathKindTest, ::testing::Values(
    KindCase{"DriveRoot", "C:\\", false, true, true},
    KindCase{"DriveRootSlash", "c:/", false, true, true},
    KindCase{"LoneSeparator", "\\", false, true, true},
    KindCase{"DriveOnly", "C:", false, false, false},
    KindCase{"DriveRelative", "C:dir", false, false, false},
    KindCase{"DriveFolder", "C:\\dir", false, true, false},
    KindCase{"Unc", "\\\\server\\share", true, true, false},
    KindCase{"UncSlashes", "//server", true, true, false},
    KindCase{"TwoSeparators", "\\\\", true, true, false},
    KindCase{"Relative", "dir\\file", false, false, false},
    KindCase{"KanjiWithBackslashTrail", "表", false, false, false},
    KindCase{"Empty", "", false, false, false}),
    CaseName<KindCase>);

// ---- TypedNamePathLength -------------------------------------------------------------------

struct TypedNameCase {
    const char* name;
    std::string folder, typed;
    // The length of the default extension without its dot; 0 means that none is added.
    std::size_t extension;
    // For folder "C:\work" and "a" with extension length 3: 7 for the folder, 1 separator, 1 for
    // the name, 1 dot and 3 letters make 13.
    std::size_t length;
};

class TypedNameTest : public ::testing::TestWithParam<TypedNameCase> {};

TEST_P(TypedNameTest, CountsThePathTheDialogMakes) {
    const TypedNameCase& c = GetParam();
    EXPECT_EQ(c.length, TypedNamePathLength(c.folder.c_str(), c.typed.c_str(), c.extension));
}

// What is typed decides how much of the folder counts. A full path stands alone, one from the root
// gets only the 2 bytes of the drive, so "\y.txt" gives 8, and "C:y.txt" counts the folder and all
// that was typed: 7 + 1 + 7 = 15. With several quoted names the longest one decides: 4 + 1 + 9 =
// 14 for "bbbbb.txt". The quotes themselves do not count.
INSTANTIATE_TEST_SUITE_P(Cases, TypedNameTest, ::testing::Values(
    TypedNameCase{"RelativeAfterFolder", "C:\\work", "a.txt", 3, 13},
    TypedNameCase{"ExtensionAdded", "C:\\work", "a", 3, 13},
    TypedNameCase{"NoExtensionToAdd", "C:\\work", "a", 0, 9},
    TypedNameCase{"AbsoluteAsItIs", "C:\\work", "D:\\x\\y.txt", 3, 10},
    TypedNameCase{"UncAsItIs", "C:\\work", "\\\\srv\\s\\y.txt", 3, 13},
    TypedNameCase{"FromTheRootGetsTheDrive", "C:\\work", "\\y.txt", 3, 8},
    TypedNameCase{"DriveRelativeCountsTheFolder", "C:\\work", "C:y.txt", 3, 15},
    TypedNameCase{"DotInFolderIsNoExtension", "C:\\work", "d.x\\name", 3, 20},
    TypedNameCase{"LongestQuotedName", "C:\\w", "\"a.txt\" \"bbbbb.txt\"", 3, 14},
    TypedNameCase{"UnclosedQuote", "C:\\w", "\"abc.txt", 3, 12},
    // 281 bytes typed: already past what the 260-byte buffer takes.
    TypedNameCase{"LongTypedName", "C:\\w", "C:\\" + std::string(274, 'f') + ".txt", 3, 281},
    TypedNameCase{"KanjiBytesCount", "C:\\w", "表.txt", 3, 11}),
    CaseName<TypedNameCase>);

// ---- PathJoin ------------------------------------------------------------------------------

struct JoinCase {
    const char* name;
    // Pointers rather than strings, so that a row can hold a null part.
    std::vector<const char*> parts;
    std::string expected;
};

// PathJoin takes a list written at the call; the rows hold up to three parts.
const char* JoinParts(std::string& out, const std::vector<const char*>& parts) {
    // Each count needs its own call, because a braced list cannot be built from a vector at run
    // time. A row of four or more parts would end in the default and join nothing, so such a row
    // needs a new case here.
    switch (parts.size()) {
    case 1: return PathJoin(out, {parts[0]});
    case 2: return PathJoin(out, {parts[0], parts[1]});
    case 3: return PathJoin(out, {parts[0], parts[1], parts[2]});
    default: return PathJoin(out, {});
    }
}

class PathJoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(PathJoinTest, JoinsWithOneBackslash) {
    const JoinCase& c = GetParam();
    // The old content shows whether the result replaces it; the row without parts expects it to be
    // emptied.
    std::string out = "old";
    // The result comes back twice, as the returned text and in out, and both must agree.
    EXPECT_EQ(std::string(JoinParts(out, c.parts)), c.expected);
    EXPECT_EQ(out, c.expected);
}

// Each later part loses at most one leading separator before the joining one is put in: "a" and
// "\\b" leave "\b", which gives "a\\b" with two. The first part keeps all of its own, otherwise a
// UNC start would be lost. Parts that are null, empty or just one separator add nothing. Slashes
// turn into backslashes, but trail bytes stay as they are.
INSTANTIATE_TEST_SUITE_P(Cases, PathJoinTest, ::testing::Values(
    JoinCase{"SeparatorsAtBothEnds", {"C:\\dir\\", "/sub/", "file"}, "C:\\dir\\sub\\file"},
    JoinCase{"Plain", {"a", "b"}, "a\\b"},
    JoinCase{"SlashesInsideBecomeBackslashes", {"a/b", "c/d"}, "a\\b\\c\\d"},
    JoinCase{"EmptyFirst", {"", "b"}, "b"},
    JoinCase{"EmptyMiddle", {"a", "", "b"}, "a\\b"},
    JoinCase{"NullPart", {"a", nullptr, "b"}, "a\\b"},
    JoinCase{"PartOfOneSeparator", {"a", "/", "b"}, "a\\b"},
    JoinCase{"RootFirst", {"\\", "x"}, "\\x"},
    JoinCase{"DriveRootFirst", {"C:\\", "x"}, "C:\\x"},
    JoinCase{"OnlyOneLeadingSeparatorSkipped", {"a", "\\\\b"}, "a\\\\b"},
    JoinCase{"FirstKeepsLeadingSeparators", {"\\\\srv\\share", "f"}, "\\\\srv\\share\\f"},
    JoinCase{"TrailByteBackslashKept", {"表", "示"}, "表\\示"},
    JoinCase{"TrailByteBackslashAtPartStart", {"a", "表"}, "a\\表"},
    JoinCase{"LoneLeadAtEnd", {"a", "b\x95"}, "a\\b\x95"},
    JoinCase{"NoParts", {}, ""}),
    CaseName<JoinCase>);

// ---- ReplaceExtension ----------------------------------------------------------------------

struct ExtensionCase {
    const char* name;
    std::string path;
    // Taken with or without its dot. An empty one removes the old extension together with the dot.
    const char* extension;
    std::string expected;
};

class ReplaceExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ReplaceExtensionTest, KeepsFolderAndBaseName) {
    const ExtensionCase& c = GetParam();
    std::string out;
    ReplaceExtension(out, c.path.c_str(), c.extension);
    EXPECT_EQ(out, c.expected);
}

// Only a dot in the last component counts: "dir.d\name" has no extension yet, so ".chm" is added
// at the end and the folder stays whole.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceExtensionTest, ::testing::Values(
    ExtensionCase{"WithDot", "C:\\dir\\VelinPad.exe", ".HLP", "C:\\dir\\VelinPad.HLP"},
    ExtensionCase{"WithoutDot", "C:\\dir\\lx_web.dll", "txt", "C:\\dir\\lx_web.txt"},
    ExtensionCase{"NoExtensionYet", "dir.d\\name", "chm", "dir.d\\name.chm"},
    ExtensionCase{"EmptyExtension", "a.txt", "", "a"},
    ExtensionCase{"KanjiName", "表.txt", "col", "表.col"},
    ExtensionCase{"KanjiNameNoExtension", "C:\\表", "txt", "C:\\表.txt"}),
    CaseName<ExtensionCase>);

// ---- RelativePath --------------------------------------------------------------------------

struct RelativeCase {
    const char* name;
    // The base is a folder, not a file: a file directly inside it comes out as its bare name.
    std::string path, base;
    // The largest number of "..\" steps allowed; one more makes the call fail.
    int maxUp;
    bool ok;
    std::string expected;  // out; the path itself when !ok
};

class RelativePathTest : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePathTest, GoesUpThenDown) {
    const RelativeCase& c = GetParam();
    // Filled beforehand to show that out is written on failure too.
    std::string out = "old";
    EXPECT_EQ(RelativePath(c.path.c_str(), c.base.c_str(), out, c.maxUp), c.ok);
    EXPECT_EQ(out, c.ok ? c.expected : c.path);
}

// In "TwoUp" both share "C:\a"; the base has "c" and "d" left, which makes two steps up, then
// "b\f.txt" follows. With a limit of 1 the same pair fails. Components compare as a whole, so
// "C:\a" is no part of "C:\ab", and without regard to case, full-width and Greek letters included.
// Runs of separators count as one. Both paths need the same drive, or the same server and share,
// since no number of steps leads from one to another.
INSTANTIATE_TEST_SUITE_P(Cases, RelativePathTest, ::testing::Values(
    RelativeCase{"TwoUp", "C:\\a\\b\\f.txt", "C:\\a\\c\\d", 5, true, "..\\..\\b\\f.txt"},
    RelativeCase{"OtherDrive", "D:\\a\\f.txt", "C:\\a", 5, false, ""},
    RelativeCase{"DriveLetterCase", "c:\\A\\f.txt", "C:\\a", 5, true, "f.txt"},
    RelativeCase{"TooManyLevels", "C:\\a\\b\\f.txt", "C:\\a\\c\\d", 1, false, ""},
    RelativeCase{"ExactlyMaxLevels", "C:\\x\\f", "C:\\a\\b", 2, true, "..\\..\\x\\f"},
    RelativeCase{"BaseWithTrailingSeparator", "C:\\a\\f.txt", "C:\\a\\", 0, true, "f.txt"},
    RelativeCase{"SeparatorRuns", "C:\\\\a//b", "C:/a", 0, true, "b"},
    RelativeCase{"PrefixIsNotAComponent", "C:\\ab\\f", "C:\\a", 1, true, "..\\ab\\f"},
    RelativeCase{"DriveWithoutSeparator", "C:a\\f", "C:\\a", 5, false, ""},
    RelativeCase{"BaseWithoutDrive", "C:\\a\\f", "\\a", 5, false, ""},
    RelativeCase{"RelativeInput", "a\\f", "a", 5, false, ""},
    RelativeCase{"UncSameShare", "\\\\srv\\sh\\a\\f", "\\\\SRV\\sh\\b", 1, true, "..\\a\\f"},
    RelativeCase{"UncOtherServer", "\\\\one\\sh\\f", "\\\\two\\sh", 5, false, ""},
    RelativeCase{"UncAgainstDrive", "\\\\srv\\sh\\f", "C:\\a", 5, false, ""},
    RelativeCase{"KanjiComponents", "C:\\表\\示\\f", "C:\\表", 5, true, "示\\f"},
    RelativeCase{"KanjiDiffersInTrail", "C:\\表\\f", "C:\\衣", 5, true, "..\\表\\f"},
    RelativeCase{"FullWidthLettersFold", "C:\\ＡＢ\\f", "C:\\ａｂ", 0, true, "f"},
    RelativeCase{"GreekLettersFold", "C:\\Ω\\f", "C:\\ω", 0, true, "f"},
    RelativeCase{"LoneLeadAtEnd", std::string("C:\\a\\\x95", 6), "C:\\a", 0, true, "\x95"}),
    CaseName<RelativeCase>);

// ---- A file system that answers from tables -----------------------------------------------

class TableFileSystem : public os::FileSystem {
public:
    // Looked up by the exact text, case and separators included, so a test also fixes the spelling
    // in which a helper asks.
    std::map<std::string, os::FileStatus> entries;
    // Keyed by the whole search pattern with its folder, while the names found have no folder, as
    // in a real listing.
    std::map<std::string, std::vector<os::FoundFile>> listings;
    std::map<std::string, std::string> absolute;  // missing: the path as given
    // Every pattern asked for, in order, also those without an answer; an empty list proves that
    // no search was made.
    std::vector<std::string> searches;
    // Plays an absolute form that is too long for the buffer.
    bool absoluteFails = false;

    bool GetStatus(const std::string& path, os::FileStatus& status) override {
        auto it = entries.find(path);
        // The caller's status stays as it was when the path is unknown.
        if (it == entries.end()) return false;
        status = it->second;
        return true;
    }
    bool SetReadOnly(const std::string&, bool) override { return false; }
    bool CreateTempFile(const std::string&, const std::string&, std::string&) override { return false; }
    bool Rename(const std::string&, const std::string&, bool) override { return false; }
    bool Copy(const std::string&, const std::string&) override { return false; }
    bool Delete(const std::string&) override { return false; }
    std::vector<os::FoundFile> Find(const std::string& pattern) override {
        searches.push_back(pattern);
        auto it = listings.find(pattern);
        return it == listings.end() ? std::vector<os::FoundFile>() : it->second;
    }
    bool AbsolutePath(const std::string& path, std::string& out) override {
        // Fails before out is written, so a caller that used it anyway would be noticed.
        if (absoluteFails) return false;
        auto it = absolute.find(path);
        out = it == absolute.end() ? path : it->second;
        return true;
    }
    std::FILE* Open(const std::string&, const char*) override { return nullptr; }
};

class PathFileSystemTest : public ::testing::Test {
protected:
    // From here on the helpers see only the tables, never the disk.
    void SetUp() override { previous_ = os::SetFileSystem(&files_); }
    // Has to run before files_ is destroyed with the fixture, because the installed pointer leads
    // to it.
    void TearDown() override { os::SetFileSystem(previous_); }

    static os::FileStatus Folder() {
        os::FileStatus status;
        status.isFolder = true;
        return status;
    }
    // A plain file with a default status; the tests here look only at the name.
    static os::FoundFile Found(const std::string& name) { return os::FoundFile{name, os::FileStatus()}; }

    TableFileSystem files_;
    os::FileSystem* previous_ = nullptr;
};

// ---- FullPath --------------------------------------------------------------------------------

TEST_F(PathFileSystemTest, FullPathDropsTrailingBackslashButNotARootsOrATrailBytes) {
    // The short keys "k" and "u" merely select an answer. The one for "k" ends in the byte of a
    // backslash, but as the second half of a kanji, so cutting it would break the character. "C:\"
    // keeps its separator because "C:" would mean something else; the share loses it.
    files_.absolute = {{"dir\\", "C:\\work\\dir\\"}, {"\\", "C:\\"}, {"k", "C:\\表"}, {"u", "\\\\s\\h\\"}};
    struct { const char* in; const char* expected; } rows[] = {
        {"dir\\", "C:\\work\\dir"}, {"\\", "C:\\"}, {"k", "C:\\表"}, {"u", "\\\\s\\h"}};
    for (const auto& row : rows) {
        std::string path = row.in;
        FullPath(path);
        EXPECT_EQ(path, row.expected) << row.in;
    }
}

TEST_F(PathFileSystemTest, FullPathLeavesThePathWhenTheAbsoluteFormIsTooLong) {
    // The real file system would refuse only a very long path; the switch gives the same answer
    // for a short one.
    files_.absoluteFails = true;
    std::string path = "some\\relative\\name";
    FullPath(path);
    EXPECT_EQ(path, "some\\relative\\name");
}

// ---- MakeFindPattern -------------------------------------------------------------------------

TEST_F(PathFileSystemTest, MakeFindPatternByWhatExists) {
    // "." stands for the current folder, which an empty or blank input means. "C:\" has no entry
    // although its row succeeds: a root is accepted without one.
    files_.entries = {{".", Folder()}, {"C:\\dir", Folder()}, {"C:\\dir\\f.txt", os::FileStatus()}};
    files_.absolute = {{"C:\\dir\\", "C:\\dir\\"}};
    struct Row {
        const char* in;
        // Null chooses "*.*".
        const char* pattern;
        // 1 when the text can be searched for, 0 when nothing of that name exists.
        int result;
        // A file becomes its own pattern and no wildcard is added. A missing folder still loses
        // its trailing separator, so the string changes even when the result is 0.
        const char* expected;
    } rows[] = {
        {"", nullptr, 1, ".\\*.*"},
        {"   ", "*.txt", 1, ".\\*.txt"},
        {" C:\\dir\\ ", nullptr, 1, "C:\\dir\\*.*"},
        {"C:\\", "*.col", 1, "C:\\*.col"},
        {"C:\\dir\\f.txt", nullptr, 1, "C:\\dir\\f.txt"},
        {"C:\\none\\", nullptr, 0, "C:\\none"},
    };
    for (const Row& row : rows) {
        std::string folder = row.in;
        EXPECT_EQ(MakeFindPattern(folder, row.pattern), row.result) << '"' << row.in << '"';
        EXPECT_EQ(folder, row.expected) << '"' << row.in << '"';
    }
}

// ---- FixNameCase -----------------------------------------------------------------------------

TEST_F(PathFileSystemTest, FixNameCaseTakesTheStoredSpelling) {
    // The whole path serves as the search pattern, and the name found replaces the last component;
    // the folder keeps the spelling it came with.
    files_.listings["C:\\dir\\readme.TXT"] = {Found("ReadMe.txt")};
    std::string path = "C:\\dir\\readme.TXT";
    EXPECT_TRUE(FixNameCase(path));
    EXPECT_EQ(path, "C:\\dir\\ReadMe.txt");
}

TEST_F(PathFileSystemTest, FixNameCaseReplacesOnlyTheNameAfterATrailByteBackslash) {
    // The bytes are 95 5C 5C 61. The first 5C belongs to the kanji and the second is the
    // separator, so the new name must start at offset 3.
    files_.listings["表\\a"] = {Found("A")};
    std::string path = "表\\a";
    EXPECT_TRUE(FixNameCase(path));
    EXPECT_EQ(path, "表\\A");
}

TEST_F(PathFileSystemTest, FixNameCaseFailsWhenNothingIsFound) {
    // No listing is set up, so the search comes back empty and the path must stay untouched.
    std::string path = "C:\\dir\\missing.txt";
    EXPECT_FALSE(FixNameCase(path));
    EXPECT_EQ(path, "C:\\dir\\missing.txt");
}

TEST_F(PathFileSystemTest, FixNameCaseLeavesWildcardNamesAlone) {
    for (const char* name : {"C:\\dir\\*.txt", "C:\\dir\\a?.txt"}) {
        // An answer is ready for each pattern, so the refusal comes from the helper itself. A
        // wildcard could match any file, and its name would wrongly replace the pattern.
        files_.listings[name] = {Found("other.txt")};
        std::string path = name;
        EXPECT_FALSE(FixNameCase(path)) << name;
        EXPECT_EQ(path, name);
    }
    EXPECT_TRUE(files_.searches.empty());
}

// ---- ExpandShortPath -------------------------------------------------------------------------

TEST_F(PathFileSystemTest, ExpandShortPathReplacesEachShortComponent) {
    // The second key already holds the long folder name: components are resolved from left to
    // right, and each search builds on the result so far.
    files_.listings["C:\\PROGRA~1"] = {Found("Program Files")};
    files_.listings["C:\\Program Files\\VELINP~1.EXE"] = {Found("VelinPad.exe")};
    std::string out;
    EXPECT_TRUE(ExpandShortPath("C:/PROGRA~1/VELINP~1.EXE", out));
    EXPECT_EQ(out, "C:\\Program Files\\VelinPad.exe");
    // Both searches use backslashes although the input had slashes, and "C:" is not looked up.
    EXPECT_EQ(files_.searches, (std::vector<std::string>{"C:\\PROGRA~1", "C:\\Program Files\\VELINP~1.EXE"}));
}

TEST_F(PathFileSystemTest, ExpandShortPathOnlyLooksUpComponentsWithTilde) {
    std::string out;
    // False means that no component was replaced, not that out is useless: it still holds the path
    // with its slashes turned.
    EXPECT_FALSE(ExpandShortPath("C:/dir/file.txt", out));
    EXPECT_EQ(out, "C:\\dir\\file.txt");
    EXPECT_TRUE(files_.searches.empty());
}

TEST_F(PathFileSystemTest, ExpandShortPathKeepsANameThatDiffersOnlyInCase) {
    // The lookup succeeds, but a change of case alone is no long name, so the input's spelling
    // stays and the result is false.
    files_.listings["C:\\a~1"] = {Found("A~1")};
    std::string out;
    EXPECT_FALSE(ExpandShortPath("C:\\a~1", out));
    EXPECT_EQ(out, "C:\\a~1");
}

TEST_F(PathFileSystemTest, ExpandShortPathIgnoresATildeTrailByte) {
    // 81 7E is one character whose trail byte is '~'.
    std::string out;
    EXPECT_FALSE(ExpandShortPath("C:\\×\\x", out));
    EXPECT_EQ(out, "C:\\×\\x");
    EXPECT_TRUE(files_.searches.empty());
}

TEST_F(PathFileSystemTest, ExpandShortPathGivesTheInputBackWhenTheLongFormWouldNotFit) {
    // The input has 243 + 1 + 8 = 252 bytes and fits, but with the long name it would be 243 + 1 +
    // 30 = 274. The whole input is given back then, not a path cut short.
    std::string folder = "C:\\" + std::string(240, 'd');
    files_.listings[folder + "\\LONGNA~1"] = {Found(std::string(30, 'n'))};
    std::string input = folder + "\\LONGNA~1";
    std::string out;
    EXPECT_FALSE(ExpandShortPath(input.c_str(), out));
    EXPECT_EQ(out, input);

    // 303 bytes are too long before any lookup; out is still set to the input.
    std::string tooLong = "C:\\" + std::string(300, 'x');
    EXPECT_FALSE(ExpandShortPath(tooLong.c_str(), out));
    EXPECT_EQ(out, tooLong);
}

TEST_F(PathFileSystemTest, ExpandShortPathFitsExactly) {
    std::string folder = "C:\\" + std::string(200, 'd');
    // 203 bytes of folder, a separator and 55 of name make 259, the longest result accepted, which
    // leaves one byte of a 260-byte buffer for the closing zero.
    std::string longName(259 - folder.size() - 1, 'n');
    files_.listings[folder + "\\SHORT~1"] = {Found(longName)};
    std::string out;
    EXPECT_TRUE(ExpandShortPath((folder + "\\SHORT~1").c_str(), out));
    EXPECT_EQ(out, folder + "\\" + longName);
    EXPECT_EQ(out.size(), 259u);
}

TEST_F(PathFileSystemTest, ExpandShortPathStopsAtALoneLeadByte) {
    // The lone lead byte is part of the name searched for and disappears with it. Reading it as
    // half of a pair would take the closing zero for its trail byte and run past the end.
    files_.listings[std::string("C:\\A~1\x95", 7)] = {Found("Long")};
    std::string out;
    EXPECT_TRUE(ExpandShortPath(std::string("C:\\A~1\x95", 7).c_str(), out));
    EXPECT_EQ(out, "C:\\Long");
}

TEST_F(PathFileSystemTest, ExpandShortPathSkipsWildcardComponents) {
    // The component has a tilde and an answer is waiting, yet the '*' rules out the lookup, since
    // the first match could be an unrelated file.
    files_.listings["C:\\A~*"] = {Found("Anything")};
    std::string out;
    EXPECT_FALSE(ExpandShortPath("C:\\A~*", out));
    EXPECT_EQ(out, "C:\\A~*");
    EXPECT_TRUE(files_.searches.empty());
}

}  // namespace
