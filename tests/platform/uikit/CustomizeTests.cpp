// Customising the toolbars: the customisation dialog's toolbars section (user toolbars made,
// renamed, deleted, at most as many as there are reserved ids) and commands section (the
// menu's commands by menu, dragged onto a toolbar), the button menu while customising, and
// user toolbars and button styles kept with the workspace.
//
// Index of this file:
// --- The toolbars section
// --- The commands section
// --- The button menu
// --- Kept with the workspace
#include <gtest/gtest.h>

#include "BarsHost.h"
#include "WorkspaceHost.h"
#include "harness/MessageBoxes.h"
#include "harness/ScopedSeam.h"
#include "mainframe/MainFrameWiring.h"
#include "resource.h"
#include "uikit/bars/BCGPToolbarCustomize.h"
#include "uikit/bars/BCGPToolbarNameDialog.h"
#include "uikit/bars/BCGPUserToolBar.h"
#include "uikit/frame/BCGPMiniFrameWnd.h"

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

using namespace vela_test;

namespace {

// The id the tests expect the first user toolbar to get; later ones run upward from it, one per
// toolbar, and the saved workspace names its registry values and keys after these ids in decimal,
// as in "59432".
const UINT kFirstUserId = 59432;

// The program's reserved ids for user toolbars, for one test (the workspace applies them
// when it loads the state; these tests make frames without one too).
class UserToolbarIds
{
public:
    // Remembers the range in force before narrowing it, so the destructor can put it back and one
    // test's range does not reach the next.
    UserToolbarIds()
        : m_uiFirst(CBCGPUserToolBar::GetFirstID()), m_uiLast(CBCGPUserToolBar::GetLastID())
    {
        // The range comes from the same options the main toolbar is set up with, so these tests
        // see the ids the program itself reserves.
        CBCGPToolbarOptions options = MainToolbarOptions();
        CBCGPUserToolBar::SetIDRange(options.m_nUserToolbarCommandIDFirst, options.m_nUserToolbarCommandIDLast);
    }
    // Restores the range saved at construction; the tests declare this object before the host, so
    // the restore runs after the frame and its toolbars are gone.
    ~UserToolbarIds() { CBCGPUserToolBar::SetIDRange(m_uiFirst, m_uiLast); }
    // Not copyable: a copy would restore the saved range a second time, possibly after something
    // else had changed it.
    UserToolbarIds(const UserToolbarIds&) = delete;
    UserToolbarIds& operator=(const UserToolbarIds&) = delete;

private:
    // The range in force before construction, put back by the destructor.
    UINT m_uiFirst;
    UINT m_uiLast;
};

// The customisation dialog of a frame, open and out of the way of the toolbars; closed with
// its Close button when the test is done with it.
class OpenCustomize
{
public:
    // Opens the dialog modeless; on a failed Create the pointer is cleared and hWnd stays null,
    // which the tests check through dialog before using any other member.
    explicit OpenCustomize(CFrameWnd* pFrame)
    {
        dialog = new CBCGPToolbarCustomize(pFrame, TRUE, 15);
        if (!dialog->Create()) {
            dialog = nullptr;
            return;
        }
        hWnd = dialog->m_hWnd;
        // Moved to 400,400 without resizing, activating or changing the z-order, so it covers none
        // of the docked toolbars the tests click and the frame stays active.
        dialog->SetWindowPos(nullptr, 400, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Painted before the tests hit-test or measure anything in it.
        PaintNow(hWnd);
    }
    // Closes through Close, which does nothing if the test already closed the dialog.
    ~OpenCustomize() { Close(); }
    OpenCustomize(const OpenCustomize&) = delete;
    OpenCustomize& operator=(const OpenCustomize&) = delete;

    // Both members are cleared whatever state the window was in, so an explicit Close followed by
    // the destructor sends IDCANCEL only once.
    void Close()
    {
        // IsWindow keeps the message from going to a dialog already destroyed by other means.
        if (hWnd && ::IsWindow(hWnd)) {
            ::SendMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
            // Waits, pumping messages, until the window is really gone, so later checks on the
            // status bar or the button menu see the state after closing.
            PumpUntil([&] { return !::IsWindow(hWnd); });
        }
        hWnd = nullptr;
        dialog = nullptr;
    }
    // Looks up a child of the dialog by its id; an unknown id gives null.
    HWND Item(int nID) const { return ::GetDlgItem(hWnd, nID); }
    // Sends the WM_COMMAND a click on a push button sends its parent: the id with BN_CLICKED in
    // the high word and the button's handle as lParam. A disabled button pressed this way still
    // delivers the command, which the tests use to check that the handlers refuse it.
    void Press(int nID) const
    {
        ::SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(nID)));
    }
    bool Enabled(int nID) const { return ::IsWindowEnabled(Item(nID)) != FALSE; }

