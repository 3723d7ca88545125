// CBCGPControlsLayout: moves and sizes the controls of a container window (a dialog pane)
// when the container's client area changes size. Layout classes derive from it; the
// container makes one from a run-time class and binds it to its window.
#pragma once

#include "framework/Framework.h"

class CBCGPControlsLayout : public CObject
{
    DECLARE_DYNAMIC(CBCGPControlsLayout)

public:
    ~CBCGPControlsLayout() override = default;
    CBCGPControlsLayout(const CBCGPControlsLayout&) = delete;
    CBCGPControlsLayout& operator=(const CBCGPControlsLayout&) = delete;

    // Binds the layout to the container whose child controls it places.
    virtual void Create(CWnd* pHostWnd) { m_pHostWnd = pHostWnd; }
    CWnd* GetHostWnd() const { return m_pHostWnd; }

    // Places the controls for the container's current client size.
    virtual void AdjustLayout() = 0;

protected:
    CBCGPControlsLayout() = default;

    CWnd* m_pHostWnd = nullptr;
};
