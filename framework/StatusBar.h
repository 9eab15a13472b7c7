// The status bar: a stretching message pane and indicator panes sized by their strings, each
// indicator enabled (showing its text) or disabled (blank) by its update handler.
#pragma once

#include <string>
#include <vector>

#include "framework/ControlBar.h"
#include "framework/GdiObjects.h"

class CStatusBar : public CControlBar {
public:
    // A status bar at the bottom of frame with child id id.
    bool Create(CFrameWnd* frame, UINT id = 0xE801);
    // Pane ids in order; 0 is the message pane (a separator). Each other pane is as wide as
    // the string-table text of its id.
    bool SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int index) const { return m_panes[index].id; }
    int CommandToIndex(UINT id) const;
    bool SetPaneText(int index, const char* text, bool update = true);
    const std::string& GetPaneText(int index) const { return m_panes[index].text; }
    // Whether the pane shows its text (an update handler may disable it).
    bool IsPaneEnabled(int index) const { return m_panes[index].enabled; }
    void EnablePane(int index, bool enabled);
    void SetPaneCheck(int index, bool checked);
    int GetPaneWidth(int index) const { return m_panes[index].width; }

    CSize CalcFixedLayout(bool horizontal, int length) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
    // Asks target for one pane's state now, as the idle update asks the frame for every pane.
    void UpdatePane(UINT id, CCmdTarget* target);

protected:
    void OnSize(UINT type, int cx, int cy) override;

private:
    struct Pane {
        UINT id;
        int width;  // 0 for the stretching message pane
        std::string text;
        bool enabled = true;
        bool checked = false;
    };
    void UpdatePaneAt(UINT index, CCmdTarget* target);
    void UpdateParts();
    void ShowPane(int index);

    std::vector<Pane> m_panes;
    int m_height = 0;
    // Outlives the window, which draws with it.
    CFont m_font;
};
