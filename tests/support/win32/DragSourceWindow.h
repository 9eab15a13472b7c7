// A program the user drags from, inside the test process: a small top-most window on a thread of
// its own whose button press starts an OLE drag of the data it offers, with the pointer then
// carried to a point and let go through the window system's mouse input.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

class DragSourceWindow {
public:
    // Each entry: a clipboard format and the bytes of its global block.
    using Formats = std::vector<std::pair<UINT, std::string>>;

    DragSourceWindow(Formats formats, DWORD allowedEffects);
    ~DragSourceWindow();
    DragSourceWindow(const DragSourceWindow&) = delete;
    DragSourceWindow& operator=(const DragSourceWindow&) = delete;

    // Presses the button on the window, moves the pointer to the screen point in steps and
    // lets go there; false when no drag began or it did not end within the bound.
    bool DragTo(POINT screen);
    bool Started() const { return started_; }
    // What DoDragDrop returned and the effect the target chose.
    HRESULT Result() const { return result_; }
    DWORD Effect() const { return effect_; }

    // Text in both forms a program offers: CF_TEXT in code page 932 and CF_UNICODETEXT.
    static Formats Text(const std::wstring& text);
    // Text as the window system hands on an X program's drag: CF_UNICODETEXT alone.
    static Formats UnicodeText(const std::wstring& text);
    // File names (CF_HDROP, in code page 932) and a text beside them in CF_TEXT.
    static Formats FilesAndText(const std::vector<std::string>& paths, const std::string& text);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static DWORD WINAPI Run(void* self);
    void Drag();

    Formats formats_;
    DWORD allowed_;
    HANDLE thread_ = nullptr;
    std::atomic<HWND> window_{nullptr};
    std::atomic<bool> started_{false};
    std::atomic<bool> done_{false};
    std::atomic<HRESULT> result_{E_FAIL};
    std::atomic<DWORD> effect_{DROPEFFECT_NONE};
};
