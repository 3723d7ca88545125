// A kit frame with a view and one docking pane, shown on the screen, and helpers that
// drive panes and floating frames with the mouse messages a user's actions produce.
#pragma once

#include "harness/Mouse.h"
#include "harness/Pump.h"
#include "uikit/UiKit.h"

#include <ostream>
#include <string>

namespace vela_test {

// The four sides a pane docks on, for tables of cases.
struct SideCase
{
    const char* name;
    UINT nDockBarID;
    DWORD dwAlignment;
};
const SideCase kDockSides[] = {
    {"Top", AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP},
    {"Bottom", AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM},
    {"Left", AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT},
    {"Right", AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT},
};
inline void PrintTo(const SideCase& c, std::ostream* os)
{
    *os << c.name;
}
template <class Info>
std::string SideName(const Info& info)
{
    return info.param.name;
}

class KitView : public CView
{
    DECLARE_DYNCREATE(KitView)

public:
    void OnDraw(CDC* pDC) override;
};

class KitFrame : public CBCGPFrameWnd
{
public:
    CBCGPDockingControlBar m_wndPane;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    DECLARE_MESSAGE_MAP()
};

// Creates the frame (client area width x height) and destroys it with its window.
class KitHost
{
public:
    explicit KitHost(int width = 800, int height = 600);
    ~KitHost();
    KitHost(const KitHost&) = delete;
    KitHost& operator=(const KitHost&) = delete;

    CBCGPDockingControlBar& Pane() { return frame->m_wndPane; }
    // A window's rectangle in the frame's client coordinates.
    CRect InClient(HWND hWnd) const;
    CRect ViewRect() const;
    CRect ClientRect() const;

    KitFrame* frame = nullptr;
};

} // namespace vela_test
