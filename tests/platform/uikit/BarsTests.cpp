// The kit's bars: toolbars filled from the program's resources, label and spin-box
// buttons, command updates, clicks, tooltips and prompts, saved buttons, the status bar,
// the menu bar with its popups and keyboard access, and customisation.
#include <gtest/gtest.h>

#include "BarsHost.h"
#include "resource.h"
#include "uikit/core/BCGPCommandManager.h"
#include "uikit/bars/BCGPMenuBar.h"
#include "uikit/bars/BCGPStatusBar.h"
#include "uikit/bars/BCGPToolBar.h"
#include "uikit/bars/BCGPToolbarCustomize.h"
#include "uikit/bars/BCGPToolbarSpinEditBoxButton.h"
#include "uikit/theme/BCGPVisualManagerVS2012.h"

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace vela_test;

namespace {

// Under the registry root this test program owns.
const char kProfileKey[] = "Software\\VelaTests\\uikit\\Bars";

// A serialisable class that is no button: saved data naming it is damaged.
class NotAButton : public CObject
{
    // DECLARE_SERIAL here and IMPLEMENT_SERIAL below give the class a runtime-class record and a
    // creation function. A name read from saved data therefore resolves to a real class that can
    // be created. That is what sets the ClassThatIsNoButton case apart from UnknownClass, whose
    // name resolves to nothing.
    DECLARE_SERIAL(NotAButton)
};

// The base class is CObject, not a toolbar button, and the schema number is 1; nothing else about
// the class matters to the tests.
IMPLEMENT_SERIAL(NotAButton, CObject, 1)

std::string MenuText(HMENU hMenu, int nPos)
{
    // The buffer starts empty, so a position with no string (or a bad position) comes back as an
    // empty std::string. Text longer than 255 characters is cut short. nPos counts items from
    // zero, separators included, because the lookup is MF_BYPOSITION rather than by command ID.
    char text[256] = "";
    ::GetMenuStringA(hMenu, UINT(nPos), text, sizeof text, MF_BYPOSITION);
    return text;
}

// Changes only this thread's keyboard state table, which is what the thread's GetKeyState calls
// report. The key is left not pressed either way, and the caller must restore any state it cares
// about.
void SetKeyToggled(int vk, bool bOn)
{
    // The whole table is read first so every other key keeps its current state when the table is
    // written back.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    // The low bit of an entry is the toggle state. Writing exactly 0x01 marks the key as toggled
    // on and also clears the high "down" bit; writing 0 turns both off.
    keys[vk] = bOn ? 0x01 : 0;
    ::SetKeyboardState(keys);
}

// The popup menu window that is open on this thread, or null.
HWND OpenPopupWindow()
{
    // Stays null when no visible popup menu belongs to this thread, and callers test for that
    // before using it.
    HWND hFound = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            // The callback is a capture-free lambda so it converts to a plain window enumeration
            // procedure; the result goes back through the pointer passed as lParam.
            char cls[64] = "";
            ::GetClassNameA(hWnd, cls, sizeof cls);
            // "#32768" is the system window class of popup menus. Hidden popup windows of that
            // class are skipped, and returning FALSE stops the enumeration at the first match.
            if (std::string(cls) == "#32768" && ::IsWindowVisible(hWnd)) {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

// Runs one step on each tick of a thread timer while a popup menu of this thread is open
// (a tick without one waits for it); the steps run in order, one per tick.
class DuringModalLoop
{
public:
    // The pointer is set before the timer starts, so the first tick already finds this object.
    // With a null window, SetTimer makes a thread timer whose ticks reach OnTimer through whatever
    // message loop is running. That includes the modal loop of an open popup menu, which is why
    // steps can act while the caller is still blocked inside SendMessage.
    explicit DuringModalLoop(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        s_pCurrent = this;
        m_nTimer = ::SetTimer(nullptr, 0, 60, &DuringModalLoop::OnTimer);
    }
    // The timer is killed before the pointer is cleared. A tick already queued then finds null and
    // does nothing instead of reaching a destroyed object.
    ~DuringModalLoop()
    {
        ::KillTimer(nullptr, m_nTimer);
        s_pCurrent = nullptr;
    }
    // Copying is forbidden because two objects would share one static pointer and each would kill
    // its own timer on destruction.
    DuringModalLoop(const DuringModalLoop&) = delete;
    DuringModalLoop& operator=(const DuringModalLoop&) = delete;

    // True once every step has run; an object built with no steps is done from the start.
    bool Done() const { return m_nNext >= m_steps.size(); }

private:
    // Ticks that find no popup open are skipped, so steps run only inside a menu's modal loop. At
    // most one step runs per tick, which leaves about 60 ms for a posted key to be handled before
    // the next step looks at the menu again. The index advances before the step runs.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        DuringModalLoop* p = s_pCurrent;
        if (!p || p->Done() || !OpenPopupWindow())
            return;
        std::function<void()> step = p->m_steps[p->m_nNext++];
        step();
    }
    // The timer callback gets no user data, so the one live instance is reached through this
    // static pointer. Only one instance can be active at a time: a second one would take over the
    // pointer.
    static DuringModalLoop* s_pCurrent;
    std::vector<std::function<void()>> m_steps;
    // Index of the next step to run; Done compares it with the number of steps.
    size_t m_nNext = 0;
    // The identifier SetTimer returned; the destructor passes it to KillTimer.
    UINT_PTR m_nTimer = 0;
};

// No loop is active until a DuringModalLoop is constructed.
DuringModalLoop* DuringModalLoop::s_pCurrent = nullptr;

// Opens the popup of the menu bar's item iItem with a click and presses keys in it, one per
// tick of the modal loop, then lets what they chose run.
void ChooseFromMenu(CBCGPMenuBar& menu, int iItem, const std::vector<WPARAM>& keys)
{
    // Each key becomes one step that posts WM_KEYDOWN to whatever popup window is found at that
    // tick. When a key opens a submenu, the following keys act within it.
    std::vector<std::function<void()>> steps;
    for (WPARAM vk : keys)
        steps.push_back([vk] { ::PostMessageA(OpenPopupWindow(), WM_KEYDOWN, vk, 0); });
    // The timer must run before the click. The press below does not return until the popup's modal
    // loop ends, so nothing after it could drive the menu.
    DuringModalLoop during(steps);
    CRect rect;
    menu.GetItemRect(iItem, &rect);
    // SendMessage is synchronous: the menu bar opens the item's popup on the press and tracks it
    // until a key ends the menu.
    menu.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rect));
    // Fails when the menu closed before every key was posted, for example when an early key
    // already chose a command.
    EXPECT_TRUE(during.Done());
    // Anything the choice left queued is handled here, before the caller checks the frame or the
    // bars.
    PumpPending();
}

struct ExpectedButton
{
    UINT nID;           // 0: a separator
    // The exact runtime class expected at that position. It is compared with ==, so a subclass of
    // the expected class does not match.
    CRuntimeClass* pClass;
};

} // namespace

// --- Filling from the resources

TEST(ToolBar, FilledFromTheResourcesInOrderWithLabelsAndBoxes)
{
    BarsHost host;
    // Each test builds its own host and stops at once if the frame is null, since every later line
    // goes through the frame.
    ASSERT_NE(host.frame, nullptr);
    // Sixteen positions: separators at 2 and 13 (nID 0), labels at 3 and 15, spin boxes at 4 and
    // 10, plain buttons elsewhere.
    const ExpectedButton expected[] = {
        {ID_LOAD_IMAGES, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_CLEAR_IMAGES, RUNTIME_CLASS(CBCGPToolbarButton)},
        {0, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_FRAME_RATE_LABEL, RUNTIME_CLASS(TestLabel)},
        {ID_FRAME_RATE_EDIT, RUNTIME_CLASS(CBCGPToolbarSpinEditBoxButton)},
        {ID_PLAY, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_PAUSE, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_STOP, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_FIRST_FRAME, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_STEP_BACKWARD, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_OFFSET_EDIT, RUNTIME_CLASS(CBCGPToolbarSpinEditBoxButton)},
        {ID_STEP_FORWARD, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_LAST_FRAME, RUNTIME_CLASS(CBCGPToolbarButton)},
        {0, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_APP_ABOUT, RUNTIME_CLASS(CBCGPToolbarButton)},
        {ID_BLANK_LABEL, RUNTIME_CLASS(TestLabel)},
    };
    CBCGPToolBar& main = host.Main();
    // Must hold before the loop indexes the table and the toolbar up to 15.
    ASSERT_EQ(main.GetCount(), 16);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        CBCGPToolbarButton* pButton = main.GetButton(i);
        // Labels and boxes must carry their own classes, not plain buttons built straight from the
        // resource.
        EXPECT_EQ(pButton->GetRuntimeClass(), expected[i].pClass);
        // Table rows with nID 0 stand for separators; every other row must be a real button.
        EXPECT_EQ(pButton->IsSeparator(), expected[i].nID == 0);
        // Separators carry no meaningful command, so their IDs are not compared.
        if (expected[i].nID) {
            EXPECT_EQ(pButton->m_nID, expected[i].nID);
        }
    }
    // Index 3 is the frame-rate label, whose text is set in code; index 15 is a label left with
    // empty text.
    EXPECT_EQ(std::string(main.GetButton(3)->m_strText), "帧率:");
    EXPECT_EQ(std::string(main.GetButton(15)->m_strText), "");

    // The display-mode toolbar holds exactly these three commands, in this order.
    const UINT display[] = {ID_VIEW_ORIGINAL_SIZE, ID_VIEW_FIT_WINDOW, ID_VIEW_FILL_WINDOW};
    ASSERT_EQ(host.Display().GetCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(host.Display().GetItemID(i), display[i]);

    // Each non-separator button takes the next image of its bitmap, the labels' included.
    const int nFirst = CMD_MGR.GetCmdImage(ID_LOAD_IMAGES);
    // Worked count: image indices go to non-separator buttons in order, starting at nFirst for
    // ID_LOAD_IMAGES. That gives CLEAR +1, the label +2 and the frame-rate box +3. PLAY gets +4,
    // and so on through ABOUT +12 to the blank label +13; the two separators take none.
    EXPECT_EQ(CMD_MGR.GetCmdImage(ID_FRAME_RATE_EDIT), nFirst + 3);
    EXPECT_EQ(CMD_MGR.GetCmdImage(ID_PLAY), nFirst + 4);
    EXPECT_EQ(CMD_MGR.GetCmdImage(ID_BLANK_LABEL), nFirst + 13);
    // The display toolbar's images are numbered separately, but its buttons are still consecutive.
    EXPECT_EQ(CMD_MGR.GetCmdImage(ID_VIEW_FIT_WINDOW), CMD_MGR.GetCmdImage(ID_VIEW_ORIGINAL_SIZE) + 1);
    // The box records the same image index as the command manager holds for its command.
    EXPECT_EQ(Box(main, ID_FRAME_RATE_EDIT)->GetImage(), nFirst + 3);
}

