// The real program saving on a disk that fails (the tests' FUSE file system over a tmpfs): each
// save mode, Save and Save As onto a new and an existing name, texts around the C library's
// buffer, with the disk failing each call of the save in turn; every kanji code failing at its
// first write and when its bytes are put on the disk and closed; the colour file failing each
// call of its save; a tmpfs filled to its last block; a folder that takes no new file. After a
// failure the folder is name for name and byte for byte as before, the document still modified,
// one message says so, and the same save with room then succeeds. One program process takes
// every save of a case.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "support/win32/FailingDisk.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr UINT kOptions = 32791;
constexpr int kEditorPage = 0, kEditorList = 1048;
constexpr int kColorPage = 3, kColorSaveButton = 1762;
constexpr int kKanjiCodeCombo = 1588;
// The editor page's rows of the three save options.
constexpr int kLockRow = 23, kInPlaceRow = 34, kBackupRow = 36;
const char kSaved[] = " を保存しました.";
const char kFrameName[] = " - VelinPad";
// What the status line says after the file's name when a save fails for one call of the disk.
const char* const kSaveFailures[] = {
    " の保存に失敗しました. ディスクの空き容量を調べてください.",
    " の保存のためのテンポラリファイルが作成できません.",
    " ファイルが開けないため保存に失敗しました.",
    " のバックアップファイルが作成できないため保存を中止しました.",
};

struct Entry {
    std::string bytes;
    bool readOnly = false;
    bool operator==(const Entry& other) const { return bytes == other.bytes && readOnly == other.readOnly; }
};
using Folder = std::map<std::string, Entry>;
using Files = std::map<std::string, std::string>;

