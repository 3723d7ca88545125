/*
 * The single dragger takes the mouse when a drag starts from a toolbar button or from a dialog
 * command, and waits until the mouse passes the drag threshold. After that, each move finds the
 * toolbar under the cursor, marks the drop index there and sets the cursor. End replays the last
 * move and copies the drag state out. It then calls Reset, which clears the mark and releases the
 * capture, and only then changes the toolbars: it inserts the command's copy, or moves, copies or
 * removes the source button. Forget keeps the stored toolbar pointers from outliving their
 * toolbars.
 */
#include "uikit/bars/BCGPToolbarDragger.h"

#include "uikit/bars/BCGPToolBar.h"
#include "uikit/core/BCGPDragThreshold.h"

// A function-local static, so every toolbar and the dialog share one dragger, made on the first
// call.
CBCGPToolbarDragger& CBCGPToolbarDragger::Get()
{
    static CBCGPToolbarDragger dragger;
    return dragger;
}

void CBCGPToolbarDragger::BeginButton(CBCGPToolBar* pSource, int iButton, CPoint ptScreen)
{
    // Reset first, so an earlier unfinished drag loses its mark and its capture before this one
    // takes over.
    Reset();
    m_pSource = pSource;
    m_iButton = iButton;
    m_ptStart = ptScreen;
    m_hWndCapture = pSource->m_hWnd;
    ::SetCapture(m_hWndCapture);
}

void CBCGPToolbarDragger::BeginCommand(HWND hWndCapture, const CBCGPToolbarButton& button, CPoint ptScreen)
{
    Reset();
    // The dragger owns its own copy of the button. When no copy is made, nothing takes the mouse,
    // so Move and End return at once.
    m_pCommand.reset(CBCGPToolbarButton::CreateCopy(button));
    if (!m_pCommand)
        return;
    m_ptStart = ptScreen;
    m_hWndCapture = hWndCapture;
    ::SetCapture(hWndCapture);
}

const CBCGPToolbarButton* CBCGPToolbarDragger::DraggedButton() const
{
    // A command drag offers its own copy. A button drag reads the source's button by index each
    // time, and the result is nullptr when neither exists.
    return m_pCommand ? m_pCommand.get() : (m_pSource ? m_pSource->GetButton(m_iButton) : nullptr);
}

void CBCGPToolbarDragger::Move(CPoint ptScreen)
{
    if (!m_hWndCapture)
        return;
    // Until the mouse has moved past the threshold from m_ptStart, nothing is marked and the
    // cursor is left as it is. A click without a move therefore reaches End with m_bDragging false
    // and changes nothing.
    if (!m_bDragging) {
        if (!BCGPHasReachedDragThreshold(m_ptStart, ptScreen))
            return;
        m_bDragging = true;
    }
    int iIndex = -1;
    CBCGPToolBar* pTarget = FindTarget(ptScreen, DraggedButton(), iIndex);
    SetDropMark(pTarget, iIndex);
    // Off every toolbar a dragged button would be removed; a new one would go nowhere.
    ::SetCursor(::LoadCursor(nullptr, pTarget ? IDC_SIZEALL : IDC_NO));
}

void CBCGPToolbarDragger::End(CPoint ptScreen, BOOL bCopy)
{
    if (!m_hWndCapture)
        return;
    // The final point may be the one that first passes the threshold, so the mark and m_bDragging
    // are brought up to date first.
    Move(ptScreen);
    CBCGPToolBar* pSource = m_pSource;
    int iButton = m_iButton;
    // The state is taken out before Reset clears the members. Moving the command copy here keeps
    // it alive until the insert below.
    std::unique_ptr<CBCGPToolbarButton> pCommand = std::move(m_pCommand);
    const bool bDragging = m_bDragging;
    int iIndex = -1;
    CBCGPToolBar* pTarget = FindTarget(ptScreen, pCommand ? pCommand.get() : DraggedButton(), iIndex);
    // Reset runs before any toolbar changes, so the old target's drop mark is cleared and the
    // capture is released first.
    Reset();
    if (!bDragging)
        return;
    if (pCommand) {
        if (pTarget)
            pTarget->InsertButton(*pCommand, iIndex);
        return;
    }
    // Drop runs only while iButton still names a button of the source.
    if (pSource && iButton >= 0 && iButton < pSource->GetCount())
        Drop(pSource, iButton, pTarget, iIndex, bCopy);
}

void CBCGPToolbarDragger::Forget(CBCGPToolBar* pToolBar)
{
    if (m_pTarget == pToolBar)
        m_pTarget = nullptr;
    // When the source goes, the whole drag ends, including the capture.
    if (m_pSource == pToolBar)
        Reset();
}