TEST(ToolBar, SendsTheResetMessageOncePerFillWithItsResourceId)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // The frame records the resource ID of each reset message in arrival order: one per toolbar,
    // main first.
    EXPECT_EQ(host.frame->m_resets, (std::vector<UINT>{IDR_MAINFRAME, IDR_DISPLAY_MODE_TOOLBAR}));

    // Restoring each toolbar fills it from its resource again, so one more reset arrives for each,
    // in the order called.
    host.Main().RestoreOriginalState();
    host.Display().RestoreOriginalState();
    EXPECT_EQ(host.frame->m_resets, (std::vector<UINT>{IDR_MAINFRAME, IDR_DISPLAY_MODE_TOOLBAR, IDR_MAINFRAME,
                                                       IDR_DISPLAY_MODE_TOOLBAR}));
    // The reset puts the labels and the boxes back, empty.
    ASSERT_NE(Box(host.Main(), ID_FRAME_RATE_EDIT), nullptr);
    // The reset leaves the box empty; it showed "15" before the reset.
    EXPECT_EQ(WindowText(Box(host.Main(), ID_FRAME_RATE_EDIT)->GetHwnd()), "");
    EXPECT_TRUE(host.Main().GetButton(3)->IsKindOf(RUNTIME_CLASS(TestLabel)));
    // The reset state holds the buttons as the handler left them.
    EXPECT_EQ(host.Main().GetOrigResetButtons().size(), size_t(16));
    EXPECT_TRUE(host.Main().GetOrigResetButtons()[4]->IsKindOf(RUNTIME_CLASS(CBCGPToolbarSpinEditBoxButton)));
}

TEST(ToolBar, LoadingAMissingResourceFails)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar bar;
    // The bar gets a window and ID 1234, but nothing is loaded into it.
    ASSERT_TRUE(bar.Create(host.frame, WS_CHILD | CBRS_TOP, 1234));
    size_t nResets = host.frame->m_resets.size();
    // No toolbar resource exists with ID 999, so loading fails.
    EXPECT_FALSE(bar.LoadToolBar(999));
    // After the failed load the bar stays empty and no reset message goes to the frame.
    EXPECT_EQ(bar.GetCount(), 0);
    EXPECT_EQ(host.frame->m_resets.size(), nResets);
}

// --- Replacing buttons

TEST(ToolBar, ReplaceButtonPutsACopyMadeThroughTheRunTimeClassInPlaceOfTheFirstButtonOnly)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    // The inserted label shares the fit command and goes to index 0, which moves the original
    // three buttons to indices 1 to 3. The original fit button now sits at index 2.
    TestLabel extra(ID_VIEW_FIT_WINDOW, "x");
    display.InsertButton(extra, 0);  // a second button of the command, before the first
    ASSERT_EQ(display.GetCount(), 4);

    TestLabel label(ID_VIEW_FIT_WINDOW, "适合");
    // Returns the number of buttons replaced. It is 1 because only the first button of the
    // command, the label at index 0, is swapped; its new text "适合" shows the swap happened.
    EXPECT_EQ(display.ReplaceButton(ID_VIEW_FIT_WINDOW, label), 1);
    ASSERT_EQ(display.GetCount(), 4);
    EXPECT_EQ(display.GetButton(0)->GetRuntimeClass(), RUNTIME_CLASS(TestLabel));
    EXPECT_EQ(std::string(display.GetButton(0)->m_strText), "适合");
    // The toolbar holds its own object, created through the runtime class, not the local label
    // passed in.
    EXPECT_NE(display.GetButton(0), static_cast<CBCGPToolbarButton*>(&label));
    // The second button of the same command, at index 2, keeps its plain class.
    EXPECT_EQ(display.GetButton(2)->GetRuntimeClass(), RUNTIME_CLASS(CBCGPToolbarButton));

    // No button of the command: nothing changes.
    EXPECT_EQ(display.ReplaceButton(ID_PLAY, label), 0);
    EXPECT_EQ(display.GetCount(), 4);
    EXPECT_EQ(display.CommandToIndex(ID_PLAY), -1);
}

TEST(ToolBar, SpinBoxHasARealEditAndUpDownControlWithItsRange)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolbarSpinEditBoxButton* pRate = Box(host.Main(), ID_FRAME_RATE_EDIT);
    CBCGPToolbarSpinEditBoxButton* pOffset = Box(host.Main(), ID_OFFSET_EDIT);
    ASSERT_NE(pRate, nullptr);
    ASSERT_NE(pOffset, nullptr);
    CEdit* pEdit = pOffset->GetEditBox();
    CSpinButtonCtrl* pSpin = pOffset->GetSpinControl();
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(pSpin, nullptr);

    // Both parts are real common controls, checked by window class name; UPDOWN_CLASSA is the
    // up-down control's class.
    char cls[64] = "";
    ::GetClassNameA(pEdit->m_hWnd, cls, sizeof cls);
    EXPECT_STREQ(cls, "Edit");
    ::GetClassNameA(pSpin->m_hWnd, cls, sizeof cls);
    EXPECT_STREQ(cls, UPDOWN_CLASSA);
    // The edit is a child of the toolbar window itself, and the up-down control's buddy is that
    // edit.
    EXPECT_EQ(::GetParent(pEdit->m_hWnd), host.Main().m_hWnd);
    EXPECT_EQ(pEdit->GetStyle() & (ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE), DWORD(ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(pSpin->GetBuddy()->m_hWnd, pEdit->m_hWnd);
    DWORD dwSpin = DWORD(pSpin->GetStyle());
    // NOTHOUSANDS keeps separators out of the text, SETBUDDYINT makes the control write its
    // position into the edit, and ARROWKEYS lets the arrow keys step it.
    EXPECT_TRUE(dwSpin & UDS_NOTHOUSANDS);
    EXPECT_TRUE(dwSpin & UDS_SETBUDDYINT);
    EXPECT_TRUE(dwSpin & UDS_ARROWKEYS);
    // ALIGNRIGHT would narrow the buddy edit to make room for the arrows, and AUTOBUDDY would take
    // the previous sibling window as buddy. Both are off: the buddy is the edit set above, and the
    // edit keeps its full width.
    EXPECT_FALSE(dwSpin & UDS_ALIGNRIGHT);
    EXPECT_FALSE(dwSpin & UDS_AUTOBUDDY);

    // The up-down control sits right of the edit, which keeps its width.
    CRect rectEdit, rectSpin;
    pEdit->GetWindowRect(&rectEdit);
    pSpin->GetWindowRect(&rectSpin);
    // The edit keeps its full 60 pixels, and the up-down control starts exactly at its right edge.
    EXPECT_EQ(rectEdit.Width(), 60);
    EXPECT_EQ(rectSpin.left, rectEdit.right);

    int nMin = 0, nMax = 0;
    // Offset box: 1 to 10000, read from the control and again from the button, which only has its
    // maximum checked here. Rate box: 1 to 30.
    pSpin->GetRange32(nMin, nMax);
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nMax, 10000);
    pOffset->GetRange(nMin, nMax);
    EXPECT_EQ(nMax, 10000);
    pRate->GetSpinControl()->GetRange32(nMin, nMax);
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nMax, 30);

    // Starting texts: "15" in the rate box and "1" in the offset box.
    EXPECT_EQ(WindowText(pRate->GetHwnd()), "15");
    EXPECT_EQ(WindowText(pOffset->GetHwnd()), "1");
    // The prompt is also set as the edit's cue banner. EM_GETCUEBANNER fills a wide-character
    // buffer whose length in WCHARs is the lParam.
    EXPECT_EQ(std::string(pOffset->GetPrompt()), "偏移值");
    WCHAR cue[32] = L"";
    pEdit->SendMessage(EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 32);
    EXPECT_EQ(std::wstring(cue), L"\x504f\x79fb\x503c");  // 偏移值
    // No prompt colour was chosen, so the class-wide default applies.
    EXPECT_EQ(pOffset->GetPromptColor(), CBCGPToolbarEditBoxButton::GetDefaultPromptColor());
    EXPECT_EQ(pOffset->GetWidth(), 60);

    // No thousands separator in what the up-down control writes.
    pSpin->SetPos32(9999);
    EXPECT_EQ(WindowText(pEdit->m_hWnd), "9999");
    // UDM_SETPOS takes the position in the low word of lParam. 1234 fits in 16 bits and is written
    // as "1234".
    pSpin->SendMessage(UDM_SETPOS, 0, 1234);
    EXPECT_EQ(WindowText(pEdit->m_hWnd), "1234");
}

