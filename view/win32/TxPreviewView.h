// Print preview: a window that takes the place of the frame's client and shows the pages of a
// view's print run, one or two at a time or one zoomed, drawn through the same layout as on the
// printer onto a preview DC. Its tool bar turns pages, zooms, prints and closes it; a click on a
// page zooms in around the point clicked, and the wheel moves a zoomed page or turns whole ones.
#pragma once

#include <windows.h>

#include <memory>

#include "base/ShowMessage.h"
#include "framework/DC.h"
#include "framework/PrintInfo.h"
#include "framework/View.h"
#include "view/print/PreviewLayout.h"

class TxPreviewBar;

class TxPreviewView : public CView {
public:
    // Opens the preview of printView's print run over its frame; false when the run could not
    // be prepared or the window not made (the caller reports it).
    static bool Open(CView* printView);
    // Takes down a preview shown over the frame at once: its pages no longer show the text once
    // the document was opened anew.
    static void CloseOver(CFrameWnd* frame);

    const PreviewPages& Pages() const { return m_pages; }
    int Zoom() const { return m_zoom; }
    // Where the sheets are in the window now.
    PreviewLayout Layout() const;
    // The keys the pages take: Esc closes, Page Down and Page Up turn; Home, End, Up and Down
    // do what they do on the vertical scroll bar.
    static bool TakesKey(UINT key);

    void OnDraw(CDC* dc) override;
    bool OnCmdMsg(UINT id, CmdCall call, CCmdUI* ui) override;

protected:
    bool HandleCommand(UINT id, CmdCall call, CCmdUI* ui) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC dc) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    bool OnMouseWheel(UINT flags, short delta, CPoint screenPoint) override;
    void OnHScroll(UINT code, UINT pos, HWND scrollBar) override;
    void OnVScroll(UINT code, UINT pos, HWND scrollBar) override;
    int OnMouseActivate(HWND topParent, UINT hitTest, UINT message) override;

private:
    TxPreviewView(CView* printView, CFrameWnd* frame);

    bool Begin();
    PreviewRequest Request() const;
    void ZoomAt(CPoint point);
    void DrawSheet(CDC& dc, const PrintRect& sheet, int page);
    // Lays out the pages until the last is known (End before the pages were all turned).
    void FindLastPage();
    void Changed();
    void UpdateScrollBars();
    // Ends the print run and gives the frame back its client, bars and menu; restore is false
    // while the frame itself goes away.
    void End(bool restore);
    void Close(bool print);

    void OnNext();
    void OnPrevious();
    void OnPages();
    void OnZoomIn();
    void OnZoomOut();
    void OnClose();
    void OnPrint();
    void OnUpdateNext(CCmdUI* ui);
    void OnUpdatePrevious(CCmdUI* ui);
    void OnUpdatePages(CCmdUI* ui);
    void OnUpdateZoomIn(CCmdUI* ui);
    void OnUpdateZoomOut(CCmdUI* ui);

    CView* m_printView;
    HWND m_printWindow;
    CFrameWnd* m_frame;
    CPrintInfo m_info;
    CDC m_attribute;  // measures: the printer's DC, or a memory DC standing in for it
    PrintDeviceMetrics m_sheet{};
    PreviewPages m_pages;
    int m_zoom = 0;
    int m_scrollX = 0;
    int m_scrollY = 0;
    int m_wheel = 0;  // wheel turns short of a whole notch

    TxPreviewBar* m_bar = nullptr;
    HWND m_client = nullptr;
    std::unique_ptr<ModalScope> m_modal;  // outside changes to the file wait while the preview is up
    bool m_begun = false;
    bool m_ended = false;
};
