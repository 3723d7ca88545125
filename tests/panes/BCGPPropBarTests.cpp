// The property-grid pane in a window of its own: its grid's set-up and entries read through
// the grid's interface, an edit through the in-place editor, and the pane's life with and
// without windows.
#include <gtest/gtest.h>

#include "panes/BCGPPropBar.h"
#include "panes/PaneHost.h"

#include "uikit/propgrid/BCGPBrushProp.h"
#include "uikit/propgrid/BCGPColorProp.h"
#include "uikit/propgrid/BCGPDateTimeProp.h"
#include "uikit/propgrid/BCGPFileProp.h"
#include "uikit/propgrid/BCGPFontProp.h"
#include "uikit/theme/BCGPGlobalColors.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vela_test;

// Control ID passed to Create for every pane made through CreateIn, so each test's pane carries
// the same ID.
const UINT kPaneId = 1002;

// Subclass that only widens access: the using-declarations make the base's protected brushes,
// border colour and grid reachable by the tests, and CreateIn fixes the creation arguments.
class PropPane : public CBCGPPropBar
{
public:
    using CBCGPPropBar::m_brBackground;
    using CBCGPPropBar::m_brForeground;
    using CBCGPPropBar::m_clrBorder;
    using CBCGPPropBar::m_wndPropList;

    BOOL CreateIn(PaneHost& host)
    {
        // The pane starts 320 by 600; SetUp then resizes its client area to 320 by 640, which is
        // the size the layout checks expect.
        return Create("属性", host.Parent(), CRect(0, 0, 320, 600), TRUE, kPaneId,
                      WS_CHILD | WS_VISIBLE | CBRS_RIGHT);
    }
};