TEST(ToolBar, NewBoxIsEmptyAfterItsUpDownControlIsAttached)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // Command ID, image -1, edit style and width 60. The range is set before the button is
    // inserted into a toolbar.
    CBCGPToolbarSpinEditBoxButton box(ID_OFFSET_EDIT, -1, ES_AUTOHSCROLL, 60);
    box.SetRange(1, 10000);
    int i = host.Display().InsertButton(box);
    // DYNAMIC_DOWNCAST gives null when the stored button has another class, so the ASSERT catches
    // a wrong copy.
    CBCGPToolbarSpinEditBoxButton* pBox = DYNAMIC_DOWNCAST(CBCGPToolbarSpinEditBoxButton, host.Display().GetButton(i));
    ASSERT_NE(pBox, nullptr);
    // Although an up-down control with a range now sits beside it, the new box shows no number
    // until something writes one.
    EXPECT_EQ(WindowText(pBox->GetHwnd()), "");
}

// --- Command-button lookup

TEST(ToolBar, CommandButtonsAreListedOverEveryToolbarWithAWindow)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // The main toolbar's rate box; a copy of it goes to the end of the display toolbar, at index
    // 3.
    CBCGPToolbarSpinEditBoxButton* pFirst = Box(host.Main(), ID_FRAME_RATE_EDIT);
    host.Display().InsertButton(*pFirst);
    CBCGPToolBar windowless;  // never gets a window
    // This copy lives in a toolbar without a window, so the lookup below must not count it.
    windowless.InsertButton(*pFirst);

    CObList list;
    // Returns the count and appends the buttons: the main toolbar's box first, then the display
    // copy, so 2.
    EXPECT_EQ(CBCGPToolBar::GetCommandButtons(ID_FRAME_RATE_EDIT, list), 2);
    ASSERT_EQ(list.GetCount(), 2);
    // The head is the very object held by the main toolbar, and the tail the one held by the
    // display toolbar.
    EXPECT_EQ(list.GetHead(), static_cast<CObject*>(pFirst));
    EXPECT_EQ(list.GetTail(), static_cast<CObject*>(host.Display().GetButton(3)));
    // The copy carries the text the box showed.
    EXPECT_EQ(WindowText(DYNAMIC_DOWNCAST(CBCGPToolbarEditBoxButton, list.GetTail())->GetHwnd()), "15");

    CObList none;
    // A command that no toolbar button carries: the count is 0 and the list stays empty.
    EXPECT_EQ(CBCGPToolBar::GetCommandButtons(ID_OPEN_FOLDER, none), 0);
    EXPECT_TRUE(none.IsEmpty());
}

// --- Updates and commands

TEST(ToolBar, UpdatePassDisablesButtonsAndBoxes)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CBCGPToolbarSpinEditBoxButton* pRate = Box(main, ID_FRAME_RATE_EDIT);
    // First update pass with the frame's flags at their initial values: play and both boxes are
    // enabled.
    host.IdleUpdate();
    EXPECT_FALSE(main.GetButtonStyle(main.CommandToIndex(ID_PLAY)) & TBBS_DISABLED);
    EXPECT_TRUE(::IsWindowEnabled(pRate->GetHwnd()));
    // Commands without any handler are disabled: the labels and the about command here.
    EXPECT_TRUE(main.GetButtonStyle(main.CommandToIndex(ID_FRAME_RATE_LABEL)) & TBBS_DISABLED);
    EXPECT_TRUE(main.GetButtonStyle(main.CommandToIndex(ID_APP_ABOUT)) & TBBS_DISABLED);

    // The frame's flags turn off the play command and the boxes, and the next pass must disable
    // them.
    host.frame->m_bPlayEnabled = FALSE;
    host.frame->m_bBoxesEnabled = FALSE;
    host.IdleUpdate();
    EXPECT_TRUE(main.GetButtonStyle(main.CommandToIndex(ID_PLAY)) & TBBS_DISABLED);
    EXPECT_FALSE(::IsWindowEnabled(pRate->GetHwnd()));
    // Disabling the box disables its up-down control as well, not only the edit.
    EXPECT_FALSE(pRate->GetSpinControl()->IsWindowEnabled());
    EXPECT_FALSE(::IsWindowEnabled(Box(main, ID_OFFSET_EDIT)->GetHwnd()));

    // A disabled button sends nothing.
    CRect rect;
    main.GetItemRect(main.CommandToIndex(ID_PLAY), &rect);
    // The button carries TBBS_DISABLED at this point, so the click must not reach the frame.
    Click(main, rect);
    PumpPending();
    EXPECT_TRUE(host.frame->m_commands.empty());

    // The flags are restored and the next pass enables everything again, the spin control
    // included.
    host.frame->m_bPlayEnabled = TRUE;
    host.frame->m_bBoxesEnabled = TRUE;
    host.IdleUpdate();
    EXPECT_FALSE(main.GetButtonStyle(main.CommandToIndex(ID_PLAY)) & TBBS_DISABLED);
    EXPECT_TRUE(::IsWindowEnabled(pRate->GetHwnd()));
    EXPECT_TRUE(pRate->GetSpinControl()->IsWindowEnabled());
}

TEST(ToolBar, UpdatePassChecksTheSelectedButton)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    for (int nMode = 0; nMode < 3; ++nMode) {
        // The mode number is the index of the display button that must be checked. For mode 1,
        // only index 1 (fit window) has TBBS_CHECKED, and indices 0 and 2 do not.
        host.frame->m_nDisplayMode = nMode;
        host.IdleUpdate();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ((display.GetButtonStyle(i) & TBBS_CHECKED) != 0, i == nMode) << nMode << " " << i;
    }
}

TEST(ToolBar, ClickSendsTheCommandToTheFrame)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CRect rect;
    host.Main().GetItemRect(host.Main().CommandToIndex(ID_STOP), &rect);
    // A press and release both inside the stop button send ID_STOP once.
    Click(host.Main(), rect);
    PumpPending();
    EXPECT_EQ(host.frame->m_commands, std::vector<UINT>{ID_STOP});

    // Pressed on one button and released elsewhere: nothing.
    CRect rectOther;
    host.Main().GetItemRect(host.Main().CommandToIndex(ID_PAUSE), &rectOther);
    // Press on stop and release over pause: no command, so the list still holds only the earlier
    // ID_STOP.
    host.Main().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rect));
    host.Main().SendMessage(WM_LBUTTONUP, 0, ClientPoint(rectOther));
    PumpPending();
    EXPECT_EQ(host.frame->m_commands.size(), size_t(1));
}

TEST(ToolBar, EnterInABoxSendsItsCommandAndKeepsTheText)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // The offset box's edit window, which receives the Enter key directly.
    HWND hEdit = Box(host.Main(), ID_OFFSET_EDIT)->GetHwnd();
    ::SetWindowTextA(hEdit, "7");
    ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1);
    PumpPending();
    // Enter sends the box's own command ID to the frame, and the typed "7" stays in the edit.
    EXPECT_EQ(host.frame->m_commands, std::vector<UINT>{ID_OFFSET_EDIT});
    EXPECT_EQ(WindowText(hEdit), "7");
}

TEST(ToolBar, TextTypedIntoABoxAppearsInEveryBoxOfItsCommand)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // The copy appended to the display toolbar sits at index 3, after that toolbar's three
    // buttons.
    host.Display().InsertButton(*Box(host.Main(), ID_FRAME_RATE_EDIT));
    HWND hFirst = Box(host.Main(), ID_FRAME_RATE_EDIT)->GetHwnd();
    HWND hCopy = host.Display().GetButton(3)->GetHwnd();
    ASSERT_NE(hCopy, nullptr);

    ::SetWindowTextA(hCopy, "");
    ::SendMessageA(hCopy, WM_CHAR, '2', 1);
    ::SendMessageA(hCopy, WM_CHAR, '5', 1);
    EXPECT_EQ(WindowText(hCopy), "25");
    EXPECT_EQ(WindowText(hFirst), "25");

    ::SetWindowTextA(hFirst, "12");
    EXPECT_EQ(WindowText(hCopy), "12");
    // The other command's box is left alone.
    EXPECT_EQ(WindowText(Box(host.Main(), ID_OFFSET_EDIT)->GetHwnd()), "1");
}

// --- Tooltips and prompts