    // The check box of a row of the toolbar list: 1 unchecked, 2 checked.
    int Check(int iRow) const
    {
        // LVM_GETITEMSTATE returns only the bits asked for, here the state image index.
        const LRESULT state = ::SendMessageA(Item(CBCGPToolbarCustomize::IDC_TOOLBARS_LIST), LVM_GETITEMSTATE,
                                             WPARAM(iRow), LVIS_STATEIMAGEMASK);
        // The state image index sits in bits 12 to 15 of the item state; a state of 0x2000, for
        // example, shifts down to 2, the checked box, and 0 would mean no check box.
        return int((state & LVIS_STATEIMAGEMASK) >> 12);
    }
    // A click on that check box.
    void ClickCheck(int iRow) const
    {
        HWND hList = Item(CBCGPToolbarCustomize::IDC_TOOLBARS_LIST);
        RECT rcRow = {};
        // For LVM_GETITEMRECT the list view reads the left field as the kind of rectangle wanted,
        // so it must hold LVIR_BOUNDS before the call; the whole row's rectangle comes back.
        rcRow.left = LVIR_BOUNDS;
        ::SendMessageA(hList, LVM_GETITEMRECT, WPARAM(iRow), reinterpret_cast<LPARAM>(&rcRow));
        // No message gives the check box's position, so the row is scanned one pixel at a time
        // along its middle until a hit test reports the state icon of this same row.
        for (int x = rcRow.left; x < rcRow.right; ++x) {
            LVHITTESTINFO hit = {};
            hit.pt = CPoint(x, (rcRow.top + rcRow.bottom) / 2);
            // LVM_HITTEST returns the index of the item under the point; a point in another row or
            // off the state icon is passed over.
            if (::SendMessageA(hList, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) != iRow ||
                !(hit.flags & LVHT_ONITEMSTATEICON))
                continue;
            ::SendMessageA(hList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hit.pt.x, hit.pt.y));
            ::SendMessageA(hList, WM_LBUTTONUP, 0, MAKELPARAM(hit.pt.x, hit.pt.y));
            // One down/up pair at the first point found makes one click; returning stops the scan
            // from clicking again.
            return;
        }
        // Reached only when no pixel of the row hit its state icon; the test fails but goes on.
        ADD_FAILURE() << "no check box in row " << iRow;
    }

    // The toolbar list.
    std::vector<std::string> ToolbarRows() const
    {
        HWND hList = Item(CBCGPToolbarCustomize::IDC_TOOLBARS_LIST);
        std::vector<std::string> rows;
        // Rows are read by position from 0 to the count, so the result follows the list's display
        // order; an empty list gives an empty vector.
        for (int i = 0, n = int(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0)); i < n; ++i) {
            char text[128] = "";
            LVITEMA item = {};
            item.pszText = text;
            // A text longer than 127 characters comes back cut to fit the buffer with its
            // terminator.
            item.cchTextMax = sizeof text;
            ::SendMessageA(hList, LVM_GETITEMTEXTA, WPARAM(i), reinterpret_cast<LPARAM>(&item));
            rows.push_back(text);
        }
        return rows;
    }
    void SelectRow(int iRow) const
    {
        // Setting both selected and focused makes the row current as a click does, so the rename,
        // delete and reset buttons follow it; the state mask limits the change to these two bits.
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageA(Item(CBCGPToolbarCustomize::IDC_TOOLBARS_LIST), LVM_SETITEMSTATE, WPARAM(iRow),
                       reinterpret_cast<LPARAM>(&state));
    }

    // The category list and the command list.
    static std::vector<std::string> ListTexts(HWND hList)
    {
        std::vector<std::string> texts;
        // Reads every item in list order; the same code serves the category and the command list.
        for (int i = 0, n = int(::SendMessageA(hList, LB_GETCOUNT, 0, 0)); i < n; ++i) {
            char text[256] = "";
            ::SendMessageA(hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    std::vector<std::string> Categories() const { return ListTexts(Item(CBCGPToolbarCustomize::IDC_CATEGORIES_LIST)); }
    std::vector<std::string> Commands() const { return ListTexts(Item(CBCGPToolbarCustomize::IDC_COMMANDS_LIST)); }
    // Picks a category as a click on it does; false when there is none of that name.
    bool ShowCategory(const std::string& name) const
    {
        std::vector<std::string> categories = Categories();
        // The whole text must match; the first item of that name is picked.
        for (size_t i = 0; i < categories.size(); ++i) {
            if (categories[i] != name)
                continue;
            // LB_SETCURSEL alone does not notify the parent, so the LBN_SELCHANGE a click would
            // produce is sent by hand, and the dialog refills its command list.
            HWND hList = Item(CBCGPToolbarCustomize::IDC_CATEGORIES_LIST);
            ::SendMessageA(hList, LB_SETCURSEL, WPARAM(i), 0);
            ::SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(CBCGPToolbarCustomize::IDC_CATEGORIES_LIST, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(hList));
            return true;
        }
        return false;
    }
    // The position of the first command whose text equals name, or -1 when the shown category has
    // none; that position is what DragCommand and GetListedCommand take.
    int CommandItem(const std::string& name) const
    {
        std::vector<std::string> commands = Commands();
        for (size_t i = 0; i < commands.size(); ++i) {
            if (commands[i] == name)
                return int(i);
        }
        return -1;
    }
    // The command ids the list shows now, in order.
    std::vector<UINT> CommandIds() const
    {
        std::vector<UINT> ids;
        // Counts the shown commands through their texts and asks the dialog for the command behind
        // each position; a position without one is recorded as 0, which the all-commands test
        // checks never appears.
        for (int i = 0, n = int(Commands().size()); i < n; ++i)
            ids.push_back(dialog->GetListedCommand(i) ? dialog->GetListedCommand(i)->m_nID : 0);
        return ids;
    }

    // Drags item iItem of the command list to ptDrop of the toolbar and lets go there.
    void DragCommand(int iItem, CBCGPToolBar& toolBar, CPoint ptDrop) const
    {
        HWND hList = Item(CBCGPToolbarCustomize::IDC_COMMANDS_LIST);
        // The item's rectangle, in list client coordinates, gives the point the button is pressed
        // on.
        RECT rcItem = {};
        ::SendMessageA(hList, LB_GETITEMRECT, WPARAM(iItem), reinterpret_cast<LPARAM>(&rcItem));
        // The drop point arrives in toolbar client coordinates and is turned into screen and then
        // list client coordinates, because all three mouse messages go to the list; it may lie
        // well outside the list's own area.
        toolBar.ClientToScreen(&ptDrop);
        ::ScreenToClient(hList, &ptDrop);
        ::SendMessageA(hList, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(CRect(rcItem)));
        ::SendMessageA(hList, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
        ::SendMessageA(hList, WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
    }

    // Null when Create failed or after Close; the tests assert on it right after construction.
    CBCGPToolbarCustomize* dialog = nullptr;
    // The dialog's window, kept apart from dialog so Close can test it with IsWindow.
    HWND hWnd = nullptr;
};

// Answers the name dialog: records the name it starts with, and enters the next of the
// given names (an empty one cancels; past the end the name it starts with is kept).
class NameAnswers
{
public:
    // With no answers every default name is kept.
    explicit NameAnswers(std::vector<std::string> answers = {})
        : m_answers(std::move(answers)),
          m_seam(&CBCGPToolbarNameDialog::SetNameSeam, [this](CString& strName) -> BOOL {
              // Every call is recorded first, so offered also holds the names of cancelled dialogs
              // and of calls past the end of the answers.
              offered.push_back(strName.GetString());
              // Past the end TRUE is returned with strName untouched, which accepts the default
              // name; NameAnswers() thus keeps 自定义 1, 自定义 2 and so on.
              if (m_nNext >= m_answers.size())
                  return TRUE;
              const std::string& answer = m_answers[m_nNext++];
              // An empty answer returns FALSE, which cancels the dialog, and still uses up its
              // place in the list.
              if (answer.empty())
                  return FALSE;
              strName = answer.c_str();
              return TRUE;
          })
    {
    }

    // The names the dialog started with, in call order; tests compare it whole, by size or by its
    // last entry.
    std::vector<std::string> offered;

private:
    std::vector<std::string> m_answers;
    // Index of the next answer; advanced only when an answer is taken, so it never passes the end.
    size_t m_nNext = 0;
    // Declared last so it is built after m_answers and m_nNext, which its lambda reads through
    // this, and destroyed before them.
    ScopedSeam<CBCGPToolbarNameDialog::NameSeam> m_seam;
};

// The ids of the frame's user toolbars in the order GetFrameToolbars gives them; after two
// toolbars are made the tests expect {59432, 59433}.
std::vector<UINT> UserToolbarIdsOf(CWnd* pFrame)
{
    std::vector<UINT> ids;
    for (CBCGPUserToolBar* pToolBar : CBCGPUserToolBar::GetFrameToolbars(pFrame))
        ids.push_back(UINT(pToolBar->GetDlgCtrlID()));
    return ids;
}

// One item of a popup menu as built.
struct MenuItem
{
    // A separator is recorded as id 0 with empty text, enabled and unchecked, whatever its real
    // state, so expected lists can write every separator the same way.
    UINT nID;  // 0: a separator
    std::string text;
    bool bEnabled;
    bool bChecked;

    // All four fields must match, so a test fails on a changed state as well as on a changed id or
    // text.
    bool operator==(const MenuItem& o) const
    {
        return nID == o.nID && text == o.text && bEnabled == o.bEnabled && bChecked == o.bChecked;
    }
};

// Lets gtest print mismatching items readably, for example {0, "", enabled, unchecked} for a
// separator.
std::ostream& operator<<(std::ostream& os, const MenuItem& item)
{
    return os << "{" << item.nID << ", \"" << item.text << "\", " << (item.bEnabled ? "enabled" : "grayed") << ", "
              << (item.bChecked ? "checked" : "unchecked") << "}";
}

// Reads the menu by position, so the vector follows the order its items are shown in.
std::vector<MenuItem> MenuItems(HMENU hMenu)
{
    std::vector<MenuItem> items;
    for (int i = 0, n = ::GetMenuItemCount(hMenu); i < n; ++i) {
        char text[128] = "";
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof mii;
        // MIIM_FTYPE is needed to tell separators apart; MIIM_STRING with dwTypeData and cch
        // copies the text into the buffer.
        mii.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
        mii.dwTypeData = text;
        // Set anew on each pass, since the call overwrites cch with the length of the text it
        // copied.
        mii.cch = sizeof text;
        ::GetMenuItemInfoA(hMenu, UINT(i), TRUE, &mii);
        if (mii.fType & MFT_SEPARATOR) {
            items.push_back(MenuItem{0, "", true, false});
            continue;
        }
        // Enabled means not grayed and checked means MFS_CHECKED is set; other states are ignored.
        items.push_back(MenuItem{mii.wID, text, (mii.fState & MFS_GRAYED) == 0, (mii.fState & MFS_CHECKED) != 0});
    }
    return items;
}

// Answers the button menu: records the menus shown and chooses the given item.
class ButtonMenuAnswer
{
public:
    // The seam hands each shown menu to the lambda, which records its items and returns choice as
    // the item picked; 0 picks nothing.
    ButtonMenuAnswer()
        : m_seam(&CBCGPToolBar::SetButtonMenuSeam, [this](HMENU hMenu) -> UINT {
              // Recorded before returning, so a test can inspect the menu even when its choice is
              // 0.
              menus.push_back(MenuItems(hMenu));
              return choice;
          })
    {
    }

    // Read while the menu is shown, so it must be set before the right click; ChooseFromButtonMenu
    // does that.
    UINT choice = 0;
    // One entry per menu shown, in order; a click that opens no menu adds none, which the tests
    // count on.
    std::vector<std::vector<MenuItem>> menus;

private:
    ScopedSeam<CBCGPToolBar::ButtonMenuSeam> m_seam;
};

// A right click on button iIndex, with the item chosen from its menu (0: none).
void ChooseFromButtonMenu(ButtonMenuAnswer& answer, CBCGPToolBar& toolBar, int iIndex, UINT nItem)
{
    // The button's rectangle in toolbar client coordinates locates the click.
    CRect rect;
    toolBar.GetItemRect(iIndex, &rect);
    // Set before the click because the seam reads it while the menu is up.
    answer.choice = nItem;
    // A full right click, down then up, at the same point; outside customisation and without Alt
    // held it opens no menu, as the tests check.
    toolBar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, ClientPoint(rect));
    toolBar.SendMessage(WM_RBUTTONUP, 0, ClientPoint(rect));
}

// The size of the item's rectangle as laid out now; compared with the standard button size to tell
// the display styles apart.
CSize ButtonSize(CBCGPToolBar& toolBar, int iIndex)
{
    CRect rect;
    toolBar.GetItemRect(iIndex, &rect);
    return rect.Size();
}

// Joins a subkey onto the settings key with a backslash, so SubKeyOf("UserToolbars") is
// kSettingsKey followed by \UserToolbars.
std::string SubKeyOf(const std::string& sub)
{
    return std::string(kSettingsKey) + "\\" + sub;
}

// True when the key under HKEY_CURRENT_USER opens for reading; the handle is closed at once.
bool KeyExists(const std::string& key)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(hKey);
    return true;
}

// The string values of a key, as name=text.
std::vector<std::string> StringValues(const std::string& key)
{
    std::vector<std::string> values;
    // A key that does not exist gives an empty list rather than a failure.
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return values;
    // Enumeration ends at the first call that fails, normally ERROR_NO_MORE_ITEMS after the last
    // value; a name over 63 characters or data over 256 bytes also ends the list there.
    for (DWORD i = 0;; ++i) {
        char name[64] = "", data[256] = "";
        // The sizes are reset on every pass because RegEnumValueA overwrites them with the lengths
        // it wrote.
        DWORD cchName = sizeof name, cbData = sizeof data, dwType = 0;
        if (::RegEnumValueA(hKey, i, name, &cchName, nullptr, &dwType, reinterpret_cast<LPBYTE>(data), &cbData) !=
            ERROR_SUCCESS)
            break;
        // A value of any type other than REG_SZ shows as name=?, so a test still sees that it
        // exists.
        values.push_back(std::string(name) + "=" + (dwType == REG_SZ ? data : "?"));
    }
    ::RegCloseKey(hKey);
    return values;
}

// Creates the key when missing and writes the bytes exactly as given, so a test can store values
// of the wrong type or with odd contents.
void WriteRegValue(const std::string& key, const char* name, DWORD dwType, const std::string& bytes)
{
    HKEY hKey = nullptr;
    // A key that cannot be created stops the test; the write itself is not checked.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExA(hKey, name, 0, dwType, reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()));
    ::RegCloseKey(hKey);
}

// A zero-terminated string value's bytes.
std::string Sz(const std::string& text)
{
    // Keeps the terminating zero in the bytes, as a REG_SZ value stores it; Sz("ab") is three
    // bytes: a, b and zero.
    return std::string(text.c_str(), text.size() + 1);
}

// Tests of the toolbars in a frame that a workspace loads and saves (in this program's own
// registry root), with the program's theme and toolbar options.
class UserToolbarState : public ::testing::Test
{
protected:
    // Each test starts with no saved profile, so what it loads is only what it wrote itself.
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey); }
    // Deletes the profile again and restores the default look, so saved toolbars and button styles
    // do not reach later tests.
    void TearDown() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey);
        RestoreDefaultLook();
    }

    // Holds the program's user toolbar range for the whole test, across every host the test opens
    // and closes.
    UserToolbarIds m_ids;
};

} // namespace

