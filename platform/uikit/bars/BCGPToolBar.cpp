// CBCGPToolBar: the toolbar window and its buttons; its saved state is in
// BCGPToolBarState.cpp.
//
// Index of this file:
// --- The toolbar
// --- Buttons
// --- Filling from the resource
// --- Prompts and tooltips
// --- Layout
// --- Drawing
// --- Mouse
// --- Commands, updates and colours
// --- Customisation
// --- Moving the bar
#include "uikit/bars/BCGPToolBar.h"

#include "uikit/theme/BCGPBarLook.h"
#include "uikit/core/BCGPCommandManager.h"
#include "uikit/core/BCGPPopupMenu.h"
#include "uikit/frame/BarDragTracker.h"
#include "uikit/frame/BCGPFrameWnd.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"
#include "uikit/bars/BCGPStatusBar.h"
#include "uikit/bars/BCGPToolbarDragger.h"
#include "uikit/bars/BCGPToolbarEditBoxButton.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

// The global is filled during static initialisation by calling the getter, which also writes it;
// both end up holding the same id, because the function-local static below registers the string
// only once per process.
UINT BCGM_RESETTOOLBAR = BCGPGetResetToolbarMessage();

UINT BCGPGetResetToolbarMessage()
{
    // RegisterWindowMessageA returns the same id to every caller that registers the same string,
    // so any window can recognise the reset notice that LoadToolBar sends to the frame.
    static const UINT nMessage = ::RegisterWindowMessageA("BCGTOOLBAR_RESETTOOLBAR");
    BCGM_RESETTOOLBAR = nMessage;
    return nMessage;
}

IMPLEMENT_DYNCREATE(CBCGPToolBar, CBCGPBaseControlBar)

CSize CBCGPToolBar::s_sizeButton(23, 22);
CSize CBCGPToolBar::s_sizeImage(16, 15);
// Shared by every toolbar: SetCustomizeMode sets it once for all of them and clears their
// highlights.
BOOL CBCGPToolBar::s_bCustomizeMode = FALSE;
// When TRUE, pressing a button while Alt is held starts a button drag in OnLButtonDown, just as
// customise mode does.
BOOL CBCGPToolBar::s_bQuickCustomize = FALSE;

namespace {

// Width of the gripper on a row, or its height on a column; CalcFixedLayout adds it to the bar's
// size and GetButtonsArea takes it from the buttons' area.
const int kGripperSize = 8;
// Length of the strip at the far end that holds the customize chevron; it is reserved the same way
// as the gripper.
const int kCustomizeButtonSize = 12;
// Colour handed to AddStrip when FillFromResource loads a button image strip.
const COLORREF kToolbarTransparentColor = RGB(192, 192, 192);

// Registry of live toolbars in creation order: OnCreate appends, OnDestroy and the destructor
// remove, and GetCommandButtons and SetCustomizeMode walk it; being a function-local static, it
// exists on first use.
CList<CBCGPToolBar*, CBCGPToolBar*>& AllToolbars()
{
    static CList<CBCGPToolBar*, CBCGPToolBar*> list;
    return list;
}

// Updates a button from the command-update handlers of the frame.
class CToolbarCmdUI : public CCmdUI
{
public:
    // One object serves every button of a pass: OnIdleUpdateCmdUI sets m_nID and m_nIndex before
    // each DoUpdate, and the overrides read m_nIndex as the button index.
    explicit CToolbarCmdUI(CBCGPToolBar* pToolBar) : m_pToolBar(pToolBar) {}

    void Enable(BOOL bOn = TRUE) override
    {
        // DoUpdate checks this flag, so a handler that called Enable is not overruled by the
        // automatic disabling of commands without a handler.
        m_bEnableChanged = TRUE;
        UINT nStyle = m_pToolBar->GetButtonStyle(int(m_nIndex));
        UINT nNew = bOn ? (nStyle & ~UINT(TBBS_DISABLED)) : (nStyle | TBBS_DISABLED);
        // Only a real change is written, so idle passes that find nothing new do not repaint
        // buttons.
        if (nNew != nStyle)
            m_pToolBar->SetButtonStyle(int(m_nIndex), nNew);
    }
    void SetCheck(int nCheck = 1) override
    {
        UINT nStyle = m_pToolBar->GetButtonStyle(int(m_nIndex));
        // Both state bits are cleared first: nCheck 0 or any value other than 1 and 2 leaves the
        // button plain, and 2 on a checked button swaps TBBS_CHECKED for TBBS_INDETERMINATE.
        UINT nNew = nStyle & ~UINT(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            nNew |= TBBS_CHECKED;
        else if (nCheck == 2)
            nNew |= TBBS_INDETERMINATE;
        if (nNew != nStyle)
            m_pToolBar->SetButtonStyle(int(m_nIndex), nNew);
    }
    // A radio state is shown as a plain check.
    void SetRadio(BOOL bOn = TRUE) override { SetCheck(bOn ? 1 : 0); }
    // Handlers cannot rename toolbar buttons; the text is ignored.
    void SetText(LPCSTR) override {}

private:
    // Points to the toolbar that owns the pass; this object does not own it.
    CBCGPToolBar* m_pToolBar;
};

// Empty by default; when set, OnCustomizeButton hands the menu to it instead of tracking a popup.
// It is shared by all toolbars.
CBCGPToolBar::CustomizeMenuSeam& CustomizeMenuChooser()
{
    static CBCGPToolBar::CustomizeMenuSeam seam;
    return seam;
}

} // namespace

// --- The toolbar

BEGIN_MESSAGE_MAP(CBCGPToolBar, CBCGPBaseControlBar)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_MOUSEMOVE, &CBCGPToolBar::OnMouseMove)
    ON_MESSAGE(WM_MOUSELEAVE, &CBCGPToolBar::OnMouseLeave)
    ON_MESSAGE(WM_LBUTTONDOWN, &CBCGPToolBar::OnLButtonDown)
    ON_MESSAGE(WM_LBUTTONDBLCLK, &CBCGPToolBar::OnLButtonDblClk)
    ON_MESSAGE(WM_LBUTTONUP, &CBCGPToolBar::OnLButtonUp)
    ON_MESSAGE(WM_RBUTTONUP, &CBCGPToolBar::OnRButtonUp)
    ON_MESSAGE(WM_KEYDOWN, &CBCGPToolBar::OnKeyDown)
    ON_MESSAGE(WM_CAPTURECHANGED, &CBCGPToolBar::OnCaptureChanged)
    ON_MESSAGE(WM_CANCELMODE, &CBCGPToolBar::OnCancelMode)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CBCGPToolBar::OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_CTLCOLOREDIT, &CBCGPToolBar::OnCtlColor)
    ON_MESSAGE(WM_CTLCOLORSTATIC, &CBCGPToolBar::OnCtlColor)
    ON_MESSAGE(WM_SETCURSOR, &CBCGPToolBar::OnSetCursor)
    ON_MESSAGE(WM_MEASUREITEM, &CBCGPToolBar::OnMeasureItem)
    ON_MESSAGE(WM_DRAWITEM, &CBCGPToolBar::OnDrawItem)
    ON_MESSAGE(WM_MENUSELECT, &CBCGPToolBar::OnMenuSelect)
    ON_MESSAGE(WM_EXITMENULOOP, &CBCGPToolBar::OnExitMenuLoop)
END_MESSAGE_MAP()

CBCGPToolBar::CBCGPToolBar() = default;