// Sends a button-down then button-up synchronously at pt, given in hWnd's client coordinates, so
// the target handles a whole click before this returns.
void SendClick(HWND hWnd, CPoint pt)
{
    ::SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    ::SendMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// The key-up lParam sets bits 30 and 31 (key was down, key is being released) with a repeat count
// of 1; the key-down sends a repeat count of 1 only.
void SendKey(HWND hWnd, UINT vk)
{
    ::SendMessageA(hWnd, WM_KEYDOWN, vk, 1);
    ::SendMessageA(hWnd, WM_KEYUP, vk, 0xC0000001);
}

std::string ClassOf(HWND hWnd)
{
    // Class names longer than 63 characters are cut to fit the zero-filled buffer, which keeps the
    // result terminated.
    char sz[64] = {};
    ::GetClassNameA(hWnd, sz, sizeof sz);
    return sz;
}

// Turns a text variant into a narrow string for comparison; other variant types give a fixed
// marker, so a wrongly typed value fails with a readable message.
std::string VariantText(const _variant_t& var)
{
    if (var.vt != VT_BSTR)
        return "<not text>";
    CString str;
    // A null BSTR is the COM form of an empty string, so it is read as "".
    AfxWideToAnsi(var.bstrVal ? var.bstrVal : L"", str);
    return str.GetString();
}

class PropBarTest : public ::testing::Test
{
protected:
    // Creates the pane in the host's parent, resizes it and pumps the pending messages so the
    // grid's layout has settled before any test reads it; a failed create stops the test.
    void SetUp() override
    {
        ASSERT_TRUE(m_pane.CreateIn(m_host));
        SetClientSize(m_pane, 320, 640);
        PumpPending();
    }

    CBCGPPropList& Grid() { return m_pane.m_wndPropList; }

    // The entry named pszName under the category pszParent (null: a top-level category).
    CBCGPProp* Find(const char* pszParent, const char* pszName)
    {
        CBCGPProp* pFound = nullptr;
        std::function<void(CBCGPProp*)> walk = [&](CBCGPProp* p) {
            const char* pszOwner = p->GetParent() ? p->GetParent()->GetName() : nullptr;
            const bool bParent = pszParent ? (pszOwner && std::strcmp(pszOwner, pszParent) == 0) : !pszOwner;
            if (!pFound && bParent && std::strcmp(p->GetName(), pszName) == 0)
                pFound = p;
            for (int i = 0; i < p->GetSubItemsCount(); ++i)
                walk(p->GetSubItem(i));
        };
        for (int i = 0; i < Grid().GetPropertyCount(); ++i)
            walk(Grid().GetProperty(i));
        return pFound;
    }

    // Scrolls pProp into view, expanding as needed, and clicks the middle of its value area to
    // open the in-place editor. An empty value rectangle (entry not laid out) gives nullptr. When
    // the entry has a button, the area is cut off at the button's left edge so the click lands on
    // the value and not the button. Returns the editor window, or nullptr if none opened.
    HWND StartEdit(CBCGPProp* pProp)
    {
        Grid().EnsureVisible(pProp, TRUE);
        CRect rect = pProp->GetValueRect();
        if (rect.IsRectEmpty())
            return nullptr;
        if (!pProp->GetButtonRect().IsRectEmpty())
            rect.right = pProp->GetButtonRect().left;
        SendClick(Grid(), rect.CenterPoint());
        return pProp->GetInPlaceWnd() ? pProp->GetInPlaceWnd()->GetSafeHwnd() : nullptr;
    }

    // The host is declared before the pane, so members are destroyed in reverse order and the pane
    // always goes before the window that parents it.
    PaneHost m_host;
    PropPane m_pane;
};

TEST_F(PropBarTest, GridFillsThePaneWithItsAreasTurnedOn)
{
    ASSERT_NE(nullptr, Grid().GetSafeHwnd());
    EXPECT_EQ(m_pane.m_hWnd, ::GetParent(Grid()));
    EXPECT_EQ(1, Grid().GetDlgCtrlID());
    // The grid covers the whole 320 by 640 client area set in SetUp.
    EXPECT_EQ(CRect(0, 0, 320, 640), RectInParent(Grid()));

    ASSERT_EQ(2, Grid().GetCommandCount());
    EXPECT_STREQ("Command 1...", Grid().GetCommand(0));
    EXPECT_STREQ("Command 2...", Grid().GetCommand(1));
    EXPECT_EQ(1, Grid().GetCommandsRows());
    ASSERT_EQ(3, Grid().GetCustomMenuItemCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("Custom menu item " + std::to_string(i + 1), Grid().GetCustomMenuItem(i).GetString());
    EXPECT_TRUE(Grid().IsToolBarEnabled());
    EXPECT_NE(nullptr, Grid().GetToolBar());
    EXPECT_TRUE(Grid().IsSearchBoxEnabled());
    EXPECT_NE(nullptr, Grid().GetSearchBox());
    EXPECT_FALSE(Grid().IsHeaderCtrl());
    EXPECT_TRUE(Grid().IsDescriptionArea());
    EXPECT_TRUE(Grid().IsVSDotNetLook());
    EXPECT_TRUE(Grid().IsMarkModifiedProperties());
    EXPECT_TRUE(Grid().IsContextMenuEnabled());
    EXPECT_EQ(0xFFFFu, Grid().GetContextMenuItems());
    EXPECT_FALSE(Grid().IsAlphabeticMode());
}

// What an entry is expected to be, as told apart by IsKind.
enum class Kind { Category, ValueList, Bool, Text, Int, Font, Color, Brush, File, Folder, Date, Time };

// One expected entry: its parent's name, its own name, its kind and its description text.
struct Entry
{
    const char* pszParent;  // null: top level
    const char* pszName;
    Kind kind;
    const char* pszDescr;
};

// Listed in the order of a depth-first walk of the grid, each parent before its children, so row i
// is compared with the i-th entry visited: 26 rows under 6 top-level entries.
const Entry kEntries[] = {
    {nullptr, "Appearance", Kind::Category, ""},
    {"Appearance", "3D Look", Kind::Bool,
     "Specifies the dialog's font will be non-bold and controls will have a 3D border"},
    {"Appearance", "Border", Kind::Text, "One of: None, Thin, Resizable, or Dialog Frame"},
    {"Appearance", "Caption", Kind::Text, "Specifies the text that will be displayed in the dialog's title bar"},
    {nullptr, "Window Size", Kind::ValueList, ""},
    {"Window Size", "Height", Kind::Int, "Specifies the dialog's height"},
    {"Window Size", "Width", Kind::Int, "Specifies the dialog's width"},
    {nullptr, "Font", Kind::Category, ""},
    {"Font", "Font", Kind::Font, "Specifies the default font for the dialog"},
    {"Font", "Use System Font", Kind::Bool, "Specifies that the dialog uses MS Shell Dlg font"},
    {nullptr, "Brushes", Kind::Category, ""},
    {"Brushes", "Border Color", Kind::Color, "Specifies the default dialog border color"},
    {"Brushes", "Background", Kind::Brush, "Specifies the default background"},
    {"Brushes", "Foreground", Kind::Brush, "Specifies the default foreground"},
    {nullptr, "Misc", Kind::Category, ""},
    {"Misc", "(Name)", Kind::Text, ""},
    {"Misc", "Icon", Kind::File, "Specifies the dialog icon"},
    {"Misc", "Folder", Kind::Folder, ""},
    {"Misc", "Date", Kind::Date, "Set a date"},
    {"Misc", "Time", Kind::Time, "Set a time"},
    {nullptr, "Hierarchy", Kind::Category, ""},
    {"Hierarchy", "First sub-level", Kind::Category, ""},
    {"First sub-level", "Second sub-level", Kind::Category, ""},
    {"Second sub-level", "Item 1", Kind::Text, "This is a description"},
    {"Second sub-level", "Item 2", Kind::Text, "This is a description"},
    {"Second sub-level", "Item 3", Kind::Text, "This is a description"},
};

// Class checks are exact, so a derived class never passes for its base. Plain CBCGPProp entries
// are told apart by group, value-list flag and variant type; file and date-time entries are told
// apart by their folder flag or their date/time flags.
bool IsKind(CBCGPProp* p, Kind kind)
{
    CRuntimeClass* pClass = p->GetRuntimeClass();
    const bool bPlain = pClass == RUNTIME_CLASS(CBCGPProp);
    switch (kind) {
    case Kind::Category:
        return bPlain && p->IsGroup() && !p->IsValueList();
    case Kind::ValueList:
        return bPlain && p->IsGroup() && p->IsValueList();
    case Kind::Bool:
        return bPlain && !p->IsGroup() && p->GetValue().vt == VT_BOOL;
    case Kind::Text:
        return bPlain && !p->IsGroup() && p->GetValue().vt == VT_BSTR;
    case Kind::Int:
        return bPlain && !p->IsGroup() && p->GetValue().vt == VT_I4;
    case Kind::Font:
        return pClass == RUNTIME_CLASS(CBCGPFontProp);
    case Kind::Color:
        return pClass == RUNTIME_CLASS(CBCGPColorProp);
    case Kind::Brush:
        return pClass == RUNTIME_CLASS(CBCGPBrushProp);
    case Kind::File:
        return pClass == RUNTIME_CLASS(CBCGPFileProp) && !static_cast<CBCGPFileProp*>(p)->IsFolder();
    case Kind::Folder:
        return pClass == RUNTIME_CLASS(CBCGPFileProp) && static_cast<CBCGPFileProp*>(p)->IsFolder();
    case Kind::Date:
        return pClass == RUNTIME_CLASS(CBCGPDateTimeProp) &&
               static_cast<CBCGPDateTimeProp*>(p)->GetFlags() == CBCGPDateTimeProp::DatePart;
    case Kind::Time:
        return pClass == RUNTIME_CLASS(CBCGPDateTimeProp) &&
               static_cast<CBCGPDateTimeProp*>(p)->GetFlags() == CBCGPDateTimeProp::TimePart;
    }
    return false;
}

TEST_F(PropBarTest, EntriesComeInOrderWithTheirKindsAndDescriptions)
{
    // Every entry, depth first, in the order the grid holds them.
    std::vector<CBCGPProp*> all;
    std::function<void(CBCGPProp*)> walk = [&](CBCGPProp* p) {
        all.push_back(p);
        for (int i = 0; i < p->GetSubItemsCount(); ++i)
            walk(p->GetSubItem(i));
    };
    // Appearance, Window Size, Font, Brushes, Misc and Hierarchy.
    ASSERT_EQ(6, Grid().GetPropertyCount());
    for (int i = 0; i < Grid().GetPropertyCount(); ++i)
        walk(Grid().GetProperty(i));
    ASSERT_EQ(std::size(kEntries), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Entry& e = kEntries[i];
        CBCGPProp* p = all[i];
        EXPECT_STREQ(e.pszName, p->GetName()) << i;
        if (e.pszParent)
            EXPECT_STREQ(e.pszParent, p->GetParent() ? p->GetParent()->GetName() : "") << e.pszName;
        else
            EXPECT_EQ(nullptr, p->GetParent()) << e.pszName;
        EXPECT_TRUE(IsKind(p, e.kind)) << e.pszName << " is " << p->GetRuntimeClass()->m_lpszClassName;
        EXPECT_STREQ(e.pszDescr, p->GetDescription()) << e.pszName;
        EXPECT_EQ(0u, p->GetData()) << e.pszName;
        // Every entry is expected to be enabled except "(Name)".
        EXPECT_EQ(std::strcmp(e.pszName, "(Name)") != 0, p->IsEnabled() != FALSE) << e.pszName;
        EXPECT_FALSE(p->IsModified()) << e.pszName;
    }
}

TEST_F(PropBarTest, ValuesOptionsAndRanges)
{
    CBCGPProp* p3d = Find("Appearance", "3D Look");
    EXPECT_EQ(VARIANT_FALSE, p3d->GetValue().boolVal);
    EXPECT_EQ(VARIANT_TRUE, Find("Font", "Use System Font")->GetValue().boolVal);
    EXPECT_EQ("About KitDemo", VariantText(Find("Appearance", "Caption")->GetValue()));
    EXPECT_EQ("IDD_ABOUT_BOX (dialog)", VariantText(Find("Misc", "(Name)")->GetValue()));
    for (int i = 1; i <= 3; ++i) {
        const std::string name = "Item " + std::to_string(i);
        EXPECT_EQ("Value " + std::to_string(i), VariantText(Find("Second sub-level", name.c_str())->GetValue()));
    }

    // "Border": four options, each once; the initial value is the last; no free typing.
    CBCGPProp* pBorder = Find("Appearance", "Border");
    // The value is the last of the four options, so the option list can be checked against it.
    EXPECT_EQ("Dialog Frame", VariantText(pBorder->GetValue()));
    ASSERT_EQ(4, pBorder->GetOptionCount());
    const char* options[] = {"None", "Thin", "Resizable", "Dialog Frame"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(options[i], pBorder->GetOption(i));
    EXPECT_FALSE(pBorder->IsAllowEdit());

    struct Spin
    {
        const char* pszName;
        long nValue;
    };
    // Both size entries are expected to be 4-byte integers with a spin control limited to 0
    // through 1000.
    for (const Spin& s : {Spin{"Height", 250}, Spin{"Width", 150}}) {
        CBCGPProp* p = Find("Window Size", s.pszName);
        EXPECT_EQ(VT_I4, p->GetValue().vt) << s.pszName;
        EXPECT_EQ(s.nValue, p->GetValue().lVal) << s.pszName;
        EXPECT_TRUE(p->IsSpinEnabled()) << s.pszName;
        EXPECT_EQ(0, p->GetMinValue()) << s.pszName;
        EXPECT_EQ(1000, p->GetMaxValue()) << s.pszName;
    }
    EXPECT_TRUE(Find(nullptr, "Window Size")->IsValueList());

    // The font: the stock GUI font with the face name "Arial".
    auto* pFont = static_cast<CBCGPFontProp*>(Find("Font", "Font"));
    LOGFONTA lfStock = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lfStock, &lfStock);
    const LOGFONTA* plf = pFont->GetLogFont();
    EXPECT_STREQ("Arial", plf->lfFaceName);
    // Compares every LOGFONT field that comes before the face name, so height, weight, charset and
    // the rest must match the stock font and only the face name may differ.
    EXPECT_EQ(0, std::memcmp(&lfStock, plf, offsetof(LOGFONTA, lfFaceName)));
    EXPECT_EQ(DWORD(CF_SCREENFONTS | CF_EFFECTS), pFont->GetFontDialogFlags());
    // CF_SCREENFONTS is 0x1 and CF_EFFECTS is 0x100, so together they give 0x101.
    EXPECT_EQ(0x101u, pFont->GetFontDialogFlags());
    EXPECT_EQ(COLORREF(-1), pFont->GetColor());

    // The colour: orange, an "Other..." button and an automatic "Default" in the bar-shadow colour.
    auto* pColor = static_cast<CBCGPColorProp*>(Find("Brushes", "Border Color"));
    EXPECT_EQ(RGB(255, 165, 0), pColor->GetColor());
    EXPECT_STREQ("Other...", pColor->GetOtherButtonLabel());
    EXPECT_STREQ("Default", pColor->GetAutomaticButtonLabel());
    EXPECT_EQ(BCGPGetBarShadowColor(), pColor->GetAutomaticColor());
    EXPECT_TRUE(pColor->IsKitColors());

    // The brushes are copies of the pane's.
    EXPECT_TRUE(static_cast<CBCGPBrushProp*>(Find("Brushes", "Background"))->GetBrush() == m_pane.m_brBackground);
    EXPECT_TRUE(static_cast<CBCGPBrushProp*>(Find("Brushes", "Foreground"))->GetBrush() == m_pane.m_brForeground);

    auto* pIcon = static_cast<CBCGPFileProp*>(Find("Misc", "Icon"));
    EXPECT_TRUE(pIcon->IsOpenFileDialog());
    EXPECT_STREQ("ico", pIcon->GetDefExt());
    EXPECT_STREQ("Icon Files (*.ico)|*.ico|All Files (*.*)|*.*||", pIcon->GetFilter());
    EXPECT_EQ(0u, pIcon->GetFileDialogFlags());
    EXPECT_EQ("", VariantText(pIcon->GetValue()));
    EXPECT_EQ("c:\\", VariantText(Find("Misc", "Folder")->GetValue()));

    // "Date" and "Time": one moment, now, in whole seconds.
    auto* pDate = static_cast<CBCGPDateTimeProp*>(Find("Misc", "Date"));
    auto* pTime = static_cast<CBCGPDateTimeProp*>(Find("Misc", "Time"));
    // Both entries hold the same DATE value, so they were filled from one moment.
    EXPECT_EQ(pDate->GetDate(), pTime->GetDate());
    // A DATE counts days, so multiplying by 86400 gives seconds; a fractional part under a
    // millisecond counts as whole seconds.
    const double seconds = pDate->GetDate() * 86400.0;
    EXPECT_NEAR(0.0, seconds - std::round(seconds), 1e-3);
    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    DATE now = 0;
    ::SystemTimeToVariantTime(&st, &now);
    // The stored moment must be within one minute (60/86400 of a day) of the local time now.
    EXPECT_NEAR(now, pDate->GetDate(), 60.0 / 86400.0);
}

TEST_F(PropBarTest, PaneMembersKeepTheirConstructorValues)
{
    // 165/255 is the green channel of RGB(255, 165, 0) on a 0 to 1 scale, and the next line checks
    // that converting back gives the same COLORREF.
    EXPECT_TRUE(m_pane.m_clrBorder == CBCGPColor(1.0, 165.0 / 255.0, 0.0, 1.0));
    EXPECT_EQ(RGB(255, 165, 0), COLORREF(m_pane.m_clrBorder));
    const CBCGPBrush& back = m_pane.m_brBackground;
    EXPECT_TRUE(back.GetColor() == CBCGPColor(0xB0 / 255.0, 0xC4 / 255.0, 0xDE / 255.0, 1.0));
    EXPECT_TRUE(back.GetGradientColor() == CBCGPColor(1.0, 1.0, 1.0, 1.0));
    EXPECT_EQ(12, int(back.GetGradientType()));
    EXPECT_DOUBLE_EQ(0.75, back.GetOpacity());
    const CBCGPBrush& fore = m_pane.m_brForeground;
    EXPECT_TRUE(fore.GetColor() == CBCGPColor(0x46 / 255.0, 0x82 / 255.0, 0xB4 / 255.0, 1.0));
    EXPECT_TRUE(fore.GetGradientColor() == CBCGPColor());
    EXPECT_EQ(0, int(fore.GetGradientType()));
    EXPECT_DOUBLE_EQ(1.0, fore.GetOpacity());
}

TEST_F(PropBarTest, HierarchyStartsCollapsedTheOthersExpanded)
{
    CBCGPProp* pHierarchy = Find(nullptr, "Hierarchy");
    EXPECT_FALSE(pHierarchy->IsExpanded());
    EXPECT_TRUE(pHierarchy->IsVisible());
    for (const char* name : {"Appearance", "Window Size", "Font", "Brushes", "Misc"})
        EXPECT_TRUE(Find(nullptr, name)->IsExpanded()) << name;
    for (const char* name : {"First sub-level", "Second sub-level"}) {
        // Picks the right parent for each name: the first sub-level sits under Hierarchy, the
        // second under the first.
        CBCGPProp* p = Find(name == std::string("First sub-level") ? "Hierarchy" : "First sub-level", name);
        EXPECT_TRUE(p->IsExpanded()) << name;
        // Both sub-levels are expanded themselves, yet stay hidden because Hierarchy above them is
        // collapsed.
        EXPECT_FALSE(p->IsVisible()) << name;
    }
    for (const char* name : {"Item 1", "Item 2", "Item 3"})
        EXPECT_FALSE(Find("Second sub-level", name)->IsVisible()) << name;
}

// One edit: the entry, the text typed into its editor, the text the entry is expected to show
// after Enter, and whether it should then count as modified.
struct EditCase
{
    const char* pszParent;
    const char* pszName;
    const char* pszTyped;
    const char* pszShown;  // what the entry shows afterwards
    bool bModified;
};

class PropBarEdit : public PropBarTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(PropBarEdit, ChangesOnlyTheGrid)
{
    const EditCase& c = GetParam();
    CBCGPProp* p = Find(c.pszParent, c.pszName);
    ASSERT_NE(nullptr, p);
    HWND hEditor = StartEdit(p);
    ASSERT_NE(nullptr, hEditor);
    EXPECT_EQ("Edit", ClassOf(hEditor));
    ::SetWindowTextA(hEditor, c.pszTyped);
    SendKey(hEditor, VK_RETURN);
    // The commit may arrive through queued messages, so messages are pumped until editing ends or
    // the limit passes.
    EXPECT_TRUE(PumpUntil([&] { return !p->IsInPlaceEditing(); }, 3000));
    EXPECT_STREQ(c.pszShown, p->FormatProperty());
    EXPECT_EQ(c.bModified, p->IsModified() != FALSE);
    // Modified values are drawn bold because marking of modified properties is on.
    EXPECT_EQ(c.bModified, Grid().IsValueBold(p) != FALSE);

    // The pane's own values and the other entries stay as they were.
    EXPECT_EQ(RGB(255, 165, 0), COLORREF(m_pane.m_clrBorder));
    EXPECT_DOUBLE_EQ(0.75, m_pane.m_brBackground.GetOpacity());
    EXPECT_FALSE(Find("Appearance", "Border")->IsModified());
    EXPECT_TRUE(::IsWindow(Grid()));
}

// Width 1001 is above the 1000 maximum, so the entry is expected to keep 150 and stay unmodified.
// Item 2 is given its current text "Value 2", so it too is expected to stay unmodified.
INSTANTIATE_TEST_SUITE_P(
    Entries, PropBarEdit,
    ::testing::Values(EditCase{"Appearance", "Caption", "关于 Vela", "关于 Vela", true},
                      EditCase{"Window Size", "Height", "320", "320", true},
                      EditCase{"Window Size", "Width", "1001", "150", false},
                      EditCase{"Second sub-level", "Item 2", "Value 2", "Value 2", false}),
    [](const ::testing::TestParamInfo<EditCase>& info) {
        // Test names may hold only letters, digits and underscores, so spaces become underscores
        // and the index is added to keep names unique: "Item 2" at index 3 becomes "Item_2_3".
        std::string name = info.param.pszName;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name + "_" + std::to_string(info.index);
    });

TEST_F(PropBarTest, BorderIsChosenNotTyped)
{
    CBCGPProp* pBorder = Find("Appearance", "Border");
    HWND hEditor = StartEdit(pBorder);
    ASSERT_NE(nullptr, hEditor);
    // Class names are compared without regard to case.
    EXPECT_EQ(0, ::lstrcmpiA("ComboBox", ClassOf(hEditor).c_str()));
    // The low two style bits choose the combo type, and 3 is CBS_DROPDOWNLIST, a list with no
    // typing.
    EXPECT_EQ(DWORD(CBS_DROPDOWNLIST), DWORD(::GetWindowLongPtrA(hEditor, GWL_STYLE) & 3));
    EXPECT_EQ(4, int(::SendMessageA(hEditor, CB_GETCOUNT, 0, 0)));
    // Escape cancels the edit, so the value must still be the initial "Dialog Frame".
    SendKey(hEditor, VK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&] { return !pBorder->IsInPlaceEditing(); }, 3000));
    EXPECT_EQ("Dialog Frame", VariantText(pBorder->GetValue()));
}

