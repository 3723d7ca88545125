// The property grid, driven through real windows and messages: its entries, kinds, options
// and ranges, collapsing, searching, the in-place editors and the dialogs behind their seams,
// the command links and the context menu.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "harness/ScopedSeam.h"
#include "harness/Pump.h"
#include "uikit/propgrid/BCGPBrushProp.h"
#include "uikit/core/BCGPColor.h"
#include "uikit/propgrid/BCGPColorProp.h"
#include "uikit/propgrid/BCGPDateTimeProp.h"
#include "uikit/propgrid/BCGPFileProp.h"
#include "uikit/propgrid/BCGPFontProp.h"
#include "uikit/theme/BCGPGlobalColors.h"
#include "uikit/propgrid/BCGPPropList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using vela_test::PumpUntil;

namespace {

// A top-level window holding the grid and recording what the grid sends it.
class CGridHost : public CWnd
{
public:
    // Registers a class with the arrow cursor and a button-face background, then creates a visible
    // 440 x 720 top-level window at (10, 10). WS_CLIPCHILDREN keeps the host's own painting off
    // the grid that fills it.
    BOOL CreateHost()
    {
        LPCSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return CreateEx(0, lpszClass, "Grid host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 10, 10, 440,
                        720, nullptr, nullptr);
    }

    // One notification as the host received it: wParam and lParam are stored unchanged, so tests
    // can compare them with the grid's control ID and with entry pointers or indexes.
    struct Message
    {
        WPARAM wParam;
        LPARAM lParam;
    };
    // Each vector records one registered notification in the order it arrived. Tests compare their
    // sizes, so they must start empty: SetUp clears the changes and commands, and the context-menu
    // test clears the menu vectors itself for each case.
    std::vector<Message> m_changed;
    std::vector<Message> m_commands;
    std::vector<Message> m_menuItems;
    std::vector<Message> m_stateQueries;
    LRESULT m_nMenuState0 = 0;  // the answer for the first custom item

protected:
    LRESULT OnChanged(WPARAM wParam, LPARAM lParam)
    {
        m_changed.push_back({wParam, lParam});
        return 0;
    }
    LRESULT OnCommandClicked(WPARAM wParam, LPARAM lParam)
    {
        m_commands.push_back({wParam, lParam});
        return 0;
    }
    LRESULT OnMenuItemSelected(WPARAM wParam, LPARAM lParam)
    {
        m_menuItems.push_back({wParam, lParam});
        return 0;
    }
    // Records every query. Only the query with wParam 0 gets m_nMenuState0; all others get 0. The
    // context-menu test then reads these answers back as grayed and checked flags on the custom
    // items.
    LRESULT OnGetMenuItemState(WPARAM wParam, LPARAM lParam)
    {
        m_stateQueries.push_back({wParam, lParam});
        return wParam == 0 ? m_nMenuState0 : 0;
    }