// --- The toolbars section

TEST(CustomizeToolbars, NewRenameAndDeleteWorkOnUserToolbars)
{
    // Made before the host so the frame sees the reserved range, and destroyed after it.
    UserToolbarIds ids;
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // Gives the main toolbar a customise button; the new user toolbar is expected to carry the
    // same button and command.
    host.Main().EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "自定义...");
    // Three answers in order: the first New names the toolbar, the empty second cancels the next
    // New, and the third serves the rename.
    NameAnswers names({"我的工具栏", "", "播放控制"});
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    // Only the program's two toolbars are listed at first, with the first of them selected.
    EXPECT_EQ(customize.ToolbarRows(), (std::vector<std::string>{"标准", "显示模式"}));
    // The program's toolbar is selected: it can be reset, not renamed or deleted.
    EXPECT_TRUE(customize.Enabled(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR));
    EXPECT_FALSE(customize.Enabled(CBCGPToolbarCustomize::IDC_RENAME_TOOLBAR));
    EXPECT_FALSE(customize.Enabled(CBCGPToolbarCustomize::IDC_DELETE_TOOLBAR));
    EXPECT_TRUE(customize.Enabled(CBCGPToolbarCustomize::IDC_RESET_TOOLBAR));

    customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
    // The name dialog opened once, starting from the default name.
    EXPECT_EQ(names.offered, std::vector<std::string>{"自定义 1"});
    // The first user toolbar takes the first reserved id.
    CBCGPUserToolBar* pToolBar = CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId);
    ASSERT_NE(pToolBar, nullptr);
    EXPECT_EQ(WindowText(pToolBar->m_hWnd), "我的工具栏");
    // It floats beside the dialog.
    CBCGPMiniFrameWnd* pMiniFrame = pToolBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_EQ(::GetParent(pToolBar->m_hWnd), pMiniFrame->m_hWnd);
    EXPECT_EQ(WindowText(pMiniFrame->m_hWnd), "我的工具栏");
    CRect rectDialog, rectFloat;
    customize.dialog->GetWindowRect(&rectDialog);
    pMiniFrame->GetWindowRect(&rectFloat);
    // Beside the dialog on either side and level with its top, so the dialog does not hide it.
    EXPECT_TRUE(rectFloat.left >= rectDialog.right || rectFloat.right <= rectDialog.left);
    EXPECT_EQ(rectFloat.top, rectDialog.top);
    EXPECT_TRUE(pToolBar->IsVisible());
    EXPECT_EQ(pToolBar->GetCount(), 0);
    EXPECT_EQ(pToolBar->GetEnabledAlignment(), DWORD(CBRS_ALIGN_ANY));
    EXPECT_EQ(pToolBar->GetDockSite(), host.frame);
    EXPECT_TRUE(pToolBar->IsCustomizeButton());
    EXPECT_EQ(pToolBar->GetCustomizeCommand(), UINT(ID_VIEW_CUSTOMIZE));
    // Empty, it has room for a first button.
    EXPECT_TRUE(pToolBar->IsFloating());
    CRect rectBar;
    pToolBar->GetClientRect(&rectBar);
    // Even with no buttons its client area is at least one button high, so a command can be
    // dropped into it.
    EXPECT_GE(rectBar.Height(), CBCGPToolBar::GetButtonSize().cy);
    // Listed and selected, for rename and delete.
    EXPECT_EQ(customize.ToolbarRows(), (std::vector<std::string>{"标准", "显示模式", "我的工具栏"}));
    // Row 2 follows the program's two toolbars and is now selected, which enables rename and
    // delete and disables reset.
    EXPECT_EQ(customize.dialog->GetToolbarAt(2), pToolBar);
    EXPECT_TRUE(customize.Enabled(CBCGPToolbarCustomize::IDC_RENAME_TOOLBAR));
    EXPECT_TRUE(customize.Enabled(CBCGPToolbarCustomize::IDC_DELETE_TOOLBAR));
    EXPECT_FALSE(customize.Enabled(CBCGPToolbarCustomize::IDC_RESET_TOOLBAR));

    // A cancelled name makes nothing.
    customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
    // The cancelled dialog was offered the same default name, and no second id was taken.
    EXPECT_EQ(names.offered.back(), "自定义 1");
    EXPECT_EQ(UserToolbarIdsOf(host.frame), std::vector<UINT>{kFirstUserId});

    // Row 2 is selected again before renaming, so the rename applies to the user toolbar.
    customize.SelectRow(2);
    customize.Press(CBCGPToolbarCustomize::IDC_RENAME_TOOLBAR);
    EXPECT_EQ(names.offered.back(), "我的工具栏");
    EXPECT_EQ(WindowText(pToolBar->m_hWnd), "播放控制");
    EXPECT_EQ(customize.ToolbarRows(), (std::vector<std::string>{"标准", "显示模式", "播放控制"}));

    // The program's toolbars are neither renamed nor deleted.
    customize.SelectRow(0);
    // With row 0 selected delete is disabled; pressing delete and rename anyway must leave the
    // program's toolbar in place and named as before.
    EXPECT_FALSE(customize.Enabled(CBCGPToolbarCustomize::IDC_DELETE_TOOLBAR));
    customize.Press(CBCGPToolbarCustomize::IDC_DELETE_TOOLBAR);
    customize.Press(CBCGPToolbarCustomize::IDC_RENAME_TOOLBAR);
    EXPECT_TRUE(::IsWindow(host.Main().m_hWnd));
    EXPECT_EQ(WindowText(host.Main().m_hWnd), "标准");

    customize.SelectRow(2);
    // The handle is kept because the toolbar object is gone after the delete; IsWindow on it shows
    // the window was destroyed.
    HWND hToolBar = pToolBar->m_hWnd;
    customize.Press(CBCGPToolbarCustomize::IDC_DELETE_TOOLBAR);
    EXPECT_FALSE(::IsWindow(hToolBar));
    EXPECT_TRUE(UserToolbarIdsOf(host.frame).empty());
    EXPECT_EQ(customize.ToolbarRows(), (std::vector<std::string>{"标准", "显示模式"}));
    // Three name dialogs in all: the first New, the cancelled New and the rename; the delete and
    // the refused rename opened none.
    EXPECT_EQ(names.offered.size(), size_t(3));
}