TEST(ToolBar, ShowsTooltipsAndStatusPromptsOfItsCommands)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    // Both texts come from the command's resource string: the status prompt and the short tooltip.
    EXPECT_EQ(std::string(CBCGPToolBar::GetCommandPrompt(ID_PLAY)), "开始播放图像");
    EXPECT_EQ(std::string(CBCGPToolBar::GetCommandTooltip(ID_PLAY)), "播放");

    // A plain button's tool is keyed by its index plus one, while a box's tool is keyed by its
    // edit window handle.
    int iPlay = main.CommandToIndex(ID_PLAY);
    ASSERT_NE(main.GetToolTip(), nullptr);
    EXPECT_EQ(ToolText(main.GetToolTip(), main.m_hWnd, UINT_PTR(iPlay + 1)), "播放");
    EXPECT_EQ(ToolText(main.GetToolTip(), main.m_hWnd, reinterpret_cast<UINT_PTR>(Box(main, ID_FRAME_RATE_EDIT)->GetHwnd())),
              "播放帧率");

    // The message pane starts with the idle text "就绪".
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "就绪");
    CRect rect;
    main.GetItemRect(iPlay, &rect);
    // Hovering over play highlights it and shows its prompt in the message pane.
    main.SendMessage(WM_MOUSEMOVE, 0, ClientPoint(rect));
    EXPECT_EQ(main.GetHighlightedButton(), iPlay);
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "开始播放图像");
    // When the mouse leaves, the pane returns to the idle text.
    main.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "就绪");
}

// --- Saved buttons

class SavedState : public ::testing::Test
{
protected:
    // Deleting the whole profile key before and after each test keeps saved buttons from leaking
    // between tests. A missing key is not an error that matters here.
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kProfileKey); }

    // Reads the "Buttons" value under "<profile>\\ToolBar-<id>". The first call only asks for the
    // size, and the second call runs only when the size is not zero. A missing value gives an
    // empty vector.
    static std::vector<BYTE> ReadSaved(UINT nID)
    {
        std::string key = std::string(kProfileKey) + "\\ToolBar-" + std::to_string(nID);
        DWORD cb = 0;
        ::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "Buttons", RRF_RT_REG_BINARY, nullptr, nullptr, &cb);
        std::vector<BYTE> data(cb);
        if (cb)
            ::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "Buttons", RRF_RT_REG_BINARY, nullptr, data.data(), &cb);
        return data;
    }
    // Creates the key if needed and overwrites "Buttons" with the given bytes. Return codes are
    // not checked, so a failed write surfaces only through the test's expectations.
    static void WriteSaved(UINT nID, const std::vector<BYTE>& data)
    {
        std::string key = std::string(kProfileKey) + "\\ToolBar-" + std::to_string(nID);
        HKEY hKey = nullptr;
        ::RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr);
        ::RegSetValueExA(hKey, "Buttons", 0, REG_BINARY, data.data(), DWORD(data.size()));
        ::RegCloseKey(hKey);
    }
};

TEST_F(SavedState, ButtonsComeBackWithLabelTextsAndBoxTexts)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    ::SetWindowTextA(Box(main, ID_FRAME_RATE_EDIT)->GetHwnd(), "25");
    // With the about button removed, 15 buttons are saved, which sets the save apart from the
    // resource layout.
    main.RemoveButton(main.CommandToIndex(ID_APP_ABOUT));
    // The main toolbar's data lands under AFX_IDW_TOOLBAR, its window ID; the display toolbar's
    // data lands under its resource ID.
    ASSERT_TRUE(main.SaveState(kProfileKey));
    EXPECT_FALSE(ReadSaved(AFX_IDW_TOOLBAR).empty());

    main.RestoreOriginalState();  // the boxes are empty again, the about button is back
    ASSERT_EQ(main.GetCount(), 16);
    // The reset count is taken here so the load can be shown to add no reset.
    size_t nResets = host.frame->m_resets.size();

    // A good load replaces the buttons without a reset: 15 buttons, no about button, the label's
    // class, text and ID back, and the box text "25".
    ASSERT_TRUE(main.LoadState(kProfileKey));
    EXPECT_EQ(host.frame->m_resets.size(), nResets);
    ASSERT_EQ(main.GetCount(), 15);
    EXPECT_EQ(main.CommandToIndex(ID_APP_ABOUT), -1);
    CBCGPToolbarButton* pLabel = main.GetButton(3);
    EXPECT_EQ(pLabel->GetRuntimeClass(), RUNTIME_CLASS(TestLabel));
    EXPECT_EQ(std::string(pLabel->m_strText), "帧率:");
    EXPECT_EQ(pLabel->m_nID, UINT(ID_FRAME_RATE_LABEL));
    CBCGPToolbarSpinEditBoxButton* pRate = Box(main, ID_FRAME_RATE_EDIT);
    ASSERT_NE(pRate, nullptr);
    EXPECT_EQ(WindowText(pRate->GetHwnd()), "25");
    // The rate box's width of 40, its prompt and its 1-to-30 range all come back from the save.
    EXPECT_EQ(pRate->GetWidth(), 40);
    EXPECT_EQ(std::string(pRate->GetPrompt()), "输入帧率");
    int nMin = 0, nMax = 0;
    pRate->GetSpinControl()->GetRange32(nMin, nMax);
    EXPECT_EQ(nMin, 1);
    EXPECT_EQ(nMax, 30);
    // The offset box returns with the "1" it held when saved.
    EXPECT_EQ(WindowText(Box(main, ID_OFFSET_EDIT)->GetHwnd()), "1");
}

TEST_F(SavedState, NothingSavedLeavesTheToolbarAsItIs)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    size_t nResets = host.frame->m_resets.size();
    // With nothing saved, the load fails, sends no reset, and leaves the 16 buttons and the box
    // text "15" as they were.
    EXPECT_FALSE(host.Main().LoadState(kProfileKey));
    EXPECT_EQ(host.frame->m_resets.size(), nResets);
    EXPECT_EQ(host.Main().GetCount(), 16);
    EXPECT_EQ(WindowText(Box(host.Main(), ID_FRAME_RATE_EDIT)->GetHwnd()), "15");
}

TEST_F(SavedState, StoredUnderTheGivenIdAndIndex)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // With no index or ID given, the display toolbar saves under its resource ID.
    ASSERT_TRUE(host.Display().SaveState(kProfileKey));
    EXPECT_FALSE(ReadSaved(IDR_DISPLAY_MODE_TOOLBAR).empty());
    // With index 2 and ID 777, the subkey is "ToolBar-777-2": ID first, then index.
    ASSERT_TRUE(host.Display().SaveState(kProfileKey, 2, 777));
    HKEY hKey = nullptr;
    EXPECT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, (std::string(kProfileKey) + "\\ToolBar-777-2").c_str(), 0, KEY_READ,
                              &hKey),
              ERROR_SUCCESS);
    // The key is closed only if the open succeeded.
    if (hKey)
        ::RegCloseKey(hKey);
}

// Damaged saved data, made from a good save of the display-mode toolbar with one label.
struct DamageCase
{
    // Becomes the suffix of the parameterised test's name.
    const char* name;
    // Builds the damaged bytes from a good save without changing that save.
    std::function<std::vector<BYTE>(const std::vector<BYTE>&)> damage;
};

// Writes the value little-endian into four bytes that must already exist. For example, 16 at
// offset 4 gives bytes 4 to 7 of 10 00 00 00 in hex.
void PutDword(std::vector<BYTE>& data, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        data[at + size_t(i)] = BYTE(value >> (8 * i));
}

// Offset of the first button's class name within a save: version, count, name length.
const size_t kFirstClassName = 12;

// The old name length is read from the low two bytes at offset 8. Bytes 0 to 7 (version and count)
// are kept, the new length goes at 8 and the new name at 12. The tail after the old name follows.
// With a 10-byte old name, the tail starts at byte 22, and "CNoSuchButton" fills bytes 12 to 24.
std::vector<BYTE> WithClassName(const std::vector<BYTE>& good, const std::string& name)
{
    DWORD n = DWORD(good[8]) | (DWORD(good[9]) << 8);
    std::vector<BYTE> data(good.begin(), good.begin() + 8);
    data.resize(12);
    PutDword(data, 8, DWORD(name.size()));
    data.insert(data.end(), name.begin(), name.end());
    data.insert(data.end(), good.begin() + long(kFirstClassName + n), good.end());
    return data;
}

// Adds the damage case as a test parameter to the registry cleanup of SavedState.
class DamagedState : public SavedState, public ::testing::WithParamInterface<DamageCase>
{
};

