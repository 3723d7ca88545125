/*
 * Wraps the common-controls tree view. Create registers the tree class and makes a child window.
 * Most other members fill a TVITEMA or TVINSERTSTRUCTA with only the needed mask bits and send one
 * message. When m_bVisualManagerStyle is set, UpdateColors copies the background, text and line
 * colours from the visual manager's palette, and WindowProc calls it before each paint so the
 * colours follow the theme. GetItemText retries with larger buffers because the control cuts long
 * text without reporting it.
 */
#include "uikit/controls/BCGPTreeCtrl.h"

#include "uikit/theme/BCGPGlobalColors.h"
#include "uikit/theme/BCGPVisualManager.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBCGPTreeCtrl, CWnd)

BOOL CBCGPTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The tree view class must be registered before CreateEx can make a window of it. WS_CHILD is
    // always added to the caller's style.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (!CreateEx(0, WC_TREEVIEWA, "", dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    // UpdateColors returns at once while m_hWnd is null, so here, after creation, is the first
    // point where colours can be applied.
    if (m_bVisualManagerStyle)
        UpdateColors();
    return TRUE;
}

void CBCGPTreeCtrl::UpdateColors()
{
    if (!m_hWnd)
        return;
    const CBCGPVisualManager::Palette& palette = CBCGPVisualManager::GetInstance()->GetPalette();
    // -1 and CLR_DEFAULT give the control back its system colours.
    COLORREF clrBack = m_bVisualManagerStyle ? palette.clrEditBack : COLORREF(-1);
    COLORREF clrText = m_bVisualManagerStyle ? palette.clrEditText : COLORREF(-1);
    COLORREF clrLine = m_bVisualManagerStyle ? BCGPGetBarShadowColor() : CLR_DEFAULT;
    // Setting a colour repaints: only changed colours are set.
    if (COLORREF(SendMessage(TVM_GETBKCOLOR)) != clrBack)
        SendMessage(TVM_SETBKCOLOR, 0, LPARAM(clrBack));
    if (COLORREF(SendMessage(TVM_GETTEXTCOLOR)) != clrText)
        SendMessage(TVM_SETTEXTCOLOR, 0, LPARAM(clrText));
    if (COLORREF(SendMessage(TVM_GETLINECOLOR)) != clrLine)
        SendMessage(TVM_SETLINECOLOR, 0, LPARAM(clrLine));
}

// Calling UpdateColors on every WM_PAINT costs only three reads, because it sends a set message
// only when a colour differs. Setting the colours unconditionally would trigger another repaint on
// every paint.
LRESULT CBCGPTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A theme switch repaints every window: the colours follow the theme then.
    if (message == WM_PAINT && m_bVisualManagerStyle)
        UpdateColors();
    return CWnd::WindowProc(message, wParam, lParam);
}

HTREEITEM CBCGPTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                    UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // Zero-initialised, so fields outside nMask, such as cChildren, stay 0.
    TVINSERTSTRUCTA tvis = {};
    tvis.hParent = hParent;
    tvis.hInsertAfter = hInsertAfter;
    tvis.item.mask = nMask;
    tvis.item.pszText = const_cast<LPSTR>(lpszItem);
    tvis.item.iImage = nImage;
    tvis.item.iSelectedImage = nSelectedImage;
    tvis.item.state = nState;
    tvis.item.stateMask = nStateMask;
    tvis.item.lParam = lParam;
    return InsertItem(&tvis);
}

CString CBCGPTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    // Grown until the text fits with room to spare: the control cuts it silently.
    for (size_t n = 256; n <= (1u << 20); n *= 4) {
        // The sizes tried are 256, 1024, 4096, 16384, 65536, 262144 and 1048576 characters. A text
        // that does not fit even the last one yields an empty string.
        std::vector<char> buffer(n, '\0');
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = buffer.data();
        item.cchTextMax = int(n);
        // An invalid item gives an empty string, the same as an item whose text is empty.
        if (!GetItem(&item))
            return CString();
        CString str(item.pszText);
        // A text that fills the buffer may have been cut, so it is accepted only with a spare
        // slot. A 300-character text read at n = 256 comes back as 255 characters; 255 + 1 is not
        // below 256, so the 1024 pass runs and returns all 300.
        if (size_t(str.GetLength()) + 1 < n)
            return str;
    }
    return CString();
}

BOOL CBCGPTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem)
{
    TVITEMA item = {};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPSTR>(lpszItem);
    return SetItem(&item);
}

BOOL CBCGPTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TVITEMA item = {};
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    if (!GetItem(&item))
        return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}

DWORD_PTR CBCGPTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    // A failed read returns 0, which cannot be told apart from data set to 0.
    return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
}

BOOL CBCGPTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMA item = {};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = LPARAM(dwData);
    return SetItem(&item);
}

BOOL CBCGPTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    // The message takes the item in the rectangle's first field.
    *reinterpret_cast<HTREEITEM*>(lpRect) = hItem;
    // With bTextOnly nonzero the rectangle covers only the item's text, otherwise the whole row.
    // It is in client coordinates.
    return BOOL(SendMessage(TVM_GETITEMRECT, WPARAM(bTextOnly), reinterpret_cast<LPARAM>(lpRect)));
}

HTREEITEM CBCGPTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info = {};
    // pt must be in the tree's client coordinates.
    info.pt = pt;
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    // The flags are written even when no item is hit, so a caller can still tell where the point
    // fell, e.g. outside the client area.
    if (pFlags)
        *pFlags = info.flags;
    return hItem;
}