TEST(CustomizeToolbars, TenAreMadeWithTheReservedIdsAndTheEleventhIsRefused)
{
    UserToolbarIds ids;
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    NameAnswers names;  // every default name kept
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    std::vector<UINT> expectedIds;
    std::vector<std::string> expectedNames;
    // Ten presses with no answers: the ids run from 59432 to 59441 and the names from 自定义 1 to 自定义
    // 10.
    for (int i = 1; i <= 10; ++i) {
        customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
        expectedIds.push_back(kFirstUserId + UINT(i - 1));
        expectedNames.push_back("自定义 " + std::to_string(i));
    }
    EXPECT_EQ(names.offered, expectedNames);
    EXPECT_EQ(UserToolbarIdsOf(host.frame), expectedIds);
    // The id minus kFirstUserId indexes the expected names, so each toolbar is checked against its
    // own id whatever order the list has.
    for (CBCGPUserToolBar* pToolBar : CBCGPUserToolBar::GetFrameToolbars(host.frame))
        EXPECT_EQ(WindowText(pToolBar->m_hWnd), expectedNames[size_t(pToolBar->GetDlgCtrlID()) - kFirstUserId]);

    // Records message boxes instead of showing them, so the refusal below can be read back.
    RecordedMessageBoxes boxes;
    customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
    // The eleventh New is refused with a message and no name dialog: offered stays at ten entries
    // and no toolbar is added.
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"最多只能创建 10 个自定义工具栏。"});
    EXPECT_EQ(names.offered.size(), size_t(10));
    EXPECT_EQ(UserToolbarIdsOf(host.frame).size(), size_t(10));

    // A deleted one frees its id for the next.
    customize.SelectRow(2 + 3);
    // Rows 0 and 1 are the program's toolbars, so row 5, selected just above, is the fourth user
    // toolbar, id kFirstUserId + 3.
    customize.Press(CBCGPToolbarCustomize::IDC_DELETE_TOOLBAR);
    customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
    // The new toolbar takes the freed id and the default name that goes with it, 自定义 4, and no
    // further message box appears.
    EXPECT_EQ(names.offered.back(), "自定义 4");
    EXPECT_NE(CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId + 3), nullptr);
    EXPECT_EQ(boxes.texts.size(), size_t(1));
}

TEST(CustomizeToolbars, TheStatusBarIsIdleAgainWhenTheDialogCloses)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    CRect rect;
    // Hovering the play button puts its prompt in the first status pane; closing the dialog must
    // bring the idle text back.
    host.Main().GetItemRect(host.Main().CommandToIndex(ID_PLAY), &rect);
    host.Main().SendMessage(WM_MOUSEMOVE, 0, ClientPoint(rect));
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "开始播放图像");
    customize.Close();
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "就绪");
}

TEST(CustomizeToolbars, TheChecksFollowTheToolbarsShownAndHiddenOutsideTheDialog)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    // Floated first, so the test can close it with its floating frame's close button.
    ASSERT_TRUE(display.FloatControlBar(CRect(CPoint(300, 300), CSize(2000, 10))));
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    // Row 1 of the dialog is the display toolbar; state image 2 means checked.
    ASSERT_EQ(customize.dialog->GetToolbarAt(1), &display);
    EXPECT_EQ(customize.Check(1), 2);

    // Closed by its floating frame's close button: unchecked.
    CBCGPMiniFrameWnd* pMiniFrame = display.GetParentMiniFrame();
    // The caption buttons are laid out before one is looked up and clicked.
    pMiniFrame->ArrangeCaptionButtons();
    ClickCaptionButton(pMiniFrame, pMiniFrame->FindCaptionButton(HTCLOSE));
    ASSERT_FALSE(display.IsVisible());
    EXPECT_EQ(customize.Check(1), 1);
    // A click on the check box shows it again.
    customize.ClickCheck(1);
    // Clicking the check box shows both the toolbar and its floating frame again.
    EXPECT_TRUE(display.IsVisible());
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    EXPECT_EQ(customize.Check(1), 2);

    // Hidden and shown by the frame (as the menu's list of toolbars does).
    host.frame->ShowControlBar(&host.Main(), FALSE, FALSE, TRUE);
    // Hiding the main toolbar through the frame, not the dialog, still clears the check of row 0
    // at once, and showing it sets the check again.
    EXPECT_EQ(customize.Check(0), 1);
    host.frame->ShowControlBar(&host.Main(), TRUE, FALSE, TRUE);
    EXPECT_EQ(customize.Check(0), 2);
}

TEST(CustomizeToolbars, ANewUserToolbarFloatsInAFrameWideEnoughForItsName)
{
    UserToolbarIds ids;
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // Made directly, without the dialog, and floated in a 60 by 60 rectangle, narrower than the
    // frame must be.
    CBCGPUserToolBar* pToolBar = CBCGPUserToolBar::CreateUserToolBar(host.frame, kFirstUserId, "自定义 1");
    ASSERT_NE(pToolBar, nullptr);
    ASSERT_TRUE(pToolBar->FloatControlBar(CRect(300, 300, 360, 360)));
    CBCGPMiniFrameWnd* pMiniFrame = pToolBar->GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    // Run after each change: the frame is at least 100 pixels wide, the caption leaves over 40
    // pixels before the close button, and the toolbar exactly fills the client area.
    auto check = [&] {
        CRect rect;
        pMiniFrame->GetWindowRect(&rect);
        EXPECT_GE(rect.Width(), 100);
        // The caption keeps room for the title beside the close button.
        pMiniFrame->ArrangeCaptionButtons();
        CBCGPCaptionButton* pClose = pMiniFrame->FindCaptionButton(HTCLOSE);
        ASSERT_NE(pClose, nullptr);
        EXPECT_GT(pClose->GetRect().left - pMiniFrame->GetCaptionRect().left, 40);
        // The toolbar fills the client area.
        CRect rectClient, rectBar;
        pMiniFrame->GetClientRect(&rectClient);
        pToolBar->GetWindowRect(&rectBar);
        EXPECT_EQ(rectBar.Size(), rectClient.Size());
    };
    check();

    // Sized narrower by its border, it keeps that width.
    CRect rect;
    pMiniFrame->GetWindowRect(&rect);
    // One pixel inside the right edge at mid height, which the next line asserts is the right
    // sizing border.
    const CPoint ptRight(rect.right - 1, rect.CenterPoint().y);
    ASSERT_EQ(pMiniFrame->SendMessage(WM_NCHITTEST, 0, ScreenParam(ptRight)), LRESULT(HTRIGHT));
    // Pressed on the border and dragged to ten pixels from the left edge; the check after it
    // requires the width still to meet its minimum.
    pMiniFrame->SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, ScreenParam(ptRight));
    MoveHeldMouse(CPoint(rect.left + 10, ptRight.y));
    ReleaseHeldMouse(CPoint(rect.left + 10, ptRight.y));
    check();

    // With buttons, they wrap inside that width.
    for (UINT nID : {UINT(ID_PLAY), UINT(ID_PAUSE), UINT(ID_STOP), UINT(ID_FIRST_FRAME), UINT(ID_LAST_FRAME)})
        pToolBar->InsertButton(CBCGPToolbarButton(nID, CMD_MGR.GetCmdImage(nID, FALSE)));
    pMiniFrame->AdjustToBar();
    check();
    CRect rectClient;
    pMiniFrame->GetClientRect(&rectClient);
    // Each button must end within the client's right edge, so the five buttons wrap instead of
    // widening the frame.
    for (int i = 0; i < pToolBar->GetCount(); ++i) {
        CRect rectButton;
        pToolBar->GetItemRect(i, &rectButton);
        EXPECT_LE(rectButton.right, rectClient.right) << i;
    }
}

