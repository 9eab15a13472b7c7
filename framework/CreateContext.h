// What a frame needs to make its views: the view factory and the document they show.
#pragma once

#include <functional>

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CView;

using ViewFactory = std::function<CView*()>;

// A factory function for T, for templates and splitters: NewObject<MyView>.
template <class T>
T* NewObject() {
    return new T;
}

struct CCreateContext {
    ViewFactory m_pNewViewClass;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
