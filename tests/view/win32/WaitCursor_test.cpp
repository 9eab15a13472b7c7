// The wait cursor of long steps in a real view in a real frame: a step the document counts as long
// (from 2500 lines) shows it while it runs, Replace All shows it from its start to the view's
// update whatever its size, and the cursor from before comes back afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/DocObserver.h"
#include "document/EditorDoc.h"
#include "document/SearchState.h"
#include "resources/CommandIds.h"
#include "support/win32/EditorRig.h"

namespace {

bool WaitCursorShown() { return ::GetCursor() == ::LoadCursor(nullptr, IDC_WAIT); }

// Reads the cursor when the document starts a long step and when it tells of a command's change;
// it watches after the views, so the views have had their say by then.
class CursorWatch : public TxDocObserver {
public:
    bool asked = false;
    bool shownAtStart = false;
    bool shownAtChange = false;

    void OnWaitCursor(bool show) override {
        if (!show) return;
        asked = true;
        shownAtStart = WaitCursorShown();
    }
    void OnDocUpdate(TxDocObserver*, DocHint hint, TxCommandUpdate*) override {
        if (hint == HINT_COMMAND) shownAtChange = WaitCursorShown();
    }
};

std::string Lines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) text += "a line\r\n";
    return text;
}

class WaitCursor : public editor_rig::SharedRigTest {};

TEST_F(WaitCursor, ShownWhileLongStepsRun) {
    const struct {
        const char* name;
        int lines;  // the text is loaded afresh when not 0
        std::function<void()> step;
        bool asks;      // the document asks for the wait cursor
        bool toChange;  // still shown when the document tells of the change
    } cases[] = {
        {"ReplaceAllOfThreeLines", 3,
         [] { View()->ReplaceAllInFile("line", "row", true, search_mode::kPlain, 0); }, true, true},
        {"LineBreaksToSpacesOver3000Lines", 3000,
         [] {
             View()->SelectAll();
             Command(ID_LINE_BREAKS_TO_SPACES);
         },
         true, true},
        {"UndoOfThe3000Lines", 0, [] { Command(ID_EDIT_UNDO); }, true, false},
        {"RedoOfThe3000Lines", 0, [] { Command(ID_EDIT_REDO); }, true, false},
        {"IndentOf3000Lines", 3000,
         [] {
             View()->SelectAll();
             Command(ID_EDIT_INDENT);
         },
         true, false},
        {"IndentOfThreeLines", 3,
         [] {
             View()->SelectAll();
             Command(ID_EDIT_INDENT);
         },
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lines > 0) Load(Lines(c.lines));
        CursorWatch watch;
        Doc()->AddObserver(&watch);
        const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
        ::SetCursor(arrow);
        const std::string before = Doc()->Bytes();
        c.step();
        Pump();
        Doc()->RemoveObserver(&watch);
        EXPECT_NE(Doc()->Bytes(), before);
        EXPECT_EQ(watch.asked, c.asks);
        EXPECT_EQ(watch.shownAtStart, c.asks);
        EXPECT_EQ(watch.shownAtChange, c.toChange);
        EXPECT_EQ(::GetCursor(), arrow);
    }
}

}  // namespace