    DECLARE_MESSAGE_MAP()
};

// Routes the grid's four registered notifications to the recording handlers; any other message
// goes to CWnd.
BEGIN_MESSAGE_MAP(CGridHost, CWnd)
    ON_REGISTERED_MESSAGE(BCGM_PROPERTY_CHANGED, &CGridHost::OnChanged)
    ON_REGISTERED_MESSAGE(BCGM_PROPERTY_COMMAND_CLICKED, &CGridHost::OnCommandClicked)
    ON_REGISTERED_MESSAGE(BCGM_PROPERTY_MENU_ITEM_SELECTED, &CGridHost::OnMenuItemSelected)
    ON_REGISTERED_MESSAGE(BCGM_PROPERTY_GET_MENU_ITEM_STATE, &CGridHost::OnGetMenuItemState)
END_MESSAGE_MAP()

// The demonstration content of the property-grid pane.
DATE FillDemo(CBCGPPropList& list)
{
    // Two command links; the 1 passed to SetCommands is the row count, which the tests read back
    // as GetCommandsRows() == 1 and as both links sharing one top.
    CStringList lstCommands;
    lstCommands.AddTail("Command 1...");
    lstCommands.AddTail("Command 2...");
    list.SetCommands(lstCommands, 1);
    CStringList lstMenuItems;
    lstMenuItems.AddTail("Custom menu item 1");
    lstMenuItems.AddTail("Custom menu item 2");
    lstMenuItems.AddTail("Custom menu item 3");
    // Three custom context-menu items; the context-menu test expects them last in the menu, after
    // a separator.
    list.SetCustomMenuItems(lstMenuItems);
    list.EnableToolBar(TRUE, 0, 0);
    list.EnableSearchBox();
    list.EnableHeaderCtrl(FALSE, "Property", "Value");
    list.EnableDescriptionArea();
    list.SetVSDotNetLook();
    list.MarkModifiedProperties(TRUE, TRUE);
    // The tests read 0xFFFF back unchanged through GetContextMenuItems.
    list.EnableContextMenu(TRUE, 0xFFFF);

    CBCGPProp* pGroup1 = new CBCGPProp("Appearance");
    pGroup1->AddSubItem(new CBCGPProp("3D Look", _variant_t(false),
                                      "Specifies the dialog's font will be non-bold and controls will have a 3D border"));
    CBCGPProp* pProp = new CBCGPProp("Border", _variant_t("Dialog Frame"), "One of: None, Thin, Resizable, or Dialog Frame");
    pProp->AddOption("None");
    pProp->AddOption("Thin");
    pProp->AddOption("Resizable");
    pProp->AddOption("Dialog Frame");
    // With editing off the editor is a drop-down-list combo, so typed text is ignored and only the
    // four options can be chosen.
    pProp->AllowEdit(FALSE);
    pGroup1->AddSubItem(pProp);
    pGroup1->AddSubItem(new CBCGPProp("Caption", _variant_t("About KitDemo"),
                                      "Specifies the text that will be displayed in the dialog's title bar"));
    list.AddProperty(pGroup1);

    // Built as (name, 0, TRUE): the tests show it is a group and a value list, and its row reads
    // its children joined, for example "250, 150".
    CBCGPProp* pSize = new CBCGPProp("Window Size", 0, TRUE);
    pProp = new CBCGPProp("Height", _variant_t(250L), "Specifies the dialog's height");
    // The range 0..1000 means typed values such as 2000 or -1 are refused and the value stays as
    // it was.
    pProp->EnableSpinControl(TRUE, 0, 1000);
    pSize->AddSubItem(pProp);
    pProp = new CBCGPProp("Width", _variant_t(150L), "Specifies the dialog's width");
    pProp->EnableSpinControl(TRUE, 0, 1000);
    pSize->AddSubItem(pProp);
    list.AddProperty(pSize);

    CBCGPProp* pGroup2 = new CBCGPProp("Font");
    // Starts from the stock GUI font and replaces only the face, so the height and weight stay the
    // stock ones that the first test compares against. "Arial" fits the face-name buffer.
    LOGFONT lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    std::strcpy(lf.lfFaceName, "Arial");
    pGroup2->AddSubItem(new CBCGPFontProp("Font", lf, CF_EFFECTS | CF_SCREENFONTS, "Specifies the default font for the dialog"));
    pGroup2->AddSubItem(new CBCGPProp("Use System Font", _variant_t(true), "Specifies that the dialog uses MS Shell Dlg font"));
    list.AddProperty(pGroup2);

    CBCGPColor clrBorder(CBCGPColor::Orange);
    CBCGPBrush brBackground(CBCGPColor(CBCGPColor::LightSteelBlue), CBCGPColor(CBCGPColor::White),
                            CBCGPBrush::BCGP_GRADIENT_RADIAL_TOP_LEFT, 0.75);
    CBCGPBrush brForeground(CBCGPColor(CBCGPColor::SteelBlue));
    CBCGPProp* pGroup3 = new CBCGPProp("Brushes");
    // COLORREF(clrBorder) turns the named orange into RGB(255, 165, 0), the value the first test
    // reads back.
    CBCGPColorProp* pColorProp = new CBCGPColorProp("Border Color", COLORREF(clrBorder), nullptr,
                                                    "Specifies the default dialog border color", 0, TRUE);
    pColorProp->EnableOtherButton("Other...");
    // The automatic choice is the bar shadow colour; the first test checks that it equals the
    // system button-shadow colour.
    pColorProp->EnableAutomaticButton("Default", BCGPGetBarShadowColor());
    pGroup3->AddSubItem(pColorProp);
    pGroup3->AddSubItem(new CBCGPBrushProp("Background", brBackground, nullptr, "Specifies the default background"));
    pGroup3->AddSubItem(new CBCGPBrushProp("Foreground", brForeground, nullptr, "Specifies the default foreground"));
    list.AddProperty(pGroup3);

    CBCGPProp* pGroup4 = new CBCGPProp("Misc");
    pProp = new CBCGPProp("(Name)", _variant_t("IDD_ABOUT_BOX (dialog)"));
    // A disabled entry opens no editor by click, F2 or typing, as the disabled-entry test checks.
    pProp->Enable(FALSE);
    pGroup4->AddSubItem(pProp);
    // The filter uses "|" separators and ends with "||". The file test expects exactly two
    // description/pattern pairs from it.
    pGroup4->AddSubItem(new CBCGPFileProp("Icon", TRUE, "", "ico", 0, "Icon Files (*.ico)|*.ico|All Files (*.*)|*.*||",
                                          "Specifies the dialog icon"));
    pGroup4->AddSubItem(new CBCGPFileProp("Folder", "c:\\", 0));
    // Milliseconds are zeroed before the conversion, so the start time has no sub-second part to
    // compare. Date and Time share this single value, which is returned for the fixture to keep.
    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    st.wMilliseconds = 0;
    DATE when = 0;
    ::SystemTimeToVariantTime(&st, &when);
    pGroup4->AddSubItem(new CBCGPDateTimeProp("Date", when, "Set a date", 0, CBCGPDateTimeProp::DatePart));
    pGroup4->AddSubItem(new CBCGPDateTimeProp("Time", when, "Set a time", 0, CBCGPDateTimeProp::TimePart));
    list.AddProperty(pGroup4);

    CBCGPProp* pGroup5 = new CBCGPProp("Hierarchy");
    // Hierarchy is collapsed before its children are added; the nested sub-levels keep their own
    // expanded state, so they show as soon as Hierarchy is opened.
    pGroup5->Expand(FALSE);
    CBCGPProp* pGroup51 = new CBCGPProp("First sub-level");
    pGroup5->AddSubItem(pGroup51);
    CBCGPProp* pGroup511 = new CBCGPProp("Second sub-level");
    pGroup51->AddSubItem(pGroup511);
    pGroup511->AddSubItem(new CBCGPProp("Item 1", _variant_t("Value 1"), "This is a description"));
    pGroup511->AddSubItem(new CBCGPProp("Item 2", _variant_t("Value 2"), "This is a description"));
    pGroup511->AddSubItem(new CBCGPProp("Item 3", _variant_t("Value 3"), "This is a description"));
    list.AddProperty(pGroup5);
    return when;
}

// Depth-first search, checking a node before its children and returning the first exact,
// case-sensitive match. Because of this, "Font" finds the category and never its child entry of
// the same name.
CBCGPProp* FindIn(CBCGPProp* pProp, const char* pszName)
{
    if (std::strcmp(pProp->GetName(), pszName) == 0)
        return pProp;
    for (int i = 0; i < pProp->GetSubItemsCount(); ++i)
        if (CBCGPProp* p = FindIn(pProp->GetSubItem(i), pszName))
            return p;
    return nullptr;
}

// Both messages are sent at once at the same client point, with no mouse move and no real cursor,
// so the grid sees a click without input being queued.
void SendClick(HWND hWnd, CPoint pt)
{
    ::SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// The key-down lParam carries a repeat count of 1; 0xC0000001 adds the previous-state and
// transition bits that mark a key release.
void SendKey(HWND hWnd, UINT vk)
{
    ::SendMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::SendMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
}

// One WM_CHAR per byte. The BYTE cast keeps bytes above 127 from being sign-extended into a wide
// wParam.
void TypeText(HWND hWnd, const char* pszText)
{
    for (const char* p = pszText; *p; ++p)
        ::SendMessageA(hWnd, WM_CHAR, WPARAM(BYTE(*p)), 1);
}

// Zero-filled, so a failed call yields an empty string; class names longer than 63 characters are
// cut off.
std::string ClassOf(HWND hWnd)
{
    char sz[64] = {};
    ::GetClassNameA(hWnd, sz, sizeof sz);
    return sz;
}

// Zero-filled 256-byte buffer, so a failure reads as empty text and longer text is cut off.
std::string WindowText(HWND hWnd)
{
    char sz[256] = {};
    ::GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

// Walks this thread's top-level windows and returns the first visible one with the given class, or
// null. The tests pass the system dialog class "#32770" and menu class "#32768".
HWND FindThreadWindow(const char* pszClass)
{
    struct Search
    {
        const char* pszClass;
        HWND hFound;
    } search = {pszClass, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            Search* s = reinterpret_cast<Search*>(lParam);
            if (::IsWindowVisible(hWnd) && ClassOf(hWnd) == s->pszClass) {
                s->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

// A thread timer tries fn inside a modal loop (dialog or menu) until it reports that it ran
// (the dialog or menu may not be shown on the first ticks). If it has not run within the
// limit, the test fails and every tick ends whatever modal loop is open, so nothing hangs.
struct ModalAction
{
    static const DWORD kLimitMs = 20000;

    // A single static slot holds the active action, so only one ModalAction can be live at a time:
    // a second one would replace the first, and either destructor clears the slot.
    static ModalAction*& Current()
    {
        static ModalAction* p = nullptr;
        return p;
    }
    // Runs on each 50 ms tick. Once fn has succeeded every later tick does nothing. Before the
    // limit a false result just waits for the next tick. After the limit the failure is added
    // once, then each tick closes any open menu and cancels any visible dialog so the modal call
    // returns.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalAction* p = Current();
        if (!p || p->m_bDone)
            return;
        if (p->m_fn()) {
            p->m_bDone = true;
            return;
        }
        // Unsigned subtraction gives the right elapsed time even when GetTickCount wraps around.
        if (::GetTickCount() - p->m_dwStart < kLimitMs)
            return;
        if (!p->m_bGaveUp) {
            p->m_bGaveUp = true;
            ADD_FAILURE() << "the modal action found nothing to act on within " << kLimitMs << " ms";
        }
        ::EndMenu();
        if (HWND hDlg = FindThreadWindow("#32770"))
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    }
    // The slot is set before the timer starts, so the first tick already finds this action. A
    // thread timer without a window fires through any message loop on this thread, including the
    // modal loop of a dialog or menu.
    explicit ModalAction(std::function<bool()> fn) : m_fn(std::move(fn)), m_dwStart(::GetTickCount())
    {
        Current() = this;
        m_nTimer = ::SetTimer(nullptr, 0, 50, &ModalAction::OnTimer);
    }
    // Killing the timer before clearing the slot means no further tick can reach this object after
    // it is gone.
    ~ModalAction()
    {
        ::KillTimer(nullptr, m_nTimer);
        Current() = nullptr;
    }
    ModalAction(const ModalAction&) = delete;
    ModalAction& operator=(const ModalAction&) = delete;

    bool Done() const { return m_bDone; }

private:
    std::function<bool()> m_fn;
    DWORD m_dwStart;
    UINT_PTR m_nTimer = 0;
    bool m_bDone = false;
    bool m_bGaveUp = false;
};

class PropListTest : public ::testing::Test
{
protected:
    // Tests call Set on these seams to answer the colour, font, folder and file dialogs with a
    // function instead of showing them. As fixture members they last for the whole test, across
    // the repeated TearDown and SetUp of the in-place-edit test.
    ScopedSeam<CBCGPColorProp::ColorDialogSeam> m_colorSeam{&CBCGPColorProp::SetColorDialogSeam};
    ScopedSeam<CBCGPFontProp::FontDialogSeam> m_fontSeam{&CBCGPFontProp::SetFontDialogSeam};
    ScopedSeam<CBCGPFileProp::FolderDialogSeam> m_folderSeam{&CBCGPFileProp::SetFolderDialogSeam};
    ScopedSeam<CFileDialog::ChoiceSeam> m_choiceSeam{&CFileDialog::SetChoiceSeam};

    // The same host and grid objects are reused when a test calls TearDown and SetUp again, so the
    // change and command records are cleared first. The grid is created empty, filled, then sized
    // to the host's client area and painted at once, so the name, value and button rectangles
    // exist before any click.
    void SetUp() override
    {
        m_host.m_changed.clear();
        m_host.m_commands.clear();
        ASSERT_TRUE(m_host.CreateHost());
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_host, 1));
        m_when = FillDemo(m_list);
        CRect rect;
        m_host.GetClientRect(rect);
        m_list.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        vela_test::PaintNow(m_host.GetSafeHwnd());
    }

    // The grid goes first, and only if it still has a window, because the destruction test
    // destroys it itself. The host follows, and pending messages are pumped before the next test.
    void TearDown() override
    {
        if (m_list.GetSafeHwnd())
            m_list.DestroyWindow();
        m_host.DestroyWindow();
        vela_test::PumpPending();
    }

    // Searches top-level entries in display order, each depth-first, so the first match in that
    // order wins.
    CBCGPProp* Find(const char* pszName)
    {
        for (int i = 0; i < m_list.GetPropertyCount(); ++i)
            if (CBCGPProp* p = FindIn(m_list.GetProperty(i), pszName))
                return p;
        return nullptr;
    }

    // Clicks the middle of the entry's value cell and returns the editor it opened.
    HWND StartEdit(CBCGPProp* pProp)
    {
        // Brings the entry into view first, which matters for entries inside the collapsed
        // Hierarchy. An empty value rectangle means no click is possible and null is returned.
        m_list.EnsureVisible(pProp, TRUE);
        CRect rect = pProp->GetValueRect();
        if (rect.IsRectEmpty())
            return nullptr;
        // The click goes left of any drop-down or browse button, so it lands on the text part and
        // opens the in-place editor rather than a popup or dialog.
        if (!pProp->GetButtonRect().IsRectEmpty())
            rect.right = pProp->GetButtonRect().left;
        SendClick(m_list, rect.CenterPoint());
        // Null when the click opened no editor, for example on the disabled "(Name)" entry.
        return pProp->GetInPlaceWnd() ? pProp->GetInPlaceWnd()->GetSafeHwnd() : nullptr;
    }

    // The key goes to the editor itself, then messages are pumped for up to 3 s until the entry
    // stops editing. A timeout is a non-fatal failure, so the test goes on to report what changed.
    void EndWithKey(CBCGPProp* pProp, HWND hEditor, UINT vk)
    {
        SendKey(hEditor, vk);
        EXPECT_TRUE(PumpUntil([&] { return !pProp->IsInPlaceEditing(); }, 3000));
    }

    // Collects visible names in depth-first order, categories included, which is the order the
    // categorized view shows them.
    std::vector<std::string> VisibleNames()
    {
        std::vector<std::string> names;
        std::function<void(CBCGPProp*)> walk = [&](CBCGPProp* p) {
            if (p->IsVisible())
                names.push_back(p->GetName());
            for (int i = 0; i < p->GetSubItemsCount(); ++i)
                walk(p->GetSubItem(i));
        };
        for (int i = 0; i < m_list.GetPropertyCount(); ++i)
            walk(m_list.GetProperty(i));
        return names;
    }

    CGridHost m_host;
    CBCGPPropList m_list;
    DATE m_when = 0;
};

} // namespace

TEST(BCGPColorTest, ComponentsFromNamesAndConversionToColorReference)
{
    // A default colour has every component zero, alpha included.
    CBCGPColor none;
    EXPECT_EQ(0.0, none.r);
    EXPECT_EQ(0.0, none.g);
    EXPECT_EQ(0.0, none.b);
    EXPECT_EQ(0.0, none.a);

    CBCGPColor orange(CBCGPColor::Orange);
    EXPECT_DOUBLE_EQ(1.0, orange.r);
    EXPECT_DOUBLE_EQ(165 / 255.0, orange.g);
    EXPECT_DOUBLE_EQ(0.0, orange.b);
    EXPECT_DOUBLE_EQ(1.0, orange.a);

    // Conversion works on each component scaled by 255: 0.5 becomes 1, 1.49 becomes 1 and 2.5
    // becomes 3, so the nearest value is taken with halves rounded up. -0.3 becomes 0, 1.7 becomes
    // 255 and NaN becomes 0. The alpha of 0.2 has no effect on the COLORREF.
    struct Case
    {
        CBCGPColor color;
        COLORREF expected;
    };
    const Case cases[] = {
        {CBCGPColor(CBCGPColor::Orange), RGB(255, 165, 0)},
        {CBCGPColor(CBCGPColor::LightSteelBlue, 0.2), RGB(0xB0, 0xC4, 0xDE)},
        {CBCGPColor(CBCGPColor::SteelBlue), RGB(0x46, 0x82, 0xB4)},
        {CBCGPColor(0.5 / 255, 1.49 / 255, 2.5 / 255), RGB(1, 1, 3)},  // rounded to the nearest
        {CBCGPColor(-0.3, 1.7, std::nan("")), RGB(0, 255, 0)},        // clamped
        {CBCGPColor(RGB(12, 34, 56)), RGB(12, 34, 56)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, COLORREF(c.color)) << c.color.r << "," << c.color.g << "," << c.color.b;
}

TEST(BCGPColorTest, BrushesKeepColoursGradientAndOpacity)
{
    CBCGPBrush background;
    // The gradient kind set through BCGP_GRADIENT_RADIAL_TOP_LEFT reads back as 12, the number
    // later checked against the brush entry and the dialog combo.
    background.SetColors(CBCGPColor(CBCGPColor::LightSteelBlue), CBCGPColor(CBCGPColor::White),
                         CBCGPBrush::BCGP_GRADIENT_RADIAL_TOP_LEFT, 0.75);
    EXPECT_EQ(RGB(0xB0, 0xC4, 0xDE), COLORREF(background.GetColor()));
    EXPECT_EQ(RGB(255, 255, 255), COLORREF(background.GetGradientColor()));
    EXPECT_EQ(12, int(background.GetGradientType()));
    EXPECT_DOUBLE_EQ(0.75, background.GetOpacity());

    CBCGPBrush foreground = background;
    // SetColor on the copy resets the gradient kind to 0, the gradient colour to the default
    // colour and the opacity to 1, so the copy no longer equals the original.
    foreground.SetColor(CBCGPColor(CBCGPColor::SteelBlue));
    EXPECT_EQ(0, int(foreground.GetGradientType()));
    EXPECT_TRUE(foreground.GetGradientColor() == CBCGPColor());
    EXPECT_DOUBLE_EQ(1.0, foreground.GetOpacity());
    EXPECT_TRUE(foreground != background);
}

TEST(BCGPColorTest, NarrowStringsPassThroughVariantsInTheAnsiCodePage)
{
    const char* pszText = "图像 Vela";
    _variant_t var(pszText);
    ASSERT_EQ(VT_BSTR, var.vt);
    // The expected wide text is built with the same ANSI code page at run time, so the check does
    // not depend on which code page the machine uses.
    wchar_t expected[32] = {};
    ::MultiByteToWideChar(CP_ACP, 0, pszText, -1, expected, 32);
    EXPECT_STREQ(expected, var.bstrVal);
    // Converting back to narrow text must give the original bytes.
    _bstr_t back(var);
    EXPECT_STREQ(pszText, static_cast<const char*>(back));
}

TEST_F(PropListTest, HoldsTheDemonstrationEntriesWithTheirKindsAndValues)
{
    std::vector<std::string> top;
    // Top-level entries in the order FillDemo added them.
    for (int i = 0; i < m_list.GetPropertyCount(); ++i)
        top.push_back(m_list.GetProperty(i)->GetName());
    EXPECT_EQ((std::vector<std::string>{"Appearance", "Window Size", "Font", "Brushes", "Misc", "Hierarchy"}), top);

    struct Case
    {
        const char* name;
        const char* parent;
        CRuntimeClass* kind;
        // Null marks font, brush, date-time and category rows, whose text is not compared.
        const char* value;  // null: not compared as text
        const char* description;
    };
    const Case cases[] = {
        {"3D Look", "Appearance", RUNTIME_CLASS(CBCGPProp), "False",
         "Specifies the dialog's font will be non-bold and controls will have a 3D border"},
        {"Border", "Appearance", RUNTIME_CLASS(CBCGPProp), "Dialog Frame", "One of: None, Thin, Resizable, or Dialog Frame"},
        {"Caption", "Appearance", RUNTIME_CLASS(CBCGPProp), "About KitDemo",
         "Specifies the text that will be displayed in the dialog's title bar"},
        {"Height", "Window Size", RUNTIME_CLASS(CBCGPProp), "250", "Specifies the dialog's height"},
        {"Width", "Window Size", RUNTIME_CLASS(CBCGPProp), "150", "Specifies the dialog's width"},
        {"Font", "Font", RUNTIME_CLASS(CBCGPFontProp), nullptr, "Specifies the default font for the dialog"},
        {"Use System Font", "Font", RUNTIME_CLASS(CBCGPProp), "True", "Specifies that the dialog uses MS Shell Dlg font"},
        {"Border Color", "Brushes", RUNTIME_CLASS(CBCGPColorProp), "RGB(255, 165, 0)",
         "Specifies the default dialog border color"},
        {"Background", "Brushes", RUNTIME_CLASS(CBCGPBrushProp), nullptr, "Specifies the default background"},
        {"Foreground", "Brushes", RUNTIME_CLASS(CBCGPBrushProp), nullptr, "Specifies the default foreground"},
        {"(Name)", "Misc", RUNTIME_CLASS(CBCGPProp), "IDD_ABOUT_BOX (dialog)", ""},
        {"Icon", "Misc", RUNTIME_CLASS(CBCGPFileProp), "", "Specifies the dialog icon"},
        {"Folder", "Misc", RUNTIME_CLASS(CBCGPFileProp), "c:\\", ""},
        {"Date", "Misc", RUNTIME_CLASS(CBCGPDateTimeProp), nullptr, "Set a date"},
        {"Time", "Misc", RUNTIME_CLASS(CBCGPDateTimeProp), nullptr, "Set a time"},
        {"First sub-level", "Hierarchy", RUNTIME_CLASS(CBCGPProp), nullptr, ""},
        {"Second sub-level", "First sub-level", RUNTIME_CLASS(CBCGPProp), nullptr, ""},
        {"Item 1", "Second sub-level", RUNTIME_CLASS(CBCGPProp), "Value 1", "This is a description"},
        {"Item 2", "Second sub-level", RUNTIME_CLASS(CBCGPProp), "Value 2", "This is a description"},
        {"Item 3", "Second sub-level", RUNTIME_CLASS(CBCGPProp), "Value 3", "This is a description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "Font" names both a category and its entry: the entry is the category's child.
        CBCGPProp* pParent = Find(c.parent);
        // Find returns the first preorder match; the parent's children are then searched by name
        // directly, because a direct Find("Font") would return the category.
        ASSERT_NE(nullptr, pParent);
        CBCGPProp* pProp = nullptr;
        for (int i = 0; i < pParent->GetSubItemsCount(); ++i)
            if (std::strcmp(pParent->GetSubItem(i)->GetName(), c.name) == 0)
                pProp = pParent->GetSubItem(i);
        ASSERT_NE(nullptr, pProp);
        EXPECT_EQ(pParent, pProp->GetParent());
        EXPECT_EQ(c.kind, pProp->GetRuntimeClass());
        EXPECT_STREQ(c.description, pProp->GetDescription());
        // No entry is given item data, so every one reports 0.
        EXPECT_EQ(0u, pProp->GetData());
        if (c.value) {
            EXPECT_STREQ(c.value, pProp->FormatProperty());
        }
        // Nothing is modified right after the grid is filled.
        EXPECT_FALSE(pProp->IsModified());
    }

    EXPECT_EQ(VT_BOOL, Find("3D Look")->GetValue().vt);
    EXPECT_EQ(VT_BSTR, Find("Caption")->GetValue().vt);
    EXPECT_EQ(VT_I4, Find("Height")->GetValue().vt);
    EXPECT_EQ(250, Find("Height")->GetValue().lVal);
    EXPECT_TRUE(Find("Window Size")->IsGroup());
    EXPECT_TRUE(Find("Window Size")->IsValueList());
    EXPECT_FALSE(Find("Appearance")->IsValueList());

    CBCGPFontProp* pFont = static_cast<CBCGPFontProp*>(Find("Font")->GetSubItem(0));
    LOGFONT lfStock = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lfStock, &lfStock);
    EXPECT_STREQ("Arial", pFont->GetLogFont()->lfFaceName);
    EXPECT_EQ(lfStock.lfHeight, pFont->GetLogFont()->lfHeight);
    EXPECT_EQ(lfStock.lfWeight, pFont->GetLogFont()->lfWeight);
    EXPECT_EQ(DWORD(CF_EFFECTS | CF_SCREENFONTS), pFont->GetFontDialogFlags());
    EXPECT_EQ(0x101u, pFont->GetFontDialogFlags());
    // No font colour was given, so the entry reports -1.
    EXPECT_EQ(COLORREF(-1), pFont->GetColor());

    CBCGPColorProp* pColor = static_cast<CBCGPColorProp*>(Find("Border Color"));
    EXPECT_EQ(RGB(255, 165, 0), pColor->GetColor());
    EXPECT_STREQ("Other...", pColor->GetOtherButtonLabel());
    EXPECT_STREQ("Default", pColor->GetAutomaticButtonLabel());
    EXPECT_EQ(BCGPGetBarShadowColor(), pColor->GetAutomaticColor());
    // Ties the automatic colour to the system button-shadow colour, which is also what the
    // "Other..." dialog starts from in the colour-popup test.
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), pColor->GetAutomaticColor());

    const CBCGPBrush& back = static_cast<CBCGPBrushProp*>(Find("Background"))->GetBrush();
    EXPECT_EQ(RGB(0xB0, 0xC4, 0xDE), COLORREF(back.GetColor()));
    EXPECT_EQ(RGB(255, 255, 255), COLORREF(back.GetGradientColor()));
    EXPECT_EQ(12, int(back.GetGradientType()));
    EXPECT_DOUBLE_EQ(0.75, back.GetOpacity());
    const CBCGPBrush& fore = static_cast<CBCGPBrushProp*>(Find("Foreground"))->GetBrush();
    EXPECT_EQ(RGB(0x46, 0x82, 0xB4), COLORREF(fore.GetColor()));
    EXPECT_EQ(0, int(fore.GetGradientType()));
    EXPECT_DOUBLE_EQ(1.0, fore.GetOpacity());

    CBCGPFileProp* pIcon = static_cast<CBCGPFileProp*>(Find("Icon"));
    EXPECT_FALSE(pIcon->IsFolder());
    EXPECT_TRUE(pIcon->IsOpenFileDialog());
    EXPECT_STREQ("ico", pIcon->GetDefExt());
    EXPECT_EQ(0u, pIcon->GetFileDialogFlags());
    EXPECT_STREQ("Icon Files (*.ico)|*.ico|All Files (*.*)|*.*||", pIcon->GetFilter());
    EXPECT_TRUE(static_cast<CBCGPFileProp*>(Find("Folder"))->IsFolder());

    // The grid's own settings.
    EXPECT_EQ(2, m_list.GetCommandCount());
    EXPECT_STREQ("Command 2...", m_list.GetCommand(1));
    EXPECT_EQ(1, m_list.GetCommandsRows());
    EXPECT_EQ(3, m_list.GetCustomMenuItemCount());
    EXPECT_TRUE(m_list.IsToolBarEnabled());
    EXPECT_NE(nullptr, m_list.GetToolBar());
    EXPECT_NE(nullptr, m_list.GetSearchBox());
    // EnableSearchBox was called without a prompt, so the default "Search" applies.
    EXPECT_STREQ("Search", m_list.GetSearchBoxPrompt());
    EXPECT_FALSE(m_list.IsHeaderCtrl());
    // The header is turned off in FillDemo, so no header window exists until the header test turns
    // it on.
    EXPECT_EQ(nullptr, m_list.GetHeaderCtrl());
    EXPECT_TRUE(m_list.IsDescriptionArea());
    EXPECT_FALSE(m_list.GetDescriptionRect().IsRectEmpty());
    EXPECT_FALSE(m_list.GetCommandsRect().IsRectEmpty());
    EXPECT_TRUE(m_list.IsVSDotNetLook());
    EXPECT_TRUE(m_list.IsMarkModifiedProperties());
    EXPECT_TRUE(m_list.IsContextMenuEnabled());
    EXPECT_EQ(0xFFFFu, m_list.GetContextMenuItems());
}

TEST_F(PropListTest, BorderOffersItsFourOptionsAndTakesNoTypedText)
{
    CBCGPProp* pBorder = Find("Border");
    ASSERT_EQ(4, pBorder->GetOptionCount());
    EXPECT_STREQ("None", pBorder->GetOption(0));
    EXPECT_STREQ("Thin", pBorder->GetOption(1));
    EXPECT_STREQ("Resizable", pBorder->GetOption(2));
    EXPECT_STREQ("Dialog Frame", pBorder->GetOption(3));
    // A duplicate option is refused and the count stays at 4.
    EXPECT_FALSE(pBorder->AddOption("Thin"));
    EXPECT_EQ(4, pBorder->GetOptionCount());
    EXPECT_FALSE(pBorder->IsAllowEdit());

    HWND hCombo = StartEdit(pBorder);
    ASSERT_NE(nullptr, hCombo);
    EXPECT_EQ("ComboBox", ClassOf(hCombo));
    // The low two style bits hold the combo kind; CBS_DROPDOWNLIST has no edit child, which the
    // next check confirms.
    EXPECT_EQ(CBS_DROPDOWNLIST, ::GetWindowLongA(hCombo, GWL_STYLE) & 3);
    EXPECT_EQ(nullptr, ::FindWindowExA(hCombo, nullptr, "Edit", nullptr));
    EXPECT_EQ(4, ::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
    // Index 3 is "Dialog Frame", the current value.
    EXPECT_EQ(3, ::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
    // None of the typed letters starts an option, so the selection and text stay as they were.
    TypeText(hCombo, "Xyz");
    EXPECT_EQ("Dialog Frame", WindowText(hCombo));
    EndWithKey(pBorder, hCombo, VK_RETURN);
    // Ending with the same value is not a change: the entry is not modified and no notification is
    // sent.
    EXPECT_STREQ("Dialog Frame", pBorder->FormatProperty());
    EXPECT_FALSE(pBorder->IsModified());
    EXPECT_TRUE(m_host.m_changed.empty());
    // Text outside the option list is refused.
    EXPECT_FALSE(pBorder->TextToVar("Rounded"));

    hCombo = StartEdit(pBorder);
    ASSERT_NE(nullptr, hCombo);
    ::SendMessageA(hCombo, CB_SETCURSEL, 1, 0);
    EndWithKey(pBorder, hCombo, VK_RETURN);
    EXPECT_STREQ("Thin", pBorder->FormatProperty());
    EXPECT_TRUE(pBorder->IsModified());
    EXPECT_TRUE(m_list.IsValueBold(pBorder));
    ASSERT_EQ(1u, m_host.m_changed.size());
    // wParam is the grid's control ID (1, given at Create) and lParam the entry that changed.
    EXPECT_EQ(1u, m_host.m_changed[0].wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(pBorder), m_host.m_changed[0].lParam);
}

TEST_F(PropListTest, InPlaceEditsChangeTheValueAndMarkItInBold)
{
    struct Case
    {
        const char* name;
        const char* typed;     // null: type nothing
        UINT vkBeforeEnd;      // a key for the editor before ending, 0 for none
        UINT vkEnd;            // VK_RETURN takes the edit, VK_ESCAPE drops it
        const char* expected;  // the value afterwards
        bool changed;
    };
    const Case cases[] = {
        {"Caption", "My Dialog", 0, VK_RETURN, "My Dialog", true},
        {"Caption", "Dropped", 0, VK_ESCAPE, "About KitDemo", false},
        {"Height", "300", 0, VK_RETURN, "300", true},
        {"Height", "2000", 0, VK_RETURN, "250", false},  // outside the spin range
        {"Height", "12abc", 0, VK_RETURN, "250", false},  // not a number
        {"Width", nullptr, VK_UP, VK_RETURN, "151", true},  // the spin control's arrow key
        {"Item 2", "Other", 0, VK_RETURN, "Other", true},   // inside the collapsed category
    };
    // Each case rebuilds the grid through TearDown and SetUp, so values, bold marks and
    // notification counts start fresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + (c.typed ? c.typed : ""));
        TearDown();
        SetUp();
        CBCGPProp* pProp = Find(c.name);
        // Kept to show that no edit, accepted or refused, touches the original value.
        _variant_t original = pProp->GetOriginalValue();
        HWND hEdit = StartEdit(pProp);
        ASSERT_NE(nullptr, hEdit);
        EXPECT_EQ("Edit", ClassOf(hEdit));
        // A spin window exists exactly when the entry has a spin range, so it exists for Height
        // and Width only.
        EXPECT_EQ(pProp->IsSpinEnabled(), pProp->GetSpinWnd() != nullptr);
        if (c.typed) {
            ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
            TypeText(hEdit, c.typed);
        }
        if (c.vkBeforeEnd)
            SendKey(hEdit, c.vkBeforeEnd);
        EndWithKey(pProp, hEdit, c.vkEnd);
        // Ending the edit destroys the editor window in every case, whether the value was taken or
        // refused.
        EXPECT_FALSE(::IsWindow(hEdit));
        EXPECT_STREQ(c.expected, pProp->FormatProperty());
        EXPECT_EQ(c.changed, bool(pProp->IsModified()));
        EXPECT_EQ(c.changed, bool(m_list.IsValueBold(pProp)));
        EXPECT_EQ(c.changed ? 1u : 0u, m_host.m_changed.size());
        EXPECT_TRUE(pProp->GetOriginalValue() == original);
        // The variant type stays the same: Height stays VT_I4 after "300" is typed.
        EXPECT_EQ(pProp->GetValue().vt, original.vt);
    }
}

TEST_F(PropListTest, ValueListRowShowsItsEntriesJoined)
{
    CBCGPProp* pSize = Find("Window Size");
    // The row joins its children's values with ", ".
    EXPECT_STREQ("250, 150", pSize->FormatProperty());
    // Setting a child from text updates the joined row and sends one notification.
    EXPECT_TRUE(Find("Height")->SetValueFromText("320"));
    EXPECT_STREQ("320, 150", pSize->FormatProperty());
    ASSERT_EQ(1u, m_host.m_changed.size());
    // -1 is below the spin range of 0..1000, so it is refused and the joined row stays as it was.
    EXPECT_FALSE(Find("Height")->SetValueFromText("-1"));
    EXPECT_STREQ("320, 150", pSize->FormatProperty());
}

TEST_F(PropListTest, DisabledNameCannotBeEdited)
{
    CBCGPProp* pName = Find("(Name)");
    EXPECT_FALSE(pName->IsEnabled());
    // Disabled: no editor opens, but the click still selects the entry.
    EXPECT_EQ(nullptr, StartEdit(pName));
    EXPECT_EQ(pName, m_list.GetCurSel());
    EXPECT_FALSE(m_list.EditItem(pName));
    // Neither F2 nor typing starts an editor on a disabled entry.
    SendKey(m_list, VK_F2);
    ::SendMessageA(m_list, WM_CHAR, 'x', 1);
    EXPECT_FALSE(pName->IsInPlaceEditing());
    EXPECT_STREQ("IDD_ABOUT_BOX (dialog)", pName->FormatProperty());
    EXPECT_FALSE(pName->IsModified());
}

TEST_F(PropListTest, TypingOnASelectedEntryStartsItsEditor)
{
    CBCGPProp* pCaption = Find("Caption");
    // A click on the name cell selects the entry without editing it.
    SendClick(m_list, pCaption->GetNameRect().CenterPoint());
    EXPECT_EQ(pCaption, m_list.GetCurSel());
    EXPECT_FALSE(pCaption->IsInPlaceEditing());
    ::SendMessageA(m_list, WM_CHAR, 'Z', 1);
    ASSERT_TRUE(pCaption->IsInPlaceEditing());
    HWND hEdit = pCaption->GetInPlaceWnd()->GetSafeHwnd();
    EXPECT_EQ("Z", WindowText(hEdit));
    EndWithKey(pCaption, hEdit, VK_RETURN);
    EXPECT_STREQ("Z", pCaption->FormatProperty());
}

TEST_F(PropListTest, CollapsedHierarchyHidesItsChildrenUntilExpanded)
{
    CBCGPProp* pHierarchy = Find("Hierarchy");
    EXPECT_FALSE(pHierarchy->IsExpanded());
    EXPECT_TRUE(pHierarchy->IsVisible());
    for (const char* name : {"Appearance", "Window Size", "Font", "Brushes", "Misc"})
        EXPECT_TRUE(Find(name)->IsExpanded()) << name;
    for (const char* name : {"First sub-level", "Second sub-level", "Item 1", "Item 2", "Item 3"}) {
        // Children of a collapsed category are hidden and have empty rectangles, so they cannot be
        // clicked.
        EXPECT_FALSE(Find(name)->IsVisible()) << name;
        EXPECT_TRUE(Find(name)->GetRect().IsRectEmpty()) << name;
    }
    EXPECT_TRUE(Find("Caption")->IsVisible());

    // The expand box opens it; the nested categories keep their own (expanded) state.
    m_list.EnsureVisible(pHierarchy);
    CRect rectBox = pHierarchy->GetExpandBoxRect();
    ASSERT_FALSE(rectBox.IsRectEmpty());
    // The expand box opens the category; the nested sub-levels were never collapsed, so all five
    // descendants show.
    SendClick(m_list, rectBox.CenterPoint());
    EXPECT_TRUE(pHierarchy->IsExpanded());
    for (const char* name : {"First sub-level", "Second sub-level", "Item 1", "Item 2", "Item 3"})
        EXPECT_TRUE(Find(name)->IsVisible()) << name;

    // Left collapses the selected category again.
    m_list.SetCurSel(pHierarchy);
    // Left collapses the selected category and Right opens it again.
    SendKey(m_list, VK_LEFT);
    EXPECT_FALSE(pHierarchy->IsExpanded());
    EXPECT_FALSE(Find("Item 1")->IsVisible());
    SendKey(m_list, VK_RIGHT);
    EXPECT_TRUE(Find("Item 1")->IsVisible());
}

TEST_F(PropListTest, SearchBoxShowsOnlyMatchingNames)
{
    CWnd* pSearch = m_list.GetSearchBox();
    ASSERT_NE(nullptr, pSearch);
    // The search box must have focus before the typed characters reach it.
    ASSERT_TRUE(vela_test::FocusWindow(pSearch->GetSafeHwnd()));
    TypeText(pSearch->GetSafeHwnd(), "item");
    EXPECT_STREQ("item", m_list.GetSearchText());
    // Matching ignores case ("item" finds "Item 1"), and every ancestor of a match shows too, even
    // the collapsed Hierarchy.
    EXPECT_EQ((std::vector<std::string>{"Hierarchy", "First sub-level", "Second sub-level", "Item 1", "Item 2", "Item 3"}),
              VisibleNames());

    pSearch->SetWindowText("border");
    // "border" matches "Border" and "Border Color"; the other entries of their categories are
    // hidden.
    EXPECT_EQ((std::vector<std::string>{"Appearance", "Border", "Brushes", "Border Color"}), VisibleNames());

    // An empty search shows everything again and restores the earlier state, so Hierarchy is still
    // collapsed.
    pSearch->SetWindowText("");
    EXPECT_TRUE(Find("Caption")->IsVisible());
    EXPECT_FALSE(Find("Hierarchy")->IsExpanded());
    EXPECT_FALSE(Find("Item 1")->IsVisible());
}

TEST_F(PropListTest, ToolbarSwitchesBetweenCategoriesAndAlphabeticalOrder)
{
    CWnd* pToolBar = m_list.GetToolBar();
    ASSERT_NE(nullptr, pToolBar);
    RECT rect = {};
    // Button 1 is the alphabetical button and button 0 the categorized one. The mode switch is
    // pumped for because it can complete after the click returns.
    ASSERT_TRUE(pToolBar->SendMessage(TB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rect)));
    SendClick(*pToolBar, CRect(rect).CenterPoint());
    ASSERT_TRUE(PumpUntil([&] { return bool(m_list.IsAlphabeticMode()); }, 3000));
    EXPECT_TRUE(pToolBar->SendMessage(TB_ISBUTTONCHECKED, CBCGPPropList::idAlphabetical));
    std::vector<CBCGPProp*> rows;
    std::function<void(CBCGPProp*)> walk = [&](CBCGPProp* p) {
        if (p->IsVisible())
            rows.push_back(p);
        for (int i = 0; i < p->GetSubItemsCount(); ++i)
            walk(p->GetSubItem(i));
    };
    for (int i = 0; i < m_list.GetPropertyCount(); ++i)
        walk(m_list.GetProperty(i));
    // Every value entry shows (the collapsed category no longer hides its entries), sorted.
    EXPECT_EQ(18u, rows.size());
    // Sorting by top gives screen order; adjacent names must then be in case-insensitive order.
    std::sort(rows.begin(), rows.end(), [](CBCGPProp* a, CBCGPProp* b) { return a->GetRect().top < b->GetRect().top; });
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i]->IsGroup()) << rows[i]->GetName();
        if (i > 0) {
            EXPECT_LE(::lstrcmpiA(rows[i - 1]->GetName(), rows[i]->GetName()), 0) << rows[i]->GetName();
        }
    }

    ASSERT_TRUE(pToolBar->SendMessage(TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect)));
    SendClick(*pToolBar, CRect(rect).CenterPoint());
    // Back in categorized mode the categories show again and Hierarchy is still collapsed.
    ASSERT_TRUE(PumpUntil([&] { return !m_list.IsAlphabeticMode(); }, 3000));
    EXPECT_TRUE(Find("Appearance")->IsVisible());
    EXPECT_FALSE(Find("Item 1")->IsVisible());
}

