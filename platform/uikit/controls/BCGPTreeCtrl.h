// CBCGPTreeCtrl: the kit's tree control, the platform's tree view with thin forwards; with
// m_bVisualManagerStyle it takes its background, text and line colours from the active
// visual theme.
#pragma once

#include "framework/Framework.h"

#include <commctrl.h>

// Derives from CWnd rather than from a tree class. Every item operation is a message sent to the
// window, so each one needs the window created first.
class CBCGPTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CBCGPTreeCtrl)

public:
    CBCGPTreeCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Set before the window is created, or call UpdateColors afterwards.
    BOOL m_bVisualManagerStyle = FALSE;
    // Does nothing until the window exists, and reapplies the palette each time it is called.
    void UpdateColors();

    // --- Items
    HTREEITEM InsertItem(LPTVINSERTSTRUCTA lpInsertStruct)
    {
        // The struct is passed as it is. The result is nullptr when the control refuses the
        // insert.
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(lpInsertStruct)));
    }
    HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST)
    {
        // Only TVIF_TEXT is in the mask, so the zero image and state arguments are not applied.
        return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
    }
    HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0,
                          hParent, hInsertAfter);
    }
    // Removes the item together with all of its descendants.
    BOOL DeleteItem(HTREEITEM hItem) { return BOOL(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(hItem))); }
    // TVI_ROOT stands for the whole tree, so every item is deleted.
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }

    // --- Navigation
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
    {
        // nCode is one TVGN_ code. The result is nullptr when no item matches, e.g. GetChildItem
        // of a leaf or GetNextSiblingItem of the last sibling.
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
    // The caret item is the selection; the result is nullptr when nothing is selected.
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
    // Looks for an actual child item, not the cChildren flag, so an item that shows an expand
    // button but has no children inserted gives FALSE.
    BOOL ItemHasChildren(HTREEITEM hItem) const { return GetChildItem(hItem) != nullptr; }

    // --- Item attributes
    BOOL GetItem(TVITEMA* pItem) const { return BOOL(SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(pItem))); }
    BOOL SetItem(TVITEMA* pItem) { return BOOL(SendMessage(TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(pItem))); }
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem);
    // Only the state bits named in nStateMask are returned.
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const
    {
        return UINT(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask));
    }
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;

    // --- Actions
    BOOL Expand(HTREEITEM hItem, UINT nCode)
    {
        // nCode is a TVE_ code such as TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE.
        return BOOL(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    BOOL Select(HTREEITEM hItem, UINT nCode)
    {
        // nCode picks the action: TVGN_CARET selects, TVGN_DROPHILITE marks a drop target, and
        // TVGN_FIRSTVISIBLE scrolls the item to the top.
        return BOOL(SendMessage(TVM_SELECTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
    }
    BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
    BOOL EnsureVisible(HTREEITEM hItem)
    {
        // Expands any collapsed ancestors and scrolls until the item is in view.
        return BOOL(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(hItem)));
    }
    // pFlags may be nullptr when only the item is wanted.
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