void CBCGPToolbarDragger::Reset()
{
    SetDropMark(nullptr, -1);
    HWND hWndCapture = m_hWndCapture;
    m_hWndCapture = nullptr;
    m_pSource = nullptr;
    m_iButton = -1;
    m_pCommand.reset();
    m_bDragging = false;
    if (hWndCapture && ::GetCapture() == hWndCapture)
        ::ReleaseCapture();
}

void CBCGPToolbarDragger::SetDropMark(CBCGPToolBar* pTarget, int iIndex)
{
    // The old target loses its mark only when the target or the index has changed. A move that
    // stays in the same gap therefore repaints nothing.
    if (m_pTarget && (m_pTarget != pTarget || m_pTarget->m_iDropMark != iIndex)) {
        m_pTarget->m_iDropMark = -1;
        m_pTarget->Invalidate();
    }
    m_pTarget = pTarget;
    if (pTarget && pTarget->m_iDropMark != iIndex) {
        pTarget->m_iDropMark = iIndex;
        pTarget->Invalidate();
    }
}

CBCGPToolBar* CBCGPToolbarDragger::FindTarget(CPoint ptScreen, const CBCGPToolbarButton* pButton, int& iIndex)
{
    CBCGPToolBar* pTarget = nullptr;
    // Walks up from the window under the point through its parents. A child control of a toolbar,
    // such as an edit box, therefore counts as its toolbar.
    for (HWND hWnd = ::WindowFromPoint(ptScreen); hWnd && !pTarget; hWnd = ::GetParent(hWnd))
        pTarget = DYNAMIC_DOWNCAST(CBCGPToolBar, CWnd::FromHandlePermanent(hWnd));
    // The toolbar must still be in the kit's list of all toolbars and must accept the button.
    // Otherwise the result is nullptr and iIndex is left unchanged.
    if (!pTarget || !CBCGPToolBar::GetAllToolbars().Find(pTarget) || !pTarget->CanAcceptButton(pButton))
        return nullptr;
    CPoint pt = ptScreen;
    pTarget->ScreenToClient(&pt);
    const CBCGPToolBar::LayoutMode mode = pTarget->GetLayoutMode();
    // By default the drop goes after the last button, so a point past every shown button appends.
    iIndex = pTarget->GetCount();
    for (int i = 0; i < pTarget->GetCount(); ++i) {
        // Buttons not shown in the bar's layout take no drop.
        const CRect rect = pTarget->GetButton(i)->Rect();
        if (rect.IsRectEmpty())
            continue;
        const CPoint c = rect.CenterPoint();
        BOOL bBefore = FALSE;
        // For example, in a row with button centres at x 12, 36 and 60, a point at x 40 falls
        // before button 2, so iIndex is 2. Columns compare y. With rows one under another, the
        // drop goes before a button whose row is below the point, or one in the same row whose
        // centre is right of the point.
        if (mode == CBCGPToolBar::LayoutRow)
            bBefore = pt.x < c.x;
        else if (mode == CBCGPToolBar::LayoutColumn)
            bBefore = pt.y < c.y;
        else
            bBefore = pt.y < rect.top || (pt.y < rect.bottom && pt.x < c.x);  // rows, one under another
        if (bBefore) {
            iIndex = i;
            break;
        }
    }
    return pTarget;
}

void CBCGPToolbarDragger::Drop(CBCGPToolBar* pSource, int iButton, CBCGPToolBar* pTarget, int iIndex, BOOL bCopy)
{
    CBCGPToolbarButton* pButton = pSource->GetButton(iButton);
    if (!pButton)
        return;
    if (pTarget == pSource && !bCopy) {
        // On its own toolbar, a button dropped right before or right after itself keeps the order
        // unchanged.
        if (iIndex == iButton || iIndex == iButton + 1)
            return;
        std::unique_ptr<CBCGPToolbarButton> pHeld = std::move(pSource->m_buttons[size_t(iButton)]);
        pSource->m_buttons.erase(pSource->m_buttons.begin() + iButton);
        // The erase shifts later indexes down by one. For example, in A B C D E, moving B to index
        // 4 erases it and inserts it at 3, giving A C D B E.
        if (iIndex > iButton)
            --iIndex;
        pSource->m_buttons.insert(pSource->m_buttons.begin() + iIndex, std::move(pHeld));
        // The indexes have changed, so a remembered highlight would point at the wrong button.
        pSource->m_iHighlighted = -1;
        pSource->AdjustLayout();
        pSource->Invalidate();
        pSource->RecalcFrameLayout();
        return;
    }
    // The target gets its copy while pButton is still alive. Only after that does a move remove
    // the source button, so a null target without Ctrl simply deletes it.
    if (pTarget)
        pTarget->InsertButton(*pButton, iIndex);
    if (!bCopy)
        pSource->RemoveButton(iButton);
}