TEST_F(PropListTest, ColorPopupChoosesATableColourTheAutomaticColourOrAnOtherColour)
{
    CBCGPColorProp* pColor = static_cast<CBCGPColorProp*>(Find("Border Color"));
    // Clicking the entry's button opens the popup; the grid reports it through GetPopup, or null.
    auto openPopup = [&]() -> CBCGPColorPopup* {
        m_list.EnsureVisible(pColor);
        SendClick(m_list, pColor->GetButtonRect().CenterPoint());
        return pColor->GetPopup();
    };

    CBCGPColorPopup* pPopup = openPopup();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_TRUE(::IsWindowVisible(*pPopup));
    EXPECT_EQ(40, pPopup->GetColorCount());  // the kit's table on this display
    EXPECT_FALSE(pPopup->GetAutomaticRect().IsRectEmpty());
    EXPECT_FALSE(pPopup->GetOtherRect().IsRectEmpty());
    int nBlue = -1;
    // Searches the table for pure blue rather than assuming where it sits.
    for (int i = 0; i < pPopup->GetColorCount(); ++i)
        if (pPopup->GetColorAt(i) == RGB(0, 0, 255))
            nBlue = i;
    ASSERT_GE(nBlue, 0);
    HWND hPopup = *pPopup;
    // Choosing a cell closes and destroys the popup and sets the value, which counts as one
    // change.
    SendClick(hPopup, pPopup->GetCellRect(nBlue).CenterPoint());
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(nullptr, pColor->GetPopup());
    EXPECT_EQ(RGB(0, 0, 255), pColor->GetColor());
    EXPECT_TRUE(pColor->IsModified());
    EXPECT_TRUE(m_list.IsValueBold(pColor));
    EXPECT_EQ(1u, m_host.m_changed.size());

    pPopup = openPopup();
    ASSERT_NE(nullptr, pPopup);
    // The automatic choice stores -1 and shows the automatic button's label, which is the second
    // change.
    SendClick(*pPopup, pPopup->GetAutomaticRect().CenterPoint());
    EXPECT_EQ(COLORREF(-1), pColor->GetColor());
    EXPECT_STREQ("Default", pColor->FormatProperty());
    EXPECT_EQ(2u, m_host.m_changed.size());

    // "Other..." starts the dialog from the colour shown and takes what it returns.
    COLORREF seen = CLR_INVALID;
    // The seam answers the "Other..." dialog. It records the colour the dialog starts from and
    // returns RGB(1, 2, 3).
    m_colorSeam.Set([&](CHOOSECOLORA& cc) {
        seen = cc.rgbResult;
        cc.rgbResult = RGB(1, 2, 3);
        return TRUE;
    });
    pPopup = openPopup();
    ASSERT_NE(nullptr, pPopup);
    SendClick(*pPopup, pPopup->GetOtherRect().CenterPoint());
    // The stored value is -1, yet the dialog starts from the automatic colour actually shown.
    EXPECT_EQ(BCGPGetBarShadowColor(), seen);
    EXPECT_EQ(RGB(1, 2, 3), pColor->GetColor());

    // Returning FALSE is a cancelled dialog: the colour stays, and the count of 3 shows no
    // notification was sent.
    m_colorSeam.Set([](CHOOSECOLORA&) { return FALSE; });
    pPopup = openPopup();
    ASSERT_NE(nullptr, pPopup);
    SendClick(*pPopup, pPopup->GetOtherRect().CenterPoint());
    EXPECT_EQ(RGB(1, 2, 3), pColor->GetColor());
    EXPECT_EQ(3u, m_host.m_changed.size());

    // Esc in the grid closes an open popup without a choice; so does a click outside it.
    pPopup = openPopup();
    ASSERT_NE(nullptr, pPopup);
    hPopup = *pPopup;
    // Escape sent to the grid closes the popup without choosing anything.
    SendKey(m_list, VK_ESCAPE);
    EXPECT_FALSE(::IsWindow(hPopup));
    pPopup = openPopup();
    ASSERT_NE(nullptr, pPopup);
    hPopup = *pPopup;
    ::SendMessageA(hPopup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(RGB(1, 2, 3), pColor->GetColor());
    EXPECT_EQ(3u, m_host.m_changed.size());
}

TEST_F(PropListTest, FontDialogStartsFromTheFontAndItsChoiceIsTaken)
{
    CBCGPFontProp* pFont = static_cast<CBCGPFontProp*>(Find("Font")->GetSubItem(0));
    struct Case
    {
        BOOL bOK;
        const char* face;
        bool changed;
    };
    // Cancel comes first, then OK, so the notification count goes from 0 to 1 across the cases.
    const Case cases[] = {{FALSE, "Courier New", false}, {TRUE, "Courier New", true}};
    for (const Case& c : cases) {
        DWORD dwFlags = 0;
        std::string faceSeen;
        // The seam writes a new face and weight into the dialog's font in both cases. On FALSE
        // those writes must not reach the entry, which keeps "Arial".
        m_fontSeam.Set([&](CHOOSEFONTA& cf) {
            dwFlags = cf.Flags;
            faceSeen = cf.lpLogFont->lfFaceName;
            std::strcpy(cf.lpLogFont->lfFaceName, c.face);
            cf.lpLogFont->lfWeight = FW_BOLD;
            return c.bOK;
        });
        m_list.EnsureVisible(pFont);
        SendClick(m_list, pFont->GetButtonRect().CenterPoint());
        // The grid adds CF_INITTOLOGFONTSTRUCT to the entry's flags, so the dialog opens on the
        // entry's current font, as the recorded face shows.
        EXPECT_EQ(DWORD(CF_EFFECTS | CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT), dwFlags);
        EXPECT_EQ("Arial", faceSeen);
        EXPECT_STREQ(c.changed ? c.face : "Arial", pFont->GetLogFont()->lfFaceName);
        EXPECT_EQ(c.changed, bool(pFont->IsModified()));
        EXPECT_EQ(c.changed, bool(m_list.IsValueBold(pFont)));
        EXPECT_EQ(c.changed ? 1u : 0u, m_host.m_changed.size());
    }
    // The original font stays "Arial" even after the accepted choice.
    EXPECT_STREQ("Arial", pFont->GetOriginalLogFont()->lfFaceName);
}

TEST_F(PropListTest, FileAndFolderEntriesTakeTheDialogsChoice)
{
    CBCGPFileProp* pIcon = static_cast<CBCGPFileProp*>(Find("Icon"));
    std::vector<std::pair<std::wstring, std::wstring>> filters;
    // The seam sees the dialog and returns the chosen paths; an empty vector is a cancelled
    // dialog.
    m_choiceSeam.Set([&](const CFileDialog& dlg) {
        filters = dlg.GetFilterSpecs();
        return std::vector<std::wstring>{L"C:\\icons\\app.ico"};
    });
    m_list.EnsureVisible(pIcon);
    SendClick(m_list, pIcon->GetButtonRect().CenterPoint());
    // The "|"-separated filter yields two description/pattern pairs; the closing "||" adds no
    // empty pair.
    ASSERT_EQ(2u, filters.size());
    EXPECT_EQ(L"Icon Files (*.ico)", filters[0].first);
    EXPECT_EQ(L"*.ico", filters[0].second);
    EXPECT_EQ(L"All Files (*.*)", filters[1].first);
    EXPECT_EQ(L"*.*", filters[1].second);
    EXPECT_STREQ("C:\\icons\\app.ico", pIcon->FormatProperty());
    EXPECT_TRUE(pIcon->IsModified());

    // A cancelled dialog leaves the path; a typed path is taken as it is.
    m_choiceSeam.Set([](const CFileDialog&) { return std::vector<std::wstring>{}; });
    SendClick(m_list, pIcon->GetButtonRect().CenterPoint());
    EXPECT_STREQ("C:\\icons\\app.ico", pIcon->FormatProperty());
    HWND hEdit = StartEdit(pIcon);
    ASSERT_NE(nullptr, hEdit);
    ::SetWindowTextA(hEdit, "D:\\x.ico");
    EndWithKey(pIcon, hEdit, VK_RETURN);
    EXPECT_STREQ("D:\\x.ico", pIcon->FormatProperty());

    CBCGPFileProp* pFolder = static_cast<CBCGPFileProp*>(Find("Folder"));
    std::string initial;
    // The folder seam gets the current value as its starting folder and writes the chosen folder
    // back.
    m_folderSeam.Set([&](LPCSTR lpszInitial, CString& strFolder) {
        initial = lpszInitial;
        strFolder = "D:\\work";
        return TRUE;
    });
    m_list.EnsureVisible(pFolder);
    SendClick(m_list, pFolder->GetButtonRect().CenterPoint());
    EXPECT_EQ("c:\\", initial);
    EXPECT_STREQ("D:\\work", pFolder->FormatProperty());
    // Three changes in all: the file chosen in the dialog, the typed path and the folder. The
    // cancelled dialog sent none.
    EXPECT_EQ(3u, m_host.m_changed.size());
}

TEST_F(PropListTest, DateAndTimeStartTogetherAndEditOnlyTheirPart)
{
    CBCGPDateTimeProp* pDate = static_cast<CBCGPDateTimeProp*>(Find("Date"));
    CBCGPDateTimeProp* pTime = static_cast<CBCGPDateTimeProp*>(Find("Time"));
    EXPECT_EQ(m_when, pDate->GetDate());
    EXPECT_EQ(pDate->GetDate(), pTime->GetDate());
    EXPECT_EQ(UINT(CBCGPDateTimeProp::DatePart), pDate->GetFlags());
    EXPECT_EQ(UINT(CBCGPDateTimeProp::TimePart), pTime->GetFlags());
    EXPECT_EQ(VT_DATE, pDate->GetValue().vt);
    SYSTEMTIME stStart = {};
    ASSERT_TRUE(::VariantTimeToSystemTime(m_when, &stStart));
    EXPECT_EQ(0, stStart.wMilliseconds);

    // Field order is year, month, day of week, day, hour, minute, second, milliseconds, giving 3
    // February 2001 at 13:14:15.
    SYSTEMTIME picked = {2001, 2, 0, 3, 13, 14, 15, 0};
    for (CBCGPDateTimeProp* pProp : {pDate, pTime}) {
        SCOPED_TRACE(pProp->GetName());
        HWND hPicker = StartEdit(pProp);
        ASSERT_NE(nullptr, hPicker);
        EXPECT_EQ(std::string(DATETIMEPICK_CLASSA), ClassOf(hPicker));
        SYSTEMTIME shown = {};
        // The picker opens on the entry's current moment.
        EXPECT_EQ(GDT_VALID, ::SendMessageA(hPicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)));
        EXPECT_EQ(stStart.wYear, shown.wYear);
        EXPECT_EQ(stStart.wDay, shown.wDay);
        ::SendMessageA(hPicker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&picked));
        EndWithKey(pProp, hPicker, VK_RETURN);
        SYSTEMTIME st = {};
        ASSERT_TRUE(::VariantTimeToSystemTime(pProp->GetDate(), &st));
        bool bDate = pProp == pDate;
        // The date entry takes only year, month and day from the picker and keeps its time. The
        // time entry takes only hour, minute and second and keeps its date.
        EXPECT_EQ(bDate ? 2001 : stStart.wYear, st.wYear);
        EXPECT_EQ(bDate ? 2 : stStart.wMonth, st.wMonth);
        EXPECT_EQ(bDate ? 3 : stStart.wDay, st.wDay);
        EXPECT_EQ(bDate ? stStart.wHour : 13, st.wHour);
        EXPECT_EQ(bDate ? stStart.wMinute : 14, st.wMinute);
        EXPECT_EQ(bDate ? stStart.wSecond : 15, st.wSecond);
        EXPECT_TRUE(pProp->IsModified());
        EXPECT_TRUE(m_list.IsValueBold(pProp));
    }
    EXPECT_EQ(2u, m_host.m_changed.size());
}