// --- The commands section

struct CategoryCase
{
    // Used only as the test instance's name.
    const char* label;  // the test's name
    const char* name;
    std::vector<UINT> first;  // the commands the category starts with, in order
    // The total number of commands the category lists.
    size_t nCount;
};

class CustomizeCommands : public ::testing::TestWithParam<CategoryCase>
{
};

TEST_P(CustomizeCommands, EachMenuIsACategoryOfItsCommands)
{
    ToolbarListEntry entry(ID_VIEW_TOOLBARS);
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    // The categories follow the menus in order, with the all-commands category last.
    EXPECT_EQ(customize.Categories(),
              (std::vector<std::string>{"文件", "视图", "界面风格", "缩放", "控制", "帮助", "所有命令"}));
    ASSERT_TRUE(customize.ShowCategory(GetParam().name));
    std::vector<UINT> ids = customize.CommandIds();
    EXPECT_EQ(ids.size(), GetParam().nCount);
    // Only a prefix is compared: ids is cut to the length of first, so the all-commands case,
    // whose first is empty, checks the count alone.
    ids.resize(std::min(ids.size(), GetParam().first.size()));
    EXPECT_EQ(ids, GetParam().first);
}

// Each case names a category, the commands it should start with and how many it has; the lambda
// uses label as the test's name suffix.
INSTANTIATE_TEST_SUITE_P(
    Menus, CustomizeCommands,
    ::testing::Values(CategoryCase{"File", "文件", {ID_OPEN_FOLDER, ID_LOAD_IMAGES, ID_CLEAR_IMAGES, ID_APP_EXIT}, 4},
                      // The toolbar list is no command.
                      CategoryCase{"View", "视图", {ID_VIEW_STATUS_BAR}, 1},
                      // With the items of its inner popups.
                      CategoryCase{"Themes", "界面风格", {32826, 32827, 32828, 32830, 32829, 32831, 32832}, 21},
                      CategoryCase{"Zoom", "缩放", {ID_VIEW_ORIGINAL_SIZE, ID_VIEW_FIT_WINDOW, ID_VIEW_FILL_WINDOW}, 3},
                      CategoryCase{"Control", "控制",
                                   {ID_PLAY, ID_PAUSE, ID_STOP, ID_FIRST_FRAME, ID_STEP_BACKWARD, ID_STEP_FORWARD,
                                    ID_LAST_FRAME},
                                   7},
                      CategoryCase{"Help", "帮助", {ID_APP_ABOUT}, 1},
                      // Every menu command and the two boxes of the main toolbar; no label.
                      CategoryCase{"All", "所有命令", {}, 39}),
    [](const ::testing::TestParamInfo<CategoryCase>& info) { return std::string(info.param.label); });

TEST(CustomizeCommandList, ShowsMenuTextsAndImagesAndLeavesOutTheLabels)
{
    ToolbarListEntry entry(ID_VIEW_TOOLBARS);
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    // The first category is shown when the dialog opens, so these are its commands.
    EXPECT_EQ(customize.Commands(), (std::vector<std::string>{"打开文件夹", "加载图片", "清除图片", "退出"}));
    // The image of the toolbars' button where there is one.
    EXPECT_EQ(customize.dialog->GetListedCommand(0)->GetImage(), -1);
    // A menu-only command has image -1, while a command the toolbars have takes the image of its
    // button.
    EXPECT_GE(CMD_MGR.GetCmdImage(ID_LOAD_IMAGES, FALSE), 0);
    EXPECT_EQ(customize.dialog->GetListedCommand(1)->GetImage(), CMD_MGR.GetCmdImage(ID_LOAD_IMAGES, FALSE));

    ASSERT_TRUE(customize.ShowCategory("界面风格"));
    EXPECT_NE(customize.CommandItem("Office 2007 Blue Style"), -1);
    EXPECT_NE(customize.CommandItem("Office 2000"), -1);

    ASSERT_TRUE(customize.ShowCategory("所有命令"));
    std::vector<UINT> all = customize.CommandIds();
    // Neither the labels nor the toolbar list nor a position without a command is offered.
    for (UINT nID : {UINT(ID_FRAME_RATE_LABEL), UINT(ID_BLANK_LABEL), UINT(ID_VIEW_TOOLBARS), UINT(0)})
        EXPECT_EQ(std::count(all.begin(), all.end(), nID), 0) << nID;
    for (UINT nID : all)
        EXPECT_FALSE(nID >= 0x7F00 && nID <= 0x7FFF) << nID;
    // A box is offered as a box.
    int iRate = customize.CommandItem("播放帧率");
    ASSERT_NE(iRate, -1);
    // The frame-rate box is offered as a spin edit box button, so dragging it makes a box, not a
    // plain button.
    EXPECT_TRUE(customize.dialog->GetListedCommand(iRate)->IsKindOf(RUNTIME_CLASS(CBCGPToolbarSpinEditBoxButton)));
}

TEST(CustomizeCommandList, StripsTheMnemonicsOfMenuTexts)
{
    // Removes the mnemonic marker, with its bracketed form and a trailing ellipsis, turns && into
    // &, and drops everything from a tab on; text without markers comes back unchanged.
    EXPECT_EQ(std::string(CBCGPToolbarCustomize::StripMenuText("打开文件夹(&F)...")), "打开文件夹");
    EXPECT_EQ(std::string(CBCGPToolbarCustomize::StripMenuText("Office &2000")), "Office 2000");
    EXPECT_EQ(std::string(CBCGPToolbarCustomize::StripMenuText("A && B\tCtrl+B")), "A & B");
    EXPECT_EQ(std::string(CBCGPToolbarCustomize::StripMenuText("缩放")), "缩放");
}