CBCGPToolBar::~CBCGPToolBar()
{
    // Destroy the window while the toolbar can still take it off its frame, its floating
    // frame and the drags (the window object, once gone, sees no WM_DESTROY).
    if (m_hWnd)
        DestroyWindow();
    // The registry removal repeats the one in OnDestroy so that it also happens when no window
    // ever existed; after the first removal, Find returns null and nothing more is done.
    CBCGPToolbarDragger::Get().Forget(this);
    if (POSITION pos = AllToolbars().Find(this))
        AllToolbars().RemoveAt(pos);
    if (m_hToolTip)
        ::DestroyWindow(m_hToolTip);
}

// Read-only view of the registry, in the order the toolbars were created.
const CList<CBCGPToolBar*, CBCGPToolBar*>& CBCGPToolBar::GetAllToolbars()
{
    return AllToolbars();
}

// All toolbars share one image set, so the image indices that FillFromResource hands out are
// unique across toolbars.
CBCGPToolBarImageSet* CBCGPToolBar::GetImages()
{
    static CBCGPToolBarImageSet images;
    return &images;
}

// The sizes apply to every toolbar, but nothing here redoes an existing layout; PlaceButtons reads
// them on the next AdjustLayout or size calculation.
void CBCGPToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    s_sizeButton = sizeButton;
    s_sizeImage = sizeImage;
}

BOOL CBCGPToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // Flat buttons with a one-pixel border on each side; CalcFixedLayout and GetButtonsArea add an
    // extra pixel inside that border.
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CBCGPToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    // Fails without creating anything if this toolbar already has a window or the parent has none.
    if (m_hWnd || !pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    m_dwCtrlStyle = dwCtrlStyle;
    m_rectBorders = rcBorders;
    // The CBRS_ bits become the bar style and the remaining bits, with the child and clipping
    // flags, become the window style.
    SetBarStyle(dwStyle & CBRS_ALL);
    DWORD dwWndStyle = (dwStyle & ~DWORD(CBRS_ALL)) | WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // CS_DBLCLKS is what makes a double click on the gripper arrive as WM_LBUTTONDBLCLK, which
    // floats the bar.
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    // The window starts with no size; the dock site or frame sizes it later through
    // CalcFixedLayout.
    if (!CWnd::CreateEx(0, lpszClass, nullptr, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    AttachToDockSite(pParentWnd);
    return TRUE;
}

int CBCGPToolBar::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CBCGPBaseControlBar::OnCreate(lpcs) == -1)
        return -1;
    // Only toolbars with a window take part in the registry's searches; GetCommandButtons also
    // skips entries whose window is gone.
    AllToolbars().AddTail(this);
    // The tooltip window exists only with CBRS_TOOLTIPS; RebuildToolTips does nothing without it,
    // and OnDestroy destroys it.
    if (GetBarStyle() & CBRS_TOOLTIPS) {
        m_hToolTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                       WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    }
    // Buttons added before the window existed get their controls now, because AddButton attaches
    // them only when m_hWnd is set.
    for (auto& pButton : m_buttons)
        pButton->OnChangeParentWnd(this);
    return 0;
}

void CBCGPToolBar::OnDestroy()
{
    // A drag still pointing at this bar is dropped before the window goes.
    CBCGPToolbarDragger::Get().Forget(this);
    if (POSITION pos = AllToolbars().Find(this))
        AllToolbars().RemoveAt(pos);
    // Boxes keep their texts without their controls.
    for (auto& pButton : m_buttons)
        pButton->OnChangeParentWnd(nullptr);
    if (m_hToolTip)
        ::DestroyWindow(m_hToolTip);
    // Nulled so the destructor does not destroy the tooltip a second time.
    m_hToolTip = nullptr;
    CBCGPBaseControlBar::OnDestroy();
}

// --- Buttons

CBCGPToolbarButton* CBCGPToolBar::GetButton(int iIndex) const
{
    // Returns null for any index outside the list; callers pass -1 (no highlighted or pressed
    // button) and rely on that.
    return (iIndex >= 0 && iIndex < GetCount()) ? m_buttons[size_t(iIndex)].get() : nullptr;
}

UINT CBCGPToolBar::GetItemID(int iIndex) const
{
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    return pButton ? pButton->m_nID : 0;
}

int CBCGPToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const
{
    // A negative start counts as 0; separators never match even when their id does, and -1 means
    // no button has the command.
    for (int i = iIndexFirst < 0 ? 0 : iIndexFirst; i < GetCount(); ++i) {
        if (m_buttons[size_t(i)]->m_nID == nIDFind && !m_buttons[size_t(i)]->IsSeparator())
            return i;
    }
    return -1;
}

void CBCGPToolBar::GetItemRect(int iIndex, LPRECT lpRect) const
{
    // An index outside the list gives an empty rectangle.
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    *lpRect = pButton ? pButton->Rect() : CRect();
}

UINT CBCGPToolBar::GetButtonStyle(int iIndex) const
{
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    return pButton ? pButton->m_nStyle : 0;
}

void CBCGPToolBar::SetButtonStyle(int iIndex, UINT nStyle)
{
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    // Equal styles cost nothing; otherwise only the button's rectangle is repainted and the layout
    // is not redone.
    if (!pButton || pButton->m_nStyle == nStyle)
        return;
    pButton->SetStyle(nStyle);
    InvalidateButton(iIndex);
}

CString CBCGPToolBar::GetButtonText(int iIndex) const
{
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    return pButton ? pButton->m_strText : CString();
}

void CBCGPToolBar::AddButton(std::unique_ptr<CBCGPToolbarButton> pButton, int iInsertAt)
{
    // An index outside 0..count appends; AddButton takes ownership and does no layout, which its
    // callers do afterwards.
    if (iInsertAt < 0 || iInsertAt > GetCount())
        iInsertAt = GetCount();
    CBCGPToolbarButton* pRaw = pButton.get();
    m_buttons.insert(m_buttons.begin() + iInsertAt, std::move(pButton));
    // Inserting shifts later buttons, so a highlight at or after the insertion point would name
    // another button and is dropped.
    if (m_iHighlighted >= iInsertAt)
        m_iHighlighted = -1;
    // Without a window the button's controls are attached later by OnCreate.
    if (m_hWnd)
        pRaw->OnChangeParentWnd(this);
}

int CBCGPToolBar::InsertButton(const CBCGPToolbarButton& button, int iInsertAt)
{
    // The toolbar keeps its own copy, so the caller's button stays the caller's; -1 is returned if
    // the copy cannot be made.
    std::unique_ptr<CBCGPToolbarButton> pCopy(CBCGPToolbarButton::CreateCopy(button));
    if (!pCopy)
        return -1;
    // Normalised here as well, because the index is returned: with 3 buttons, an iInsertAt of 7
    // becomes 3.
    if (iInsertAt < 0 || iInsertAt > GetCount())
        iInsertAt = GetCount();
    AddButton(std::move(pCopy), iInsertAt);
    AdjustLayout();
    Invalidate();
    RecalcFrameLayout();
    return iInsertAt;
}

int CBCGPToolBar::InsertSeparator(int iInsertAt)
{
    // A default button marked TBBS_SEPARATOR; InsertButton stores a copy of it.
    CBCGPToolbarButton separator;
    separator.m_nStyle = TBBS_SEPARATOR;
    return InsertButton(separator, iInsertAt);
}

