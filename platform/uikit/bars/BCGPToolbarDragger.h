// CBCGPToolbarDragger: one drag of a toolbar button at a time, while customising. A
// button of a toolbar is moved to the place it is dropped on (on any toolbar that
// accepts it), copied there with Ctrl held, or removed when dropped off every toolbar; a
// command dragged from the customisation dialog adds a new button where it is dropped.
#pragma once

#include "uikit/bars/BCGPToolbarButton.h"

#include <memory>

class CBCGPToolBar;

class CBCGPToolbarDragger
{
public:
    static CBCGPToolbarDragger& Get();

    // Takes the mouse on the source toolbar; the drag starts once the mouse has moved.
    void BeginButton(CBCGPToolBar* pSource, int iButton, CPoint ptScreen);
    // Takes the mouse on hWndCapture to drag a new copy of button.
    void BeginCommand(HWND hWndCapture, const CBCGPToolbarButton& button, CPoint ptScreen);
    BOOL IsActiveFor(HWND hWndCapture) const { return m_hWndCapture && m_hWndCapture == hWndCapture; }

    void Move(CPoint ptScreen);
    // Drops at ptScreen and ends the drag; bCopy (Ctrl held, as the button-up message
    // reports it) copies the button instead of moving it.
    void End(CPoint ptScreen, BOOL bCopy);
    void Cancel() { Reset(); }
    // A toolbar is going away.
    void Forget(CBCGPToolBar* pToolBar);

    // The toolbar under ptScreen that accepts pButton, and the index a drop there takes.
    static CBCGPToolBar* FindTarget(CPoint ptScreen, const CBCGPToolbarButton* pButton, int& iIndex);
    // Moves (or copies) button iButton of pSource to iIndex of pTarget; removes it when
    // pTarget is null and it is not copied.
    static void Drop(CBCGPToolBar* pSource, int iButton, CBCGPToolBar* pTarget, int iIndex, BOOL bCopy);

private:
    CBCGPToolbarDragger() = default;
    void Reset();
    void SetDropMark(CBCGPToolBar* pTarget, int iIndex);
    const CBCGPToolbarButton* DraggedButton() const;

    HWND m_hWndCapture = nullptr;
    CBCGPToolBar* m_pSource = nullptr;
    int m_iButton = -1;
    std::unique_ptr<CBCGPToolbarButton> m_pCommand;
    CBCGPToolBar* m_pTarget = nullptr;
    CPoint m_ptStart;
    bool m_bDragging = false;
};
