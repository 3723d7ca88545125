/*
 * Provides a dockable pane that holds one property grid. OnCreate creates the grid as a child,
 * fills it once with fixed categories through FillPropertyList, and then sizes it. OnSize resizes
 * it again each time, and OnSetFocus passes focus on to it. The colour and the two brushes set in
 * the constructor give the starting values of the Brushes category. Every entry is handed to its
 * parent through AddSub, so each entry ends up owned by its category and each category by the
 * grid.
 */
#include "panes/BCGPPropBar.h"

#include "uikit/propgrid/BCGPBrushProp.h"
#include "uikit/propgrid/BCGPColorProp.h"
#include "uikit/propgrid/BCGPDateTimeProp.h"
#include "uikit/propgrid/BCGPFileProp.h"
#include "uikit/propgrid/BCGPFontProp.h"
#include "uikit/theme/BCGPGlobalColors.h"

#include <memory>

BEGIN_MESSAGE_MAP(CBCGPPropBar, CBCGPDockingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_REGISTERED_MESSAGE(BCGM_PROPERTY_COMMAND_CLICKED, &CBCGPPropBar::OnPropertyCommandClicked)
    ON_REGISTERED_MESSAGE(BCGM_PROPERTY_MENU_ITEM_SELECTED, &CBCGPPropBar::OnPropertyMenuItemSelected)
END_MESSAGE_MAP()

namespace {

// The grid's child-window ID, passed to Create.
const UINT kGridId = 1;

// Adds a new entry to its category, which then owns it.
void AddSub(CBCGPProp& parent, CBCGPProp* pNew)
{
    // The unique_ptr deletes the entry when AddSubItem refuses it. On success the pointer is
    // released, because the parent then owns it.
    std::unique_ptr<CBCGPProp> pProp(pNew);
    if (parent.AddSubItem(pProp.get()))
        pProp.release();
}

// The current local time in whole seconds, as an OLE automation date.
DATE CurrentMoment()
{
    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    st.wMilliseconds = 0;
    DATE date = 0;
    ::SystemTimeToVariantTime(&st, &date);
    return date;
}

} // namespace

CBCGPPropBar::CBCGPPropBar()
{
    // These members exist before the window does, so FillPropertyList can read them at creation.
    // The border colour reaches the grid as a COLORREF.
    m_clrBorder = CBCGPColor(CBCGPColor::Orange, 1.0);
    m_brBackground.SetColors(CBCGPColor(CBCGPColor::LightSteelBlue, 1.0), CBCGPColor(CBCGPColor::White, 1.0),
                             CBCGPBrush::BCGP_GRADIENT_RADIAL_TOP_LEFT, 0.75);
    m_brForeground.SetColor(CBCGPColor(CBCGPColor::SteelBlue, 1.0), 1.0);
}

CBCGPPropBar::~CBCGPPropBar()
{
    if (m_hWnd)
        DestroyWindow();
}

int CBCGPPropBar::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    // Returning -1 makes the window creation fail. The grid is created only after the base pane
    // exists, because it is the pane's child.
    if (CBCGPDockingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The grid starts with an empty rectangle. UpdateLayout, two lines below, gives it the client
    // area.
    if (!m_wndPropList.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kGridId))
        return -1;
    // The grid is filled once here, so its entries exist before the pane is first shown.
    FillPropertyList();
    UpdateLayout();
    return 0;
}

void CBCGPPropBar::OnSize(UINT nType, int cx, int cy)
{
    // The base handler runs first, and then the grid is fitted on every size change. Before the
    // grid exists, UpdateLayout returns at once.
    CBCGPDockingControlBar::OnSize(nType, cx, cy);
    UpdateLayout();
}

void CBCGPPropBar::OnSetFocus(CWnd* pOldWnd)
{
    CBCGPDockingControlBar::OnSetFocus(pOldWnd);
    // Focus given to the pane goes on to the grid. Before the grid has a window, the pane keeps
    // the focus.
    if (m_wndPropList.GetSafeHwnd())
        m_wndPropList.SetFocus();
}