TEST_P(DamagedState, EmptiesTheToolbarAndFillsItFromItsResourceAgain)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    // With the about button gone from the save, its return after the failed load shows the toolbar
    // was filled from the resource again.
    main.RemoveButton(main.CommandToIndex(ID_APP_ABOUT));
    ASSERT_TRUE(main.SaveState(kProfileKey));
    // The good save is read back and then overwritten with its damaged form.
    std::vector<BYTE> good = ReadSaved(AFX_IDW_TOOLBAR);
    // The save must reach past the length field at bytes 8 to 11 before WithClassName reads it.
    ASSERT_GT(good.size(), kFirstClassName);
    WriteSaved(AFX_IDW_TOOLBAR, GetParam().damage(good));
    ::SetWindowTextA(Box(main, ID_FRAME_RATE_EDIT)->GetHwnd(), "25");
    // Clearing the list means the expectation below sees exactly the resets caused by the load.
    host.frame->m_resets.clear();

    EXPECT_FALSE(main.LoadState(kProfileKey));
    // Exactly one reset, from the main toolbar's resource, and then the full 16 buttons with the
    // label at 3 and an empty box.
    EXPECT_EQ(host.frame->m_resets, std::vector<UINT>{IDR_MAINFRAME});
    ASSERT_EQ(main.GetCount(), 16);
    EXPECT_NE(main.CommandToIndex(ID_APP_ABOUT), -1);
    EXPECT_TRUE(main.GetButton(3)->IsKindOf(RUNTIME_CLASS(TestLabel)));
    ASSERT_NE(Box(main, ID_FRAME_RATE_EDIT), nullptr);
    EXPECT_EQ(WindowText(Box(main, ID_FRAME_RATE_EDIT)->GetHwnd()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedState,
    ::testing::Values(
        DamageCase{"UnknownClass", [](const std::vector<BYTE>& d) { return WithClassName(d, "CNoSuchButton"); }},
        DamageCase{"ClassThatIsNoButton", [](const std::vector<BYTE>& d) { return WithClassName(d, "NotAButton"); }},
        DamageCase{"CountAboveTheButtons",
                   [](const std::vector<BYTE>& d) {
                       // The stored count becomes 16, one more than the 15 buttons actually saved.
                       std::vector<BYTE> data = d;
                       PutDword(data, 4, 16);
                       return data;
                   }},
        DamageCase{"HugeCount",
                   [](const std::vector<BYTE>& d) {
                       std::vector<BYTE> data = d;
                       // The count is near the top of the signed 32-bit range, far beyond any data
                       // present.
                       PutDword(data, 4, 0x7FFFFFFF);
                       return data;
                   }},
        DamageCase{"HugeStringLength",
                   [](const std::vector<BYTE>& d) {
                       std::vector<BYTE> data = d;
                       // The first class name's length field claims a string far longer than the
                       // data.
                       PutDword(data, 8, 0xFFFFFFF0);
                       return data;
                   }},
        DamageCase{"Truncated",
                   [](const std::vector<BYTE>& d) { return std::vector<BYTE>(d.begin(), d.end() - 7); }},
        DamageCase{"TrailingBytes",
                   [](const std::vector<BYTE>& d) {
                       std::vector<BYTE> data = d;
                       data.push_back(0);
                       return data;
                   }},
        DamageCase{"Empty", [](const std::vector<BYTE>&) { return std::vector<BYTE>(); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// --- Status bar

TEST(StatusBar, HasTheMessagePaneAndTheThreeKeyIndicators)
{
    // The status bar has four panes: the message pane, then the caps, num and scroll indicators.
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPStatusBar& status = host.Status();
    ASSERT_EQ(status.GetCount(), 4);
    // Pane 0 has the separator ID, which marks the pane that stretches.
    EXPECT_EQ(status.GetItemID(0), UINT(ID_SEPARATOR));
    EXPECT_EQ(std::string(status.GetPaneText(0)), "就绪");
    EXPECT_EQ(std::string(status.GetPaneText(1)), "大写");
    EXPECT_EQ(std::string(status.GetPaneText(2)), "数字");
    EXPECT_EQ(std::string(status.GetPaneText(3)), "滚动");
    EXPECT_EQ(status.GetDlgCtrlID(), AFX_IDW_STATUS_BAR);

    // The message pane takes what the indicators leave; the indicators are at the right.
    CRect rect0, rect3, rectClient;
    status.GetItemRect(0, &rect0);
    status.GetItemRect(3, &rect3);
    status.GetClientRect(&rectClient);
    // The message pane takes more than half of the client width, and pane 3 starts to its right.
    EXPECT_GT(rect0.Width(), rectClient.Width() / 2);
    EXPECT_GT(rect3.left, rect0.right);

    // At the bottom of the frame's client area.
    CRect rectBar;
    status.GetWindowRect(&rectBar);
    // The bar's rectangle is converted to the frame's client coordinates so its bottom can be
    // compared with the client bottom.
    host.frame->ScreenToClient(&rectBar);
    CRect rectFrame;
    host.frame->GetClientRect(&rectFrame);
    EXPECT_EQ(rectBar.bottom, rectFrame.bottom);
}

TEST(StatusBar, IndicatorsShowTheirTextWhileTheKeyIsOn)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPStatusBar& status = host.Status();
    // Each toggle key is paired with its indicator pane.
    struct Key
    {
        int vk;
        int iPane;
    } keys[] = {{VK_CAPITAL, 1}, {VK_NUMLOCK, 2}, {VK_SCROLL, 3}};
    for (const Key& key : keys) {
        // The key is set toggled only in this thread's state, and an update pass then recomputes
        // the panes. Each key is left off after the loop, whatever its state was before.
        SetKeyToggled(key.vk, true);
        host.IdleUpdate();
        EXPECT_FALSE(status.GetPaneStyle(key.iPane) & SBPS_DISABLED) << key.vk;
        SetKeyToggled(key.vk, false);
        host.IdleUpdate();
        EXPECT_TRUE(status.GetPaneStyle(key.iPane) & SBPS_DISABLED) << key.vk;
    }
}

TEST(StatusBar, RefusesAnIndicatorWithoutText)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // ID 12345 has no string, so the whole set is refused and the four existing panes stay.
    const UINT ids[] = {ID_SEPARATOR, 12345};
    EXPECT_FALSE(host.Status().SetIndicators(ids, 2));
    EXPECT_EQ(host.Status().GetCount(), 4);
}

// --- Menu bar

TEST(MenuBar, ShowsTheFrameMenuWhichTheFrameNoLongerHas)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPMenuBar& menu = host.Menu();
    // The frame's own menu was removed, and the menu bar shows its four top items instead.
    EXPECT_EQ(::GetMenu(host.frame->m_hWnd), nullptr);
    const char* texts[] = {"文件(&F)", "视图(&V)", "控制(&C)", "帮助(&H)"};
    ASSERT_EQ(menu.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::string(menu.GetButtonText(i)), texts[i]);
    // Mnemonics are matched without regard to case: 'F' gives 0, 'h' matches "&H" at index 3, and
    // an unused 'Q' gives -1.
    EXPECT_EQ(menu.FindMnemonic('F'), 0);
    EXPECT_EQ(menu.FindMnemonic('h'), 3);
    EXPECT_EQ(menu.FindMnemonic('Q'), -1);

    // Each menu bar item holds its popup as a menu handle; the File popup has five positions.
    HMENU hFile = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(0))->GetPopupMenu();
    ASSERT_EQ(::GetMenuItemCount(hFile), 5);
    EXPECT_EQ(MenuText(hFile, 0), "打开文件夹(&F)...");
    EXPECT_EQ(MenuText(hFile, 1), "加载图片(&L)");
    EXPECT_EQ(MenuText(hFile, 4), "退出(&X)");
    HMENU hControl = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(2))->GetPopupMenu();
    EXPECT_EQ(MenuText(hControl, 0), "播放(&P)");

    // The bars are stacked at the top: menu bar, main toolbar, display-mode toolbar.
    CRect rectMenu, rectMain, rectDisplay;
    menu.GetWindowRect(&rectMenu);
    host.Main().GetWindowRect(&rectMain);
    host.Display().GetWindowRect(&rectDisplay);
    // Each bar's bottom edge meets the next bar's top edge, with no gap.
    EXPECT_EQ(rectMenu.bottom, rectMain.top);
    EXPECT_EQ(rectMain.bottom, rectDisplay.top);
}

TEST(MenuBar, PopupItemsFollowTheFrameUpdateHandlers)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPMenuBar& menu = host.Menu();
    HMENU hControl = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(2))->GetPopupMenu();
    host.frame->m_bPlayEnabled = FALSE;
    // WM_INITMENUPOPUP carries the popup handle in wParam and its position in the parent in
    // lParam. The menu bar runs the frame's update handlers over that popup.
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hControl), 2);
    // Play is grayed while the frame disables it, stop is not, and play becomes available again
    // after the flag is restored.
    EXPECT_TRUE(::GetMenuState(hControl, ID_PLAY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(hControl, ID_STOP, MF_BYCOMMAND) & MF_GRAYED);
    host.frame->m_bPlayEnabled = TRUE;
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hControl), 2);
    EXPECT_FALSE(::GetMenuState(hControl, ID_PLAY, MF_BYCOMMAND) & MF_GRAYED);

    HMENU hView = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(1))->GetPopupMenu();
    // Position 3 of the View popup is the zoom submenu. Display mode 1 checks fit window and
    // clears original size.
    HMENU hZoom = ::GetSubMenu(hView, 3);
    host.frame->m_nDisplayMode = 1;
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hZoom), 3);
    EXPECT_FALSE(::GetMenuState(hZoom, ID_VIEW_ORIGINAL_SIZE, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(hZoom, ID_VIEW_FIT_WINDOW, MF_BYCOMMAND) & MF_CHECKED);

    // The status bar's item is enabled and checked while the bar shows.
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), 1);
    EXPECT_FALSE(::GetMenuState(hView, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(hView, ID_VIEW_STATUS_BAR, MF_BYCOMMAND) & MF_CHECKED);
    // The exit command is answered by the class library's application map: enabled as soon as
    // there is an application, whatever the frame.
    HMENU hFile = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(0))->GetPopupMenu();
    {
        // The application object exists only inside this block and is destroyed at its closing
        // brace.
        CWinApp app;
        menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hFile), 0);
        EXPECT_FALSE(::GetMenuState(hFile, ID_APP_EXIT, MF_BYCOMMAND) & MF_GRAYED);
    }
}

