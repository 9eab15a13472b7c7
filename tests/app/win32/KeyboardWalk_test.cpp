// One walk with the real keyboard over every window of the real program: each window of the table
// is opened, Tab and Shift+Tab go round its controls, Space and the arrow keys are pressed on every
// control reached, the pages of a sheet are changed from each of them (Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+Page Down, Ctrl+Page Up), and Esc ends it. After every key the program answers within two
// seconds, with the focus on a visible, enabled window of its active top-level window. What a key
// opens (a message box, a menu, a colour, font or file dialog) is closed again before the walk goes
// on; a window a key closed is opened again. The focus never rests on a control that takes no
// input, nor on a list with rows and none of them focused. A new window of the program is a new
// row.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "resources/ShellResources.h"
#include "support/win32/ProgramProbe.h"
#include "support/win32/TestFiles.h"

namespace {

constexpr DWORD kAnswerMs = 2000;

// Which part of the window takes Space and the arrow keys.
enum class Part {
    kWhole,        // a dialog or sheet of the program
    kOwnChildPart, // the program's part of a system dialog (the open and save dialog's choices)
    kFrame,        // the main frame itself (print preview)
};

struct WalkedWindow {
    const char* name;
    UINT command;  // posted to the main window to open it
    int pages;
    Part part;
};

const WalkedWindow kWindows[] = {
    {"Find", ID_EDIT_FIND, 1, Part::kWhole},
    {"Replace", ID_EDIT_REPLACE, 1, Part::kWhole},
    {"FuzzySettings", ID_FUZZY_SETTINGS, 1, Part::kWhole},
    {"GoToLine", ID_GOTO_LINE, 1, Part::kWhole},
    {"Properties", ID_FILE_PROPERTIES, 1, Part::kWhole},
    {"ControlCode", ID_INSERT_CONTROL_CODE, 1, Part::kWhole},
    {"WidthConversion", ID_NARROW_CHOOSE, 1, Part::kWhole},
    {"About", ID_APP_ABOUT, 1, Part::kWhole},
    {"Options", ID_APP_OPTIONS, 4, Part::kWhole},
    {"Open", ID_FILE_OPEN, 1, Part::kOwnChildPart},
    {"SaveAs", ID_FILE_SAVE_AS, 1, Part::kOwnChildPart},
    {"PrintPreview", ID_FILE_PRINT_PREVIEW, 1, Part::kFrame},
};

struct Key {
    WORD key;
    std::vector<WORD> modifiers;
};

const Key kSpace{VK_SPACE, {}};
const Key kEscape{VK_ESCAPE, {}};
const Key kTab{VK_TAB, {}};
const Key kBackTab{VK_TAB, {VK_SHIFT}};
const Key kNextPage{VK_TAB, {VK_CONTROL}};
const Key kPreviousPage{VK_TAB, {VK_CONTROL, VK_SHIFT}};
const Key kPageDown{VK_NEXT, {VK_CONTROL}};
const Key kPageUp{VK_PRIOR, {VK_CONTROL}};

// The keys pressed on each control reached, each run from the control itself.
const std::vector<std::vector<Key>> kControlKeys = {
    {kSpace}, {{VK_UP, {}}}, {{VK_DOWN, {}}}, {{VK_LEFT, {}}}, {{VK_RIGHT, {}}},
};
// On the page of a sheet besides: the page changed from the control, then Space on what it
// reached; from the page's first control with Ctrl+Page Down and Up as well.
const std::vector<std::vector<Key>> kPageKeys = {{kNextPage, kSpace}, {kPreviousPage, kSpace}};
const std::vector<std::vector<Key>> kFirstControlPageKeys = {{kPageDown, kSpace}, {kPageUp, kSpace}};

std::string KeyName(const Key& key) {
    std::string name;
    for (WORD modifier : key.modifiers) name += modifier == VK_CONTROL ? "Ctrl+" : modifier == VK_SHIFT ? "Shift+" : "Alt+";
    switch (key.key) {
    case VK_SPACE: return name + "Space";
    case VK_ESCAPE: return name + "Esc";
    case VK_TAB: return name + "Tab";
    case VK_UP: return name + "Up";
    case VK_DOWN: return name + "Down";
    case VK_LEFT: return name + "Left";
    case VK_RIGHT: return name + "Right";
    case VK_NEXT: return name + "PageDown";
    case VK_PRIOR: return name + "PageUp";
    default: return name + std::to_string(key.key);
    }
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string Describe(HWND window) {
    if (!window) return "nothing";
    char text[64] = {};
    GetWindowTextA(window, text, sizeof text);
    return ClassOf(window) + " " + std::to_string(GetDlgCtrlID(window)) + " \"" + text + "\"";
}

// A control by the ids from it up to the walked part and its class, so that it is found again in
// the window opened anew.
struct ControlKey {
    std::vector<int> ids;
    std::string className;
    bool operator==(const ControlKey& other) const { return ids == other.ids && className == other.className; }
};

ControlKey KeyOf(HWND control, HWND part) {
    ControlKey key;
    key.className = ClassOf(control);
    for (HWND step = control; step && step != part; step = GetParent(step)) key.ids.push_back(GetDlgCtrlID(step));
    return key;
}

struct KeySearch {
    HWND part;
    const ControlKey* key;
    HWND found;
};

BOOL CALLBACK MatchKey(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<KeySearch*>(param);
    if (!IsWindowVisible(window) || !(KeyOf(window, search->part) == *search->key)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindControl(HWND part, const ControlKey& key) {
    KeySearch search{part, &key, nullptr};
    EnumChildWindows(part, MatchKey, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool CanTakeKeys(HWND window, HWND top) {
    if (!IsWindowVisible(window)) return false;
    for (HWND step = window; step; step = GetParent(step)) {
        if (!IsWindowEnabled(step)) return false;
        if (step == top) return true;
    }
    return false;
}

struct StopSearch {
    HWND top;
    std::vector<HWND>* stops;
};

BOOL CALLBACK CollectStop(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<StopSearch*>(param);
    if ((GetWindowLongPtrA(window, GWL_STYLE) & WS_TABSTOP) && CanTakeKeys(window, search->top))
        search->stops->push_back(window);
    return TRUE;
}

struct FoundChild {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<FoundChild*>(param);
    if (GetDlgCtrlID(window) != search->id) return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindById(HWND parent, int id) {
    FoundChild search{id, nullptr};
    EnumChildWindows(parent, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class Walker {
public:
    Walker(ProgramProbe& probe, const WalkedWindow& row) : probe_(probe), row_(row) {
        main_ = probe.MainWindow();
        editor_ = GetDlgItem(main_, AFX_IDW_PANE_FIRST);
    }

    int keys = 0;

    void Run() {
        if (!Open()) return;
        for (int page = 0; page < row_.pages && !stopped_; ++page) {
            if (!EnsureOpen(page)) return;
            TabRound(kTab);
            TabRound(kBackTab);
            bool first = true;
            for (const ControlKey& control : Controls()) {
                if (Walked(control)) continue;
                walked_.push_back(control);
                for (const std::vector<Key>& sequence : kControlKeys) RunFrom(control, page, sequence);
                if (row_.pages == 1) continue;
                for (const std::vector<Key>& sequence : kPageKeys) RunFrom(control, page, sequence);
                if (first)
                    for (const std::vector<Key>& sequence : kFirstControlPageKeys) RunFrom(control, page, sequence);
                first = false;
            }
        }
        if (stopped_ || !EnsureOpen(0)) return;
        Press(kEscape, "the end");
        // Closing may take as long as opening: the preview gives its pages back to the view.
        for (int i = 0; i < 400 && IsOpen(); ++i) {
            Sleep(25);
            probe_.Answers(kAnswerMs);
        }
        EXPECT_FALSE(IsOpen()) << row_.name << ": Esc did not close it";
    }

private:
    bool IsOpen() const {
        if (row_.part == Part::kFrame) {
            HWND pane = GetDlgItem(main_, AFX_IDW_PANE_FIRST);
            return pane && pane != editor_;
        }
        return top_ && IsWindow(top_) && IsWindowVisible(top_);
    }

    bool Open() {
        // What the last key set going comes first: posted after it, the command would run inside
        // a dialog it opens.
        if (!probe_.Sync(kAnswerMs)) return Stop("the keys before the window was opened");
        Tidy();
        probe_.PostCommand(row_.command);
        for (int i = 0; i < 400; ++i) {
            HWND active = probe_.ActiveWindow();
            if (row_.part == Part::kFrame) {
                top_ = main_;
                if (IsOpen()) break;
            } else if (active && active != main_ && IsWindowVisible(active)) {
                top_ = active;
                break;
            }
            Sleep(25);
        }
        if (!IsOpen() || !probe_.Answers(kAnswerMs)) {
            ADD_FAILURE() << row_.name << ": the window did not open";
            stopped_ = true;
            return false;
        }
        part_ = top_;
        if (row_.part == Part::kOwnChildPart) {
            HWND codes = FindById(top_, IDC_KANJI_CODE);
            part_ = codes ? GetParent(codes) : nullptr;
            if (!part_) {
                ADD_FAILURE() << row_.name << ": no part of the program's own in " << Describe(top_);
                stopped_ = true;
                return false;
            }
        }
        CheckFocus("on opening");
        return true;
    }

    int CurrentPage() const {
        HWND tabs = FindWindowExA(top_, nullptr, WC_TABCONTROLA, nullptr);
        DWORD_PTR page = 0;
        if (!tabs || !SendMessageTimeoutA(tabs, TCM_GETCURSEL, 0, 0, SMTO_NORMAL, kAnswerMs, &page)) return -1;
        return static_cast<int>(page);
    }

    // The window open on the page, opened again (and the page turned to) when a key closed it.
    // A page whose values the keys left refused keeps the sheet on it: the sheet is cancelled
    // and opened anew then.
    bool EnsureOpen(int page) {
        for (int opening = 0; opening < 2 && !stopped_; ++opening) {
            if (!IsOpen() && !Open()) return false;
            if (TurnTo(page)) return true;
            for (int i = 0; i < 3 && IsOpen() && !stopped_; ++i) {
                Press(kEscape, "a page that keeps the sheet");
                Tidy();
            }
        }
        if (!stopped_) ADD_FAILURE() << row_.name << ": page " << page << " could not be reached";
        stopped_ = true;
        return false;
    }

    bool TurnTo(int page) {
        for (int turns = 0; row_.pages > 1 && CurrentPage() != page; ++turns) {
            if (turns > row_.pages || !Press(kNextPage, "turning to page " + std::to_string(page))) return false;
            Tidy();
        }
        return !stopped_ && IsOpen();
    }

    // Tab or Shift+Tab until the focus comes back round.
    void TabRound(const Key& key) {
        std::vector<HWND> seen{probe_.FocusWindow()};
        reached_.push_back(seen.front());
        for (int i = 0; i < 80 && !stopped_ && IsOpen(); ++i) {
            if (!Press(key, "going round")) return;
            Tidy();
            HWND focus = probe_.FocusWindow();
            for (HWND known : seen) {
                if (known == focus) return;
            }
            seen.push_back(focus);
            reached_.push_back(focus);
        }
    }

    // The controls of the part that take keys now, and the windows Tab reached besides.
    std::vector<ControlKey> Controls() {
        std::vector<HWND> windows;
        StopSearch search{top_, &windows};
        EnumChildWindows(part_, CollectStop, reinterpret_cast<LPARAM>(&search));
        for (HWND window : reached_) {
            if (!IsWindow(window) || (window != part_ && !IsChild(part_, window))) continue;
            bool inside = false;
            for (HWND stop : windows) inside = inside || stop == window || IsChild(stop, window);
            if (!inside) windows.push_back(window);
        }
        reached_.clear();
        std::vector<ControlKey> controls;
        for (HWND window : windows) controls.push_back(KeyOf(window, part_));
        return controls;
    }

    bool Walked(const ControlKey& control) const {
        for (const ControlKey& known : walked_) {
            if (known == control) return true;
        }
        return false;
    }

    void RunFrom(const ControlKey& control, int page, const std::vector<Key>& sequence) {
        if (!EnsureOpen(page)) return;
        HWND window = control.ids.empty() ? part_ : FindControl(part_, control);
        if (!window || !CanTakeKeys(window, top_)) return;
        // Help would start the help program, which is not this one.
        if (sequence.front().key == VK_SPACE && GetDlgCtrlID(window) == ID_HELP) return;
        if (!FocusOn(window)) return;
        const std::string where = Describe(window);
        for (const Key& key : sequence) {
            if (!Press(key, where)) return;
            Tidy();
            if (!IsOpen()) return;
        }
    }

    bool FocusOn(HWND window) {
        if (probe_.FocusOn(window)) return true;
        if (!probe_.Answers(kAnswerMs)) Stop("the focus was put on " + Describe(window));
        return false;
    }

    bool Stop(const std::string& when) {
        ADD_FAILURE() << row_.name << ": the program did not answer within 2 s after " << when;
        stopped_ = true;
        return false;
    }

    void CheckFocus(const std::string& when) {
        std::string fault = Fault();
        // A focus on its way is given a moment; one left where no key can reach is a fault.
        for (int i = 0; i < 10 && !fault.empty(); ++i) {
            Sleep(20);
            probe_.Answers(kAnswerMs);
            fault = Fault();
        }
        if (!fault.empty()) ADD_FAILURE() << row_.name << ": " << when << ": " << fault;
    }

    // Where the focus is wrong: where no key reaches it, on a control that takes no input (a
    // label, a separator, a group box), which shows no focus mark and has no use for a key, or
    // on a list of the program's with rows none of which shows the focus.
    std::string Fault() const {
        std::string fault = probe_.FocusFault();
        if (!fault.empty()) return fault;
        const HWND focus = probe_.FocusWindow();
        DWORD_PTR code = 0;
        if (SendMessageTimeoutA(focus, WM_GETDLGCODE, 0, 0, SMTO_NORMAL, kAnswerMs, &code) && (code & DLGC_STATIC)) {
            return "the focus is on " + Describe(focus) + ", which takes no input";
        }
        DWORD_PTR rows = 0;
        DWORD_PTR focusedRow = 0;
        // The system's own lists (those of the file dialog's shell view) are its business.
        const bool ours = part_ && (focus == part_ || IsChild(part_, focus));
        if (ours && ClassOf(focus) == WC_LISTVIEWA &&
            SendMessageTimeoutA(focus, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, kAnswerMs, &rows) && rows > 0 &&
            SendMessageTimeoutA(focus, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED, SMTO_NORMAL, kAnswerMs,
                                &focusedRow) &&
            static_cast<int>(focusedRow) < 0) {
            return "the focus is on " + Describe(focus) + ", which shows no focused row";
        }
        return {};
    }

    bool Press(const Key& key, const std::string& where) {
        ++keys;
        const std::string when = KeyName(key) + " on " + where;
        if (!probe_.SendKey(key.key, key.modifiers, kAnswerMs)) return Stop(when);
        CheckFocus("after " + when);
        return true;
    }

    // Closes what a key opened: a menu, a box or a further dialog, with Esc as a user would.
    void Tidy() {
        for (int i = 0; i < 4 && !stopped_; ++i) {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            GetGUIThreadInfo(GetWindowThreadProcessId(main_, nullptr), &info);
            const HWND expected = IsOpen() ? top_ : main_;
            if (!(info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) && info.hwndActive == expected) {
                if (expected != main_ || IsWindowEnabled(main_) || !AwaitWhatComes()) return;
                continue;
            }
            Press(kEscape, "what came: " + Describe(info.hwndActive));
        }
        if (stopped_) return;
        HWND active = probe_.ActiveWindow();
        if (active == (IsOpen() ? top_ : main_)) return;
        ADD_FAILURE() << row_.name << ": Esc did not close " << Describe(active);
        PostMessageA(active, WM_CLOSE, 0, 0);
        probe_.Answers(kAnswerMs);
    }

    // A modal window disables the main window before it shows: a key's last posted step may have
    // begun one (the preview's print button opens the print dialog after closing the preview).
    // Left alone, the walk's next command would run inside its loop.
    bool AwaitWhatComes() {
        for (int i = 0; i < 200; ++i) {
            if (!probe_.Answers(kAnswerMs)) return false;
            if (IsWindowEnabled(main_)) return false;
            if (probe_.ActiveWindow() != main_) return true;
            Sleep(25);
        }
        ADD_FAILURE() << row_.name << ": the main window stays disabled with nothing shown over it";
        stopped_ = true;
        return false;
    }

    ProgramProbe& probe_;
    const WalkedWindow& row_;
    HWND main_ = nullptr;
    HWND editor_ = nullptr;
    HWND top_ = nullptr;
    HWND part_ = nullptr;
    std::vector<HWND> reached_;
    std::vector<ControlKey> walked_;
    bool stopped_ = false;
};

class KeyboardWalk : public ::testing::TestWithParam<WalkedWindow> {
protected:
    void SetUp() override { ProgramProbe::ClearSettings(); }
    void TearDown() override { ProgramProbe::ClearSettings(); }
};

TEST_P(KeyboardWalk, EveryKeyLeavesTheFocusWhereKeysReachAndTheProgramAnswering) {
    const WalkedWindow& row = GetParam();
    // Two pages in print preview, so that its next page button greys itself on a press.
    std::string text;
    for (int line = 1; line <= 90; ++line) text += "walk " + std::to_string(line) + " 漢字\r\n";
    const std::string path = TempFile("velin-keyboard-walk.txt", text);
    ProgramProbe probe;
    ASSERT_TRUE(probe.Start("\"" + path + "\""));
    ASSERT_TRUE(probe.Activate());
    const auto start = std::chrono::steady_clock::now();
    Walker walker(probe, row);
    walker.Run();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ walk ] %s: %d keys in %.1f s\n", row.name, walker.keys, seconds);
    if (!probe.Answers(kAnswerMs)) {
        // A program that hangs is ended by force.
        probe.Close(IDNO, nullptr, 1000);
    } else {
        probe.Close(IDNO);
    }
    DeleteFileA(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Windows, KeyboardWalk, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WalkedWindow>& info) { return std::string(info.param.name); });

}  // namespace