Folder ReadFolder(const std::string& folder) {
    Folder found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return found;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        found[data.cFileName] = {FileBytes(folder + "\\" + data.cFileName),
                                 (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0};
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return found;
}

Files Bytes(const Folder& folder) {
    Files bytes;
    for (const auto& [name, entry] : folder) bytes[name] = entry.bytes;
    return bytes;
}

// Names, sizes and read-only marks, for a failure message.
std::string Describe(const Folder& folder) {
    std::string text;
    for (const auto& [name, entry] : folder)
        text += name + "(" + std::to_string(entry.bytes.size()) + (entry.readOnly ? ",ro" : "") + ") ";
    return text;
}

std::string Describe(const Files& files) {
    std::string text;
    for (const auto& [name, bytes] : files) text += name + "(" + std::to_string(bytes.size()) + ") ";
    return text;
}

std::string Describe(const std::vector<std::string>& calls) {
    std::string text;
    for (std::size_t i = 0; i < calls.size(); ++i) text += "\n  " + std::to_string(i + 1) + " " + calls[i];
    return text;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

void RemoveFile(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

// Lines of text cut to exactly size bytes.
std::string TextOfSize(std::size_t size) {
    std::string text;
    for (int line = 0; text.size() < size; ++line) text += "line " + std::to_string(line) + " of the text\r\n";
    text.resize(size);
    if (size > 0 && text.back() == '\r') text.back() = '.';
    return text;
}

BOOL CALLBACK MatchId(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<std::pair<int, HWND>*>(param);
    if (GetDlgCtrlID(window) != search->first || !IsWindowVisible(window)) return TRUE;
    search->second = window;
    return FALSE;
}

HWND Control(HWND dialog, int id) {
    std::pair<int, HWND> search = {id, nullptr};
    for (int tries = 0; tries < 100 && !search.second; ++tries) {
        EnumChildWindows(dialog, MatchId, reinterpret_cast<LPARAM>(&search));
        if (!search.second) Sleep(50);
    }
    return search.second;
}

// The question whether to replace an existing file, when one comes, is answered Yes.
void ConfirmReplace(const ProgramProbe& probe) {
    const ProbeDialog question = probe.WaitForDialog(
        [](const ProbeDialog& d) { return d.text.find("上書き") != std::string::npos; }, 2000);
    if (question.window) {
        ProgramProbe::Answer(question, IDYES);
        ProgramProbe::WaitUntilGone(question.window);
    }
}

bool IsFileDialog(const ProbeDialog& d) {
    return d.caption.find("開く") != std::string::npos || d.caption.find("保存") != std::string::npos;
}

// Whether a status line is the save's one failure message for that file.
bool IsFailureMessage(const std::string& status, const std::string& path) {
    return std::any_of(std::begin(kSaveFailures), std::end(kSaveFailures),
                       [&](const char* tail) { return status == path + tail; });
}

// The plan for the nth call of a save: watch it when n is 0, else fail it with ENOSPC or EIO.
bool Plan(FailingDisk& disk, int nth) { return nth == 0 ? disk.Watch() : disk.Fail("any", nth, nth % 2 ? ENOSPC : EIO); }

// A save whose failing call came after the file was whole and in place may leave the file's old
// text under a name of the save's own (the copy of an in-place save, or the ".$" one of a save
// through a temporary file) that it could not delete or rename to the backup's: the next open
// names the first, the next save deletes the second, and the earlier backup stays as it was.
// Such a copy is taken out of after (and off the disk); the kind of copy it was is returned.
std::string TakeKeptOldText(Files& after, Files& whole, const Files& before, const std::string& target,
                            const std::string& failed, const std::string& realFolder) {
    if (!before.count(target)) return "";
    for (auto entry = after.begin(); entry != after.end(); ++entry) {
        const std::string& name = entry->first;
        const bool ownName = name == target + ".$" || name.compare(0, 3, "$TX") == 0;
        if (whole.count(name) || !ownName || entry->second != before.at(target) ||
            failed.find("/" + name + " ") == std::string::npos) {
            continue;
        }
        const std::string backup = target + ".bak";
        if (whole.count(backup) && whole[backup] == before.at(target)) {
            if (before.count(backup)) whole[backup] = before.at(backup);
            else whole.erase(backup);
        }
        RemoveFile(realFolder + "\\" + name);
        after.erase(entry);
        return name[0] == '$' ? "the in-place copy kept" : "the .$ copy kept";
    }
    return "";
}

class FailingDiskProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramProbe::ClearSettings();
        disk_ = std::make_unique<FailingDisk>(1024);
        // The save cases are this disk's whole point: without it they fail rather than pass unseen.
        ASSERT_TRUE(disk_->Mounted()) << "no failing disk here: " << disk_->Why();
    }
    void TearDown() override {
        if (probe_.Running()) {
            EXPECT_TRUE(probe_.Close(IDNO));
        }
        disk_.reset();
        ProgramProbe::ClearSettings();
    }

    std::string Folder(const std::string& name) const { return disk_->Mount() + "\\" + name; }
    std::string RealFolder(const std::string& name) const { return disk_->Real() + "\\" + name; }

    bool Start(const std::string& path) { return probe_.Start("\"" + path + "\"") && probe_.Activate(); }

    // Sets the three save options on the editor page of the options sheet, as a user clicks them.
    ::testing::AssertionResult SetSaveOptions(bool inPlace, bool backup, bool lock) {
        probe_.PostCommand(kOptions);
        const ProbeDialog sheet = probe_.WaitForDialog();
        if (!sheet.window) return ::testing::AssertionFailure() << "no options sheet";
        SendMessageA(sheet.window, PSM_SETCURSEL, kEditorPage, 0);
        HWND list = Control(sheet.window, kEditorList);
        if (!list) return ::testing::AssertionFailure() << "no editor list";
        for (const auto& [row, wanted] : {std::pair<int, bool>{kLockRow, lock}, {kInPlaceRow, inPlace}, {kBackupRow, backup}}) {
            if ((SendMessageA(list, LB_GETITEMDATA, row, 0) != 0) == wanted) continue;
            SendMessageA(list, LB_SETTOPINDEX, row, 0);
            RECT item;
            SendMessageA(list, LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
            const int box = item.bottom - item.top;
            if (!probe_.Click(list, POINT{box / 2, (item.top + item.bottom) / 2}))
                return ::testing::AssertionFailure() << "the click on row " << row;
            if ((SendMessageA(list, LB_GETITEMDATA, row, 0) != 0) != wanted)
                return ::testing::AssertionFailure() << "row " << row << " did not toggle";
        }
        ProgramProbe::Answer(sheet, IDOK);
        if (!ProgramProbe::WaitUntilGone(sheet.window)) return ::testing::AssertionFailure() << "the sheet stayed";
        return ::testing::AssertionSuccess();
    }

    // A file chosen in the dialog the command opens (with the save code of that index of its
    // list when one is given); an existing file is replaced.
    ::testing::AssertionResult ChooseFile(UINT command, const std::string& path, int codeIndex = -1) {
        return ChooseFileIn([&] { probe_.PostCommand(command); }, path, command != ID_FILE_OPEN, codeIndex);
    }

    template <typename Open>
    ::testing::AssertionResult ChooseFileIn(Open open, const std::string& path, bool saving, int codeIndex = -1) {
        open();
        const ProbeDialog dialog = probe_.WaitForDialog(IsFileDialog);
        if (!dialog.window) return ::testing::AssertionFailure() << "no file dialog came";
        HWND name = Control(dialog.window, 1148);
        if (!name) name = Control(dialog.window, 1152);
        if (!name) return ::testing::AssertionFailure() << "the dialog has no name field";
        if (codeIndex >= 0) {
            HWND codes = Control(dialog.window, kKanjiCodeCombo);
            if (!codes) return ::testing::AssertionFailure() << "the dialog has no code list";
            SendMessageA(codes, CB_SETCURSEL, static_cast<WPARAM>(codeIndex), 0);
            SendMessageA(GetParent(codes), WM_COMMAND, MAKEWPARAM(kKanjiCodeCombo, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(codes));
        }
        SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        const bool exists = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        ProgramProbe::Answer(dialog, IDOK);
        if (exists && saving) ConfirmReplace(probe_);
        if (!ProgramProbe::WaitUntilGone(dialog.window)) return ::testing::AssertionFailure() << "the dialog stayed";
        if (!probe_.Sync()) return ::testing::AssertionFailure() << "the program did not answer";
        return ::testing::AssertionSuccess();
    }

    // Boxes the program shows (but the one left out) are read and closed, so that nothing hangs.
    std::vector<std::string> Boxes(HWND leftOut = nullptr) {
        std::vector<std::string> texts;
        for (const ProbeDialog& dialog : probe_.Dialogs()) {
            if (dialog.window == leftOut) continue;
            texts.push_back(dialog.text);
            ProgramProbe::Answer(dialog, IDOK);
            ProgramProbe::WaitUntilGone(dialog.window);
        }
        return texts;
    }

    // Makes the document differ from its file by typing a "Z" at the start or taking it away
    // again; text follows.
    bool Edit(std::string& text) {
        if (!probe_.PressKey(VK_HOME, {VK_CONTROL})) return false;
        if (!text.empty() && text[0] == 'Z') {
            text.erase(0, 1);
            return probe_.PressKey(VK_DELETE);
        }
        text.insert(0, "Z");
        return probe_.Type("Z");
    }

    std::unique_ptr<FailingDisk> disk_;
    ProgramProbe probe_;
};

// The calls of a save to fail in turn, by their numbers in its log: every one, or, for a save
// that calls the disk as one whose every call some row fails, the first of each kind and every
// rename.
std::vector<int> CallsToFail(const std::vector<std::string>& log, bool every) {
    std::vector<int> chosen;
    std::vector<std::string> kinds;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const std::string kind = log[i].substr(0, log[i].find(' '));
        const bool first = std::find(kinds.begin(), kinds.end(), kind) == kinds.end();
        if (first) kinds.push_back(kind);
        if (every || first || kind == "rename") chosen.push_back(static_cast<int>(i + 1));
    }
    return chosen;
}

struct SaveRow {
    bool inPlace, backup, lock;
    enum Kind { kSave, kSaveAsNew, kSaveAsExisting } kind;
    std::size_t size;  // of the text; the edits make it one byte longer and back
    bool everyCall;

    std::string Name() const {
        const char* const kinds[] = {"Save", "Save As a new name", "Save As an existing name"};
        return std::string(inPlace ? "in place" : "temporary file") + (backup ? ", backup" : "") +
               (lock ? ", locked" : "") + ", " + kinds[kind] + ", " + std::to_string(size) + " bytes";
    }
};

// Each way a save goes, every call of it failed in turn: the two modes with and without the
// backup and the lock (a locked file is one that Wine gives other permissions, which a temporary
// file cannot take: that save writes it in place, its copy in the temporary file), and Save As
// onto a new name. Save As onto an existing name (never the program's locked file) calls the disk
// as Save does in that mode; its row fails the first call of each kind and every rename. The
// texts go round 1 byte, just under and just over the C library's buffer of 4096 bytes, and
// several buffers, each in both modes. Each row changes one option from the row before.
const SaveRow kSaveRows[] = {
    {false, false, false, SaveRow::kSave, 1, true},
    {false, true, false, SaveRow::kSave, 4094, true},
    {false, true, false, SaveRow::kSaveAsExisting, 4097, false},
    {false, true, true, SaveRow::kSave, 3 * 4096 + 100, true},
    {false, false, true, SaveRow::kSave, 4097, true},
    {false, false, true, SaveRow::kSaveAsNew, 3 * 4096 + 100, true},
    {true, false, true, SaveRow::kSave, 1, true},
    {true, true, true, SaveRow::kSave, 4094, true},
    {true, true, false, SaveRow::kSave, 3 * 4096 + 100, true},
    {true, false, false, SaveRow::kSave, 4097, true},
};

// Each call of each save fails in turn; the folder and the document come through whole.
TEST_F(FailingDiskProgramTest, EverySaveSurvivesEachCallOfItFailing) {
    ASSERT_TRUE(WriteBytes(Folder("start.txt"), "start\r\n"));
    ASSERT_TRUE(Start(Folder("start.txt")));
    bool options[3] = {false, false, false};
    int rowNumber = 0, saves = 0, failures = 0;
    std::map<std::string, int> survived;  // the kinds of call whose failure a save came through
    for (const SaveRow& row : kSaveRows) {
        SCOPED_TRACE(row.Name());
        if (options[0] != row.inPlace || options[1] != row.backup || options[2] != row.lock) {
            ASSERT_TRUE(SetSaveOptions(row.inPlace, row.backup, row.lock));
            options[0] = row.inPlace, options[1] = row.backup, options[2] = row.lock;
        }
        const std::string name = "row" + std::to_string(++rowNumber);
        const std::string folder = Folder(name), real = RealFolder(name);
        ASSERT_TRUE(CreateDirectoryA(real.c_str(), nullptr));
        std::string current = "own.txt";  // the file the document belongs to
        std::string text = TextOfSize(row.size);
        ASSERT_TRUE(WriteBytes(real + "\\" + current, text));
        if (row.backup) {
            ASSERT_TRUE(WriteBytes(real + "\\" + current + ".bak", "earlier backup\r\n"));
        }
        ASSERT_TRUE(ChooseFile(ID_FILE_OPEN, folder + "\\" + current));
        ASSERT_EQ(probe_.Title(), folder + "\\" + current + kFrameName);
        ASSERT_TRUE(Edit(text));
        std::vector<int> plan;  // the calls to fail, known once a whole save was watched
        for (std::size_t step = 0; step <= plan.size(); ++step) {
            const int failing = step == 0 ? 0 : plan[step - 1];
            SCOPED_TRACE("failing call " + std::to_string(failing));
            std::string target = current;
            if (row.kind != SaveRow::kSave) target = "to" + std::to_string(step) + ".txt";
            if (row.kind == SaveRow::kSaveAsExisting) {
                ASSERT_TRUE(WriteBytes(real + "\\" + target, "the file saved over\r\n"));
                if (row.backup) {
                    ASSERT_TRUE(WriteBytes(real + "\\" + target + ".bak", "its earlier backup\r\n"));
                }
            }
            // The text differs from the file: typed the first time, then undone and done again.
            if (step > 0) {
                text = text[0] == 'Z' ? text.substr(1) : "Z" + text;
                ASSERT_TRUE(probe_.SendCommand(step % 2 ? ID_EDIT_UNDO : ID_EDIT_REDO));
            }
            ASSERT_EQ(probe_.Title(), folder + "\\" + current + " *" + kFrameName);
            const ::Folder before = ReadFolder(real);
            // What a whole save leaves.
            Files whole = Bytes(before);
            if (row.backup && whole.count(target)) whole[target + ".bak"] = whole[target];
            whole[target] = text;
            auto save = [&] {
                ++saves;
                if (row.kind == SaveRow::kSave) return probe_.SendCommand(ID_FILE_SAVE, 5000);
                return static_cast<bool>(ChooseFile(ID_FILE_SAVE_AS, folder + "\\" + target));
            };
            ASSERT_TRUE(Plan(*disk_, failing));
            EXPECT_TRUE(save());
            const std::vector<std::string> log = disk_->Calls();
            ASSERT_TRUE(disk_->Clear());
            const std::string status = probe_.StatusText(0);
            EXPECT_EQ(Boxes(), std::vector<std::string>{}) << "only the status line speaks";
            const bool saved = status.find(kSaved) != std::string::npos;
            if (failing == 0) {
                ASSERT_TRUE(saved) << status;
                plan = CallsToFail(log, row.everyCall);
            }
            const std::string failed = failing > 0 && failing <= static_cast<int>(log.size()) ? log[failing - 1] : "";
            // A save that an earlier failure left with fewer calls (a new file it could not lock)
            // leaves the state as a whole save does: the call is failed in the next one.
            if (failing > 0 && failed.empty() && (step < 2 || plan[step - 2] != failing))
                plan.insert(plan.begin() + static_cast<std::ptrdiff_t>(step), failing);
            const std::string trace = "failed: " + failed + "; " + status + "; calls:" + Describe(log);
            if (saved) {
                EXPECT_EQ(status.find(folder + "\\" + target + " "), 0u) << status;
                EXPECT_EQ(probe_.Title(), folder + "\\" + target + kFrameName);
                Files after = Bytes(ReadFolder(real));
                const std::string kept = TakeKeptOldText(after, whole, Bytes(before), target, failed, real);
                EXPECT_EQ(after, whole) << "after: " << Describe(after) << "\nwhole: " << Describe(whole) << "\n" << trace;
                if (!failed.empty()) ++survived[kept.empty() ? failed.substr(0, failed.find(' ')) : kept];
            } else {
                ++failures;
                EXPECT_TRUE(IsFailureMessage(status, folder + "\\" + target)) << trace;
                EXPECT_EQ(probe_.Title(), folder + "\\" + current + " *" + kFrameName) << trace;
                const ::Folder after = ReadFolder(real);
                EXPECT_TRUE(after == before) << "before: " << Describe(before) << "\nafter:  " << Describe(after) << "\n"
                                             << trace;
                // The same save with room.
                EXPECT_TRUE(save());
                EXPECT_EQ(probe_.StatusText(0).find(folder + "\\" + target + kSaved), 0u) << probe_.StatusText(0);
                EXPECT_EQ(Boxes(), std::vector<std::string>{});
                EXPECT_EQ(Bytes(ReadFolder(real)), whole) << trace;
            }
            if (target != current) {
                RemoveFile(real + "\\" + current);
                RemoveFile(real + "\\" + current + ".bak");
            }
            current = target;
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(failures, 50);
    std::printf("%d saves, %d of them failed\n", saves, failures);
    for (const auto& [kind, count] : survived) std::printf("a save came through a failing %s %d times\n", kind.c_str(), count);
}

// The save dialog's codes, in its list's order.
const char* const kSaveCodes[] = {"Shift JIS", "EUC", "JIS", "UTF-7", "UTF-8", "UTF-8N", "Unicode LE", "Unicode BE"};

// Japanese lines with half-width kana, over one buffer in every code.
std::string JapaneseText() {
    std::string text;
    for (int line = 0; line < 160; ++line) text += "日本語の行 " + std::to_string(line) + " ｶﾀｶﾅ と かな、漢字\r\n";
    return text;
}

// Every code's save fails at its first write, when its bytes are put on the disk, and at its
// close; a save with room then writes the bytes a save that nothing troubled wrote.
TEST_F(FailingDiskProgramTest, EveryCodeSurvivesItsFirstWriteAndItsCloseFailing) {
    const std::string folder = Folder("codes"), real = RealFolder("codes");
    ASSERT_TRUE(CreateDirectoryA(real.c_str(), nullptr));
    std::string text = JapaneseText();
    ASSERT_TRUE(WriteBytes(real + "\\text.txt", text));
    ASSERT_TRUE(Start(folder + "\\text.txt"));
    int failures = 0;
    for (int code = 0; code < static_cast<int>(std::size(kSaveCodes)); ++code) {
        SCOPED_TRACE(kSaveCodes[code]);
        const std::string target = "code" + std::to_string(code) + ".txt";
        const std::string path = folder + "\\" + target;
        ASSERT_TRUE(ChooseFile(ID_FILE_SAVE_AS, path, code));
        ASSERT_EQ(probe_.StatusText(0).find(path + kSaved), 0u) << probe_.StatusText(0);
        // The bytes of each of the two texts the edits go between, as a whole save wrote them.
        std::map<std::string, std::string> written = {{text, FileBytes(real + "\\" + target)}};
        // A whole save of the file in its code, watched.
        ASSERT_TRUE(Edit(text));
        ASSERT_TRUE(disk_->Watch());
        EXPECT_TRUE(probe_.SendCommand(ID_FILE_SAVE, 5000));
        const std::vector<std::string> log = disk_->Calls();
        ASSERT_TRUE(disk_->Clear());
        ASSERT_EQ(probe_.StatusText(0).find(path + kSaved), 0u) << probe_.StatusText(0);
        ASSERT_EQ(Boxes(), std::vector<std::string>{});
        written[text] = FileBytes(real + "\\" + target);
        // The first write, the commit that puts the bytes on the disk, and the close after it.
        const auto firstOf = [&](const char* kind) {
            for (std::size_t i = 0; i < log.size(); ++i) {
                if (log[i].compare(0, std::strlen(kind) + 1, std::string(kind) + " ") == 0) return static_cast<int>(i + 1);
            }
            return 0;
        };
        const int commit = firstOf("fsync");
        ASSERT_GT(firstOf("write"), 0) << Describe(log);
        ASSERT_GT(commit, 0) << Describe(log);
        ASSERT_EQ(log[commit].find("flush /codes/$TX"), 0u) << Describe(log);
        for (const auto& [where, failing] : {std::pair<const char*, int>{"its first write", firstOf("write")},
                                             {"its commit", commit},
                                             {"its close", commit + 1}}) {
            SCOPED_TRACE(std::string("failing at ") + where);
            ASSERT_TRUE(Edit(text));
            const ::Folder before = ReadFolder(real);
            ASSERT_TRUE(disk_->Fail("any", failing, ENOSPC));
            EXPECT_TRUE(probe_.SendCommand(ID_FILE_SAVE, 5000));
            const std::string failed = disk_->Calls().at(failing - 1);
            ASSERT_TRUE(disk_->Clear());
            const std::string status = probe_.StatusText(0);
            EXPECT_EQ(Boxes(), std::vector<std::string>{});
            if (status.find(kSaved) == std::string::npos) {
                ++failures;
                EXPECT_TRUE(IsFailureMessage(status, path)) << status;
                EXPECT_EQ(probe_.Title(), path + " *" + kFrameName);
                const ::Folder after = ReadFolder(real);
                EXPECT_TRUE(after == before) << "failed: " << failed << "\nbefore: " << Describe(before)
                                             << "\nafter:  " << Describe(after);
                EXPECT_TRUE(probe_.SendCommand(ID_FILE_SAVE, 5000));
                EXPECT_EQ(probe_.StatusText(0).find(path + kSaved), 0u) << probe_.StatusText(0);
                EXPECT_EQ(Boxes(), std::vector<std::string>{});
            } else {
                // Wine tells a program of no failure of a close: the bytes were all on the disk.
                EXPECT_EQ(failed.compare(0, 6, "flush "), 0) << failed;
            }
            EXPECT_EQ(probe_.Title(), path + kFrameName);
            const std::string bytes = FileBytes(real + "\\" + target);
            if (written.count(text)) {
                EXPECT_TRUE(bytes == written[text]) << bytes.size() << " bytes, a whole save wrote " << written[text].size();
            }
            written[text] = bytes;
            Files others = Bytes(ReadFolder(real));
            others.erase(target);
            Files othersBefore = Bytes(before);
            othersBefore.erase(target);
            EXPECT_EQ(others, othersBefore);
        }
    }
    EXPECT_EQ(failures, 2 * static_cast<int>(std::size(kSaveCodes)));
}

// The colour file saved from the options sheet onto an existing file (the first call of each
// kind, every rename and every call on the file written failing in turn) and onto a new name
// (every call failing): one box says it could not be made, every file stays as it was, and the
// same save with room then writes the colours.
TEST_F(FailingDiskProgramTest, TheColourFileSurvivesItsSaveFailing) {
    const std::string folder = Folder("colours"), real = RealFolder("colours");
    ASSERT_TRUE(CreateDirectoryA(real.c_str(), nullptr));
    ASSERT_TRUE(WriteBytes(real + "\\text.txt", "text\r\n"));
    ASSERT_TRUE(Start(folder + "\\text.txt"));
    probe_.PostCommand(kOptions);
    const ProbeDialog sheet = probe_.WaitForDialog();
    ASSERT_TRUE(sheet.window);
    SendMessageA(sheet.window, PSM_SETCURSEL, kColorPage, 0);
    HWND button = Control(sheet.window, kColorSaveButton);
    ASSERT_TRUE(button);
    std::string colours;  // what a whole save writes
    int saves = 0, failures = 0;
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "an existing file" : "a new name");
        std::vector<int> plan;
        for (std::size_t step = 0; step <= plan.size(); ++step) {
            const int failing = step == 0 ? 0 : plan[step - 1];
            SCOPED_TRACE("failing call " + std::to_string(failing));
            const std::string target = existing ? "colours.col" : "new" + std::to_string(step) + ".col";
            if (existing) {
                ASSERT_TRUE(WriteBytes(real + "\\" + target, "earlier colours " + std::to_string(step) + "\r\n"));
            }
            const ::Folder before = ReadFolder(real);
            auto save = [&] {
                ++saves;
                return ChooseFileIn([&] { PostMessageA(button, BM_CLICK, 0, 0); }, folder + "\\" + target, true);
            };
            ASSERT_TRUE(Plan(*disk_, failing));
            ASSERT_TRUE(save());
            const std::vector<std::string> log = disk_->Calls();
            ASSERT_TRUE(disk_->Clear());
            const std::vector<std::string> boxes = Boxes(sheet.window);
            if (failing == 0) {
                ASSERT_EQ(boxes, std::vector<std::string>{});
                if (colours.empty()) colours = FileBytes(real + "\\" + target);
                ASSERT_GT(colours.size(), 100u);
                // Onto an existing file: the calls of the replacement that every row of the
                // document's temporary-file save fails one by one, the first of each kind.
                plan = CallsToFail(log, !existing);
                for (std::size_t i = 0; existing && i < log.size(); ++i) {
                    const bool written = log[i].find(" /colours/$TX") != std::string::npos &&
                                         (log[i].compare(0, 6, "write ") == 0 || log[i].compare(0, 6, "fsync ") == 0);
                    if (written && std::find(plan.begin(), plan.end(), static_cast<int>(i + 1)) == plan.end())
                        plan.push_back(static_cast<int>(i + 1));
                }
                std::sort(plan.begin(), plan.end());
            }
            const std::string failed = failing > 0 && failing <= static_cast<int>(log.size()) ? log[failing - 1] : "";
            const std::string trace = "failed: " + failed + "; calls:" + Describe(log);
            Files whole = Bytes(before);
            whole[target] = colours;
            if (boxes.empty()) {
                Files after = Bytes(ReadFolder(real));
                TakeKeptOldText(after, whole, Bytes(before), target, failed, real);
                EXPECT_EQ(after, whole) << "after: " << Describe(after) << "\n" << trace;
                continue;
            }
            ++failures;
            EXPECT_EQ(boxes, std::vector<std::string>{"ファイルが作成できません: " + folder + "\\" + target}) << trace;
            const ::Folder after = ReadFolder(real);
            EXPECT_TRUE(after == before) << "before: " << Describe(before) << "\nafter:  " << Describe(after) << "\n"
                                         << trace;
            ASSERT_TRUE(save());
            EXPECT_EQ(Boxes(sheet.window), std::vector<std::string>{});
            EXPECT_EQ(Bytes(ReadFolder(real)), whole) << trace;
            if (HasFailure()) break;
        }
        if (HasFailure()) break;
    }
    ProgramProbe::Answer(sheet, IDCANCEL);
    EXPECT_TRUE(ProgramProbe::WaitUntilGone(sheet.window));
    EXPECT_GT(failures, 5);
    std::printf("%d colour saves, %d of them failed\n", saves, failures);
}

}  // namespace

namespace {

const char kDiskFull[] = " の保存に失敗しました. ディスクの空き容量を調べてください.";

// Fills the tmpfs to its last block with a file beside the folders; false when it did not fill.
bool FillDisk(const std::string& filler) {
    HANDLE file = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const std::string block(4096, 'f');
    DWORD written = 0;
    int blocks = 0;
    while (WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &written, nullptr) && written == block.size())
        ++blocks;
    while (WriteFile(file, block.data(), 1, &written, nullptr) && written == 1) {
    }
    CloseHandle(file);
    return blocks > 0;
}

// The full disk itself: texts that fit the C library's first buffer, whose only write
// comes at the close, and texts beyond it are refused by Save and by Save As on a tmpfs filled to
// its last block, and saved once there is room.
TEST_F(FailingDiskProgramTest, AFullTmpfsRefusesEverySaveAndTheNextOneWithRoomSucceeds) {
    const std::string folder = RealFolder("full");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string filler = disk_->Real() + "\\filler";
    const std::pair<const char*, std::string> files[] = {
        {"s.txt", "small file\r\n"}, {"m.txt", TextOfSize(2925)}, {"l.txt", TextOfSize(9750)}, {"h.txt", TextOfSize(39000)}};
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(WriteBytes(folder + "\\" + name, bytes));
    }
    ASSERT_TRUE(Start(folder + "\\s.txt"));
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = folder + "\\" + name;
        if (std::string(name) != "s.txt") {
            ASSERT_TRUE(ChooseFile(ID_FILE_OPEN, path));
        }
        std::string text = bytes;
        ASSERT_TRUE(Edit(text));
        ASSERT_TRUE(FillDisk(filler));
        const ::Folder before = ReadFolder(folder);
        ASSERT_TRUE(probe_.PressKey('S', {VK_CONTROL}));
        ASSERT_TRUE(probe_.Sync());
        EXPECT_EQ(probe_.StatusText(0), path + kDiskFull);
        EXPECT_EQ(probe_.Title(), path + " *" + kFrameName);
        EXPECT_TRUE(ReadFolder(folder) == before) << Describe(ReadFolder(folder));
        // Save As a new name on the same disk: no empty file is left, and the document stays.
        const std::string fresh = folder + "\\new.txt";
        ASSERT_TRUE(ChooseFile(ID_FILE_SAVE_AS, fresh));
        EXPECT_EQ(probe_.StatusText(0), fresh + kDiskFull);
        EXPECT_EQ(probe_.Title(), path + " *" + kFrameName);
        EXPECT_TRUE(ReadFolder(folder) == before) << Describe(ReadFolder(folder));
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        ASSERT_TRUE(DeleteFileA(filler.c_str()));
        ASSERT_TRUE(probe_.PressKey('S', {VK_CONTROL}));
        ASSERT_TRUE(probe_.Sync());
        EXPECT_NE(probe_.StatusText(0).find(kSaved), std::string::npos) << probe_.StatusText(0);
        EXPECT_EQ(FileBytes(path), text);
        EXPECT_EQ(probe_.Title(), path + kFrameName);
    }
}