BOOL CBCGPToolBar::RemoveButton(int iIndex)
{
    if (!GetButton(iIndex))
        return FALSE;
    // Removing the held button also gives up the mouse capture that OnLButtonDown took for it.
    if (m_iPressed == iIndex) {
        m_iPressed = -1;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    // Later buttons move down one index, so the highlight is dropped rather than left pointing at
    // another button.
    m_iHighlighted = -1;
    // The button leaves the vector before OnChangeParentWnd detaches it, so the toolbar no longer
    // lists it while it lets go of its controls.
    std::unique_ptr<CBCGPToolbarButton> pButton = std::move(m_buttons[size_t(iIndex)]);
    m_buttons.erase(m_buttons.begin() + iIndex);
    pButton->OnChangeParentWnd(nullptr);
    pButton.reset();
    AdjustLayout();
    Invalidate();
    RecalcFrameLayout();
    return TRUE;
}

void CBCGPToolBar::RemoveAllButtons()
{
    m_iHighlighted = -1;
    if (m_iPressed >= 0 && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_iPressed = -1;
    std::vector<std::unique_ptr<CBCGPToolbarButton>> buttons;
    // The swap empties m_buttons first, so the toolbar is already empty while each old button
    // detaches and is destroyed.
    buttons.swap(m_buttons);
    for (auto& pButton : buttons)
        pButton->OnChangeParentWnd(nullptr);
    buttons.clear();
    // Without a window there is no layout to redo; OnCreate and the next AdjustLayout handle it.
    if (m_hWnd) {
        AdjustLayout();
        Invalidate();
    }
}

int CBCGPToolBar::ReplaceButton(UINT uiCmd, const CBCGPToolbarButton& button, BOOL bAll)
{
    int nReplaced = 0;
    for (int i = 0; i < GetCount(); ++i) {
        // Only non-separator buttons with the command are replaced; each replacement gets its own
        // copy.
        if (m_buttons[size_t(i)]->m_nID != uiCmd || m_buttons[size_t(i)]->IsSeparator())
            continue;
        std::unique_ptr<CBCGPToolbarButton> pCopy(CBCGPToolbarButton::CreateCopy(button));
        // A copy that cannot be made stops the loop, leaving earlier replacements in place.
        if (!pCopy)
            break;
        if (m_iPressed == i)
            m_iPressed = -1;
        m_buttons[size_t(i)]->OnChangeParentWnd(nullptr);
        m_buttons[size_t(i)] = std::move(pCopy);
        if (m_hWnd)
            m_buttons[size_t(i)]->OnChangeParentWnd(this);
        ++nReplaced;
        // With bAll FALSE only the first match is replaced; the return is the number replaced, for
        // example 2 when two buttons share the command and bAll is TRUE.
        if (!bAll)
            break;
    }
    if (nReplaced) {
        AdjustLayout();
        Invalidate();
        RecalcFrameLayout();
    }
    return nReplaced;
}

int CBCGPToolBar::HitTest(CPoint point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CBCGPToolbarButton* pButton = m_buttons[size_t(i)].get();
        // Hidden buttons are skipped, and overflowed ones have empty rectangles, which contain no
        // point; a separator can still be returned.
        if (!(pButton->m_nStyle & TBBS_HIDDEN) && pButton->Rect().PtInRect(point))
            return i;
    }
    return -1;
}

int CBCGPToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons)
{
    int nCount = 0;
    // Searches every toolbar with a window, appending matches to listButtons without clearing it;
    // the count returned is the number added by this call.
    for (POSITION pos = AllToolbars().GetHeadPosition(); pos;) {
        CBCGPToolBar* pToolBar = AllToolbars().GetNext(pos);
        if (!pToolBar->m_hWnd)
            continue;
        for (auto& pButton : pToolBar->m_buttons) {
            if (pButton->m_nID == uiCmd && !pButton->IsSeparator()) {
                listButtons.AddTail(pButton.get());
                ++nCount;
            }
        }
    }
    return nCount;
}

// --- Filling from the resource

BOOL CBCGPToolBar::FillFromResource(UINT uiResID, UINT uiImagesResID)
{
    // Both the toolbar resource and its image strip are looked up in the executable's own module.
    HMODULE hModule = ::GetModuleHandleA(nullptr);
    HRSRC hInfo = ::FindResourceA(hModule, MAKEINTRESOURCEA(uiResID), RT_TOOLBAR);
    HGLOBAL hData = hInfo ? ::LoadResource(hModule, hInfo) : nullptr;
    const WORD* pData = hData ? static_cast<const WORD*>(::LockResource(hData)) : nullptr;
    DWORD cbData = hInfo ? ::SizeofResource(hModule, hInfo) : 0;
    // WORD version (1), image width, image height, count, then the command ids.
    if (!pData || cbData < 4 * sizeof(WORD) || pData[0] != 1)
        return FALSE;
    // The header is four WORDs; the ids follow at pData[4] onward.
    const int nCount = pData[3];
    // The resource must hold every id: for example 10 buttons need (4 + 10) * 2 = 28 bytes.
    if (cbData < (4 + size_t(nCount)) * sizeof(WORD))
        return FALSE;
    const CSize sizeImage(pData[1], pData[2]);
    // The strip is appended to the shared image set; the returned index is the image of the first
    // command, and each later command takes the next one in order.
    int iImage = GetImages()->AddStrip(uiImagesResID, sizeImage, kToolbarTransparentColor);
    if (iImage < 0)
        return FALSE;

    // The old buttons go only after the resource and images have loaded, so a failed load leaves
    // the toolbar as it was.
    RemoveAllButtons();
    for (int i = 0; i < nCount; ++i) {
        UINT nID = pData[4 + i];
        std::unique_ptr<CBCGPToolbarButton> pButton(new CBCGPToolbarButton);
        // An id of 0 in the resource is a separator and uses no image.
        if (nID == 0) {
            pButton->m_nStyle = TBBS_SEPARATOR;
        } else {
            pButton->m_nID = nID;
            pButton->SetImage(iImage);
            // The button's text is the tooltip part of the command's string.
            pButton->m_strText = GetCommandTooltip(nID);
            // The command manager records the image for the command, so other users of the command
            // can find the same picture.
            CMD_MGR.SetCmdImage(nID, iImage, FALSE);
            ++iImage;
        }
        AddButton(std::move(pButton), -1);
    }
    return TRUE;
}

BOOL CBCGPToolBar::LoadToolBar(UINT uiResID, UINT, UINT, BOOL, UINT, UINT, UINT uiHotResID)
{
    // The unnamed parameters are ignored; a hot-image resource, when given, supplies the images
    // instead of uiResID.
    UINT uiImagesResID = uiHotResID ? uiHotResID : uiResID;
    if (!FillFromResource(uiResID, uiImagesResID))
        return FALSE;
    // Remembered so RestoreOriginalState can reload the same resources.
    m_uiResID = uiResID;
    m_uiImagesResID = uiImagesResID;
    if (m_hWnd) {
        AdjustLayout();
        Invalidate();
    }
    if (CWnd* pOwner = GetFrame())
        pOwner->SendMessage(BCGPGetResetToolbarMessage(), WPARAM(uiResID), 0);
    RecordResetState();
    RecalcFrameLayout();
    return TRUE;
}

BOOL CBCGPToolBar::RestoreOriginalState()
{
    // A toolbar never loaded from a resource is emptied and reports FALSE.
    if (!m_uiResID) {
        RemoveAllButtons();
        return FALSE;
    }
    return LoadToolBar(m_uiResID, 0, 0, FALSE, 0, 0, m_uiImagesResID);
}

void CBCGPToolBar::RecordResetState()
{
    // Buttons that cannot be copied are left out of the reset state.
    m_resetButtons.clear();
    for (auto& pButton : m_buttons) {
        if (CBCGPToolbarButton* pCopy = CBCGPToolbarButton::CreateCopy(*pButton))
            m_resetButtons.emplace_back(pCopy);
    }
}

// --- Prompts and tooltips

CString CBCGPToolBar::GetCommandPrompt(UINT nID)
{
    CString str;
    // The string-table text is read as "prompt\ntooltip"; a missing string or id 0 gives an empty
    // text.
    if (!nID || !str.LoadString(nID))
        return CString();
    int n = str.Find('\n');
    // With "Open a file\nOpen" the prompt is "Open a file"; a string without a newline is all
    // prompt.
    return n >= 0 ? str.Left(n) : str;
}