TEST(MenuBar, ToolbarListPopupShowsTheFrameToolbarsAsCheckItems)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    ToolbarListEntry entry(ID_VIEW_TOOLBARS);
    CBCGPMenuBar& menu = host.Menu();
    HMENU hView = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(1))->GetPopupMenu();
    HMENU hList = ::GetSubMenu(hView, 0);
    CBCGPDockingControlBar pane;
    // A docked pane is added so the list must include panes as well as toolbars.
    ASSERT_TRUE(pane.Create("输出", host.frame, CRect(0, 0, 150, 150), TRUE, ID_VIEW_OUTPUT,
                            WS_CHILD | WS_VISIBLE | CBRS_BOTTOM));
    host.frame->DockControlBar(&pane);
    // Hiding the display toolbar should show it unchecked in the list.
    host.Display().ShowWindow(SW_HIDE);
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hList), 0);
    // Three entries: the main toolbar, the display toolbar and the docked pane. The menu bar is
    // not listed.
    ASSERT_EQ(::GetMenuItemCount(hList), 3);
    EXPECT_EQ(MenuText(hList, 0), "标准");
    EXPECT_EQ(MenuText(hList, 1), "显示模式");
    EXPECT_EQ(MenuText(hList, 2), "输出");
    EXPECT_TRUE(::GetMenuState(hList, 0, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(hList, 1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(hList, 2, MF_BYPOSITION) & MF_CHECKED);
    // Opened again, the list is built afresh.
    host.Display().ShowWindow(SW_SHOW);
    // Opening the list again rebuilds it: there are still three entries rather than six, and the
    // display toolbar is now checked.
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hList), 0);
    ASSERT_EQ(::GetMenuItemCount(hList), 3);
    EXPECT_TRUE(::GetMenuState(hList, 1, MF_BYPOSITION) & MF_CHECKED);
    // The pane is destroyed before the host goes out of scope.
    pane.DestroyWindow();
}

TEST(MenuBar, TheToolbarListTakesACollapsedPanesTabAwayAndBringsItBack)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    ToolbarListEntry entry(ID_VIEW_TOOLBARS);
    CBCGPMenuBar& menu = host.Menu();
    COutputBar output;
    ASSERT_TRUE(CreateLogPane(host.frame, output));
    // Auto-hide is turned on for every side before the pane is docked and then pinned to collapse
    // it.
    host.frame->EnableAutoHideBars(CBRS_ALIGN_ANY, FALSE);
    host.frame->DockControlBar(&output);
    ClickPin(output);
    ASSERT_TRUE(output.IsAutoHideMode());
    // The strip lies inside the fixed bars: above the status bar, below the view.
    CBCGPAutoHideBar* pStrip = host.frame->GetAutoHideBar(CBRS_ALIGN_BOTTOM);
    ASSERT_NE(pStrip, nullptr);
    CRect rectStrip, rectStatus, rectView;
    pStrip->GetWindowRect(&rectStrip);
    host.Status().GetWindowRect(&rectStatus);
    ::GetWindowRect(::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST), &rectView);
    // The bottom auto-hide strip sits between the view and the status bar, touching both.
    EXPECT_EQ(rectStrip.bottom, rectStatus.top);
    EXPECT_EQ(rectView.bottom, rectStrip.top);

    HMENU hView = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(1))->GetPopupMenu();
    HMENU hList = ::GetSubMenu(hView, 0);
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hList), 0);
    ASSERT_EQ(::GetMenuItemCount(hList), 3);
    EXPECT_EQ(MenuText(hList, 2), "输出");
    EXPECT_TRUE(::GetMenuState(hList, 2, MF_BYPOSITION) & MF_CHECKED);  // its tab shows

    // "视图(&V)" > "工具栏(&T)" > "输出": the tab goes, the pane stays collapsed.
    ChooseFromMenu(menu, 1, {'T', VK_DOWN, VK_DOWN, VK_RETURN});
    // The pane stays collapsed but is no longer visible, its strip is hidden, and the view grows
    // down to the status bar.
    EXPECT_FALSE(output.IsVisible());
    EXPECT_TRUE(output.IsAutoHideMode());
    EXPECT_FALSE(pStrip->IsWindowVisible());
    ::GetWindowRect(::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST), &rectView);
    EXPECT_EQ(rectView.bottom, rectStatus.top);
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hList), 0);
    // The rebuilt list now shows the pane unchecked.
    EXPECT_FALSE(::GetMenuState(hList, 2, MF_BYPOSITION) & MF_CHECKED);

    // Chosen again, the tab is back.
    ChooseFromMenu(menu, 1, {'T', VK_DOWN, VK_DOWN, VK_RETURN});
    // The pane counts as visible again and its strip shows. Its own window stays hidden because it
    // is still collapsed.
    EXPECT_TRUE(output.IsVisible());
    EXPECT_TRUE(pStrip->IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(output.m_hWnd));
    output.DestroyWindow();
}

TEST(MenuBar, HighlightedItemsShowTheirPromptsInTheStatusBar)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPMenuBar& menu = host.Menu();
    HMENU hControl = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(2))->GetPopupMenu();
    // WM_MENUSELECT carries the item ID in the low word of wParam, the flags in the high word, and
    // the menu in lParam.
    menu.SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_PAUSE, MF_STRING), reinterpret_cast<LPARAM>(hControl));
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "暂停播放图像");
    HMENU hView = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(1))->GetPopupMenu();
    // For a popup item the low word is a position, here 3 for the zoom submenu. It has no prompt,
    // so the pane shows idle.
    menu.SendMessage(WM_MENUSELECT, MAKEWPARAM(3, MF_POPUP), reinterpret_cast<LPARAM>(hView));
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "就绪");
    menu.SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_VIEW_STATUS_BAR, MF_STRING), reinterpret_cast<LPARAM>(hView));
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "显示或隐藏状态栏");
    // Flags of 0xFFFF with a null menu mean the menu was closed, and the pane returns to idle.
    menu.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(std::string(host.Status().GetPaneText(0)), "就绪");
}

TEST(MenuBar, TheMessagePaneReturnsToIdleWhenAMenuEndsWhereverItWasTracked)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPMenuBar& menu = host.Menu();
    HMENU hControl = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(2))->GetPopupMenu();
    auto status = [&] { return std::string(host.Status().GetPaneText(0)); };
    // The window that tracked the popup gets the notifications: the frame, a bar.
    const struct
    {
        const char* name;
        HWND hOwner;
    } owners[] = {
        {"frame", host.frame->m_hWnd},
        {"main toolbar", host.Main().m_hWnd},
        {"display toolbar", host.Display().m_hWnd},
        {"menu bar", menu.m_hWnd},
    };
    // Each window in turn gets the menu notifications directly, and every one must drive the same
    // message pane.
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.name);
        // A highlighted item shows its prompt.
        ::SendMessageA(owner.hOwner, WM_MENUSELECT, MAKEWPARAM(ID_PAUSE, MF_STRING), reinterpret_cast<LPARAM>(hControl));
        EXPECT_EQ(status(), "暂停播放图像");
        // Closed without a choice: the end of the selection...
        ::SendMessageA(owner.hOwner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        EXPECT_EQ(status(), "就绪");
        // ... or the end of the menu loop.
        ::SendMessageA(owner.hOwner, WM_MENUSELECT, MAKEWPARAM(ID_STOP, MF_STRING), reinterpret_cast<LPARAM>(hControl));
        EXPECT_EQ(status(), "停止播放图像");
        ::SendMessageA(owner.hOwner, WM_EXITMENULOOP, TRUE, 0);
        EXPECT_EQ(status(), "就绪");
    }
}

TEST(MenuBar, ThePromptOfAPopupItemGoesWhenThePopupIsCancelled)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // The customize button appears at the right end of the display toolbar, where the click point
    // 4 pixels inside its right edge lands.
    host.Display().EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "自定义...");
    auto status = [&] { return std::string(host.Status().GetPaneText(0)); };
    // Popups opened by a click: a menu of the menu bar, and the toolbar's drop-down.
    const struct
    {
        const char* name;
        CWnd* pBar;
        std::function<CPoint()> point;
        const char* prompt;  // of the first item
    } cases[] = {
        {"menu bar", &host.Menu(),
         [&] {
             CRect rect;
             host.Menu().GetItemRect(2, &rect);
             return rect.CenterPoint();
         },
         "开始播放图像"},
        {"toolbar drop-down", &host.Display(),
         [&] {
             CRect rect;
             host.Display().GetClientRect(&rect);
             return CPoint(rect.right - 4, rect.Height() / 2);
         },
         "定制工具栏及菜单."},
    };
    // Both cases start with a hovered toolbar button so its prompt stands in the pane before the
    // popup opens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt of a hovered button stands before the popup opens.
        CBCGPToolBar& main = host.Main();
        CRect rectStop;
        main.GetItemRect(main.CommandToIndex(ID_STOP), &rectStop);
        // Mouse leave clears any earlier highlight, so the move then counts as entering the stop
        // button.
        main.SendMessage(WM_MOUSELEAVE);
        main.SendMessage(WM_MOUSEMOVE, 0, ClientPoint(rectStop));
        ASSERT_EQ(status(), "停止播放图像");
        std::string inPopup;
        {
            // First tick: Down highlights the popup's first item. Second tick: the pane text is
            // recorded while that item is highlighted, and then Escape closes the popup without a
            // choice.
            DuringModalLoop during({
                [] { ::PostMessageA(OpenPopupWindow(), WM_KEYDOWN, VK_DOWN, 0); },
                [&] {
                    inPopup = status();
                    ::PostMessageA(OpenPopupWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
                },
            });
            CPoint pt = c.point();
            // The press opens the popup and returns only after the two steps have closed it.
            c.pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            EXPECT_TRUE(during.Done());
        }
        // While the first item was highlighted the pane showed its prompt. After the cancel it
        // shows idle, not the stop button's earlier prompt.
        EXPECT_EQ(inPopup, c.prompt);
        EXPECT_EQ(status(), "就绪");
        PumpPending();
        EXPECT_TRUE(host.frame->m_commands.empty());
        // If the cancel left the menu bar under keyboard control, Escape takes it out so the next
        // case starts from the same state.
        if (host.Menu().IsKeyboardMode())
            host.Menu().SendMessage(WM_KEYDOWN, VK_ESCAPE);
    }
}

