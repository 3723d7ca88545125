// CBCGPToolBar's button menu: what a right click on a button offers while the toolbars are
// being customised (the customisation dialog is open, or Alt is held with quick
// customisation on): the default look, removal, the display style and a group start.
#include "uikit/bars/BCGPToolBar.h"

#include "uikit/core/BCGPCommandManager.h"
#include "uikit/core/BCGPPopupMenu.h"

namespace {

// One function-local seam shared by every toolbar. When it is set, ShowButtonMenu hands it the
// built menu and uses its return value as the chosen item instead of tracking a popup.
CBCGPToolBar::ButtonMenuSeam& MenuSeam()
{
    static CBCGPToolBar::ButtonMenuSeam seam;
    return seam;
}

// The image the button would show: its own, or its command's.
int ImageFor(const CBCGPToolbarButton& button)
{
    // Falls back to the command manager's image for the button's command; a button with command id
    // 0 and no image gives -1.
    if (button.GetImage() >= 0)
        return button.GetImage();
    return button.m_nID ? CMD_MGR.GetCmdImage(button.m_nID, FALSE) : -1;
}

// The display-style item that describes the button now.
UINT CurrentStyleItem(const CBCGPToolbarButton& button)
{
    // Text wins over image: with text the item is image-and-text or text-only, and without text it
    // is image-only, even when no image is set.
    const bool bImage = button.m_bImage && button.GetImage() >= 0;
    if (button.m_bText)
        return bImage ? CBCGPToolBar::idButtonImageAndText : CBCGPToolBar::idButtonTextOnly;
    return CBCGPToolBar::idButtonImageOnly;
}

// Inserting at the current item count adds each item to the end. MFT_RADIOCHECK draws a bullet
// instead of a tick when the item is checked.
void AppendItem(HMENU hMenu, UINT nItem, LPCSTR lpszText, bool bEnabled, bool bChecked, bool bRadio)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
    mii.fType = MFT_STRING | (bRadio ? MFT_RADIOCHECK : 0);
    mii.fState = (bEnabled ? MFS_ENABLED : MFS_GRAYED) | (bChecked ? MFS_CHECKED : MFS_UNCHECKED);
    mii.wID = nItem;
    mii.dwTypeData = const_cast<LPSTR>(lpszText);
    ::InsertMenuItemA(hMenu, UINT(::GetMenuItemCount(hMenu)), TRUE, &mii);
}

} // namespace

// Returns the previous seam so that the caller can put it back. An empty seam makes ShowButtonMenu
// track a real popup again.
CBCGPToolBar::ButtonMenuSeam CBCGPToolBar::SetButtonMenuSeam(ButtonMenuSeam seam)
{
    ButtonMenuSeam previous = std::move(MenuSeam());
    MenuSeam() = std::move(seam);
    return previous;
}

LRESULT CBCGPToolBar::OnRButtonUp(WPARAM, LPARAM lParam)
{
    // A negative GetKeyState result means the high bit is set, which means Alt is held down right
    // now.
    const BOOL bCustomizing = IsCustomizeMode() || (s_bQuickCustomize && ::GetKeyState(VK_MENU) < 0);
    if (!bCustomizing)
        return Default();
    // lParam holds client coordinates. The hit test uses them before they are converted to screen
    // coordinates for the popup.
    CPoint point(lParam);
    const int iHit = HitTest(point);
    ClientToScreen(&point);
    ShowButtonMenu(iHit, point);
    return 0;
}

BOOL CBCGPToolBar::ShowButtonMenu(int iIndex, CPoint ptScreen)
{
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    if (!pButton || pButton->IsSeparator() || !pButton->IsCustomizableCommand())
        return FALSE;

    // The style items require the button to allow the choice. Image-only and image-and-text also
    // need an image, the button's own or its command's.
    const bool bStyles = pButton->CanChooseImageOrText() != FALSE;
    const bool bImage = bStyles && ImageFor(*pButton) >= 0;
    const UINT nStyle = CurrentStyleItem(*pButton);
    // For the first button this is null, so the begin-group item starts unchecked.
    const CBCGPToolbarButton* pBefore = GetButton(iIndex - 1);
    CBCGPScopedMenu menu(::CreatePopupMenu());
    if (!menu)
        return FALSE;
    AppendItem(menu, idButtonReset, "重置为默认值", true, false, false);
    AppendItem(menu, idButtonDelete, "删除", true, false, false);
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendItem(menu, idButtonImageOnly, "仅图像", bImage, bStyles && nStyle == idButtonImageOnly, true);
    AppendItem(menu, idButtonTextOnly, "仅文本", bStyles, bStyles && nStyle == idButtonTextOnly, true);
    AppendItem(menu, idButtonImageAndText, "图像和文本", bImage, bStyles && nStyle == idButtonImageAndText, true);
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendItem(menu, idButtonBeginGroup, "开始组", iIndex > 0, pBefore && pBefore->IsSeparator(), false);

    UINT nItem = 0;
    // m_hButtonMenu holds the menu handle only while the menu is being shown and is cleared right
    // after.
    m_hButtonMenu = menu;
    if (MenuSeam()) {
        nItem = MenuSeam()(menu);
    } else {
        // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and it returns 0 when
        // the menu is dismissed.
        nItem = UINT(::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON,
                                      ptScreen.x, ptScreen.y, 0, m_hWnd, nullptr));
    }
    m_hButtonMenu = nullptr;
    // A grayed item is never chosen.
    if (!nItem || (::GetMenuState(menu, nItem, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)))
        return TRUE;
    OnButtonMenuItem(iIndex, nItem);
    return TRUE;
}

void CBCGPToolBar::OnButtonMenuItem(int iIndex, UINT nItem)
{
    CBCGPToolbarButton* pButton = GetButton(iIndex);
    if (!pButton)
        return;
    switch (nItem) {
    case idButtonDelete:
        // Delete and begin-group change the button list itself and return before the text fill-in
        // and relayout below.
        RemoveButton(iIndex);
        return;
    case idButtonBeginGroup:
        // Toggles the group start: a separator right before the button is removed, otherwise a new
        // separator is inserted at iIndex, which moves the button to iIndex + 1.
        if (iIndex > 0 && GetButton(iIndex - 1)->IsSeparator())
            RemoveButton(iIndex - 1);
        else if (iIndex > 0)
            InsertSeparator(iIndex);
        return;
    case idButtonReset:
        pButton->SetDefaultLook(GetCommandTooltip(pButton->m_nID));
        break;
    case idButtonImageOnly:
    case idButtonImageAndText:
        // Takes the command's image when the button has none of its own, so image-only still shows
        // an image.
        pButton->SetImage(ImageFor(*pButton));
        pButton->m_bImage = TRUE;
        pButton->m_bText = nItem == idButtonImageAndText;
        break;
    case idButtonTextOnly:
        pButton->m_bImage = FALSE;
        pButton->m_bText = TRUE;
        break;
    default:
        return;
    }
    // A button showing text with an empty string would draw no label, so the command's tooltip
    // fills it in.
    if (pButton->m_bText && pButton->m_strText.IsEmpty())
        pButton->m_strText = GetCommandTooltip(pButton->m_nID);
    // The button's size may have changed, so the bar is laid out again, repainted, and the frame
    // recomputed around it.
    AdjustLayout();
    Invalidate();
    RecalcFrameLayout();
}