CString CBCGPToolBar::GetCommandTooltip(UINT nID)
{
    CString str;
    if (!nID || !str.LoadString(nID))
        return CString();
    int n = str.Find('\n');
    // With "Open a file\nOpen" the tooltip is "Open"; a string without a newline has no tooltip.
    return n >= 0 ? str.Mid(n + 1) : CString();
}

void CBCGPToolBar::ShowCommandPrompt(UINT nID)
{
    // A command's prompt is shown only with CBRS_FLYBY; id 0 always puts back the idle message.
    if (nID && !(GetBarStyle() & CBRS_FLYBY))
        return;
    ShowStatusMessage(nID ? nID : AFX_IDS_IDLEMESSAGE);
}

void CBCGPToolBar::ShowStatusMessage(UINT nStringID)
{
    // Only a CFrameWnd frame can show the message; otherwise nothing happens.
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetFrame()))
        pFrame->SetMessageText(nStringID);
}

LRESULT CBCGPToolBar::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT nItem = LOWORD(wParam);
    const UINT nFlags = HIWORD(wParam);
    // Flags 0xFFFF with no menu handle mean the menu has closed.
    const BOOL bClosed = nFlags == 0xFFFF && !lParam;
    // Command prompts appear only for plain items and only while no button menu is open; popups,
    // separators and system-menu items show the idle text.
    const BOOL bCommand = !bClosed && !m_hButtonMenu && nItem && !(nFlags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU));
    ShowStatusMessage(bCommand ? nItem : AFX_IDS_IDLEMESSAGE);
    return 0;
}

// Leaving any menu loop puts the idle message back.
LRESULT CBCGPToolBar::OnExitMenuLoop(WPARAM, LPARAM)
{
    ShowStatusMessage(AFX_IDS_IDLEMESSAGE);
    return 0;
}

