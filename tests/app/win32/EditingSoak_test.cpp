// A seeded random soak of the real frame, document and views: long mixed sequences of typing,
// keys, commands, Replace All, macros, split panes and foreign clipboard text, each step checked.
//
// After every step, in every pane, the caret and the selection ends must lie on character
// boundaries inside the text and the text must be valid Shift JIS without NULs; at the end
// undoing everything must give back the starting bytes exactly and redoing everything the final
// ones. A failure prints the seed and the steps up to it as a list to paste into the replay table.
// By hand:  VELIN_SOAK_SEEDS=1-200 (or 5,9,12)  VELIN_SOAK_STEPS=3000  VELIN_SOAK_SHRINK=1
//   tools/wine-run build/win64/tests/app_win32_tests.exe --gtest_filter='EditingSoak.Seeds'
// VELIN_SOAK_SHRINK makes a failing sequence as short as it can before printing it, and
// VELIN_SOAK_WITHOUT="clip lead,replace" leaves out the steps that begin so (a class being mended);
// VELIN_SOAK_REPLAY=file runs the list printed in the file under the setup of the first seed.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/Sjis.h"
#include "document/EditorDoc.h"
#include "document/TextLine.h"
#include "framework/Clipboard.h"
#include "language/TextScanner.h"
#include "resources/CommandIds.h"
#include "resources/SearchResources.h"
#include "settings/OptionVariables.h"
#include "support/ScannerHarness.h"
#include "support/win32/DialogScript.h"
#include "support/win32/EditorRig.h"
#include "support/win32/GuiTestSupport.h"
#include "support/win32/SearchDialogState.h"
#include "view/KeyMacro.h"
#include "view/RuledLineCells.h"
#include "view/win32/TransformDialogs.h"
#include "view/win32/TxEditorView.h"