TEST_F(PropBarTest, CommandsAndCustomMenuItemsAreAnsweredWithZero)
{
    // A click on a link reaches the pane, which does nothing with it.
    CRect rectLink = Grid().GetCommandRect(0);
    ASSERT_FALSE(rectLink.IsRectEmpty());
    SendClick(Grid(), rectLink.CenterPoint());
    EXPECT_TRUE(::IsWindow(m_pane.m_hWnd));
    EXPECT_EQ(0, m_pane.SendMessage(BCGM_PROPERTY_COMMAND_CLICKED, 1, 1));
    EXPECT_EQ(0, m_pane.SendMessage(BCGM_PROPERTY_MENU_ITEM_SELECTED, 2, 0));
    // The custom items are asked for their state and shown enabled and unticked.
    for (WPARAM i = 0; i < 3; ++i)
        EXPECT_EQ(0, m_pane.SendMessage(BCGM_PROPERTY_GET_MENU_ITEM_STATE, i,
                                        reinterpret_cast<LPARAM>(Find("Appearance", "Caption"))));
    EXPECT_FALSE(Find("Appearance", "Caption")->IsModified());
}

TEST_F(PropBarTest, FocusGoesToTheGridAndSizeFollowsThePane)
{
    // The host's parent gets focus first, so the pane's SetFocus runs inside the active window and
    // can pass focus on to the grid.
    ASSERT_TRUE(FocusWindow(m_host.Parent()->m_hWnd));
    m_pane.SetFocus();
    EXPECT_EQ(Grid().m_hWnd, ::GetFocus());

    SetClientSize(m_pane, 250, 300);
    EXPECT_EQ(CRect(0, 0, 250, 300), RectInParent(Grid()));
    // A zero-sized pane gives a zero-sized grid.
    SetClientSize(m_pane, 0, 0);
    EXPECT_EQ(CRect(0, 0, 0, 0), RectInParent(Grid()));
}