void CBCGPToolBar::RebuildToolTips()
{
    if (!m_hToolTip)
        return;
    TTTOOLINFOA ti = {};
    ti.cbSize = sizeof ti;
    // Each deletion shrinks the list, so enumeration always asks for tool 0 again until none is
    // left.
    while (::SendMessageA(m_hToolTip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti))) {
        ::SendMessageA(m_hToolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        // The structure is cleared before each request so nothing from the deleted tool is reused.
        ti = TTTOOLINFOA();
        ti.cbSize = sizeof ti;
    }
    // Plain buttons are tools 1, 2, ... by their index + 1; boxes are tools of their control.
    for (int i = 0; i < GetCount(); ++i) {
        CBCGPToolbarButton* pButton = m_buttons[size_t(i)].get();
        // Separators, buttons without a command and buttons without a place in the layout get no
        // tool; AdjustLayout calls this after every layout, so tool rectangles follow the buttons.
        if (pButton->IsSeparator() || !pButton->m_nID || pButton->Rect().IsRectEmpty())
            continue;
        CString strTip = GetCommandTooltip(pButton->m_nID);
        if (strTip.IsEmpty())
            continue;
        TTTOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_hWnd;
        tool.lpszText = const_cast<LPSTR>(strTip.GetString());
        if (HWND hCtrl = pButton->GetHwnd()) {
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.uId = reinterpret_cast<UINT_PTR>(hCtrl);
        } else {
            tool.uFlags = TTF_SUBCLASS;
            tool.uId = UINT_PTR(i + 1);
            tool.rect = pButton->Rect();
        }
        ::SendMessageA(m_hToolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

// --- Layout

CBCGPToolBar::LayoutMode CBCGPToolBar::GetLayoutMode() const
{
    // A floating bar always wraps, whatever its alignment; a docked one is a column on a vertical
    // side and a row otherwise.
    if (GetBarStyle() & CBRS_FLOATING)
        return LayoutWrapped;
    return (GetCurrentAlignment() & CBRS_ORIENT_VERT) ? LayoutColumn : LayoutRow;
}

void CBCGPToolBar::SetBarStyle(DWORD dwStyle)
{
    const DWORD dwOld = GetBarStyle();
    CBCGPBaseControlBar::SetBarStyle(dwStyle);
    const DWORD dwLayoutStyles = CBRS_ALIGN_ANY | CBRS_FLOATING | CBRS_GRIPPER;
    // Only changes to alignment, floating or gripper bits redo the layout: docking a bar on the
    // left, for instance, turns its row into a column.
    if (m_hWnd && ((dwOld ^ GetBarStyle()) & dwLayoutStyles)) {
        AdjustLayout();
        Invalidate();
    }
}

// Returns one placement per button at the same index; hidden buttons, and buttons not shown in a
// column, keep an empty rectangle with bOverflowed false. With bClip FALSE nothing is left out, so
// rows and columns grow without limit.
std::vector<CBCGPToolBar::Placement> CBCGPToolBar::PlaceButtons(LayoutMode mode, const CRect& area, BOOL bClip,
                                                                CSize& sizeUsed)
{
    const BOOL bHorz = mode != LayoutColumn;
    const size_t nCount = m_buttons.size();
    std::vector<Placement> placements(nCount);
    std::vector<CSize> sizes(nCount);
    std::vector<bool> shown(nCount, false);
    CDC dc;
    // A memory DC compatible with the screen lets each button measure its text.
    dc.CreateCompatibleDC(nullptr);
    // The buttons of a row share its height, those of a column its width.
    CSize sizeCell = s_sizeButton;
    for (size_t i = 0; i < nCount; ++i) {
        CBCGPToolbarButton* pButton = m_buttons[i].get();
        if ((pButton->m_nStyle & TBBS_HIDDEN) || (mode == LayoutColumn && !pButton->IsShownInColumn()))
            continue;
        shown[i] = true;
        sizes[i] = pButton->CalcButtonSize(&dc, s_sizeButton, bHorz);
        sizeCell.cx = std::max(sizeCell.cx, sizes[i].cx);
        sizeCell.cy = std::max(sizeCell.cy, sizes[i].cy);
    }

    // Once a button is left out, so are all after it.
    bool bOut = false;
    int x = area.left, y = area.top;
    if (mode == LayoutRow) {
        // A clipped row is centred in the area's height: an area 30 high with a 22-high cell puts
        // the buttons at top + 4.
        const int top = area.top + (bClip ? std::max<LONG>(0, (area.Height() - sizeCell.cy) / 2) : 0);
        for (size_t i = 0; i < nCount; ++i) {
            if (!shown[i])
                continue;
            // The first button that would cross the right edge is left out with everything after
            // it: with x at 90 and the right edge at 100, a 23-wide button overflows.
            bOut = bOut || (bClip && x + sizes[i].cx > area.right);
            placements[i].bOverflowed = bOut;
            if (bOut)
                continue;
            placements[i].rect.SetRect(x, top, x + sizes[i].cx, top + sizeCell.cy);
            x += sizes[i].cx;
        }
        // The row's used width ends at the last placed button; its height is the cell's.
        sizeUsed = CSize(x - area.left, sizeCell.cy);
    } else if (mode == LayoutColumn) {
        const int left = area.left + (bClip ? std::max<LONG>(0, (area.Width() - sizeCell.cx) / 2) : 0);
        for (size_t i = 0; i < nCount; ++i) {
            if (!shown[i])
                continue;
            bOut = bOut || (bClip && y + sizes[i].cy > area.bottom);
            placements[i].bOverflowed = bOut;
            if (bOut)
                continue;
            placements[i].rect.SetRect(left, y, left + sizeCell.cx, y + sizes[i].cy);
            y += sizes[i].cy;
        }
        // The column's used height ends at the last placed button; its width is the cell's.
        sizeUsed = CSize(sizeCell.cx, y - area.top);
    } else {
        bool bRowEmpty = true;
        // Starts past the end to mean no button is yet placed in the row.
        size_t iLast = nCount;  // the last one placed in the row
        for (size_t i = 0; i < nCount; ++i) {
            if (!shown[i])
                continue;
            if (bOut) {
                placements[i].bOverflowed = true;
                continue;
            }
            // With area.right at 60 and 23-wide buttons, two fit (x reaches 46) and the third,
            // reaching 69, starts the next row.
            const bool bFits = x + sizes[i].cx <= area.right;
            if (m_buttons[i]->IsSeparator()) {
                // A separator neither starts a row nor moves to the next: where it does not fit,
                // it ends the row unseen.
                if (!bRowEmpty && !bFits) {
                    x = area.left;
                    y += sizeCell.cy;
                    bRowEmpty = true;
                }
                if (bRowEmpty)
                    continue;
            } else if (!bRowEmpty && !bFits) {
                // A separator that ends the row goes with the break.
                if (iLast < nCount && m_buttons[iLast]->IsSeparator())
                    placements[iLast].rect.SetRectEmpty();
                x = area.left;
                y += sizeCell.cy;
                bRowEmpty = true;
            }
            // Only a clipped layout limits the rows; CalcWrappedSize passes a zero bottom but
            // bClip FALSE, so it never overflows.
            if (bClip && y + sizeCell.cy > area.bottom) {
                bOut = true;
                placements[i].bOverflowed = true;
                continue;
            }
            placements[i].rect.SetRect(x, y, x + sizes[i].cx, y + sizeCell.cy);
            x += sizes[i].cx;
            bRowEmpty = false;
            iLast = i;
        }
        // The wrapped size is the bounding box of the placed rectangles, at least one cell high.
        sizeUsed = CSize(0, sizeCell.cy);
        for (const Placement& placement : placements) {
            if (placement.rect.IsRectEmpty())
                continue;
            sizeUsed.cx = std::max(sizeUsed.cx, placement.rect.right - area.left);
            sizeUsed.cy = std::max(sizeUsed.cy, placement.rect.bottom - area.top);
        }
    }
    // An empty toolbar keeps room for one button, where buttons can be dropped.
    if (sizeUsed.cx == 0)
        sizeUsed.cx = s_sizeButton.cx;
    if (sizeUsed.cy == 0)
        sizeUsed.cy = s_sizeButton.cy;
    return placements;
}

CSize CBCGPToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // The bar as docked, also while it floats.
    CSize size;
    // Unclipped, so every shown button counts toward the docked size.
    PlaceButtons(bHorz ? LayoutRow : LayoutColumn, CRect(), FALSE, size);
    // The gripper and the customize strip lengthen the bar along its own direction only.
    int nExtra = ((GetBarStyle() & CBRS_GRIPPER) ? kGripperSize : 0) + (m_bCustomizeButton ? kCustomizeButtonSize : 0);
    if (bHorz)
        size.cx += nExtra;
    else
        size.cy += nExtra;
    // With three 23x22 buttons, a gripper and one-pixel borders, the horizontal size is 69 + 8 + 1
    // + 1 + 2 = 81 by 22 + 1 + 1 + 2 = 26.
    size.cx += m_rectBorders.left + m_rectBorders.right + 2;
    size.cy += m_rectBorders.top + m_rectBorders.bottom + 2;
    // A stretched bar asks for the full length of its side.
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CBCGPToolBar::CalcWrappedSize(int cxMax)
{
    // cxMax is the whole bar's width; with one-pixel borders, 4 pixels go to them and a cxMax of
    // 100 leaves 96, room for four 23-wide buttons per row.
    const int cxBorders = m_rectBorders.left + m_rectBorders.right + 2;
    const int cyBorders = m_rectBorders.top + m_rectBorders.bottom + 2;
    CSize size;
    PlaceButtons(LayoutWrapped, CRect(0, 0, std::max(0, cxMax - cxBorders), 0), FALSE, size);
    return CSize(size.cx + cxBorders, size.cy + cyBorders);
}

CRect CBCGPToolBar::GetButtonsArea() const
{
    CRect rect;
    GetClientRect(&rect);
    // One pixel inside the borders, matching the extra 2 that the size calculations add on each
    // axis.
    rect.DeflateRect(m_rectBorders.left + 1, m_rectBorders.top + 1, m_rectBorders.right + 1, m_rectBorders.bottom + 1);
    const LayoutMode mode = GetLayoutMode();
    // A floating bar has neither gripper nor customize strip, so its buttons get the whole area.
    if (mode == LayoutWrapped)
        return rect;
    CRect rectGripper = GetGripperRect();
    if (mode == LayoutRow) {
        rect.left += rectGripper.Width();
        if (m_bCustomizeButton)
            rect.right -= kCustomizeButtonSize;
    } else {
        rect.top += rectGripper.Height();
        if (m_bCustomizeButton)
            rect.bottom -= kCustomizeButtonSize;
    }
    return rect;
}

CRect CBCGPToolBar::GetGripperRect() const
{
    const LayoutMode mode = GetLayoutMode();
    // Empty without a window, without CBRS_GRIPPER or while floating; the gripper sits just inside
    // the borders at the start of the bar.
    if (!m_hWnd || !(GetBarStyle() & CBRS_GRIPPER) || mode == LayoutWrapped)
        return CRect();
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(m_rectBorders.left, m_rectBorders.top, m_rectBorders.right, m_rectBorders.bottom);
    if (mode == LayoutRow)
        rect.right = rect.left + kGripperSize;
    else
        rect.bottom = rect.top + kGripperSize;
    return rect;
}

CRect CBCGPToolBar::GetCustomizeButtonRect() const
{
    const LayoutMode mode = GetLayoutMode();
    // Empty without a window, while floating or when the customize button is off; the strip sits
    // just inside the borders at the end of the bar.
    if (!m_bCustomizeButton || !m_hWnd || mode == LayoutWrapped)
        return CRect();
    CRect rect;
    GetClientRect(&rect);
    rect.DeflateRect(m_rectBorders.left, m_rectBorders.top, m_rectBorders.right, m_rectBorders.bottom);
    if (mode == LayoutRow)
        rect.left = rect.right - kCustomizeButtonSize;
    else
        rect.top = rect.bottom - kCustomizeButtonSize;
    return rect;
}

void CBCGPToolBar::AdjustLayout()
{
    if (!m_hWnd)
        return;
    CSize sizeUsed;
    // Clipped to the current client area, so the overflowed flags tell BuildCustomizeMenu which
    // buttons did not fit.
    std::vector<Placement> placements = PlaceButtons(GetLayoutMode(), GetButtonsArea(), TRUE, sizeUsed);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        CBCGPToolbarButton* pButton = m_buttons[i].get();
        const BOOL bShown = !placements[i].rect.IsRectEmpty();
        pButton->SetOverflowed(placements[i].bOverflowed);
        // Controls hide before they move and show after, so that they never flash elsewhere.
        if (!bShown)
            pButton->OnShow(FALSE);
        pButton->SetRect(placements[i].rect);
        if (bShown)
            pButton->OnShow(TRUE);
    }
    // A highlight on a button that has lost its place is dropped.
    if (GetButton(m_iHighlighted) && GetButton(m_iHighlighted)->Rect().IsRectEmpty())
        m_iHighlighted = -1;
    RebuildToolTips();
}

void CBCGPToolBar::RecalcFrameLayout()
{
    if (!m_hWnd)
        return;
    // A floating bar resizes its mini-frame; otherwise the dock site lays out again, or failing
    // that the parent frame.
    if (CBCGPMiniFrameWnd* pMiniFrame = GetParentMiniFrame())
        pMiniFrame->AdjustToBar();
    else if (m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->RecalcLayout();
    else if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParent()))
        pFrame->RecalcLayout();
}

void CBCGPToolBar::OnSize(UINT, int, int)
{
    // The buttons are placed again for the new client size.
    AdjustLayout();
    Invalidate();
}

// --- Drawing

BOOL CBCGPToolBar::OnEraseBkgnd(CDC*)
{
    // DrawBar fills the whole client area itself, so the background is not erased first.
    return TRUE;
}

void CBCGPToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    // DrawBar draws everything into memDC.
    CBCGPMemDC memDC(&dc, rect);
    DrawBar(&memDC);
}