TEST_F(PropListTest, BrushDialogChangesKindColourAndOpacity)
{
    CBCGPBrushProp* pBack = static_cast<CBCGPBrushProp*>(Find("Background"));
    // The colour seam answers the dialog opened from the brush dialog's first colour button with
    // RGB(10, 20, 30).
    m_colorSeam.Set([](CHOOSECOLORA& cc) {
        cc.rgbResult = RGB(10, 20, 30);
        return TRUE;
    });
    struct Case
    {
        int nKind;
        const char* opacity;
        UINT idEnd;
    };
    // Cancel comes first, so the brush must still equal its original; then OK applies the change
    // and sends the only notification.
    const Case cases[] = {{0, "50", IDCANCEL}, {0, "50", IDOK}};
    for (const Case& c : cases) {
        bool bSeenDialog = false;
        // Runs inside the brush dialog's modal loop, because the click below returns only after
        // the dialog closes.
        ModalAction action([&] {
            HWND hDlg = FindThreadWindow("#32770");
            if (!hDlg)
                return false;
            bSeenDialog = true;
            HWND hCombo = ::GetDlgItem(hDlg, CBCGPBrushProp::idcGradientType);
            EXPECT_EQ(CBCGPBrush::GradientTypeCount, ::SendMessageA(hCombo, CB_GETCOUNT, 0, 0));
            // The dialog opens on the brush: kind 12 and opacity 0.75 shown as 75.
            EXPECT_EQ(12, ::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
            EXPECT_EQ(75u, ::GetDlgItemInt(hDlg, CBCGPBrushProp::idcOpacity, nullptr, FALSE));
            ::SendMessageA(hCombo, CB_SETCURSEL, WPARAM(c.nKind), 0);
            ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(CBCGPBrushProp::idcGradientType, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(hCombo));
            // Kind 0 has no gradient, so the second colour button is disabled.
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, CBCGPBrushProp::idcColor2)));
            ::SendMessageA(::GetDlgItem(hDlg, CBCGPBrushProp::idcColor1), BM_CLICK, 0, 0);
            ::SetDlgItemTextA(hDlg, CBCGPBrushProp::idcOpacity, c.opacity);
            ::SendMessageA(::GetDlgItem(hDlg, int(c.idEnd)), BM_CLICK, 0, 0);
            return true;
        });
        m_list.EnsureVisible(pBack);
        SendClick(m_list, pBack->GetButtonRect().CenterPoint());
        EXPECT_TRUE(bSeenDialog);
        const CBCGPBrush& brush = pBack->GetBrush();
        if (c.idEnd == IDOK) {
            EXPECT_EQ(0, int(brush.GetGradientType()));
            EXPECT_EQ(RGB(10, 20, 30), COLORREF(brush.GetColor()));
            EXPECT_DOUBLE_EQ(0.5, brush.GetOpacity());
            EXPECT_TRUE(pBack->IsModified());
            EXPECT_TRUE(m_list.IsValueBold(pBack));
            EXPECT_EQ(1u, m_host.m_changed.size());
        } else {
            EXPECT_TRUE(brush == pBack->GetOriginalBrush());
            EXPECT_TRUE(m_host.m_changed.empty());
        }
    }
    // Neither case touches the original brush, which keeps kind 12.
    EXPECT_EQ(12, int(pBack->GetOriginalBrush().GetGradientType()));
}