TEST(CustomizeCommandList, ACommandDraggedOntoAUserToolbarBecomesAButtonThatRunsIt)
{
    UserToolbarIds ids;
    ToolbarListEntry entry(ID_VIEW_TOOLBARS);
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    NameAnswers names;
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
    CBCGPUserToolBar* pToolBar = CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId);
    ASSERT_NE(pToolBar, nullptr);
    // Painted before the drop so the hit checks see the new toolbar on screen.
    PaintNow(host.frame->m_hWnd);

    // "打开文件夹" is in the menu only: it has no image and comes as its text.
    CRect rectBar;
    pToolBar->GetClientRect(&rectBar);
    CPoint ptDrop = rectBar.CenterPoint();
    // The drop point must really show the toolbar, not a window above it, or the drag would land
    // elsewhere.
    ASSERT_TRUE(PointShows(*pToolBar, ptDrop, pToolBar->m_hWnd));
    int iOpen = customize.CommandItem("打开文件夹");
    ASSERT_NE(iOpen, -1);
    customize.DragCommand(iOpen, *pToolBar, ptDrop);
    ASSERT_EQ(pToolBar->GetCount(), 1);
    CBCGPToolbarButton* pButton = pToolBar->GetButton(0);
    EXPECT_EQ(pButton->m_nID, UINT(ID_OPEN_FOLDER));
    EXPECT_EQ(pButton->GetImage(), -1);
    EXPECT_TRUE(pButton->m_bText);
    EXPECT_EQ(std::string(pButton->m_strText), "打开文件夹");
    // A text button is wider than the standard image button.
    EXPECT_GT(ButtonSize(*pToolBar, 0).cx, CBCGPToolBar::GetButtonSize().cx);

    // "播放" after it, as an image.
    ASSERT_TRUE(customize.ShowCategory("控制"));
    pToolBar->GetClientRect(&rectBar);
    CRect rectOpen;
    pToolBar->GetItemRect(0, &rectOpen);
    // On the right half of the first button: after it.
    ptDrop = CPoint(rectOpen.right - 3, rectOpen.CenterPoint().y);
    // Three pixels in from the first button's right edge lies on its right half, so the new button
    // goes after it; the assertion checks the toolbar shows there.
    ASSERT_TRUE(PointShows(*pToolBar, ptDrop, pToolBar->m_hWnd));
    customize.DragCommand(customize.CommandItem("播放"), *pToolBar, ptDrop);
    ASSERT_EQ(pToolBar->GetCount(), 2);
    EXPECT_EQ(pToolBar->GetItemID(1), UINT(ID_PLAY));
    EXPECT_FALSE(pToolBar->GetButton(1)->m_bText);
    // An image button keeps the standard size.
    EXPECT_EQ(ButtonSize(*pToolBar, 1), CBCGPToolBar::GetButtonSize());
    customize.Close();

    // Out of customisation the buttons run their commands in the frame.
    host.IdleUpdate();
    pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    PumpPending();
    CRect rect;
    pToolBar->GetItemRect(0, &rect);
    Click(*pToolBar, rect);
    pToolBar->GetItemRect(1, &rect);
    Click(*pToolBar, rect);
    PumpPending();
    // Both clicks reached the frame as commands, in click order.
    EXPECT_EQ(host.frame->m_commands, (std::vector<UINT>{ID_OPEN_FOLDER, ID_PLAY}));
    // And follow the frame's update handlers like the others.
    host.frame->m_bPlayEnabled = FALSE;
    // The frame's update handler now disables play, so this idle update grays only that button.
    pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(pToolBar->GetButton(1)->IsDisabled());
    EXPECT_FALSE(pToolBar->GetButton(0)->IsDisabled());
}

// --- The button menu

TEST(ButtonMenu, OffersTheDefaultLookRemovalDisplayStylesAndTheGroup)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    ButtonMenuAnswer answer;
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);

    // Choice 0 only records the menu; nothing on the button changes.
    ChooseFromButtonMenu(answer, main, main.CommandToIndex(ID_PLAY), 0);
    ASSERT_EQ(answer.menus.size(), size_t(1));
    // Image only is checked because that is the button's current style; begin group is unchecked
    // because no separator comes before play.
    EXPECT_EQ(answer.menus[0], (std::vector<MenuItem>{
                                   {CBCGPToolBar::idButtonReset, "重置为默认值", true, false},
                                   {CBCGPToolBar::idButtonDelete, "删除", true, false},
                                   {0, "", true, false},
                                   {CBCGPToolBar::idButtonImageOnly, "仅图像", true, true},
                                   {CBCGPToolBar::idButtonTextOnly, "仅文本", true, false},
                                   {CBCGPToolBar::idButtonImageAndText, "图像和文本", true, false},
                                   {0, "", true, false},
                                   {CBCGPToolBar::idButtonBeginGroup, "开始组", true, false},
                               }));
    // After a separator the group is checked; the first button starts none.
    ChooseFromButtonMenu(answer, main, main.CommandToIndex(ID_APP_ABOUT), 0);
    // The help button comes after a separator, so its begin-group item is checked.
    EXPECT_EQ(answer.menus.back().back(), (MenuItem{CBCGPToolBar::idButtonBeginGroup, "开始组", true, true}));
    ChooseFromButtonMenu(answer, main, 0, 0);
    // Button 0 has nothing before it to separate, so begin group is grayed.
    EXPECT_EQ(answer.menus.back().back(), (MenuItem{CBCGPToolBar::idButtonBeginGroup, "开始组", false, false}));
    // A box shows its control: no display style to choose.
    ChooseFromButtonMenu(answer, main, main.CommandToIndex(ID_FRAME_RATE_EDIT), 0);
    // Items 3 to 5 are the three display styles; a box grays them all.
    EXPECT_FALSE(answer.menus.back()[3].bEnabled);
    EXPECT_FALSE(answer.menus.back()[4].bEnabled);
    EXPECT_FALSE(answer.menus.back()[5].bEnabled);
    // A label opens none, and neither does a separator.
    size_t nMenus = answer.menus.size();
    // Button 3 is a label and button 2 a separator; neither opens a menu, so the number of
    // recorded menus stays put.
    ChooseFromButtonMenu(answer, main, 3, 0);
    ChooseFromButtonMenu(answer, main, 2, 0);
    EXPECT_EQ(answer.menus.size(), nMenus);
    // Still sixteen items: showing menus with choice 0 changed nothing.
    EXPECT_EQ(main.GetCount(), 16);

    // Closed, the dialog takes the menu with it.
    customize.Close();
    // Once the dialog is closed a right click opens no button menu.
    ChooseFromButtonMenu(answer, main, main.CommandToIndex(ID_PLAY), 0);
    EXPECT_EQ(answer.menus.size(), nMenus);
}

TEST(ButtonMenu, DisplayStylesChangeTheButtonsSizeAndTheResetBringsBackItsLook)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    ButtonMenuAnswer answer;
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    const int iPlay = main.CommandToIndex(ID_PLAY);
    // The image-only size, the reference for the other styles.
    const CSize sizeImage = ButtonSize(main, iPlay);
    EXPECT_EQ(sizeImage, CBCGPToolBar::GetButtonSize());

    // Text only takes the text from the command, drops the image and changes the width.
    ChooseFromButtonMenu(answer, main, iPlay, CBCGPToolBar::idButtonTextOnly);
    CBCGPToolbarButton* pPlay = main.GetButton(iPlay);
    EXPECT_TRUE(pPlay->m_bText);
    EXPECT_FALSE(pPlay->m_bImage);
    EXPECT_EQ(std::string(pPlay->m_strText), "播放");
    const CSize sizeText = ButtonSize(main, iPlay);
    EXPECT_NE(sizeText.cx, sizeImage.cx);
    ChooseFromButtonMenu(answer, main, iPlay, 0);
    // Reopened, the menu checks text only, item 4.
    EXPECT_TRUE(answer.menus.back()[4].bChecked);

    ChooseFromButtonMenu(answer, main, iPlay, CBCGPToolBar::idButtonImageAndText);
    const CSize sizeBoth = ButtonSize(main, iPlay);
    // Image and text is wider than either alone; its item, 5, is then checked.
    EXPECT_GT(sizeBoth.cx, sizeText.cx);
    EXPECT_GT(sizeBoth.cx, sizeImage.cx);
    ChooseFromButtonMenu(answer, main, iPlay, 0);
    EXPECT_TRUE(answer.menus.back()[5].bChecked);

    ChooseFromButtonMenu(answer, main, iPlay, CBCGPToolBar::idButtonImageOnly);
    EXPECT_EQ(ButtonSize(main, iPlay), sizeImage);

    ChooseFromButtonMenu(answer, main, iPlay, CBCGPToolBar::idButtonTextOnly);
    // Reset after text only brings back the image, clears the text flag and keeps the text string,
    // with the image-only size.
    ChooseFromButtonMenu(answer, main, iPlay, CBCGPToolBar::idButtonReset);
    EXPECT_TRUE(pPlay->m_bImage);
    EXPECT_FALSE(pPlay->m_bText);
    EXPECT_EQ(std::string(pPlay->m_strText), "播放");
    EXPECT_EQ(ButtonSize(main, iPlay), sizeImage);

    // A grayed item is never chosen: the first button starts no group.
    ChooseFromButtonMenu(answer, main, 0, CBCGPToolBar::idButtonBeginGroup);
    // Begin group is grayed on button 0, so the seam's choice of it must be ignored: no separator
    // is added and the count stays 16.
    EXPECT_EQ(main.GetCount(), 16);
    EXPECT_FALSE(main.GetButton(0)->IsSeparator());
}