void CBCGPToolBar::InvalidateButton(int iIndex)
{
    // An index outside the list repaints nothing.
    if (CBCGPToolbarButton* pButton = GetButton(iIndex)) {
        CRect rect = pButton->Rect();
        InvalidateRect(rect);
    }
}

void CBCGPToolBar::DrawBar(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(&rectClient);
    // Order matters: background, gripper, buttons, customize chevron, and the drop mark last so it
    // lies on top.
    CBCGPBarLook::FillBar(pDC, rectClient);
    const BOOL bHorz = GetLayoutMode() != LayoutColumn;
    CRect rectGripper = GetGripperRect();
    if (!rectGripper.IsRectEmpty())
        CBCGPBarLook::DrawGripper(pDC, rectGripper, bHorz);
    for (int i = 0; i < GetCount(); ++i) {
        CBCGPToolbarButton* pButton = m_buttons[size_t(i)].get();
        // Buttons left out or without a place in this layout have an empty rectangle.
        if ((pButton->m_nStyle & TBBS_HIDDEN) || pButton->Rect().IsRectEmpty())
            continue;
        if (pButton->IsSeparator()) {
            CBCGPBarLook::DrawSeparator(pDC, pButton->Rect(), bHorz);
            continue;
        }
        // While one button is held, no other button shows the hover highlight.
        const BOOL bHighlight = (i == m_iHighlighted) && (m_iPressed < 0 || m_iPressed == i);
        pButton->DrawButton(pDC, pButton->Rect(), GetImages(), bHorz, IsCustomizeMode(), bHighlight, TRUE, TRUE);
    }
    CRect rectCustomize = GetCustomizeButtonRect();
    if (!rectCustomize.IsRectEmpty()) {
        if (m_bCustomizePressed)
            CBCGPBarLook::FillButton(pDC, rectCustomize, CBCGPBarLook::Pressed);
        CBCGPBarLook::DrawChevron(pDC, rectCustomize, CBCGPBarLook::TextColor(FALSE, m_bCustomizePressed));
    }
    // A drop mark at or beyond the count, or on a button without a place, is drawn after the last
    // shown button, or across the buttons area when none is shown.
    if (m_iDropMark >= 0) {
        CRect rect;
        // Before the button at the mark, or after the last one shown.
        auto isShown = [](const std::unique_ptr<CBCGPToolbarButton>& pButton) {
            return !pButton->Rect().IsRectEmpty();
        };
        auto itLast = std::find_if(m_buttons.rbegin(), m_buttons.rend(), isShown);
        if (m_iDropMark < GetCount() && isShown(m_buttons[size_t(m_iDropMark)])) {
            rect = m_buttons[size_t(m_iDropMark)]->Rect();
        } else if (itLast != m_buttons.rend()) {
            rect = (*itLast)->Rect();
            if (bHorz)
                rect.left = rect.right;
            else
                rect.top = rect.bottom;
        } else {
            rect = GetButtonsArea();
        }
        CBCGPBarLook::DrawInsertMark(pDC, rect, bHorz);
    }
}

// --- Mouse

void CBCGPToolBar::SetHighlighted(int iIndex)
{
    // Repaints the old and new buttons and updates the status-bar prompt; -1 clears the highlight
    // and shows the idle text.
    if (iIndex == m_iHighlighted)
        return;
    InvalidateButton(m_iHighlighted);
    m_iHighlighted = iIndex;
    InvalidateButton(m_iHighlighted);
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    ShowCommandPrompt(pButton && !pButton->IsSeparator() ? pButton->m_nID : 0);
}

LRESULT CBCGPToolBar::OnMouseMove(WPARAM, LPARAM lParam)
{
    CPoint point(lParam);
    // While a drag of this bar or of one of its buttons runs, each move goes to it in screen
    // coordinates and nothing is highlighted.
    if (CBarDragTracker::Get().IsActiveFor(m_hWnd)) {
        ClientToScreen(&point);
        CBarDragTracker::Get().Move(point);
        return 0;
    }
    if (CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd)) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CBCGPToolbarDragger::Get().Move(ptScreen);
        return 0;
    }
    // Leave tracking is requested once per visit, so WM_MOUSELEAVE arrives; OnMouseLeave resets
    // the flag for the next visit.
    if (!m_bTracking) {
        TRACKMOUSEEVENT tme = {};
        tme.cbSize = sizeof tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = m_hWnd;
        m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
    }
    int iHit = HitTest(point);
    // While a button is held, only that button can be highlighted and prompts do not change.
    if (m_iPressed >= 0) {
        // The held button looks pressed only while the mouse is over it.
        int iShow = iHit == m_iPressed ? m_iPressed : -1;
        if (iShow != m_iHighlighted) {
            InvalidateButton(m_iPressed);
            m_iHighlighted = iShow;
        }
        return 0;
    }
    CBCGPToolbarButton* pButton = GetButton(iHit);
    // Separators are never highlighted.
    SetHighlighted(pButton && !pButton->IsSeparator() ? iHit : -1);
    return 0;
}

LRESULT CBCGPToolBar::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = false;
    // The highlight stays while a button is held or a button drag from this bar runs.
    if (m_iPressed < 0 && !CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd))
        SetHighlighted(-1);
    return 0;
}

LRESULT CBCGPToolBar::OnLButtonDown(WPARAM, LPARAM lParam)
{
    CPoint point(lParam);
    // Order of checks: gripper first, then the customize button, then the buttons.
    if (OnGripperButtonDown(point, FALSE))
        return 0;
    if (GetCustomizeButtonRect().PtInRect(point)) {
        OnCustomizeButton();
        return 0;
    }
    int iHit = HitTest(point);
    CBCGPToolbarButton* pButton = GetButton(iHit);
    if (!pButton)
        return 0;
    // In customise mode, or with quick customise and Alt held, a press on a command button starts
    // its drag instead of a click.
    const BOOL bDragMode = IsCustomizeMode() || (s_bQuickCustomize && ::GetKeyState(VK_MENU) < 0);
    if (bDragMode) {
        if (pButton->IsCustomizableCommand() && !pButton->IsSeparator()) {
            CPoint ptScreen = point;
            ClientToScreen(&ptScreen);
            CBCGPToolbarDragger::Get().BeginButton(this, iHit, ptScreen);
        }
        return 0;
    }
    // Buttons with their own control handle the mouse themselves; separators and disabled buttons
    // do nothing.
    if (pButton->IsSeparator() || pButton->IsDisabled() || pButton->GetHwnd())
        return 0;
    m_iPressed = iHit;
    m_iHighlighted = iHit;
    pButton->SetStyle(pButton->m_nStyle | TBBS_PRESSED);
    InvalidateButton(iHit);
    ::SetCapture(m_hWnd);
    return 0;
}

LRESULT CBCGPToolBar::OnLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    // A double click on the gripper floats the bar; elsewhere it acts as another press.
    if (OnGripperButtonDown(CPoint(lParam), TRUE))
        return 0;
    return OnLButtonDown(wParam, lParam);
}