namespace {

using Steps = std::vector<std::string>;

constexpr UINT kReplaceDialog = 57641;
constexpr UINT kUndo = 57643;
constexpr UINT kRedo = 57644;
constexpr int kFixedSteps = 200;

// The text every run starts from: ASCII, kana, kanji, half-width kana, tabs, markup, a trail byte
// that looks like a backslash (ソ, 表), short and long lines and an empty one.
const char kStartText[] =
    "<html><body>\r\n"
    "<p>日本語のテキストです。ASCII text here.</p>\r\n"
    "\tｶﾀｶﾅ ﾊﾝｶｸ and ソフト表示\r\n"
    "\r\n"
    "  int x = 1; // コメント\r\n"
    "abcdefgh\r\n"
    "ab\r\n"
    "abcdefgh ＡＢＣ　全角\r\n"
    "<!-- 注釈 --> &amp; &lt;\r\n"
    "最後の行 last line</body></html>";

// Every command the soak samples, by group. Those that open a box are answered by the scripted
// transform dialogs, the message answers or the dialog guard.
const UINT kMotionCommands[] = {
    35239, 35240, 35241, 35242, 35243, 35244, 35245, 35246, 35247, 35248, 35249, 35250, 35251, 35252, 35253,
    35254, 35255, 35256, 35257, 35258, 35259, 35260, 35261, 35262, 35263, 35264, 35265, 35266, 35267, 35268,
    35315, 35316, 35317, 35318, 35360, 35361, 35362, 35363, 35364, 35365, 35366, 35367, 35368, 35369, 35370,
    35371, 35372, 35373, 35403, 35404, 35405, 35450, 35451, 35452, 35453};
const UINT kSelectionCommands[] = {35217, 35218, 35285, 35376, 35377, 35463, 35289, 35229, 57642};
const UINT kClipboardCommands[] = {57634, 57635, 57637, 57637, 35290, 35291, 35299, 35300, 35301,
                                   35302, 35352, 35353, 35384, 35385, 35386, 35387, 35409};
const UINT kUndoCommands[] = {35272, 35272, 35273, kUndo, kRedo};
const UINT kEditingCommands[] = {35210, 35211, 35220, 35221, 35222, 35223, 35224, 35225, 35226, 35227, 35228,
                                 35230, 35232, 35269, 35270, 35271, 35282, 35283, 35284, 35286, 35287, 35288,
                                 35292, 35294, 35297, 35298, 35378, 35379, 35380, 35381, 35382, 35383, 35391,
                                 35392, 35393, 35394, 35401, 35402, 35460, 35461, 57632, 57633, 35231};
const UINT kJumpCommands[] = {35201, 35202, 35203, 35204, 35212, 35233, 35234, 35235, 35236, 35237, 35238,
                              35296, 35304, 35305, 35447, 35454, 35455, 35456, 35457, 35303, 35205, 35206,
                              35207, 35208, 35468};
const UINT kRuledLineCommands[] = {35101, 35102, 35103, 35104, 35274, 35275, 35276, 35277,
                                   35278, 35279, 35280, 35281, 35293};
const UINT kTransformCommands[] = {
    35306, 35319, 35320, 35321, 35322, 35323, 35324, 35325, 35326, 35327, 35328, 35329, 35330, 35331, 35332,
    35333, 35334, 35335, 35336, 35337, 35338, 35339, 35341, 35342, 35343, 35344, 35345, 35346, 35347, 35348,
    35349, 35350, 35351, 35354, 35355, 35356, 35357, 35358, 35359, 35396, 35374, 35375, 35395, 35397, 35398, 35399, 35400, 35406,
    35407, 35408, 35458, 35459, 35467, 35472, 35473, 35465, 35466};
const UINT kCommentCommands[] = {35410, 35411, 35412, 35413, 35414, 35415, 35416, 35417, 35418, 35462};
const UINT kHtmlCommands[] = {35423, 35424, 35425, 35426, 35427, 35428, 35429, 35430,
                              35431, 35432, 35433, 35434, 35435, 35436, 35437, 35438};

// What typing draws on: ASCII with markup, hiragana, katakana, kanji (ソ 表 with trail 5C),
// full-width signs and half-width kana.
const char* const kTyped[] = {"a",   "Z",  "0",  " ",  "<",  ">",  "&",  ";",  "/",  "\\", "\"", "x;y",
                              "あ",  "ん", "ア", "ソ", "表", "漢", "字", "能", "ー", "　", "！", "〜",
                              "ｱ",   "ﾞ",  "ｶﾞ", "ﾟ",  "｡",  "─", "┃", "<b>", "</b>", "&amp;"};
const char* const kFinds[] = {"a", " ", "あ", "ソ", "ｶ", "text", "\\t", "[a-z]+", "^", "$", ".", "表|ソ", "\\s+"};
const char* const kReplacements[] = {"", "x", "漢字", "\\n", "漢字\\n", "\\n\\n", "ｱ", "&", "\\0\\0"};

// Editing options a seed may turn on.
int* const kSwitches[] = {&g_optCaretStaysInLine,     &g_optOverwriteKeepsColumns,   &g_optTabInsertsSpaces,
                          &g_optAutoIndent,           &g_optCutLineWithoutSelection, &g_optCopyLineWithoutSelection,
                          &g_optLockSelectionMode,    &g_optSelectPasted,            &g_optHomeToColumn1,
                          &g_optKinsoku,              &g_optWordWrap,                &g_optOverwriteEnterNewline,
                          &g_optHalfPageKeys,         &g_optRuledLineTabs,           &g_optKeepCaretInWindow,
                          &g_optScrollKeepsCaretRow};

struct KeyName {
    const char* name;
    UINT key;
};
const KeyName kKeyNames[] = {{"Left", VK_LEFT},    {"Right", VK_RIGHT},     {"Up", VK_UP},
                             {"Down", VK_DOWN},    {"Home", VK_HOME},       {"End", VK_END},
                             {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT},   {"Delete", VK_DELETE}};

// One run's random choices; the same seed gives the same steps everywhere.
class StepSource {
public:
    explicit StepSource(unsigned seed) : random_(seed) {}
    Steps Make(int count) {
        Steps steps;
        while (static_cast<int>(steps.size()) < count) {
            // Replace All comes in bursts: each opening of the dialog costs seconds under Wine.
            if (Below(150) == 0) {
                for (unsigned n = 1 + Below(6); n > 0; --n) steps.push_back(Replace());
            } else {
                steps.push_back(Next());
            }
        }
        steps.resize(count);
        return steps;
    }

private:
    unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }
    template <typename T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }
    std::string Command(UINT id) { return "cmd " + std::to_string(id); }

    // "replace find<Tab>replacement<Tab>flags": range f(ile), c(aret) or s(election), r(egex), then
    // the dialog's own u(ndo) and redo (y) buttons.
    std::string Replace() {
        std::string flags;
        flags += "fcs"[Below(3)];
        if (Below(2)) flags += 'r';
        if (Below(3) == 0) flags += 'u';
        if (Below(4) == 0) flags += 'y';
        return std::string("replace ") + Pick(kFinds) + "\t" + Pick(kReplacements) + "\t" + flags;
    }

    std::string Next() {
        const unsigned roll = Below(100);
        if (roll < 18) {
            std::string text;
            for (unsigned n = 1 + Below(4); n > 0; --n) text += Pick(kTyped);
            return "type " + text;
        }
        if (roll < 23) {
            static const char* const chars[] = {"char 13", "char 13", "char 9", "char 9 s", "char 8", "char 8",
                                                "char 27"};
            return Pick(chars);
        }
        if (roll < 37) {
            std::string key = std::string("key ") + Pick(kKeyNames).name;
            const unsigned mods = Below(4);
            if (mods & 1) key += " c";
            if (mods & 2) key += " s";
            return key;
        }
        if (roll < 44) return Command(Pick(kMotionCommands));
        if (roll < 49) return Command(Pick(kSelectionCommands));
        if (roll < 51) return Command(35218);  // rectangles, widened by the Shift keys that follow
        if (roll < 58) return Command(Pick(kClipboardCommands));
        if (roll < 63) return Command(Pick(kUndoCommands));
        if (roll < 72) return Command(Pick(kEditingCommands));
        if (roll < 75) return Command(Pick(kJumpCommands));
        if (roll < 78) return Command(Pick(kRuledLineCommands));
        if (roll < 83) return Command(Pick(kTransformCommands));
        if (roll < 85) return Command(Pick(kCommentCommands));
        if (roll < 87) return Command(Pick(kHtmlCommands));
        if (roll < 92) {
            static const char* const panes[] = {"split", "unsplit", "pane", "pane"};
            return Pick(panes);
        }
        if (roll < 96) {
            static const char* const macro[] = {"cmd 35213", "cmd 35216", "cmd 35215", "cmd 35215", "cmd 35214"};
            return Pick(macro);
        }
        static const char* const clips[] = {"clip lead", "clip wide", "clip lines", "clip start"};
        return Pick(clips);
    }

    std::mt19937 random_;
};