TEST(ButtonMenu, BeginGroupTogglesASeparatorAndDeleteRemovesTheButton)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    ButtonMenuAnswer answer;
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    const int iPlay = main.CommandToIndex(ID_PLAY);
    CRect rectBefore;
    main.GetItemRect(iPlay, &rectBefore);

    // Begin group inserts a separator before play: 17 items, with play moved one place and drawn
    // further right.
    ChooseFromButtonMenu(answer, main, iPlay, CBCGPToolBar::idButtonBeginGroup);
    ASSERT_EQ(main.GetCount(), 17);
    EXPECT_TRUE(main.GetButton(iPlay)->IsSeparator());
    EXPECT_EQ(main.CommandToIndex(ID_PLAY), iPlay + 1);
    CRect rectAfter;
    main.GetItemRect(iPlay + 1, &rectAfter);
    EXPECT_GT(rectAfter.left, rectBefore.left);

    // Begin group again, on play at its new index, removes that separator.
    ChooseFromButtonMenu(answer, main, iPlay + 1, CBCGPToolBar::idButtonBeginGroup);
    EXPECT_EQ(main.GetCount(), 16);
    EXPECT_EQ(main.CommandToIndex(ID_PLAY), iPlay);

    // Delete removes the button, leaving 15 items and no play button.
    ChooseFromButtonMenu(answer, main, iPlay, CBCGPToolBar::idButtonDelete);
    EXPECT_EQ(main.CommandToIndex(ID_PLAY), -1);
    EXPECT_EQ(main.GetCount(), 15);
}

TEST(ButtonMenu, OpensWithAltHeldWithoutTheDialog)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    ButtonMenuAnswer answer;
    // No dialog and no Alt: the right click opens no menu and the choice is not applied.
    ChooseFromButtonMenu(answer, display, 1, CBCGPToolBar::idButtonTextOnly);
    EXPECT_TRUE(answer.menus.empty());
    EXPECT_FALSE(display.GetButton(1)->m_bText);

    // With Alt held the menu opens without the dialog and text only is applied; Alt is released
    // right after so later tests see it up.
    SetKeyDown(VK_MENU, true);
    ChooseFromButtonMenu(answer, display, 1, CBCGPToolBar::idButtonTextOnly);
    SetKeyDown(VK_MENU, false);
    EXPECT_EQ(answer.menus.size(), size_t(1));
    EXPECT_TRUE(display.GetButton(1)->m_bText);
    // The button takes its command's text.
    EXPECT_EQ(std::string(display.GetButton(1)->m_strText), "适合窗口");
}

TEST(ButtonMenu, TheStatusBarShowsTheIdleTextWhileItsItemsAreHighlighted)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    ASSERT_TRUE(host.Display().FloatControlBar(CRect(CPoint(300, 300), CSize(2000, 10))));
    OpenCustomize customize(host.frame);
    ASSERT_NE(customize.dialog, nullptr);
    auto status = [&] { return std::string(host.Status().GetPaneText(0)); };
    // The items are no commands, docked or floating: no prompt of a command with their ids.
    for (CBCGPToolBar* pBar : {&host.Main(), &host.Display()}) {
        SCOPED_TRACE(pBar == &host.Main() ? "docked" : "floating");
        CRect rect;
        // The main toolbar's play button is hovered on each pass, putting its prompt in the status
        // bar, so an idle text read later shows that the menu items replaced it.
        host.Main().GetItemRect(host.Main().CommandToIndex(ID_PLAY), &rect);
        host.Main().SendMessage(WM_MOUSELEAVE);
        host.Main().SendMessage(WM_MOUSEMOVE, 0, ClientPoint(rect));
        ASSERT_EQ(status(), "开始播放图像");
        std::vector<std::string> shown;
        // While the menu is up the seam highlights the reset and image-only items in turn and
        // records the status text after each; returning 0 closes the menu with no choice.
        ScopedSeam<CBCGPToolBar::ButtonMenuSeam> seam(&CBCGPToolBar::SetButtonMenuSeam, [&](HMENU hMenu) -> UINT {
            for (UINT nItem : {UINT(CBCGPToolBar::idButtonReset), UINT(CBCGPToolBar::idButtonImageOnly)}) {
                pBar->SendMessage(WM_MENUSELECT, MAKEWPARAM(nItem, MF_STRING), reinterpret_cast<LPARAM>(hMenu));
                shown.push_back(status());
            }
            return 0;
        });
        // Button 1 of the bar under test is right-clicked to open its menu.
        pBar->GetItemRect(1, &rect);
        pBar->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, ClientPoint(rect));
        pBar->SendMessage(WM_RBUTTONUP, 0, ClientPoint(rect));
        // Both items show the idle text, not the prompt of some command that shares their ids.
        EXPECT_EQ(shown, (std::vector<std::string>{"就绪", "就绪"}));
    }
}

// --- Kept with the workspace

TEST_F(UserToolbarState, UserToolbarsComeBackWithTheirButtonsPlaceAndVisibility)
{
    {
        // The first app and host write the workspace; the registry is read only after this block
        // has closed them.
        TestApp app;
        BarsHost host(true);
        ASSERT_NE(host.frame, nullptr);
        // The two New presses take these two names in order.
        NameAnswers names({"我的工具栏", "第二"});
        OpenCustomize customize(host.frame);
        ASSERT_NE(customize.dialog, nullptr);
        customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
        customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
        customize.Close();
        CBCGPUserToolBar* pFirst = CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId);
        CBCGPUserToolBar* pSecond = CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId + 1);
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pSecond, nullptr);
        // A text button, the main toolbar's label and frame-rate box, an image button that
        // starts a group.
        CBCGPToolbarButton open(ID_OPEN_FOLDER, -1, "打开文件夹");
        open.m_bText = TRUE;
        pFirst->InsertButton(open);
        // Copies of the main toolbar's label at position 3 and of its frame-rate box.
        pFirst->InsertButton(*host.Main().GetButton(3));
        pFirst->InsertButton(*host.Main().GetButton(host.Main().CommandToIndex(ID_FRAME_RATE_EDIT)));
        // A separator before the stop button, so stop starts a group.
        pFirst->InsertSeparator();
        pFirst->InsertButton(*host.Main().GetButton(host.Main().CommandToIndex(ID_STOP)));
        ::SetWindowTextA(
            DYNAMIC_DOWNCAST(CBCGPToolbarSpinEditBoxButton, pFirst->GetButton(2))->GetHwnd(), "22");
        // The first is docked at the bottom and the second hidden; both must come back that way.
        host.frame->DockControlBar(pFirst, AFX_IDW_DOCKBAR_BOTTOM);
        host.frame->ShowControlBar(pSecond, FALSE, FALSE, FALSE);
        host.Close();
    }
    // The names are kept as string values named by the toolbar ids in decimal.
    EXPECT_EQ(StringValues(SubKeyOf("UserToolbars")),
              (std::vector<std::string>{"59432=我的工具栏", "59433=第二"}));

    // A new app and host load what was saved.
    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    EXPECT_EQ(UserToolbarIdsOf(host.frame), (std::vector<UINT>{kFirstUserId, kFirstUserId + 1}));
    CBCGPUserToolBar* pFirst = CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId);
    CBCGPUserToolBar* pSecond = CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId + 1);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(WindowText(pFirst->m_hWnd), "我的工具栏");
    EXPECT_EQ(WindowText(pSecond->m_hWnd), "第二");
    EXPECT_EQ(pFirst->GetCurrentAlignment(), DWORD(CBRS_ALIGN_BOTTOM));
    EXPECT_TRUE(pFirst->IsVisible());
    EXPECT_FALSE(pSecond->IsVisible());
    EXPECT_TRUE(pFirst->IsCustomizeButton());

    ASSERT_EQ(pFirst->GetCount(), 5);
    EXPECT_EQ(pFirst->GetItemID(0), UINT(ID_OPEN_FOLDER));
    EXPECT_TRUE(pFirst->GetButton(0)->m_bText);
    EXPECT_EQ(std::string(pFirst->GetButton(0)->m_strText), "打开文件夹");
    // The label comes back as the test's label class, with its text.
    EXPECT_TRUE(pFirst->GetButton(1)->IsKindOf(RUNTIME_CLASS(TestLabel)));
    EXPECT_EQ(std::string(pFirst->GetButton(1)->m_strText), "帧率:");
    CBCGPToolbarSpinEditBoxButton* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarSpinEditBoxButton, pFirst->GetButton(2));
    ASSERT_NE(pBox, nullptr);
    // The box comes back with the text typed into it, 22, and with width 40, its prompt and a spin
    // range of 1 to 30.
    EXPECT_EQ(WindowText(pBox->GetHwnd()), "22");
    EXPECT_EQ(pBox->GetWidth(), 40);
    EXPECT_EQ(std::string(pBox->GetPrompt()), "输入帧率");
    int nMin = 0, nMax = 0;
    pBox->GetSpinControl()->GetRange32(nMin, nMax);
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nMax, 30);
    EXPECT_TRUE(pFirst->GetButton(3)->IsSeparator());
    EXPECT_EQ(pFirst->GetItemID(4), UINT(ID_STOP));

    // In the toolbar list of the menu, like the program's toolbars; and they run commands.
    HMENU hList = ::CreatePopupMenu();
    // The menu's toolbar list is filled into a scratch popup, read by position and destroyed; user
    // toolbars follow the program's.
    host.Menu().FillToolbarsList(hList);
    std::vector<std::string> listed;
    for (int i = 0; i < ::GetMenuItemCount(hList); ++i) {
        char text[64] = "";
        ::GetMenuStringA(hList, UINT(i), text, sizeof text, MF_BYPOSITION);
        listed.push_back(text);
    }
    ::DestroyMenu(hList);
    EXPECT_EQ(listed, (std::vector<std::string>{"标准", "显示模式", "我的工具栏", "第二"}));
    CRect rect;
    // Button 4, the stop button, runs its command in the frame after the reload.
    pFirst->GetItemRect(4, &rect);
    Click(*pFirst, rect);
    PumpPending();
    EXPECT_EQ(host.frame->m_commands, std::vector<UINT>{ID_STOP});
}