LRESULT CBCGPToolBar::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    CPoint point(lParam);
    if (CBarDragTracker::Get().IsActiveFor(m_hWnd)) {
        ClientToScreen(&point);
        CBarDragTracker::Get().End(point);
        return 0;
    }
    if (CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd)) {
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // A button drag ends with the drop point and whether Ctrl was held.
        CBCGPToolbarDragger::Get().End(ptScreen, (wParam & MK_CONTROL) != 0);
        return 0;
    }
    int iPressed = m_iPressed;
    if (iPressed < 0)
        return 0;
    m_iPressed = -1;
    CBCGPToolbarButton* pButton = GetButton(iPressed);
    if (pButton)
        pButton->SetStyle(pButton->m_nStyle & ~UINT(TBBS_PRESSED));
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    InvalidateButton(iPressed);
    // The command runs only when the mouse is released over the same button; dragging off cancels
    // the click.
    if (pButton && HitTest(point) == iPressed)
        OnClickButton(iPressed);
    return 0;
}

LRESULT CBCGPToolBar::OnCaptureChanged(WPARAM, LPARAM lParam)
{
    // lParam is the window gaining capture; gaining it ourselves changes nothing.
    if (reinterpret_cast<HWND>(lParam) == m_hWnd)
        return 0;
    if (CBarDragTracker::Get().IsActiveFor(m_hWnd))
        CBarDragTracker::Get().Cancel();
    if (CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd))
        CBCGPToolbarDragger::Get().Cancel();
    // Losing capture to another window ends any drag and unpresses the held button without running
    // its command.
    if (m_iPressed >= 0) {
        if (CBCGPToolbarButton* pButton = GetButton(m_iPressed))
            pButton->SetStyle(pButton->m_nStyle & ~UINT(TBBS_PRESSED));
        InvalidateButton(m_iPressed);
        m_iPressed = -1;
    }
    return 0;
}

LRESULT CBCGPToolBar::OnCancelMode(WPARAM, LPARAM)
{
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Releasing capture here leads to OnCaptureChanged, which resets the pressed state.
    return Default();
}

LRESULT CBCGPToolBar::OnSetCursor(WPARAM, LPARAM)
{
    // During a drag the cursor stays as the drag set it.
    if (CBCGPToolbarDragger::Get().IsActiveFor(m_hWnd) || CBarDragTracker::Get().IsActiveFor(m_hWnd))
        return TRUE;
    // The position comes from the current message, in screen coordinates.
    CPoint pt(::GetMessagePos());
    ScreenToClient(&pt);
    if (GetGripperRect().PtInRect(pt)) {
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    return Default();
}

void CBCGPToolBar::OnClickButton(int iIndex)
{
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    CWnd* pTarget = GetFrame();
    if (!pButton || !pTarget || !pButton->m_nID)
        return;
    // A checkbox button flips its check before its command is sent.
    if (pButton->m_nStyle & TBBS_CHECKBOX)
        SetButtonStyle(iIndex, pButton->m_nStyle ^ TBBS_CHECKED);
    // Posted: the command may rebuild this toolbar.
    pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID, 0), reinterpret_cast<LPARAM>(m_hWnd));
}

// --- Commands, updates and colours

LRESULT CBCGPToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Hidden bars are not updated, and in customise mode buttons are left as they are, so handlers
    // do not disable them.
    if (!IsWindowVisible() || IsCustomizeMode())
        return 0;
    CWnd* pTarget = GetFrame();
    if (!pTarget)
        return 0;
    CToolbarCmdUI state(this);
    for (int i = 0; i < GetCount(); ++i) {
        CBCGPToolbarButton* pButton = m_buttons[size_t(i)].get();
        if (pButton->IsSeparator() || !pButton->m_nID)
            continue;
        state.m_nID = pButton->m_nID;
        state.m_nIndex = UINT(i);
        state.m_nIndexMax = UINT(GetCount());
        // wParam tells DoUpdate whether to disable commands that no handler answers.
        state.DoUpdate(pTarget, BOOL(wParam));
    }
    return 0;
}

BOOL CBCGPToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND hCtrl = reinterpret_cast<HWND>(lParam);
    // Only notifications from child controls are handled here; everything else is passed on.
    if (!hCtrl)
        return FALSE;
    for (auto& pButton : m_buttons) {
        if (pButton->GetHwnd() != hCtrl)
            continue;
        // An edit box learns of changes to its text; any other notification from a button's
        // control is consumed.
        if (HIWORD(wParam) == EN_CHANGE) {
            if (CBCGPToolbarEditBoxButton* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, pButton.get()))
                pBox->OnTextChanged();
        }
        return TRUE;
    }
    return FALSE;
}

LRESULT CBCGPToolBar::OnCtlColor(WPARAM wParam, LPARAM lParam)
{
    HDC hDC = reinterpret_cast<HDC>(wParam);
    CBCGPVisualManager* pManager = CBCGPVisualManager::GetInstance();
    // Disabled controls take the gripper colour as their text colour.
    const BOOL bEnabled = ::IsWindowEnabled(reinterpret_cast<HWND>(lParam));
    ::SetTextColor(hDC, bEnabled ? pManager->GetEditTextColor() : pManager->GetPalette().clrGripper);
    ::SetBkColor(hDC, pManager->GetPalette().clrEditBack);
    // The brush returned paints the control's background.
    return reinterpret_cast<LRESULT>(pManager->GetEditBackgroundBrush());
}

// --- Customisation

void CBCGPToolBar::SetCustomizeMode(BOOL bSet)
{
    // Leaving customise mode cancels a button drag still running.
    if (!bSet)
        CBCGPToolbarDragger::Get().Cancel();
    s_bCustomizeMode = bSet;
    for (POSITION pos = AllToolbars().GetHeadPosition(); pos;) {
        CBCGPToolBar* pToolBar = AllToolbars().GetNext(pos);
        // Highlights are dropped on every toolbar, including ones without a window.
        pToolBar->m_iHighlighted = -1;
        if (pToolBar->m_hWnd)
            pToolBar->Invalidate();
    }
}

BOOL CBCGPToolBar::CanAcceptButton(const CBCGPToolbarButton* pButton) const
{
    // Any non-null button is accepted.
    return pButton != nullptr;
}

void CBCGPToolBar::EnableCustomizeButton(BOOL bEnable, UINT uiCustomizeCmd, LPCSTR lpszCustomizeText)
{
    // The strip changes the bar's size, so a window redoes its layout and its frame's layout.
    m_bCustomizeButton = bEnable != FALSE;
    m_uiCustomizeCmd = uiCustomizeCmd;
    m_strCustomizeText = lpszCustomizeText;
    if (m_hWnd) {
        AdjustLayout();
        Invalidate();
        RecalcFrameLayout();
    }
}

CBCGPToolBar::CustomizeMenuSeam CBCGPToolBar::SetCustomizeMenuSeam(CustomizeMenuSeam seam)
{
    // The previous chooser is returned so a caller can put it back.
    CustomizeMenuSeam previous = std::move(CustomizeMenuChooser());
    CustomizeMenuChooser() = std::move(seam);
    return previous;
}