// The in-place save in a folder that takes no new file (as chattr +i makes it) holds the old
// text itself: it saves, and a failed write puts the old text back, or says it could not.
TEST_F(FailingDiskProgramTest, AnInPlaceSaveWhereNoCopyCanBeMadeStillSavesAndPutsTheOldTextBack) {
    const std::string folder = Folder("still");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\f.txt";
    std::string text = "old text\r\n";
    ASSERT_TRUE(WriteBytes(path, text));
    ASSERT_TRUE(Start(path));
    ASSERT_TRUE(SetSaveOptions(true, false, false));
    ASSERT_TRUE(disk_->SetImmutable("still", true));
    EXPECT_FALSE(WriteBytes(folder + "\\other.txt", "x")) << "the folder still takes new files";
    const struct {
        const char* name;
        int failedWrites;  // -1: none; 0: every write; n: the nth
        const char* status;
    } cases[] = {
        {"no failure", -1, " を保存しました."},
        {"the write fails", 1, kDiskFull},
        {"the write back fails too", 0, " の保存に失敗しました. 元の内容も書き戻せませんでした."},
        // The file is cut now: the save asks first, as for any change it did not make.
        {"room again", -1, " を保存しました."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string old = FileBytes(path);
        if (probe_.Title() == path + kFrameName) {
            ASSERT_TRUE(Edit(text));
        }
        ASSERT_TRUE(c.failedWrites < 0 ? disk_->Clear() : disk_->Fail("write", c.failedWrites, ENOSPC));
        const bool cut = FileBytes(path).empty();
        probe_.PostCommand(ID_FILE_SAVE);
        if (cut) {
            const ProbeDialog question = probe_.WaitForDialog();
            EXPECT_NE(question.text.find("外部で変更されている可能性があります"), std::string::npos) << question.text;
            if (question.window) ProgramProbe::Answer(question, IDOK);
        }
        ASSERT_TRUE(probe_.Sync());
        ASSERT_TRUE(disk_->Clear());
        EXPECT_EQ(probe_.StatusText(0).find(path + c.status), 0u) << probe_.StatusText(0);
        EXPECT_EQ(Boxes(), std::vector<std::string>{});
        const ::Folder after = ReadFolder(folder);
        EXPECT_EQ(after.size(), 1u) << Describe(after);
        if (c.failedWrites < 0) {
            EXPECT_EQ(FileBytes(path), text);
        } else if (c.failedWrites > 0) {
            EXPECT_EQ(FileBytes(path), old);
        }
        EXPECT_EQ(probe_.Title(), path + (c.failedWrites < 0 ? "" : " *") + kFrameName);
    }
    // A longer text whose second write fails, and whose write back cannot cut the file to the
    // old text: the message says the old text is not back, and the next save with room saves.
    const std::string longer(6000, 'x');
    ASSERT_TRUE(ProgramProbe::SetClipboardText(longer));
    ASSERT_TRUE(probe_.PressKey(VK_END, {VK_CONTROL}));
    ASSERT_TRUE(probe_.PressKey('V', {VK_CONTROL}));
    text += longer;
    ASSERT_TRUE(disk_->Fail("write", 2, ENOSPC));
    ASSERT_TRUE(disk_->Fail("truncate", 2, EIO));
    ASSERT_TRUE(probe_.SendCommand(ID_FILE_SAVE, 5000));
    ASSERT_TRUE(disk_->Clear());
    EXPECT_EQ(probe_.StatusText(0), path + " の保存に失敗しました. 元の内容も書き戻せませんでした.");
    EXPECT_EQ(probe_.Title(), path + " *" + kFrameName);
    probe_.PostCommand(ID_FILE_SAVE);
    const ProbeDialog question = probe_.WaitForDialog();
    if (question.window) ProgramProbe::Answer(question, IDOK);
    ASSERT_TRUE(probe_.Sync());
    EXPECT_EQ(probe_.StatusText(0).find(path + kSaved), 0u) << probe_.StatusText(0);
    EXPECT_EQ(FileBytes(path), text);
    // The save through a temporary file says it has none, and leaves the file as it was.
    ASSERT_TRUE(SetSaveOptions(false, false, false));
    const std::string saved = text;
    ASSERT_TRUE(Edit(text));
    ASSERT_TRUE(probe_.SendCommand(ID_FILE_SAVE, 5000));
    EXPECT_EQ(probe_.StatusText(0), path + " の保存のためのテンポラリファイルが作成できません.");
    EXPECT_EQ(probe_.Title(), path + " *" + kFrameName);
    EXPECT_EQ(FileBytes(path), saved);
    EXPECT_EQ(ReadFolder(folder).size(), 1u) << Describe(ReadFolder(folder));
    ASSERT_TRUE(disk_->SetImmutable("still", false));
}

// An in-place save whose write fails and whose copy back cannot cut the file to the old text:
// the message names the copy that holds the old text, which stays.
TEST_F(FailingDiskProgramTest, AnInPlaceSaveWhoseCopyBackCannotCutTheFileNamesTheCopy) {
    const std::string folder = Folder("back"), real = RealFolder("back");
    ASSERT_TRUE(CreateDirectoryA(real.c_str(), nullptr));
    const std::string path = folder + "\\f.txt";
    const std::string old = "old text\r\n";
    ASSERT_TRUE(WriteBytes(real + "\\f.txt", old));
    ASSERT_TRUE(Start(path));
    ASSERT_TRUE(SetSaveOptions(true, false, false));
    std::string text = old + std::string(6000, 'x');
    ASSERT_TRUE(ProgramProbe::SetClipboardText(std::string(6000, 'x')));
    ASSERT_TRUE(probe_.PressKey(VK_END, {VK_CONTROL}));
    ASSERT_TRUE(probe_.PressKey('V', {VK_CONTROL}));
    // The writes: the copy's, then the file's first buffer, then the one that fails; the cuts:
    // the copy's, the file's, then the copy back's.
    ASSERT_TRUE(disk_->Fail("write", 3, ENOSPC));
    ASSERT_TRUE(disk_->Fail("truncate", 3, EIO));
    ASSERT_TRUE(probe_.SendCommand(ID_FILE_SAVE, 5000));
    const std::vector<std::string> log = disk_->Calls();
    ASSERT_TRUE(disk_->Clear());
    EXPECT_EQ(Boxes(), std::vector<std::string>{});
    const ::Folder after = ReadFolder(real);
    ASSERT_EQ(after.size(), 2u) << Describe(after) << Describe(log);
    const std::string copy = after.begin()->first;
    EXPECT_EQ(copy.compare(0, 3, "$TX"), 0) << Describe(after);
    EXPECT_EQ(after.begin()->second.bytes, old);
    EXPECT_EQ(probe_.StatusText(0), path + " の保存に失敗しました. 元のファイルは " + folder + "\\" + copy + " に残っています.")
        << Describe(log);
    EXPECT_EQ(probe_.Title(), path + " *" + kFrameName);
    // With room: the file, which is not the one read any more, is saved once that is answered.
    probe_.PostCommand(ID_FILE_SAVE);
    const ProbeDialog question = probe_.WaitForDialog();
    EXPECT_NE(question.text.find("外部で変更されている可能性があります"), std::string::npos) << question.text;
    if (question.window) ProgramProbe::Answer(question, IDOK);
    ASSERT_TRUE(probe_.Sync());
    EXPECT_EQ(probe_.StatusText(0).find(path + kSaved), 0u) << probe_.StatusText(0);
    EXPECT_EQ(FileBytes(real + "\\f.txt"), text);
    EXPECT_EQ(FileBytes(real + "\\" + copy), old);
}

}  // namespace