TEST(MenuBar, ChosenItemsReachTheFrameOrToggleTheBars)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    ToolbarListEntry entry(ID_VIEW_TOOLBARS);
    CBCGPMenuBar& menu = host.Menu();
    // Each call opens the menu bar item by a click and types the keys in its popup.
    auto choose = [&](int iItem, std::vector<WPARAM> keys) { ChooseFromMenu(menu, iItem, keys); };

    // "控制(&C)" > "停止(&S)" by its mnemonic: the command reaches the frame.
    choose(2, {'S'});
    EXPECT_EQ(host.frame->m_commands, std::vector<UINT>{ID_STOP});

    // "视图(&V)" > "状态栏(&S)": the status bar goes and comes back.
    choose(1, {'S'});
    EXPECT_FALSE(host.Status().IsVisible());
    choose(1, {'S'});
    EXPECT_TRUE(host.Status().IsVisible());

    // "视图(&V)" > "工具栏(&T)" > the second toolbar of the list.
    choose(1, {'T', VK_DOWN, VK_RETURN});
    EXPECT_FALSE(host.Display().IsVisible());
    choose(1, {'T', VK_DOWN, VK_RETURN});
    EXPECT_TRUE(host.Display().IsVisible());

    // Floating and hidden by its floating frame's close button, it is listed unchecked and
    // the list shows it again, with its frame.
    ASSERT_TRUE(host.Display().FloatControlBar(CRect(CPoint(300, 300), CSize(2000, 10))));
    CBCGPMiniFrameWnd* pMiniFrame = host.Display().GetParentMiniFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    // The caption buttons are laid out first so the close button has a position to click.
    pMiniFrame->ArrangeCaptionButtons();
    ClickCaptionButton(pMiniFrame, pMiniFrame->FindCaptionButton(HTCLOSE));
    EXPECT_FALSE(host.Display().IsVisible());
    HMENU hView = DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(1))->GetPopupMenu();
    HMENU hList = ::GetSubMenu(hView, 0);
    menu.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hList), 0);
    // Only the two toolbars are listed here, with no panes, and the hidden floating one is
    // unchecked.
    ASSERT_EQ(::GetMenuItemCount(hList), 2);
    EXPECT_EQ(MenuText(hList, 1), "显示模式");
    EXPECT_FALSE(::GetMenuState(hList, 1, MF_BYPOSITION) & MF_CHECKED);
    // Choosing it shows it again: still floating, with its mini frame visible.
    choose(1, {'T', VK_DOWN, VK_RETURN});
    EXPECT_TRUE(host.Display().IsVisible());
    EXPECT_TRUE(host.Display().IsFloating());
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
}

TEST(MenuBar, ClickOpensThePopupOfTheItem)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPMenuBar& menu = host.Menu();
    HMENU hShown = nullptr;
    int iOpen = -1;
    {
        // One step records which menu the open popup shows (via MN_GETHMENU) and which item the
        // bar reports as open, then ends the menu.
        DuringModalLoop during({[&] {
            HWND hPopup = OpenPopupWindow();
            if (hPopup)
                hShown = reinterpret_cast<HMENU>(::SendMessageA(hPopup, MN_GETHMENU, 0, 0));
            iOpen = menu.GetOpenPopup();
            ::EndMenu();
        }});
        CRect rect;
        menu.GetItemRect(2, &rect);
        menu.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rect));
    }
    // While the popup was open, the bar reported item 2 and showed that item's own popup; once it
    // closed, no item is open.
    EXPECT_EQ(iOpen, 2);
    EXPECT_EQ(hShown, DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(2))->GetPopupMenu());
    EXPECT_EQ(menu.GetOpenPopup(), -1);
}

TEST(MenuBar, AltWithAMnemonicOpensThatPopupAndArrowsMoveToTheNext)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPMenuBar& menu = host.Menu();
    HWND hView = ::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST);
    std::vector<int> opened;
    std::vector<HMENU> shown;
    // Records, at each step, the bar's open item and the menu handle shown by the popup window.
    auto record = [&] {
        opened.push_back(menu.GetOpenPopup());
        HWND hPopup = OpenPopupWindow();
        shown.push_back(hPopup ? reinterpret_cast<HMENU>(::SendMessageA(hPopup, MN_GETHMENU, 0, 0)) : nullptr);
    };
    {
        // Right moves from the File popup to the View popup, and Left goes back before the menu
        // ends. That gives the open items 0, 1, 0.
        DuringModalLoop during({[&] {
                                    record();
                                    ::PostMessageA(OpenPopupWindow(), WM_KEYDOWN, VK_RIGHT, 0);
                                },
                                [&] {
                                    record();
                                    ::PostMessageA(OpenPopupWindow(), WM_KEYDOWN, VK_LEFT, 0);
                                },
                                [&] {
                                    record();
                                    ::EndMenu();
                                }});
        // Alt+F as the focused view receives it.
        ::PostMessageA(hView, WM_SYSCHAR, 'f', LPARAM(1) | (LPARAM(1) << 29));
        PumpUntil([&] { return during.Done() && menu.GetOpenPopup() == -1; }, 5000);
    }
    EXPECT_EQ(opened, (std::vector<int>{0, 1, 0}));
    // Only the first two shown menus are compared; the third step's record is kept only for the
    // count.
    ASSERT_EQ(shown.size(), size_t(3));
    EXPECT_EQ(shown[0], DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(0))->GetPopupMenu());
    EXPECT_EQ(shown[1], DYNAMIC_DOWNCAST(CBCGPToolbarMenuButton, menu.GetButton(1))->GetPopupMenu());
    EXPECT_EQ(menu.GetOpenPopup(), -1);
}

TEST(MenuBar, AltAlonePutsTheBarUnderKeyboardControl)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPMenuBar& menu = host.Menu();
    HWND hView = ::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST);
    // The view must have focus so that Escape can later return focus to it.
    ASSERT_TRUE(FocusWindow(hView));
    ::PostMessageA(hView, WM_SYSKEYDOWN, VK_MENU, LPARAM(1) | (LPARAM(1) << 29));
    ::PostMessageA(hView, WM_SYSKEYUP, VK_MENU, LPARAM(1) | (LPARAM(3) << 30));
    ASSERT_TRUE(PumpUntil([&] { return bool(menu.IsKeyboardMode()); }));
    // Alt alone highlights the first item and moves focus to the menu bar, without opening a
    // popup.
    EXPECT_EQ(menu.GetHighlightedButton(), 0);
    EXPECT_EQ(::GetFocus(), menu.m_hWnd);

    menu.SendMessage(WM_KEYDOWN, VK_RIGHT);
    menu.SendMessage(WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(menu.GetHighlightedButton(), 2);
    // From item 2, three Lefts go to 1, then 0, and then wrap to the last item, 3.
    menu.SendMessage(WM_KEYDOWN, VK_LEFT);
    menu.SendMessage(WM_KEYDOWN, VK_LEFT);
    menu.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(menu.GetHighlightedButton(), 3);

    // Escape ends keyboard mode and gives focus back to the view.
    menu.SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(menu.IsKeyboardMode());
    EXPECT_EQ(::GetFocus(), hView);
}

// --- Customisation

class CountedCustomize : public CBCGPToolbarCustomize
{
public:
    // Counts live instances: the constructor adds one and the destructor removes one. The count
    // shows whether the dialog deleted itself.
    explicit CountedCustomize(CFrameWnd* pFrame) : CBCGPToolbarCustomize(pFrame, TRUE, 15, nullptr) { ++s_nAlive; }
    ~CountedCustomize() override { --s_nAlive; }
    static int s_nAlive;
};

int CountedCustomize::s_nAlive = 0;

TEST(Customize, OpensOnceAndDeletesItselfWhenClosed)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // Allocated with new and never deleted by the test; the live count tracks its end.
    CountedCustomize* pFirst = new CountedCustomize(host.frame);
    ASSERT_TRUE(pFirst->Create());
    EXPECT_EQ(CountedCustomize::s_nAlive, 1);
    HWND hDialog = pFirst->m_hWnd;
    EXPECT_TRUE(::IsWindowVisible(hDialog));
    EXPECT_TRUE(CBCGPToolBar::IsCustomizeMode());
    EXPECT_EQ(pFirst->GetToolbarCount(), 2);
    EXPECT_EQ(pFirst->GetFlags(), 15u);

    // A second one brings the first to the front and goes away.
    CountedCustomize* pSecond = new CountedCustomize(host.frame);
    // A second dialog fails to create while one is open. Its count drops back to 1 at once, so the
    // object is already gone and must not be touched again.
    EXPECT_FALSE(pSecond->Create());
    EXPECT_EQ(CountedCustomize::s_nAlive, 1);
    EXPECT_TRUE(::IsWindow(hDialog));

    ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hDialog); }));
    EXPECT_EQ(CountedCustomize::s_nAlive, 0);
    EXPECT_FALSE(CBCGPToolBar::IsCustomizeMode());

    // Closed, it can be opened again.
    CountedCustomize* pThird = new CountedCustomize(host.frame);
    ASSERT_TRUE(pThird->Create());
    HWND hThird = pThird->m_hWnd;
    ::SendMessageA(hThird, WM_CLOSE, 0, 0);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hThird); }));
    EXPECT_EQ(CountedCustomize::s_nAlive, 0);
}