TEST_F(PropListTest, CommandLinksReportTheirIndexToTheParent)
{
    CRect rect0 = m_list.GetCommandRect(0);
    CRect rect1 = m_list.GetCommandRect(1);
    ASSERT_FALSE(rect0.IsRectEmpty());
    ASSERT_FALSE(rect1.IsRectEmpty());
    // Both links share the single row set in FillDemo.
    EXPECT_EQ(rect0.top, rect1.top);  // one line of links
    EXPECT_TRUE(m_list.GetCommandsRect().PtInRect(rect1.CenterPoint()));
    SendClick(m_list, rect1.CenterPoint());
    SendClick(m_list, rect0.CenterPoint());
    // Each click sends one notification, with wParam the grid's control ID and lParam the link's
    // index, in click order: link 1, then link 0.
    ASSERT_EQ(2u, m_host.m_commands.size());
    EXPECT_EQ(1u, m_host.m_commands[0].wParam);
    EXPECT_EQ(1, m_host.m_commands[0].lParam);
    EXPECT_EQ(0, m_host.m_commands[1].lParam);
    EXPECT_TRUE(m_host.m_changed.empty());
}

TEST_F(PropListTest, ContextMenuCarriesTheCustomItemsAfterTheStandardOnes)
{
    struct Case
    {
        LRESULT nState0;     // the parent's answer for the first custom item
        int nUps;            // keys up from the bottom before Enter; 0 closes the menu
        int nChosen;         // the custom item reported, -1 for none
    };
    // With nothing selected, Up wraps to the last item, so 2 ups reach custom item 2 (reported as
    // index 1) and 1 up reaches custom item 3 (index 2). The middle case grays and checks the
    // first custom item and closes the menu with Escape.
    const Case cases[] = {{0, 2, 1}, {MF_GRAYED | MF_CHECKED, 0, -1}, {0, 1, 2}};
    for (const Case& c : cases) {
        m_host.m_menuItems.clear();
        m_host.m_stateQueries.clear();
        m_host.m_nMenuState0 = c.nState0;
        CBCGPProp* pCaption = Find("Caption");
        CPoint pt = pCaption->GetNameRect().CenterPoint();
        m_list.ClientToScreen(&pt);
        std::vector<std::string> texts;
        std::vector<UINT> states;
        // Runs inside the menu's modal loop, because sending WM_CONTEXTMENU returns only once the
        // menu has closed. MN_GETHMENU gives the menu behind the menu window so its texts and
        // states can be read.
        ModalAction action([&] {
            HWND hMenuWnd = FindThreadWindow("#32768");
            if (!hMenuWnd)
                return false;
            HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageA(hMenuWnd, MN_GETHMENU, 0, 0));
            for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
                char sz[64] = {};
                ::GetMenuStringA(hMenu, UINT(i), sz, sizeof sz, MF_BYPOSITION);
                texts.push_back(sz);
                states.push_back(::GetMenuState(hMenu, UINT(i), MF_BYPOSITION));
            }
            // The keys are posted, not sent, so the menu's own loop handles them after this
            // callback returns.
            for (int i = 0; i < c.nUps; ++i)
                ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_UP, 1);
            if (c.nUps > 0) {
                ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_RETURN, 1);
            } else {
                ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_ESCAPE, 1);
            }
            return true;
        });
        ::SendMessageA(m_list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_list.GetSafeHwnd()), MAKELPARAM(pt.x, pt.y));
        ASSERT_TRUE(action.Done());
        // The right-click point is on Caption's name, so the menu also selects Caption.
        EXPECT_EQ(pCaption, m_list.GetCurSel());
        ASSERT_GE(texts.size(), 4u);
        size_t n = texts.size();
        EXPECT_EQ("Custom menu item 1", texts[n - 3]);
        EXPECT_EQ("Custom menu item 2", texts[n - 2]);
        EXPECT_EQ("Custom menu item 3", texts[n - 1]);
        EXPECT_EQ("", texts[n - 4]);  // a separator after the standard items
        EXPECT_EQ("Reset", texts[0]);
        EXPECT_EQ(c.nState0 ? UINT(MF_GRAYED | MF_CHECKED) : 0u, states[n - 3] & (MF_GRAYED | MF_CHECKED));
        EXPECT_EQ(0u, states[n - 2] & (MF_GRAYED | MF_DISABLED | MF_CHECKED));
        // One query per custom item, each carrying the entry the menu was opened for.
        ASSERT_EQ(3u, m_host.m_stateQueries.size());
        EXPECT_EQ(reinterpret_cast<LPARAM>(pCaption), m_host.m_stateQueries[0].lParam);
        if (c.nChosen < 0) {
            EXPECT_TRUE(m_host.m_menuItems.empty());
        } else {
            ASSERT_EQ(1u, m_host.m_menuItems.size());
            EXPECT_EQ(WPARAM(c.nChosen), m_host.m_menuItems[0].wParam);
            EXPECT_EQ(reinterpret_cast<LPARAM>(pCaption), m_host.m_menuItems[0].lParam);
        }
    }
    EXPECT_TRUE(m_host.m_changed.empty());
}

