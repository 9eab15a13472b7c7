// The editor rig as the search tests of the view and of the search dialogs read it: the
// selection as (origin, caret) and the last status message. Header only.
#pragma once

#include <utility>

#include "support/win32/EditorRig.h"
#include "view/KeyMacro.h"

namespace search_rig {

using RigDoc = editor_rig::Doc;
using BeepCounter = editor_rig::BeepCounter;

class Rig : public editor_rig::Rig {
public:
    std::pair<TxFilePos, TxFilePos> Selection() const { return {View()->SelOriginPos(), View()->CaretPos()}; }
    const std::string& Status() const { return LastStatus(); }
};

// One rig for every test of a suite. Each test starts with one pane, stream selection, an
// editable document and no macro running.
class SharedRigTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { rig_ = new Rig; }
    static void TearDownTestSuite() {
        delete rig_;
        rig_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(rig_ && rig_->Ok()) << "the rig needs the program's resources";
        if (rig_->Frame()->splitter.GetRowCount() > 1) rig_->Frame()->splitter.DeleteRow(1);
        TheKeyMacro().SetState(kMacroIdle);
        rig_->View()->SetSelectionMode(SELECTION_STREAM, false);
        rig_->Doc()->SetEditProhibited(false);
        rig_->Pump();
    }
    static Rig& rig() { return *rig_; }

private:
    static inline Rig* rig_ = nullptr;
    editor_rig::OptionsScope testOptions_;
};

}  // namespace search_rig