TEST_F(PropBarTest, MessagesWithoutTheGridWindowAreHarmless)
{
    // Only the grid's window is destroyed; the pane keeps its own, so layout, focus and painting
    // must now run with no grid window.
    Grid().DestroyWindow();
    ASSERT_EQ(nullptr, Grid().GetSafeHwnd());
    SetClientSize(m_pane, 200, 200);
    m_pane.UpdateLayout();
    ASSERT_TRUE(FocusWindow(m_host.Parent()->m_hWnd));
    m_pane.SetFocus();
    // With no grid to receive it, focus stays on the pane itself.
    EXPECT_EQ(m_pane.m_hWnd, ::GetFocus());
    m_pane.RedrawWindow();
    PaintNow(m_pane.m_hWnd);
}

// The pane object is never created as a window, so the grid has no window and no entries, yet the
// border colour already has its value.
TEST(PropBarLife, WithoutAWindowThereIsNoGridAndNothingToLayOut)
{
    PropPane pane;
    pane.UpdateLayout();
    EXPECT_EQ(nullptr, pane.m_hWnd);
    EXPECT_EQ(nullptr, pane.m_wndPropList.GetSafeHwnd());
    EXPECT_EQ(0, pane.m_wndPropList.GetPropertyCount());
    EXPECT_EQ(RGB(255, 165, 0), COLORREF(pane.m_clrBorder));
}

TEST(PropBarLife, DestroyedWithItsWindowOrAfterIt)
{
    PaneHost host;
    HWND hGrid = nullptr;
    {
        // Leaving this scope destroys the pane object, and its grid window must go with it.
        PropPane pane;
        ASSERT_TRUE(pane.CreateIn(host));
        hGrid = pane.m_wndPropList.m_hWnd;
        ASSERT_TRUE(::IsWindow(hGrid));
    }
    EXPECT_FALSE(::IsWindow(hGrid));

    PropPane pane;
    ASSERT_TRUE(pane.CreateIn(host));
    hGrid = pane.m_wndPropList.m_hWnd;
    // Destroying the window while the object lives on must also destroy the grid window and empty
    // its entries.
    EXPECT_TRUE(pane.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hGrid));
    EXPECT_EQ(0, pane.m_wndPropList.GetPropertyCount());
}

} // namespace