TEST_F(PropListTest, ResetFromTheContextMenuRestoresTheOriginalValue)
{
    CBCGPProp* pCaption = Find("Caption");
    // Setting the text counts as the first change.
    ASSERT_TRUE(pCaption->SetValueFromText("Changed"));
    ASSERT_TRUE(pCaption->IsModified());
    CPoint pt = pCaption->GetNameRect().CenterPoint();
    m_list.ClientToScreen(&pt);
    ModalAction action([&] {
        HWND hMenuWnd = FindThreadWindow("#32768");
        if (!hMenuWnd)
            return false;
        ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageA(hMenuWnd, WM_KEYDOWN, VK_RETURN, 1);
        return true;
    });
    ::SendMessageA(m_list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_list.GetSafeHwnd()), MAKELPARAM(pt.x, pt.y));
    ASSERT_TRUE(action.Done());
    EXPECT_STREQ("About KitDemo", pCaption->FormatProperty());
    EXPECT_FALSE(pCaption->IsModified());
    EXPECT_EQ(2u, m_host.m_changed.size());
}

TEST_F(PropListTest, HeaderAndDividerShareTheNameColumnWidth)
{
    CRect rectBefore = m_list.GetListRect();
    // The name column starts at half the list's width.
    EXPECT_EQ(rectBefore.Width() / 2, m_list.GetLeftColumnWidth());
    m_list.EnableHeaderCtrl(TRUE, "Property", "Value");
    CWnd* pHeader = m_list.GetHeaderCtrl();
    ASSERT_NE(nullptr, pHeader);
    EXPECT_EQ(2, pHeader->SendMessage(HDM_GETITEMCOUNT));
    char sz[32] = {};
    HDITEMA item = {};
    item.mask = HDI_TEXT | HDI_WIDTH;
    item.pszText = sz;
    item.cchTextMax = sizeof sz;
    ASSERT_TRUE(pHeader->SendMessage(HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ("Property", sz);
    // The header's first column is as wide as the name column, and the header sits directly above
    // the list.
    EXPECT_EQ(m_list.GetLeftColumnWidth(), item.cxy);
    CRect rectHeader;
    pHeader->GetWindowRect(rectHeader);
    m_list.ScreenToClient(rectHeader);
    EXPECT_EQ(rectHeader.bottom, m_list.GetListRect().top);

    // Dragging the divider between the columns moves both.
    CBCGPProp* pCaption = Find("Caption");
    // This point lies on the divider in Caption's row, and the hit test names both the entry and
    // the divider area.
    CPoint pt(m_list.GetListRect().left + m_list.GetLeftColumnWidth(), pCaption->GetRect().CenterPoint().y);
    CBCGPPropList::ClickArea area = CBCGPPropList::ClickNone;
    EXPECT_EQ(pCaption, m_list.HitTest(pt, &area));
    EXPECT_EQ(CBCGPPropList::ClickDivider, area);
    ::SendMessageA(m_list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::SendMessageA(m_list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, pt.y));
    ::SendMessageA(m_list, WM_LBUTTONUP, 0, MAKELPARAM(120, pt.y));
    // Dragging to x = 120 sets the name column to 120, and the header follows. The value cell
    // starts one pixel right of the divider, at the list's left plus 121.
    EXPECT_EQ(120, m_list.GetLeftColumnWidth());
    ASSERT_TRUE(pHeader->SendMessage(HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(120, item.cxy);
    EXPECT_EQ(m_list.GetListRect().left + 121, pCaption->GetValueRect().left);

    m_list.EnableHeaderCtrl(FALSE);
    EXPECT_EQ(nullptr, m_list.GetHeaderCtrl());
    // Turning the header off gives its height back to the list.
    EXPECT_EQ(rectBefore.top, m_list.GetListRect().top);
    EXPECT_TRUE(m_host.m_changed.empty());
}

TEST_F(PropListTest, DestroyingTheWindowDeletesTheEntries)
{
    EXPECT_EQ(6, m_list.GetPropertyCount());
    m_list.DestroyWindow();
    // Destroying the window deletes every entry.
    EXPECT_EQ(0, m_list.GetPropertyCount());

    // A grid without a window holds no entries and goes without one.
    CBCGPPropList unused;
    // A grid that was never created holds no entries and has no window.
    EXPECT_EQ(0, unused.GetPropertyCount());
    EXPECT_EQ(nullptr, unused.GetSafeHwnd());
}