TEST_F(UserToolbarState, ButtonStylesChosenFromTheButtonMenuAreKept)
{
    {
        TestApp app;
        BarsHost host(true);
        ASSERT_NE(host.frame, nullptr);
        ButtonMenuAnswer answer;
        OpenCustomize customize(host.frame);
        ASSERT_NE(customize.dialog, nullptr);
        CBCGPToolBar& main = host.Main();
        // Play gets image and text; stop gets text only and then a separator before it.
        ChooseFromButtonMenu(answer, main, main.CommandToIndex(ID_PLAY), CBCGPToolBar::idButtonImageAndText);
        ChooseFromButtonMenu(answer, main, main.CommandToIndex(ID_STOP), CBCGPToolBar::idButtonTextOnly);
        ChooseFromButtonMenu(answer, main, main.CommandToIndex(ID_STOP), CBCGPToolBar::idButtonBeginGroup);
        customize.Close();
        host.Close();
    }
    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    // The separator added before stop is kept too, making 17 items.
    ASSERT_EQ(main.GetCount(), 17);
    CBCGPToolbarButton* pPlay = main.GetButton(main.CommandToIndex(ID_PLAY));
    EXPECT_TRUE(pPlay->m_bImage && pPlay->m_bText);
    // With both image and text, play still has its image.
    EXPECT_GE(pPlay->GetImage(), 0);
    const int iStop = main.CommandToIndex(ID_STOP);
    EXPECT_FALSE(main.GetButton(iStop)->m_bImage);
    EXPECT_TRUE(main.GetButton(iStop)->m_bText);
    // The separator sits just before stop.
    EXPECT_TRUE(main.GetButton(iStop - 1)->IsSeparator());
    EXPECT_GT(ButtonSize(main, main.CommandToIndex(ID_PLAY)).cx, CBCGPToolBar::GetButtonSize().cx);
}

TEST_F(UserToolbarState, ADeletedUserToolbarIsForgotten)
{
    {
        TestApp app;
        BarsHost host(true);
        ASSERT_NE(host.frame, nullptr);
        NameAnswers names({"甲", "乙"});
        OpenCustomize customize(host.frame);
        customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
        customize.Press(CBCGPToolbarCustomize::IDC_NEW_TOOLBAR);
        customize.Close();
        // A button is added to the first toolbar so saving writes buttons of its own under its
        // toolbar key.
        CBCGPToolbarButton stop(ID_STOP, CMD_MGR.GetCmdImage(ID_STOP, FALSE));
        CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId)->InsertButton(stop);
        host.Close();
    }
    // Keys saved for the first user toolbar, named after its id.
    const std::string toolbarKey = SubKeyOf("ToolBar-59432");
    const std::string barKey = SubKeyOf("ControlBars\\59432");
    EXPECT_TRUE(KeyExists(toolbarKey));
    EXPECT_TRUE(KeyExists(barKey));
    {
        TestApp app;
        BarsHost host(true);
        ASSERT_NE(host.frame, nullptr);
        ASSERT_EQ(UserToolbarIdsOf(host.frame), (std::vector<UINT>{kFirstUserId, kFirstUserId + 1}));
        OpenCustomize customize(host.frame);
        ASSERT_EQ(customize.ToolbarRows(), (std::vector<std::string>{"标准", "显示模式", "甲", "乙"}));
        // Row 2 is 甲, the first user toolbar.
        customize.SelectRow(2);
        customize.Press(CBCGPToolbarCustomize::IDC_DELETE_TOOLBAR);
        // Forgotten at once, not only when the window closes.
        EXPECT_FALSE(KeyExists(toolbarKey));
        EXPECT_FALSE(KeyExists(barKey));
        // Only the second toolbar's name value is left.
        EXPECT_EQ(StringValues(SubKeyOf("UserToolbars")), std::vector<std::string>{"59433=乙"});
        customize.Close();
        host.Close();
    }
    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    // Reloaded, only the second toolbar comes back and the first one's key stays gone.
    EXPECT_EQ(UserToolbarIdsOf(host.frame), std::vector<UINT>{kFirstUserId + 1});
    EXPECT_FALSE(KeyExists(toolbarKey));
}

// One bad value for the user toolbar list, with a name for the test instance.
struct DamagedEntry
{
    const char* name;
    // The registry value's name, which a good entry gives as a toolbar id in decimal.
    const char* valueName;
    DWORD dwType;
    // The raw bytes written, terminator included for strings made with Sz.
    std::string data;
};

// Takes the fixture's clean profile and id range, with one parameter per damaged value.
class DamagedUserToolbarEntry : public UserToolbarState, public ::testing::WithParamInterface<DamagedEntry>
{
};

TEST_P(DamagedUserToolbarEntry, IsSkippedAndTheRestLoads)
{
    const std::string key = SubKeyOf("UserToolbars");
    // A good value for the first id is written first; it must load whatever the damaged one holds.
    WriteRegValue(key, "59432", REG_SZ, Sz("好的"));
    WriteRegValue(key, GetParam().valueName, GetParam().dwType, GetParam().data);
    TestApp app;
    BarsHost host(true);
    ASSERT_NE(host.frame, nullptr);
    // Only the good toolbar exists, with its name, and the main toolbar keeps its sixteen items,
    // so the bad value changed nothing else.
    EXPECT_EQ(UserToolbarIdsOf(host.frame), std::vector<UINT>{kFirstUserId});
    EXPECT_EQ(WindowText(CBCGPUserToolBar::FindFrameToolbar(host.frame, kFirstUserId)->m_hWnd), "好的");
    EXPECT_EQ(host.Main().GetCount(), 16);
}

// The cases cover value names that are not plain decimal ids, ids outside the ten from 59432 to
// 59441 or one of the program's toolbars, and a good id whose data is not a string, is empty or
// blank, or is 300 characters long.
INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedUserToolbarEntry,
    ::testing::Values(DamagedEntry{"NotANumber", "abc", REG_SZ, Sz("坏")},
                      DamagedEntry{"LeadingZero", "059433", REG_SZ, Sz("坏")},
                      DamagedEntry{"Signed", "+59433", REG_SZ, Sz("坏")},
                      DamagedEntry{"BelowTheRange", "59431", REG_SZ, Sz("坏")},
                      DamagedEntry{"AboveTheRange", "59442", REG_SZ, Sz("坏")},
                      DamagedEntry{"AProgramToolbarsId", "59392", REG_SZ, Sz("坏")},
                      DamagedEntry{"NotAString", "59433", REG_DWORD, std::string("\x05\0\0\0", 4)},
                      DamagedEntry{"EmptyName", "59433", REG_SZ, Sz("")},
                      DamagedEntry{"BlankName", "59433", REG_SZ, Sz("   ")},
                      DamagedEntry{"NameTooLong", "59433", REG_SZ, Sz(std::string(300, 'x'))}),
    [](const ::testing::TestParamInfo<DamagedEntry>& info) { return std::string(info.param.name); });