HMENU CBCGPToolBar::BuildCustomizeMenu(CWnd* pTarget)
{
    // The caller owns the menu; it lists the overflowed command buttons in bar order, then a
    // separator and the customize command when one is set.
    HMENU hMenu = ::CreatePopupMenu();
    if (!hMenu)
        return nullptr;
    int nLeftOut = 0;
    for (auto& pButton : m_buttons) {
        // Labels take no part in customisation and offer no command; a box needs its controls.
        if (!pButton->IsOverflowed() || pButton->IsSeparator() || !pButton->m_nID ||
            !pButton->IsCustomizableCommand() || pButton->IsKindOf(RUNTIME_CLASS(CBCGPToolbarEditBoxButton)))
            continue;
        CString strText = GetCommandTooltip(pButton->m_nID);
        if (strText.IsEmpty())
            strText = pButton->m_strText;
        // An ampersand is doubled so the menu shows it rather than using it as an accelerator
        // mark.
        strText.Replace("&", "&&");
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_ID | MIIM_STRING;
        mii.wID = pButton->m_nID;
        mii.dwTypeData = const_cast<LPSTR>(strText.GetString());
        if (pButton->m_bImage && pButton->GetImage() >= 0) {
            // The bar draws the image itself (WM_MEASUREITEM, WM_DRAWITEM), blended as on the bar.
            mii.fMask |= MIIM_BITMAP | MIIM_DATA;
            mii.hbmpItem = HBMMENU_CALLBACK;
            // The image index travels as the item data, for OnDrawItem to draw.
            mii.dwItemData = ULONG_PTR(pButton->GetImage());
        }
        ::InsertMenuItemA(hMenu, UINT(nLeftOut), TRUE, &mii);
        ++nLeftOut;
    }
    // The frame's update handlers enable and check the entries, as they do the buttons.
    CCmdUI state;
    // With m_hMenu set, CCmdUI applies Enable and SetCheck to the menu item at m_nIndex instead of
    // a button.
    state.m_hMenu = hMenu;
    state.m_nIndexMax = UINT(nLeftOut);
    for (int i = 0; i < nLeftOut; ++i) {
        state.m_nIndex = UINT(i);
        state.m_nID = ::GetMenuItemID(hMenu, i);
        // TRUE disables entries whose command no handler answers.
        state.DoUpdate(pTarget, TRUE);
    }
    if (m_uiCustomizeCmd) {
        if (nLeftOut)
            ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuA(hMenu, MF_STRING, m_uiCustomizeCmd, m_strCustomizeText);
        if (nLeftOut) {
            // An empty image keeps its text in line with the others (and in the menu's width).
            MENUITEMINFOA mii = {};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_BITMAP | MIIM_DATA;
            mii.hbmpItem = HBMMENU_CALLBACK;
            // Item data -1 tells OnDrawItem to draw nothing, while OnMeasureItem still reserves
            // the image's room.
            mii.dwItemData = ULONG_PTR(-1);
            ::SetMenuItemInfoA(hMenu, UINT(::GetMenuItemCount(hMenu) - 1), TRUE, &mii);
        }
    }
    return hMenu;
}

void CBCGPToolBar::RunCustomizeMenuChoice(HMENU hMenu, UINT nCmd, CWnd* pTarget)
{
    // Only an enabled entry of the menu runs its command.
    const UINT nState = nCmd ? ::GetMenuState(hMenu, nCmd, MF_BYCOMMAND) : UINT(-1);
    if (nState == UINT(-1) || (nState & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)))
        return;
    // An overflowed button runs as if clicked, so a checkbox toggles as well; any other choice,
    // such as the customize command, is posted to the frame.
    for (int i = 0; i < GetCount(); ++i) {
        if (m_buttons[size_t(i)]->IsOverflowed() && m_buttons[size_t(i)]->m_nID == nCmd) {
            OnClickButton(i);
            return;
        }
    }
    pTarget->PostMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
}

void CBCGPToolBar::OnCustomizeButton()
{
    CWnd* pTarget = GetFrame();
    if (!pTarget)
        return;
    CBCGPScopedMenu menu(BuildCustomizeMenu(pTarget));
    // Nothing is shown when the menu is missing or empty.
    if (!menu || ::GetMenuItemCount(menu) <= 0)
        return;
    UINT nCmd = 0;
    if (CustomizeMenuChooser()) {
        nCmd = CustomizeMenuChooser()(menu);
    } else {
        CRect rect = GetCustomizeButtonRect();
        ClientToScreen(&rect);
        // Below the button on a row, beside it on a column.
        const BOOL bColumn = GetLayoutMode() == LayoutColumn;
        const CPoint pt = bColumn ? CPoint(rect.right, rect.top) : CPoint(rect.left, rect.bottom);
        // The chevron looks pressed while the modal menu is open.
        m_bCustomizePressed = true;
        Invalidate();
        // TPM_RETURNCMD makes the call return the chosen id (0 on dismissal) instead of sending
        // WM_COMMAND.
        nCmd = UINT(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, pt.x, pt.y, 0, m_hWnd,
                                     nullptr));
        m_bCustomizePressed = false;
        Invalidate();
    }
    RunCustomizeMenuChoice(menu, nCmd, pTarget);
}

LRESULT CBCGPToolBar::OnMeasureItem(WPARAM, LPARAM lParam)
{
    MEASUREITEMSTRUCT* pItem = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    // Only owner-drawn menu items are measured here; each takes the shared image size.
    if (!pItem || pItem->CtlType != ODT_MENU)
        return Default();
    CSize size = GetImages()->GetImageSize();
    pItem->itemWidth = UINT(size.cx);
    pItem->itemHeight = UINT(size.cy);
    return TRUE;
}

LRESULT CBCGPToolBar::OnDrawItem(WPARAM, LPARAM lParam)
{
    const DRAWITEMSTRUCT* pItem = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (!pItem || pItem->CtlType != ODT_MENU)
        return Default();
    // Negative item data marks the spacer entry, which draws nothing.
    if (LONG_PTR(pItem->itemData) < 0)
        return TRUE;
    CDC dc;
    // The DC belongs to the menu; Detach keeps the CDC destructor from releasing it.
    dc.Attach(pItem->hDC);
    const CRect rect(pItem->rcItem);
    const CSize size = GetImages()->GetImageSize();
    const BOOL bDisabled = (pItem->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    // The image is centred in the item; disabled entries get 90 instead of 255 as the last
    // argument.
    GetImages()->Draw(&dc, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
                      int(pItem->itemData), bDisabled ? 90 : 255);
    dc.Detach();
    return TRUE;
}

// --- Moving the bar

CSize CBCGPToolBar::CalcFloatingSize(int cxMax)
{
    // A floating bar wraps its buttons the same way CalcWrappedSize does.
    return CalcWrappedSize(cxMax);
}

BOOL CBCGPToolBar::OnGripperButtonDown(CPoint point, BOOL bDoubleClick)
{
    // Only a bar docked in a live dock site can be moved from its gripper.
    if (!GetGripperRect().PtInRect(point) || !m_pDockSite || !m_pDockSite->m_hWnd)
        return FALSE;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    if (!bDoubleClick) {
        CBarDragTracker::Get().Begin(this, m_hWnd, ptScreen);
        return TRUE;
    }
    // Floats where it floated last, or just below where it is.
    CBarDragTracker::Get().Cancel();
    CRect rectFloat = GetLastFloatRect();
    if (rectFloat.IsRectEmpty()) {
        CRect rectBar;
        GetWindowRect(&rectBar);
        // With no previous float position, a bar at (100, 50)-(300, 76) floats with its top-left
        // at (120, 96), sized by CalcFrameSize.
        rectFloat = CRect(CPoint(rectBar.left + 20, rectBar.bottom + 20), CBCGPMiniFrameWnd::CalcFrameSize(this));
    }
    FloatControlBar(rectFloat);
    return TRUE;
}

BOOL CBCGPToolBar::OnMovingKey(UINT nChar)
{
    // Keys go to the drag tracker only while it moves this bar.
    return CBarDragTracker::Get().IsActiveFor(m_hWnd) && CBarDragTracker::Get().OnKeyDown(nChar);
}

LRESULT CBCGPToolBar::OnKeyDown(WPARAM wParam, LPARAM)
{
    // Keys the tracker does not use get the default handling.
    if (OnMovingKey(UINT(wParam)))
        return 0;
    return Default();
}