// Text from one code page to another; empty when it does not convert.
std::string Recode(const std::string& text, UINT from, UINT to) {
    std::wstring wide(text.size() + 1, L'\0');
    const int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                          wide.data(), static_cast<int>(wide.size()));
    std::string out(text.size() * 3 + 1, '\0');
    const int length = units > 0 ? WideCharToMultiByte(to, 0, wide.data(), units, out.data(),
                                                        static_cast<int>(out.size()), nullptr, nullptr)
                                 : 0;
    out.resize(length > 0 ? length : 0);
    return out;
}

// A step as the replay table writes it: UTF-8 inside a C string literal.
std::string Printable(const std::string& step) {
    std::string out = "\"";
    for (char c : Recode(step, 932, CP_UTF8)) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

std::string StepList(const Steps& steps) {
    std::string out = "{";
    for (std::size_t i = 0; i < steps.size(); ++i) out += (i ? ", " : "") + Printable(steps[i]);
    return out + "}";
}

// The steps of a list as StepList prints it, back in code page 932.
Steps ParseStepList(const std::string& list) {
    Steps steps;
    for (std::size_t at = list.find('"'); at != std::string::npos; at = list.find('"', at + 1)) {
        std::string utf8;
        for (++at; at < list.size() && list[at] != '"'; ++at) {
            if (list[at] == '\\' && at + 1 < list.size()) {
                ++at;
                utf8 += list[at] == 't' ? '\t' : list[at];
            } else {
                utf8 += list[at];
            }
        }
        steps.push_back(Recode(utf8, CP_UTF8, 932));
    }
    return steps;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// The colour, width and control-code boxes answered without a window.
class AnsweredDialogs : public TxTransformDialogs {
public:
    bool ChooseColorValue(CWnd*, COLORREF* color) override {
        *color = RGB(0x12, 0x34, 0x56);
        return true;
    }
    int ChooseWidthConversion(CWnd*, int, int*) override { return 1; }
    int ChooseControlCode(CWnd*) override { return 7; }
};

void FixedClock(SYSTEMTIME* now) {
    *now = SYSTEMTIME{};
    now->wYear = 2024;
    now->wMonth = 5;
    now->wDay = 1;
}

void PutForeign(UINT format, const void* bytes, std::size_t size) {
    if (!OpenClipboard(nullptr)) return;
    EmptyClipboard();
    SetClipboardData(format, NewGlobalBlock(bytes, size, 0));
    CloseClipboard();
}

class EditingSoak : public editor_rig::SharedRigTest {
protected:
    static void SetUpTestSuite() {
        SharedRigTest::SetUpTestSuite();
        scanner_ = scan_test::CreateScanner({"lx_web", "HTML40"}).release();
    }
    static void TearDownTestSuite() {
        delete scanner_;
        scanner_ = nullptr;
        SharedRigTest::TearDownTestSuite();
    }
    void SetUp() override {
        SharedRigTest::SetUp();
        SetTransformDialogs(&dialogs_);
        SetTransformClock(FixedClock);
        Ui().trackPopupMenu = [](HMENU, UINT, int, int, HWND) -> UINT { return 0; };
    }
    void TearDown() override {
        SetTransformDialogs(nullptr);
        SetTransformClock(nullptr);
    }

    // A seed's run: even seeds over the markup scanner, every third one wrapped at 16 columns, and
    // the editing options of kSwitches that the seed's bits turn on.
    struct Setup {
        bool markup = true;
        bool wrapped = false;
        unsigned switches = 0;
    };
    static Setup SetupOf(unsigned seed) {
        return Setup{seed % 2 == 0, seed % 3 == 0, static_cast<unsigned>(std::mt19937(seed)())};
    }
    static std::string Describe(const Setup& setup) {
        char bits[16];
        std::snprintf(bits, sizeof bits, "0x%X", setup.switches & ((1u << std::size(kSwitches)) - 1));
        return std::string(setup.markup ? "markup" : "plain") + (setup.wrapped ? " wrapped" : "") + " switches " + bits;
    }

    // The steps run on a fresh start; the first failure as "step N (step): what", else empty.
    std::string Run(const Steps& steps, const Setup& setup, std::size_t* failedAt = nullptr) {
        editor_rig::OptionsScope options;
        DialogStateScope search;
        MessageAnswers answers({IDOK});
        g_optBeepMode = 0;
        g_optNormalizeLineEnds = 1;
        for (std::size_t i = 0; i < std::size(kSwitches); ++i) *kSwitches[i] = (setup.switches >> i) & 1;
        if (g_optAutoIndent && setup.markup) g_optAutoIndent = 2;
        Restart(setup);
        const std::string original = Doc()->Bytes();
        for (std::size_t i = 0; i < steps.size();) {
            std::string fault;
            const std::size_t next = IsReplace(steps[i]) ? ReplaceBurst(steps, i, &fault) : RunStep(steps, i, &fault);
            if (!fault.empty()) {
                if (failedAt) *failedAt = next;
                return "step " + std::to_string(next) + " (" + Printable(steps[next]) + "): " + fault;
            }
            i = next;
        }
        if (failedAt) *failedAt = steps.size();
        return UndoAndRedoAll(original);
    }

    void Restart(const Setup& setup) {
        if (Frame()->splitter.GetRowCount() > 1) Frame()->splitter.DeleteRow(1);
        TheKeyMacro().SetState(kMacroRecording);  // empties the last run's macro
        TheKeyMacro().SetState(kMacroIdle);
        View()->SetSelectionMode(SELECTION_STREAM, false);
        Doc()->SetEditProhibited(false);
        Doc()->SetLineEndMode(kLineEndCrLf);
        View()->SetLineDrawType(ruled_line::kThin);
        Doc()->SetScanner(setup.markup ? scanner_ : nullptr);
        PutForeign(CF_TEXT, "", 1);
        Load(kStartText);
        Doc()->UpdateAllViews(nullptr, HINT_BEFORELAYOUT, nullptr);
        const int shape = g_optKinsoku ? layout_flags::kHangLineStart | layout_flags::kPushLineEnd : 0;
        Doc()->Relayout(shape | (g_optWordWrap ? layout_flags::kWordWrap : 0), setup.wrapped ? 16 : 0);
        Doc()->UpdateAllViews(nullptr, HINT_AFTERLAYOUT, nullptr);
        Pump();
    }

    static editor_rig::View* Active() {
        for (int row = 0; row < Frame()->splitter.GetRowCount(); ++row) {
            if (Pane(row) == Frame()->GetActiveView()) return Pane(row);
        }
        return View();
    }

    static bool IsReplace(const std::string& step) { return step.rfind("replace ", 0) == 0; }

    // Runs steps[i] and checks; the index of the next step, or of this one when it failed.
    std::size_t RunStep(const Steps& steps, std::size_t i, std::string* fault) {
        const std::string& step = steps[i];
        const std::size_t space = step.find(' ');
        const std::string verb = step.substr(0, space);
        const std::string arg = space == std::string::npos ? "" : step.substr(space + 1);
        {
            // Anything that opens a box it was not meant to is cancelled at once.
            DialogScript guard({}, 0);
            if (verb == "type") {
                for (unsigned char byte : arg) ::SendMessageA(::GetFocus(), WM_CHAR, byte, 1);
            } else if (verb == "char") {
                std::unique_ptr<KeyHeld> shift(arg.find(" s") != std::string::npos ? new KeyHeld(VK_SHIFT) : nullptr);
                ::SendMessageA(::GetFocus(), WM_CHAR, std::atoi(arg.c_str()), 1);
            } else if (verb == "key") {
                const std::vector<std::string> parts = Split(arg, ' ');
                for (const KeyName& k : kKeyNames) {
                    if (parts[0] != k.name) continue;
                    bool ctrl = false, shift = false;
                    for (const std::string& p : parts) ctrl |= p == "c", shift |= p == "s";
                    Key(k.key, ctrl, shift);
                }
            } else if (verb == "cmd") {
                Command(static_cast<UINT>(std::atoi(arg.c_str())));
            } else if (verb == "split") {
                if (Frame()->splitter.GetRowCount() == 1) Frame()->splitter.SplitRow(150);
            } else if (verb == "unsplit") {
                if (Frame()->splitter.GetRowCount() > 1) Frame()->splitter.DeleteRow(1);
            } else if (verb == "pane") {
                Command(ID_NEXT_PANE);
            } else if (verb == "clip") {
                PutClip(arg);
            }
        }
        Pump();
        if (::GetFocus() != Active()->m_hWnd) Focus(Active());
        *fault = Check();
        return fault->empty() ? i + 1 : i;
    }

    static void PutClip(const std::string& kind) {
        if (kind == "lead") {
            const char text[] = "くきわよた\r\n\x88";  // ends in a lone lead byte
            PutForeign(CF_TEXT, text, sizeof text);
        } else if (kind == "wide") {
            const char16_t text[] = u"\u3042\u00E9\U0001F600x";  // no code page 932 form for two of them
            PutForeign(CF_UNICODETEXT, text, sizeof text);
        } else if (kind == "lines") {
            const char text[] = "一行\r\nsecond ｶﾅ\r\n";
            PutForeign(CF_TEXT, text, sizeof text);
        } else {
            PutForeign(CF_TEXT, kStartText, sizeof kStartText);
        }
    }

    // Replace All through the real dialog, then its own undo and redo buttons when asked: every
    // replace step from i on in one opening of the dialog, checked after each.
    std::size_t ReplaceBurst(const Steps& steps, std::size_t i, std::string* fault) {
        DialogScript script({
            [&](HWND d) {
                for (; i < steps.size() && IsReplace(steps[i]) && fault->empty(); ++i) {
                    ReplaceInDialog(d, steps[i].substr(8));
                    *fault = Check();
                }
                if (!fault->empty()) --i;
            },
            [](HWND d) { ClickButton(d, IDOK); },
        });
        Command(kReplaceDialog);
        Pump();
        if (fault->empty()) *fault = Check();
        return i;
    }

    static void ReplaceInDialog(HWND d, const std::string& arg) {
        const std::vector<std::string> parts = Split(arg, '\t');
        const std::string find = parts.size() > 0 ? parts[0] : "";
        const std::string replacement = parts.size() > 1 ? parts[1] : "";
        const std::string flags = parts.size() > 2 ? parts[2] : "f";
        auto has = [&](char c) { return flags.find(c) != std::string::npos; };
        int range = has('s')   ? IDC_REPLACE_RANGE_SELECTION
                    : has('c') ? IDC_REPLACE_RANGE_CARET
                               : IDC_REPLACE_RANGE_FILE;
        if (!::IsWindowEnabled(::GetDlgItem(d, range))) range = IDC_REPLACE_RANGE_FILE;
        ::CheckRadioButton(d, IDC_REPLACE_RANGE_SELECTION, IDC_REPLACE_RANGE_FILE, range);
        ::CheckDlgButton(d, IDC_FIND_REGEX, has('r') ? BST_CHECKED : BST_UNCHECKED);
        SetItemText(d, IDC_FIND_TEXT, find.c_str());
        SetItemText(d, IDC_REPLACE_TEXT, replacement.c_str());
        ClickButton(d, IDC_REPLACE_ALL);
        if (has('u')) ClickButton(d, IDC_REPLACE_UNDO);
        if (has('y')) ClickButton(d, IDC_REPLACE_REDO);
    }

    // What is wrong with the text or with any pane's positions, empty when nothing.
    static std::string Check() {
        editor_rig::Doc* doc = Doc();
        for (int i = 0; i < doc->LineCount(); ++i) {
            const TxTextLine* line = doc->GetLine(i);
            const char* text = line->Text();
            const int length = line->Length();
            for (int at = 0; at < length;) {
                const unsigned char c = static_cast<unsigned char>(text[at]);
                if (c == 0 || c == '\r' || c == '\n') {
                    return "byte " + std::to_string(c) + " in line " + std::to_string(i);
                }
                if (sjis::IsLeadByte(c)) {
                    if (at + 1 >= length || !sjis::IsTrailByte(static_cast<unsigned char>(text[at + 1]))) {
                        return "lone lead byte in line " + std::to_string(i) + " at " + std::to_string(at);
                    }
                    at += 2;
                } else {
                    ++at;
                }
            }
        }
        for (int row = 0; row < Frame()->splitter.GetRowCount(); ++row) {
            editor_rig::View* view = Pane(row);
            for (const TxFilePos& pos : {view->CaretPos(), view->SelOriginPos()}) {
                const std::string where = "pane " + std::to_string(row) + " at (" + std::to_string(pos.line) + ", " +
                                          std::to_string(pos.offset) + ")";
                if (pos.line < 0 || pos.line >= doc->LineCount()) return where + ": no such line";
                const TxTextLine* line = doc->GetLine(pos.line);
                if (pos.offset < 0 || pos.offset > line->Length()) return where + ": outside the line";
                if (!sjis::IsCharBoundary(line->Text(), line->Length(), pos.offset)) {
                    return where + ": inside a character";
                }
            }
            // A stream caret's screen place must be where its text position is shown.
            if (view->SelectionModeValue() != SELECTION_STREAM) continue;
            const std::pair<TxFilePos, TxDisplayPos> ends[] = {{view->CaretPos(), view->CaretDisplay()},
                                                               {view->SelOriginPos(), view->SelOriginDisplay()}};
            for (const auto& [pos, display] : ends) {
                TxFilePos shown;
                doc->DisplayToFilePos(display, &shown);
                if (shown != pos) {
                    TxDisplayPos place;
                    doc->FileToDisplayPos(pos, &place);
                    return "pane " + std::to_string(row) + " at (" + std::to_string(pos.line) + ", " +
                           std::to_string(pos.offset) + ") is shown at row " + std::to_string(display.row) +
                           " column " + std::to_string(display.column) + ", where (" + std::to_string(shown.line) +
                           ", " + std::to_string(shown.offset) + ") is; its place is row " +
                           std::to_string(place.row) + " column " + std::to_string(place.column);
                }
            }
        }
        return "";
    }

    std::string UndoAndRedoAll(const std::string& original) {
        if (Frame()->splitter.GetRowCount() > 1) Frame()->splitter.DeleteRow(1);
        Focus(View());
        TheKeyMacro().SetState(kMacroIdle);
        Doc()->SetEditProhibited(false);
        const std::string final = Doc()->Bytes();
        // What was undone at the end is redone too: only as many redos as undos come back to it.
        int undone = 0;
        for (int n = Doc()->UndoCount(); Doc()->CanUndo() && n >= 0; --n, ++undone) {
            Command(kUndo);
            const std::string fault = Check();
            if (!fault.empty()) return "undo " + std::to_string(undone) + ": " + fault;
        }
        if (Doc()->Bytes() != original) return "undoing everything does not give back the start";
        for (int n = 0; n < undone; ++n) {
            Command(kRedo);
            const std::string fault = Check();
            if (!fault.empty()) return "redo " + std::to_string(n) + ": " + fault;
        }
        if (Doc()->Bytes() != final) return "redoing everything does not give back the end";
        return "";
    }

    // Drops chunks of steps while the run still fails the same way.
    Steps Shrink(Steps steps, const Setup& setup, const std::string& fault) {
        auto kind = [](const std::string& f) {
            const std::size_t colon = f.rfind(": ");
            return colon == std::string::npos ? f : f.substr(colon + 2, 12);
        };
        const std::string wanted = kind(fault);
        for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t at = 0; at + chunk <= steps.size();) {
                Steps fewer(steps.begin(), steps.begin() + at);
                fewer.insert(fewer.end(), steps.begin() + at + chunk, steps.end());
                std::size_t failedAt = 0;
                const std::string f = Run(fewer, setup, &failedAt);
                if (!f.empty() && kind(f) == wanted) {
                    if (failedAt < fewer.size()) fewer.resize(failedAt + 1);
                    steps = fewer;
                } else {
                    at += chunk;
                }
            }
            if (chunk == 1) break;
        }
        return steps;
    }

    void RunSeed(unsigned seed, int count, bool shrink, const std::vector<std::string>& without,
                 const char* replayFile = nullptr) {
        const Setup setup = SetupOf(seed);
        Steps steps = StepSource(seed).Make(count);
        if (replayFile) {
            std::ifstream in(replayFile);
            steps = ParseStepList(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        }
        for (const std::string& kind : without) {
            steps.erase(std::remove_if(steps.begin(), steps.end(),
                                       [&](const std::string& step) { return step.rfind(kind, 0) == 0; }),
                        steps.end());
        }
        std::size_t failedAt = 0;
        std::string fault = Run(steps, setup, &failedAt);
        if (fault.empty()) return;
        if (failedAt < steps.size()) steps.resize(failedAt + 1);
        if (shrink) {
            steps = Shrink(steps, setup, fault);
            fault = Run(steps, setup);
        }
        ADD_FAILURE() << "seed " << seed << " (" << Describe(setup) << "): " << fault << "\n  steps (" << steps.size()
                      << "): " << StepList(steps);
    }

    static inline TextScanner* scanner_ = nullptr;
    AnsweredDialogs dialogs_;
    UiSeamsScope seams_;
};

// The seeds of the test command, or those VELIN_SOAK_SEEDS names ("3", "1-50", "4,9,12").
std::vector<unsigned> SoakSeeds() {
    const char* named = std::getenv("VELIN_SOAK_SEEDS");
    if (!named || !*named) return {1, 2, 3};
    std::vector<unsigned> seeds;
    for (const std::string& part : Split(named, ',')) {
        const std::size_t dash = part.find('-');
        const unsigned first = static_cast<unsigned>(std::strtoul(part.c_str(), nullptr, 10));
        const unsigned last = dash == std::string::npos
                                  ? first
                                  : static_cast<unsigned>(std::strtoul(part.c_str() + dash + 1, nullptr, 10));
        for (unsigned s = first; s <= last; ++s) seeds.push_back(s);
    }
    return seeds;
}

// The shortest sequence of each fault the soak found, replayed from the start text.
struct ReplayCase {
    const char* name;
    bool markup;
    bool wrapped;
    unsigned switches;
    Steps steps;
};

const ReplayCase kReplays[] = {
    // Replace All shortened the caret's line under it, and the caret stayed past the new end.
    {"CaretAfterReplaceAllThatShortensItsLine", false, false, 0, {"key Down", "key End", "replace text\t\tf"}},
    {"CaretAfterTheReplaceDialogsUndo", false, false, 0, {"key Down", "key End", "replace ASCII\t\tfu", "type x"}},
    // A reflow that hangs a full stop on the row left the other pane showing its caret a row too low.
    {"OtherPaneAfterAHangingFullStop", false, true, 0x200,
     {"key PageDown", "cmd 35256", "char 9", "key Down s", "type あ</b></b>　", "cmd 35220", "cmd 35272", "split",
      "cmd 35387", "char 27", "type ｡</b>ｶﾞア"}},
    // Foreign text that ends in a lone lead byte.
    {"PasteOfALoneLeadByte", false, false, 0, {"clip lead", "cmd 57637"}},
    {"PasteAsLineOfALoneLeadByte", false, false, 0, {"clip lead", "cmd 35409"}},
    // Converting ",ぁ" from UTF-16 kept its odd last byte, the trail 9F of ぁ, as a lone lead byte.
    {"OddByteOfAUtf16Conversion", false, false, 0, {"type ,ぁ", "key Left s", "key Left s", "cmd 35350"}},
    // Appending a copy to that text paired the lone lead byte with the first appended byte.
    {"PasteAfterAnAppendedCopy", true, false, 0x11C3, {"clip lead", "cmd 35386", "cmd 57637"}},
};

TEST_F(EditingSoak, ReplayTable) {
    for (const ReplayCase& c : kReplays) EXPECT_EQ(Run(c.steps, Setup{c.markup, c.wrapped, c.switches}), "") << c.name;
}

TEST_F(EditingSoak, Seeds) {
    const char* steps = std::getenv("VELIN_SOAK_STEPS");
    const int count = steps && *steps ? std::atoi(steps) : kFixedSteps;
    const bool shrink = std::getenv("VELIN_SOAK_SHRINK") != nullptr;
    const char* without = std::getenv("VELIN_SOAK_WITHOUT");
    const std::vector<std::string> kinds = without ? Split(without, ',') : std::vector<std::string>{};
    if (const char* replay = std::getenv("VELIN_SOAK_REPLAY")) {
        RunSeed(SoakSeeds().front(), 0, shrink, kinds, replay);
        return;
    }
    for (unsigned seed : SoakSeeds()) RunSeed(seed, count, shrink, kinds);
}

}  // namespace