LRESULT CBCGPPropBar::OnPropertyCommandClicked(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CBCGPPropBar::OnPropertyMenuItemSelected(WPARAM, LPARAM)
{
    return 0;
}

void CBCGPPropBar::UpdateLayout()
{
    // This check makes the call harmless from OnSize both before the grid is made and after its
    // Create has failed.
    if (!GetSafeHwnd() || !m_wndPropList.GetSafeHwnd())
        return;
    CRect rectClient;
    GetClientRect(&rectClient);
    // The grid covers the client rectangle exactly, with no margin. SWP_NOZORDER keeps its place
    // among its siblings, and SWP_NOACTIVATE leaves activation alone.
    m_wndPropList.SetWindowPos(nullptr, rectClient.left, rectClient.top, rectClient.Width(), rectClient.Height(),
                               SWP_NOACTIVATE | SWP_NOZORDER);
}

void CBCGPPropBar::FillPropertyList()
{
    // Clicks on these commands and choices of the custom menu items arrive as the two registered
    // messages in the message map.
    CStringList lstCommands;
    lstCommands.AddTail("Command 1...");
    lstCommands.AddTail("Command 2...");
    m_wndPropList.SetCommands(lstCommands, 1);

    CStringList lstCustomMenuItems;
    lstCustomMenuItems.AddTail("Custom menu item 1");
    lstCustomMenuItems.AddTail("Custom menu item 2");
    lstCustomMenuItems.AddTail("Custom menu item 3");
    m_wndPropList.SetCustomMenuItems(lstCustomMenuItems);

    m_wndPropList.EnableToolBar(TRUE, 0, 0);
    m_wndPropList.EnableSearchBox(TRUE, nullptr);
    // FALSE hides the header control, so the two column titles are passed but not shown.
    m_wndPropList.EnableHeaderCtrl(FALSE, "Property", "Value");
    m_wndPropList.EnableDescriptionArea(TRUE);
    m_wndPropList.SetVSDotNetLook(TRUE);
    m_wndPropList.MarkModifiedProperties(TRUE, TRUE);
    m_wndPropList.EnableContextMenu(TRUE, 0xFFFF);

    // Each category is held in a unique_ptr and released only at AddProperty. An exception while
    // it is being filled therefore deletes it, together with the entries it already owns.
    std::unique_ptr<CBCGPProp> pAppearance(new CBCGPProp("Appearance"));
    AddSub(*pAppearance, new CBCGPProp("3D Look", _variant_t(false),
                                       "Specifies the dialog's font will be non-bold and controls will have a 3D border"));
    {
        std::unique_ptr<CBCGPProp> pBorder(
            new CBCGPProp("Border", _variant_t("Dialog Frame"), "One of: None, Thin, Resizable, or Dialog Frame"));
        pBorder->AddOption("None");
        pBorder->AddOption("Thin");
        pBorder->AddOption("Resizable");
        pBorder->AddOption("Dialog Frame");
        // With editing off, the value can only be picked from the four options, not typed in.
        pBorder->AllowEdit(FALSE);
        AddSub(*pAppearance, pBorder.release());
    }
    AddSub(*pAppearance, new CBCGPProp("Caption", _variant_t("About KitDemo"),
                                       "Specifies the text that will be displayed in the dialog's title bar"));
    m_wndPropList.AddProperty(pAppearance.release());

    std::unique_ptr<CBCGPProp> pSize(new CBCGPProp("Window Size", 0, TRUE));
    {
        std::unique_ptr<CBCGPProp> pHeight(
            new CBCGPProp("Height", _variant_t(250L, VT_I4), "Specifies the dialog's height"));
        // Both spin ranges run from 0 to 1000, and the starting values of 250 and 150 lie inside
        // them.
        pHeight->EnableSpinControl(TRUE, 0, 1000);
        AddSub(*pSize, pHeight.release());
        std::unique_ptr<CBCGPProp> pWidth(new CBCGPProp("Width", _variant_t(150L, VT_I4), "Specifies the dialog's width"));
        pWidth->EnableSpinControl(TRUE, 0, 1000);
        AddSub(*pSize, pWidth.release());
    }
    m_wndPropList.AddProperty(pSize.release());

    std::unique_ptr<CBCGPProp> pFont(new CBCGPProp("Font"));
    {
        // The stock GUI font supplies the size and the other attributes. Only the face name
        // becomes Arial, cut to LF_FACESIZE characters including the terminator.
        LOGFONT lf = {};
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
        ::lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
        AddSub(*pFont, new CBCGPFontProp("Font", lf, CF_EFFECTS | CF_SCREENFONTS,
                                         "Specifies the default font for the dialog"));
    }
    AddSub(*pFont, new CBCGPProp("Use System Font", _variant_t(true), "Specifies that the dialog uses MS Shell Dlg font"));
    m_wndPropList.AddProperty(pFont.release());

    std::unique_ptr<CBCGPProp> pBrushes(new CBCGPProp("Brushes"));
    {
        std::unique_ptr<CBCGPColorProp> pColor(new CBCGPColorProp("Border Color", COLORREF(m_clrBorder), nullptr,
                                                                   "Specifies the default dialog border color", 0,
                                                                   TRUE));
        pColor->EnableOtherButton("Other...");
        // The "Default" button offers the kit's bar-shadow colour, the same colour CWorkSpaceBar
        // uses to frame its tree.
        pColor->EnableAutomaticButton("Default", BCGPGetBarShadowColor());
        AddSub(*pBrushes, pColor.release());
    }
    // The two brush entries start from the brushes set in the constructor.
    AddSub(*pBrushes, new CBCGPBrushProp("Background", m_brBackground, nullptr, "Specifies the default background"));
    AddSub(*pBrushes, new CBCGPBrushProp("Foreground", m_brForeground, nullptr, "Specifies the default foreground"));
    m_wndPropList.AddProperty(pBrushes.release());

    std::unique_ptr<CBCGPProp> pMisc(new CBCGPProp("Misc"));
    {
        // Disabled, so the name is shown but cannot be changed.
        std::unique_ptr<CBCGPProp> pName(new CBCGPProp("(Name)", _variant_t("IDD_ABOUT_BOX (dialog)")));
        pName->Enable(FALSE);
        AddSub(*pMisc, pName.release());
    }
    // Entries are separated by '|' and the list ends with "||".
    static const char szFilter[] = "Icon Files (*.ico)|*.ico|All Files (*.*)|*.*||";
    AddSub(*pMisc, new CBCGPFileProp("Icon", TRUE, "", "ico", 0, szFilter, "Specifies the dialog icon"));
    AddSub(*pMisc, new CBCGPFileProp("Folder", CString("c:\\"), 0));
    // One moment, read once, feeds both entries, so the date and the time shown agree even when a
    // second boundary passes between the two calls.
    const DATE moment = CurrentMoment();
    AddSub(*pMisc, new CBCGPDateTimeProp("Date", moment, "Set a date", 0, CBCGPDateTimeProp::DatePart));
    AddSub(*pMisc, new CBCGPDateTimeProp("Time", moment, "Set a time", 0, CBCGPDateTimeProp::TimePart));
    m_wndPropList.AddProperty(pMisc.release());

    std::unique_ptr<CBCGPProp> pHierarchy(new CBCGPProp("Hierarchy"));
    // Raw pointers are kept so that entries can be added below parents that already own them,
    // giving three levels: Hierarchy, First sub-level, Second sub-level.
    CBCGPProp* pFirst = new CBCGPProp("First sub-level");
    AddSub(*pHierarchy, pFirst);
    CBCGPProp* pSecond = new CBCGPProp("Second sub-level");
    AddSub(*pFirst, pSecond);
    AddSub(*pSecond, new CBCGPProp("Item 1", _variant_t("Value 1"), "This is a description"));
    AddSub(*pSecond, new CBCGPProp("Item 2", _variant_t("Value 2"), "This is a description"));
    AddSub(*pSecond, new CBCGPProp("Item 3", _variant_t("Value 3"), "This is a description"));
    // The whole hierarchy starts collapsed.
    pHierarchy->Expand(FALSE);
    m_wndPropList.AddProperty(pHierarchy.release());
}
