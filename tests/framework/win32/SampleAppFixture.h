// A running sample application in a 640 x 480 frame, for the framework's window tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/MemoryProfileStore.h"
#include "base/ShowMessage.h"
#include "base/ProfileStore.h"
#include "resources/CommandIds.h"
#include "support/win32/GuiTestSupport.h"
#include "support/win32/SampleApp.h"

class SampleAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UseProgramResources(VELIN_BUILD_DIR)) << "the program's resources are needed";
        SampleLog().clear();
        SampleView::s_overwrite = false;
        SampleView::s_canCut = false;
        m_app = std::make_unique<SampleApp>();
        // A hidden frame: under Wine each shown top-level window costs seconds.
        m_app->m_nCmdShow = SW_HIDE;
        ASSERT_TRUE(m_app->InitInstance());
        Frame()->MoveWindow(CRect(0, 0, 640, 480));
        RunPendingMessages(*m_app);
    }

    void TearDown() override {
        if (m_app->m_pMainWnd) {
            if (SampleDoc* document = m_app->Document()) document->SetModifiedFlag(false);
            m_app->m_pMainWnd->DestroyWindow();
        }
        // Takes the quit message of the main window's end off the queue.
        RunPendingMessages(*m_app);
        m_app.reset();
    }

    SampleFrame* Frame() const { return m_app->Frame(); }
    SampleDoc* Document() const { return m_app->Document(); }
    CSplitterWnd& Splitter() const { return Frame()->m_splitter; }
    SampleView* Pane(int row, int column) const {
        return dynamic_cast<SampleView*>(Splitter().GetPane(row, column));
    }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }
    void SplitFour() {
        ASSERT_TRUE(Splitter().SplitRow(150));
        ASSERT_TRUE(Splitter().SplitColumn(200));
    }

    MemoryProfileStore m_store;
    ProfileStoreScope m_storeScope{m_store};
    std::unique_ptr<SampleApp> m_app;
};
