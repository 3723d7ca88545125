/*
 * Implements the behaviour shared by the kit's bars: registering with a kit frame as dock site,
 * finding the frame a bar answers to, and moving a bar into and out of a floating mini frame.
 * FloatControlBar sizes the float rectangle and makes the frame with CreateFloatingFrame. It then
 * takes the bar out of the dock site's rows and hands the frame to EnterFloatingFrame.
 * LeaveFloatingFrame reparents the bar to the dock site and destroys the mini frame. Both
 * OnDestroy and the destructor make the drag tracker and the dock site forget the bar.
 */
#include "uikit/frame/BCGPBaseControlBar.h"

#include "uikit/frame/BarDragTracker.h"
#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"

#include <memory>

IMPLEMENT_DYNAMIC(CBCGPBaseControlBar, CBCGPWnd)

BEGIN_MESSAGE_MAP(CBCGPBaseControlBar, CBCGPWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETTEXT, &CBCGPBaseControlBar::OnSetText)
END_MESSAGE_MAP()

CBCGPBaseControlBar::CBCGPBaseControlBar() : m_pMiniFrameRTC(RUNTIME_CLASS(CBCGPMiniFrameWnd))
{
}

CBCGPBaseControlBar::~CBCGPBaseControlBar()
{
    // This repeats OnDestroy's unregistering for a bar deleted without passing through it.
    // DetachFromDockSite nulls m_pDockSite, so the second detach does nothing.
    CBarDragTracker::Get().Forget(this);
    DetachFromDockSite();
}

BOOL CBCGPBaseControlBar::IsVisible() const
{
    return m_hWnd && (GetStyle() & WS_VISIBLE);
}

CWnd* CBCGPBaseControlBar::GetFrame() const
{
    if (!m_hWnd)
        return nullptr;
    if (m_pDockSite && m_pDockSite->m_hWnd)
        return m_pDockSite;
    // Without a live dock site, the bar falls back to the root owner's permanent CWnd. That is
    // nullptr when the class library has no permanent object for the handle.
    return CWnd::FromHandlePermanent(::GetAncestor(m_hWnd, GA_ROOTOWNER));
}

BOOL CBCGPBaseControlBar::BelongsTo(const CWnd* pFrame) const
{
    const CWnd* pOwn = GetFrame();
    // Handles are compared, not pointers. A missing frame on either side gives FALSE.
    return pOwn && pFrame && pFrame->m_hWnd && pOwn->m_hWnd == pFrame->m_hWnd;
}

CSize CBCGPBaseControlBar::CalcFixedLayout(BOOL, BOOL)
{
    CRect rect;
    if (m_hWnd)
        GetWindowRect(&rect);
    // By default the docked size is the current window size, whatever the flags say. It is 0 by 0
    // before the window exists.
    return rect.Size();
}

void CBCGPBaseControlBar::AttachToDockSite(CWnd* pParentWnd)
{
    // Only kit frames register the bar; any other parent leaves it unregistered.
    CBCGPFrameWnd* pFrame = DYNAMIC_DOWNCAST(CBCGPFrameWnd, pParentWnd);
    if (pFrame)
        pFrame->AddControlBar(this);
}

void CBCGPBaseControlBar::DetachFromDockSite()
{
    if (m_pDockSite)
        m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
}

void CBCGPBaseControlBar::OnDestroy()
{
    CBarDragTracker::Get().Forget(this);
    if (m_pMiniFrame) {
        // The floating frame goes after its bar.
        CBCGPMiniFrameWnd* pMiniFrame = m_pMiniFrame;
        // m_pMiniFrame is cleared before the call, so during and after it the bar no longer
        // reports floating and OnSetText stops forwarding.
        m_pMiniFrame = nullptr;
        pMiniFrame->OnControlBarDestroyed(this);
    }
    DetachFromDockSite();
    // Passes WM_DESTROY on to the default handling once the bar is detached.
    Default();
}

LRESULT CBCGPBaseControlBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The bar's own text is set first and then mirrored to the floating frame's caption.
    LRESULT lResult = Default();
    if (m_pMiniFrame)
        m_pMiniFrame->SetWindowText(reinterpret_cast<LPCSTR>(lParam));
    return lResult;
}

// --- Floating

CSize CBCGPBaseControlBar::CalcFloatingSize(int)
{
    return CSize(0, 0);
}

CBCGPMiniFrameWnd* CBCGPBaseControlBar::CreateFloatingFrame(CRect rectFloat)
{
    CRuntimeClass* pClass = m_pMiniFrameRTC ? m_pMiniFrameRTC : RUNTIME_CLASS(CBCGPMiniFrameWnd);
    // The unique_ptr deletes the object if it is not a mini frame or its window cannot be created.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    CBCGPMiniFrameWnd* pMiniFrame = DYNAMIC_DOWNCAST(CBCGPMiniFrameWnd, pObject.get());
    if (!pMiniFrame)
        return nullptr;
    CString strCaption;
    GetWindowText(strCaption);
    if (!pMiniFrame->Create(strCaption, 0, rectFloat, m_pDockSite))
        return nullptr;
    pObject.release();  // deleted with its window from now on
    return pMiniFrame;
}

void CBCGPBaseControlBar::EnterFloatingFrame(CBCGPMiniFrameWnd* pMiniFrame)
{
    m_pMiniFrame = pMiniFrame;
    pMiniFrame->AddControlBar(this);
    // The frame is shown only for a bar that is itself shown.
    if (GetStyle() & WS_VISIBLE)
        pMiniFrame->ShowFrame(TRUE);
    m_pDockSite->RecalcLayout();
}

BOOL CBCGPBaseControlBar::FloatControlBar(CRect rectFloat)
{
    if (!m_hWnd || !m_pDockSite)
        return FALSE;
    const CSize size =
        CBCGPMiniFrameWnd::CalcFrameSize(this, rectFloat.Width() - int(CBCGPMiniFrameWnd::GetNonClientSize().cx));
    if (size != CSize(0, 0))
        rectFloat = CRect(rectFloat.TopLeft(), size);
    m_rectFloat = rectFloat;
    // A bar already floating just has its frame moved. Its rows and style are left as they are.
    if (m_pMiniFrame) {
        m_pMiniFrame->MoveWindow(rectFloat);
        return TRUE;
    }
    CBCGPMiniFrameWnd* pMiniFrame = CreateFloatingFrame(rectFloat);
    if (!pMiniFrame)
        return FALSE;
    m_pDockSite->TakeOutOfRows(this);
    // The alignment bits are cleared and CBRS_FLOATING is set, so GetCurrentAlignment now returns
    // 0.
    SetBarStyle((GetBarStyle() & ~DWORD(CBRS_ALIGN_ANY)) | CBRS_FLOATING);
    EnterFloatingFrame(pMiniFrame);
    return TRUE;
}

void CBCGPBaseControlBar::LeaveFloatingFrame()
{
    CBCGPMiniFrameWnd* pMiniFrame = m_pMiniFrame;
    if (!pMiniFrame || !m_pDockSite)
        return;
    // The frame's rectangle is saved for the next FloatControlBar.
    pMiniFrame->GetWindowRect(&m_rectFloat);
    m_pMiniFrame = nullptr;
    pMiniFrame->RemoveControlBar(this);
    SetParent(m_pDockSite);
    SetBarStyle(GetBarStyle() & ~DWORD(CBRS_FLOATING));
    // The floating frame may be the window whose handler got here: nothing of it is used
    // after this.
    pMiniFrame->DestroyWindow();
}