TEST(Customize, ListsTheToolbarsWithShowBoxesAndResetsOne)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    // Allocated with new and left for the dialog to delete when it closes.
    CBCGPToolbarCustomize* pDialog = new CBCGPToolbarCustomize(host.frame, TRUE, 15);
    ASSERT_TRUE(pDialog->Create());
    HWND hDialog = pDialog->m_hWnd;
    HWND hList = ::GetDlgItem(hDialog, CBCGPToolbarCustomize::IDC_TOOLBARS_LIST);
    ASSERT_EQ(::SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0), 2);
    char text[64] = "";
    // LVM_GETITEMTEXTA reads sub-item 0 of the row whose index is wParam, here the second toolbar.
    LVITEMA item = {};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(hList, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "显示模式");

    // Unchecking hides the toolbar.
    LVITEMA state = {};
    // In a check-box list view, state image 1 is unchecked and 2 is checked; setting them hides
    // and then shows the display toolbar.
    state.stateMask = LVIS_STATEIMAGEMASK;
    state.state = INDEXTOSTATEIMAGEMASK(1);
    ::SendMessageA(hList, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    EXPECT_FALSE(host.Display().IsVisible());
    state.state = INDEXTOSTATEIMAGEMASK(2);
    ::SendMessageA(hList, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    EXPECT_TRUE(host.Display().IsVisible());

    // The commands of the first category, the menu "文件": open folder, load, clear, exit.
    HWND hCommands = ::GetDlgItem(hDialog, CBCGPToolbarCustomize::IDC_COMMANDS_LIST);
    EXPECT_EQ(::SendMessageA(hCommands, LB_GETCOUNT, 0, 0), 4);

    // Reset of the selected (first) toolbar: filled from its resource again.
    host.Main().RemoveButton(0);
    host.frame->m_resets.clear();
    ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(CBCGPToolbarCustomize::IDC_RESET_TOOLBAR, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, CBCGPToolbarCustomize::IDC_RESET_TOOLBAR)));
    EXPECT_EQ(host.frame->m_resets, std::vector<UINT>{IDR_MAINFRAME});
    EXPECT_EQ(host.Main().GetCount(), 16);
    ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hDialog); }));
}

TEST(Customize, ButtonsAreDraggedBetweenToolbarsAndOffWhileTheDialogIsOpen)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolbarCustomize* pDialog = new CBCGPToolbarCustomize(host.frame, TRUE, 15);
    ASSERT_TRUE(pDialog->Create());
    // Keep the dialog clear of the toolbars.
    pDialog->SetWindowPos(nullptr, 400, 400, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CBCGPToolBar& main = host.Main();
    CBCGPToolBar& display = host.Display();

    // A click runs no command.
    CRect rectPlay;
    main.GetItemRect(main.CommandToIndex(ID_PLAY), &rectPlay);
    // While customizing, a click on a button runs no command.
    Click(main, rectPlay);
    PumpPending();
    EXPECT_TRUE(host.frame->m_commands.empty());

    // Play onto the display-mode toolbar, after its last button.
    CRect rectLast;
    // The drop point lies 2 pixels inside the right edge of the display toolbar's last button.
    display.GetItemRect(2, &rectLast);
    CPoint ptDrop(rectLast.right - 2, rectLast.CenterPoint().y);
    ASSERT_TRUE(PointShows(display, ptDrop, display.m_hWnd));
    // The messages go to the main toolbar, where the drag starts, so the point is converted
    // through screen coordinates into the main toolbar's client coordinates.
    display.ClientToScreen(&ptDrop);
    main.ScreenToClient(&ptDrop);
    main.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rectPlay));
    main.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
    main.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
    EXPECT_EQ(main.CommandToIndex(ID_PLAY), -1);
    // Play leaves the main toolbar and lands at the end of the display toolbar, at index 3.
    EXPECT_EQ(display.CommandToIndex(ID_PLAY), 3);

    // Dragged off every toolbar: removed.
    CRect rectFit;
    display.GetItemRect(display.CommandToIndex(ID_VIEW_FIT_WINDOW), &rectFit);
    // The point y = 300 lies below the toolbars, over the view; dropping there removes the button.
    CPoint ptOff(rectFit.CenterPoint().x, 300);
    ASSERT_TRUE(PointShows(display, ptOff, ::GetDlgItem(host.frame->m_hWnd, AFX_IDW_PANE_FIRST)));
    display.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rectFit));
    display.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptOff.x, ptOff.y));
    display.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptOff.x, ptOff.y));
    EXPECT_EQ(display.CommandToIndex(ID_VIEW_FIT_WINDOW), -1);
    // The count goes from 4 (with play) to 3 once fit window is gone.
    EXPECT_EQ(display.GetCount(), 3);

    // With Ctrl held at the drop, as the button-up message reports it, a copy is made.
    CRect rectStop;
    main.GetItemRect(main.CommandToIndex(ID_STOP), &rectStop);
    display.GetItemRect(0, &rectLast);
    ptDrop = CPoint(rectLast.left + 2, rectLast.CenterPoint().y);
    ASSERT_TRUE(PointShows(display, ptDrop, display.m_hWnd));
    display.ClientToScreen(&ptDrop);
    main.ScreenToClient(&ptDrop);
    main.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rectStop));
    // Ctrl is reported in the key flags of the move and the release.
    main.SendMessage(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, MAKELPARAM(ptDrop.x, ptDrop.y));
    main.SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(ptDrop.x, ptDrop.y));
    EXPECT_NE(main.CommandToIndex(ID_STOP), -1);
    // The copy goes to index 0 of the display toolbar, making 4 buttons, while stop stays in the
    // main toolbar.
    EXPECT_EQ(display.CommandToIndex(ID_STOP), 0);
    EXPECT_EQ(display.GetCount(), 4);

    // Labels stay where they are.
    CRect rectLabel;
    main.GetItemRect(3, &rectLabel);
    main.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rectLabel));
    main.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptOff.x, ptOff.y));
    main.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptOff.x, ptOff.y));
    // The label at index 3 stays where it is after the drag.
    EXPECT_TRUE(main.GetButton(3)->IsKindOf(RUNTIME_CLASS(TestLabel)));

    HWND hDialog = pDialog->m_hWnd;
    ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hDialog); }));
}

TEST(Customize, WithAltHeldAButtonMovesWithinItsToolbar)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& main = host.Main();
    CRect rectStop, rectLoad;
    main.GetItemRect(main.CommandToIndex(ID_STOP), &rectStop);
    main.GetItemRect(0, &rectLoad);
    // The drop point lies 2 pixels inside the left edge of the first button, ID_LOAD_IMAGES.
    CPoint ptDrop(rectLoad.left + 2, rectLoad.CenterPoint().y);
    ASSERT_TRUE(PointShows(main, ptDrop, main.m_hWnd));

    // Alt is held only for the gesture and released before pumping.
    SetKeyDown(VK_MENU, true);
    main.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(rectStop));
    main.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptDrop.x, ptDrop.y));
    main.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptDrop.x, ptDrop.y));
    SetKeyDown(VK_MENU, false);
    PumpPending();
    // Stop moves to index 0 and pushes load to index 1. The count stays 16 and no command runs.
    EXPECT_EQ(main.GetItemID(0), UINT(ID_STOP));
    EXPECT_EQ(main.GetItemID(1), UINT(ID_LOAD_IMAGES));
    EXPECT_EQ(main.GetCount(), 16);
    EXPECT_TRUE(host.frame->m_commands.empty());

    // Without Alt the same gesture is a click.
    main.GetItemRect(0, &rectStop);
    Click(main, rectStop);
    PumpPending();
    EXPECT_EQ(host.frame->m_commands, std::vector<UINT>{ID_STOP});
}

TEST(Customize, CustomizeButtonOffersTheCustomizationCommand)
{
    BarsHost host;
    ASSERT_NE(host.frame, nullptr);
    CBCGPToolBar& display = host.Display();
    // The layout width before and after shows that the customize button takes extra room at the
    // end of the toolbar.
    int cxBefore = display.CalcFixedLayout(FALSE, TRUE).cx;
    display.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, "自定义...");
    EXPECT_TRUE(display.IsCustomizeButton());
    EXPECT_GT(display.CalcFixedLayout(FALSE, TRUE).cx, cxBefore);

    std::string text;
    {
        // Reads the first item text of the drop-down popup, then ends the menu so the press
        // returns.
        DuringModalLoop during({[&] {
            HWND hPopup = OpenPopupWindow();
            HMENU hMenu = hPopup ? reinterpret_cast<HMENU>(::SendMessageA(hPopup, MN_GETHMENU, 0, 0)) : nullptr;
            text = hMenu ? MenuText(hMenu, 0) : "";
            ::EndMenu();
        }});
        CRect rect;
        display.GetClientRect(&rect);
        // The press 4 pixels inside the right edge, at half height, lands on the customize button.
        display.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right - 4, rect.Height() / 2));
    }
    EXPECT_EQ(text, "自定义...");
}
