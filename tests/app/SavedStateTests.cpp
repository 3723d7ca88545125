// The real program as a child process: what a second start brings back (toolbars moved by
// their grippers, the log pane collapsed into its tab), and a file named on the command line.
#include <gtest/gtest.h>

#include "AppHost.h"
#include "ChildApp.h"

#include <string>
#include <vector>

using namespace vela_test;

namespace {

// Runs one instance of the program and holds its process handles and its visible main window;
// Start must succeed before the other members are used, and Close or the destructor ends the
// process.
struct Child
{
    Child() = default;
    // Copying is deleted because a copy would close the same process and thread handles a second
    // time.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    PROCESS_INFORMATION pi = {};
    HWND hFrame = nullptr;

    bool Start(const std::string& args = "")
    {
        // The executable path is quoted so a path with spaces stays one argument, and extra
        // arguments follow after one space. CreateProcessA may write into the command-line buffer,
        // so it gets the string's own characters rather than a literal.
        std::string cmd = "\"" + PlayerExePath() + "\"" + (args.empty() ? "" : " " + args);
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!::CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return false;
        // Its frame shows at the end of its start-up; poll for it, stop if the process ends.
        DWORD start = ::GetTickCount();
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps; the
        // search gives up after 30 seconds.
        while (!hFrame && ::GetTickCount() - start < 30000) {
            // The 50 ms wait serves both as the pause between searches and as the check that the
            // process has not already exited.
            if (::WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
                return false;
            ::EnumWindows(
                [](HWND hWnd, LPARAM lParam) -> BOOL {
                    auto* self = reinterpret_cast<Child*>(lParam);
                    DWORD pid = 0;
                    ::GetWindowThreadProcessId(hWnd, &pid);
                    char text[256] = {};
                    ::GetWindowTextA(hWnd, text, sizeof text);
                    // A window counts as the frame only if it is a visible top-level window of
                    // this process whose title holds the program's name, so hidden helper windows
                    // are passed over.
                    if (pid == self->pi.dwProcessId && ::IsWindowVisible(hWnd) &&
                        std::string(text).find("OrvanVela") != std::string::npos) {
                        self->hFrame = hWnd;
                        // Returning FALSE ends EnumWindows once the frame is found.
                        return FALSE;
                    }
                    return TRUE;
                },
                LPARAM(this));
        }
        // Finding the frame is not enough: Sync also waits until the program answers messages.
        return hFrame != nullptr && Sync();
    }
    // Returns once the program's thread has handled everything sent to it before and has
    // come to its message loop (its initialisation is over).
    bool Sync() const
    {
        DWORD_PTR result = 0;
        // SendMessageTimeoutA with WM_NULL returns only after the frame's thread has taken this
        // message, so everything sent before it has been handled; it gives 0 if that takes over 30
        // seconds.
        return ::SendMessageTimeoutA(hFrame, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result) != 0;
    }
    // The frame-rate box: the first edit control of the main toolbar.
    HWND RateBox() const
    {
        // This is null when there is no docked main toolbar, for example after it was floated,
        // because GetDlgItem searches only direct children.
        HWND hBar = ::GetDlgItem(hFrame, 0xE800);
        return hBar ? ::FindWindowExA(hBar, nullptr, "Edit", nullptr) : nullptr;
    }
    std::string Text(HWND hWnd) const
    {
        char text[512] = {};
        ::SendMessageA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    DWORD Close()
    {
        ::PostMessageA(hFrame, WM_CLOSE, 0, 0);
        // 999 stays as the result when the program does not end within 30 seconds, so a test
        // expecting 0 fails; the process is then terminated.
        DWORD code = 999;
        if (::WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(pi.hProcess, &code);
        else
            ::TerminateProcess(pi.hProcess, 1);
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(pi.hThread);
        // Clearing the handles tells the destructor that nothing is left to end.
        pi = {};
        return code;
    }
    // A test that stops early leaves no program running into the next one.
    ~Child()
    {
        // This is null after Close or after a failed CreateProcessA.
        if (!pi.hProcess)
            return;
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, 30000);
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(pi.hThread);
    }
};

// A window's rectangle in its parent's client coordinates.
RECT InParent(HWND hWnd)
{
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Clicks the pin on the log pane's caption, found where the pane's hit test reports it: along
// the middle row of the caption, from the right end.
bool ClickLogPanePin(HWND hPane)
{
    RECT rect = {};
    ::GetWindowRect(hPane, &rect);
    const int xMiddle = (rect.left + rect.right) / 2;
    // WM_NCHITTEST takes screen coordinates. WORD keeps the low 16 bits, which the receiver
    // sign-extends back, so negative coordinates on a monitor left of or above the primary one
    // survive.
    auto hit = [hPane](int x, int y) { return ::SendMessageA(hPane, WM_NCHITTEST, 0, MAKELPARAM(WORD(x), WORD(y))); };
    int yTop = rect.top;
    // Walking down the middle column finds the first caption row; for example, a caption on screen
    // rows 300..319 gives yTop 300, yBottom 320 and y 310.
    while (yTop < rect.bottom && hit(xMiddle, yTop) != HTCAPTION)
        ++yTop;
    int yBottom = yTop;
    while (yBottom < rect.bottom && hit(xMiddle, yBottom) == HTCAPTION)
        ++yBottom;
    const int y = (yTop + yBottom) / 2;
    // Scanning from the right edge toward the middle stops at the first pixel reported as
    // HTMAXBUTTON, which is where this pane's hit test puts the pin.
    for (int x = rect.right - 1; x > xMiddle; --x) {
        if (hit(x, y) != HTMAXBUTTON)
            continue;
        ::SendMessageA(hPane, WM_NCLBUTTONDOWN, HTMAXBUTTON, MAKELPARAM(WORD(x), WORD(y)));
        POINT pt = {x, y};
        ::ScreenToClient(hPane, &pt);
        ::SendMessageA(hPane, WM_LBUTTONUP, 0, MAKELPARAM(WORD(pt.x), WORD(pt.y)));
        return true;
    }
    // False means no pixel in the scanned row reported the pin.
    return false;
}

// The program's toolbars: the display-mode toolbar's control id, the main toolbar's.
const int kDisplayToolBarId = 176;
const int kMainToolBarId = 0xE800;

RECT ScreenRect(HWND hWnd)
{
    RECT rect = {};
    ::GetWindowRect(hWnd, &rect);
    return rect;
}

// This is the centre of the client area in screen coordinates; for example, an 800x600 client
// gives client point 400,300 before conversion.
POINT ClientCentre(HWND hWnd)
{
    RECT rect = {};
    ::GetClientRect(hWnd, &rect);
    POINT pt = {rect.right / 2, rect.bottom / 2};
    ::ClientToScreen(hWnd, &pt);
    return pt;
}

// Mouse messages carry client coordinates, so screen targets are converted to the receiving
// window's coordinates first.
LPARAM ClientPointOf(HWND hWnd, POINT ptScreen)
{
    ::ScreenToClient(hWnd, &ptScreen);
    return MAKELPARAM(WORD(ptScreen.x), WORD(ptScreen.y));
}

// Presses the left button on a docked toolbar's gripper (its first pixels), moves the mouse
// that the toolbar then holds to ptScreen, and lets go there.
void DragByGripper(HWND hBar, POINT ptScreen)
{
    RECT rect = {};
    ::GetClientRect(hBar, &rect);
    // x = 5 lands in the gripper at the toolbar's left end, halfway down.
    POINT ptGrip = {5, rect.bottom / 2};
    ::ClientToScreen(hBar, &ptGrip);
    ::SendMessageA(hBar, WM_LBUTTONDOWN, MK_LBUTTON, ClientPointOf(hBar, ptGrip));
    // The pointer first goes 40 pixels right and down from the press point, then to the target.
    // Each message is sent, so the toolbar has handled the whole drag when this returns.
    POINT ptAway = {ptGrip.x + 40, ptGrip.y + 40};
    ::SendMessageA(hBar, WM_MOUSEMOVE, MK_LBUTTON, ClientPointOf(hBar, ptAway));
    ::SendMessageA(hBar, WM_MOUSEMOVE, MK_LBUTTON, ClientPointOf(hBar, ptScreen));
    ::SendMessageA(hBar, WM_LBUTTONUP, 0, ClientPointOf(hBar, ptScreen));
}

// The floating frame, owned by the main window, that holds the child window nID.
HWND FloatingFrameOf(HWND hFrame, int nID)
{
    // The struct is handed to the callback through the LPARAM; hFound stays null when no window
    // matches.
    struct Search
    {
        HWND hFrame;
        int nID;
        HWND hFound;
    } search = {hFrame, nID, nullptr};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            // Only top-level windows owned by the main window are checked, and only a direct child
            // with id nID counts; the first match ends the enumeration.
            if (::GetWindow(hWnd, GW_OWNER) == s->hFrame && ::GetDlgItem(hWnd, s->nID)) {
                s->hFound = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

DWORD ReadTheme()
{
    DWORD value = 0, size = sizeof value;
    // Any failure, including a missing key or a value that is not a DWORD, becomes DWORD(-1),
    // which no test expects.
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\OrvanTech\\Vela\\OrvanVela图像播放器\\Settings",
                       "RecentVisualTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return DWORD(-1);
    return value;
}

} // namespace

TEST(SavedState, ASecondStartBringsBackThemePlacementAndBoxText)
{
    // The registry is cleared first so the program starts from its defaults, which put "15" in the
    // rate box.
    ClearVelaRegistry();
    Child first;
    ASSERT_TRUE(first.Start());
    EXPECT_EQ("15", first.Text(first.RateBox()));
    ::SendMessageA(first.RateBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("25"));
    ::SendMessageA(first.hFrame, WM_COMMAND, 32837, 0);  // Office 2010 (Blue)
    ::SetWindowPos(first.hFrame, nullptr, 40, 50, 900, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    // The text, command and resize came before this; Sync makes sure the frame's thread has
    // handled them before its rectangle is read.
    ASSERT_TRUE(first.Sync());
    RECT rcFirst;
    ::GetWindowRect(first.hFrame, &rcFirst);
    EXPECT_EQ(900, rcFirst.right - rcFirst.left);
    EXPECT_EQ(640, rcFirst.bottom - rcFirst.top);
    // Exit code 0 means the program closed normally; ReadTheme then reads the value it saved.
    EXPECT_EQ(0u, first.Close());
    EXPECT_EQ(13u, ReadTheme());

    Child second;
    ASSERT_TRUE(second.Start());
    EXPECT_EQ("25", second.Text(second.RateBox()));
    RECT rcSecond;
    ::GetWindowRect(second.hFrame, &rcSecond);
    // Only width and height are compared; the window's position is not checked.
    EXPECT_EQ(rcFirst.right - rcFirst.left, rcSecond.right - rcSecond.left);
    EXPECT_EQ(rcFirst.bottom - rcFirst.top, rcSecond.bottom - rcSecond.top);
    EXPECT_EQ(0u, second.Close());
    EXPECT_EQ(13u, ReadTheme());
    // Clearing again leaves no saved state for the following tests.
    ClearVelaRegistry();
}

TEST(SavedState, TheLogPaneCollapsedAtCloseComesBackAsATab)
{
    ClearVelaRegistry();
    Child first;
    ASSERT_TRUE(first.Start());
    HWND hPane = ::GetDlgItem(first.hFrame, 32803);
    ASSERT_TRUE(::IsWindowVisible(hPane));
    // The pin is clicked through the pane's own non-client handling, the way a user's click would
    // arrive.
    ASSERT_TRUE(ClickLogPanePin(hPane));
    ASSERT_TRUE(first.Sync());
    // Collapsing hides the pane window itself.
    EXPECT_FALSE(::IsWindowVisible(hPane));
    EXPECT_EQ(0u, first.Close());

    Child second;
    ASSERT_TRUE(second.Start());
    hPane = ::GetDlgItem(second.hFrame, 32803);
    EXPECT_FALSE(::IsWindowVisible(hPane));
    // Between the view and the status bar lies a strip (with the log pane's tab), not the pane.
    HWND hView = ::GetDlgItem(second.hFrame, 0xE900);
    HWND hStatus = ::GetDlgItem(second.hFrame, 0xE801);
    RECT rectView = InParent(hView), rectStatus = InParent(hStatus);
    // The strip must have some height between the view and the status bar, and be less than 150
    // pixels tall.
    ASSERT_LT(rectView.bottom, rectStatus.top);
    EXPECT_LT(rectStatus.top - rectView.bottom, 150);
    POINT ptStrip = {rectView.left + 20, (rectView.bottom + rectStatus.top) / 2};
    // With CWP_SKIPINVISIBLE, the frame itself comes back when no visible child covers the point.
    // The two checks below therefore show that a visible window other than the pane lies there.
    HWND hStrip = ::ChildWindowFromPointEx(second.hFrame, ptStrip, CWP_SKIPINVISIBLE);
    EXPECT_NE(hStrip, second.hFrame);
    EXPECT_NE(hStrip, hPane);
    EXPECT_EQ(0u, second.Close());
    ClearVelaRegistry();
}

TEST(SavedState, ToolbarsMovedByTheirGrippersAreWhereTheyWereLeftAtTheNextStart)
{
    ClearVelaRegistry();
    Child first;
    ASSERT_TRUE(first.Start());
    HWND hDisplay = ::GetDlgItem(first.hFrame, kDisplayToolBarId);
    HWND hMain = ::GetDlgItem(first.hFrame, kMainToolBarId);
    ASSERT_NE(hDisplay, nullptr);
    ASSERT_NE(hMain, nullptr);
    RECT client = {};
    ::GetClientRect(first.hFrame, &client);
    // This point is 5 pixels in from the frame's left client edge, halfway down; dropping the
    // display toolbar there docks it against the left side.
    POINT ptLeft = {5, client.bottom / 2};
    ::ClientToScreen(first.hFrame, &ptLeft);
    DragByGripper(hDisplay, ptLeft);
    // Into the view: the main toolbar floats in a frame of its own.
    DragByGripper(hMain, ClientCentre(::GetDlgItem(first.hFrame, 0xE900)));
    ASSERT_TRUE(first.Sync());

    POINT origin = {0, 0};
    ::ClientToScreen(first.hFrame, &origin);
    RECT rcDisplay = ScreenRect(hDisplay);
    EXPECT_EQ(first.hFrame, ::GetParent(hDisplay));
    // Docked on the left, the toolbar's left edge matches the client origin in screen coordinates,
    // and it stands taller than wide.
    EXPECT_EQ(origin.x, rcDisplay.left);
    EXPECT_GT(rcDisplay.bottom - rcDisplay.top, rcDisplay.right - rcDisplay.left);  // upright
    HWND hFloating = FloatingFrameOf(first.hFrame, kMainToolBarId);
    ASSERT_NE(hFloating, nullptr);
    // Once floating, the main toolbar's parent is its own frame, which the main window owns.
    EXPECT_EQ(hFloating, ::GetParent(hMain));
    EXPECT_EQ("标准", first.Text(hFloating));
    EXPECT_TRUE(::IsWindowVisible(hFloating));
    // The rectangle is kept in screen coordinates for comparison with the second start.
    RECT rcFloating = ScreenRect(hFloating);
    EXPECT_EQ(0u, first.Close());

    Child second;
    ASSERT_TRUE(second.Start());
    POINT origin2 = {0, 0};
    ::ClientToScreen(second.hFrame, &origin2);
    HWND hDisplay2 = ::GetDlgItem(second.hFrame, kDisplayToolBarId);
    ASSERT_NE(hDisplay2, nullptr);
    RECT rcDisplay2 = ScreenRect(hDisplay2);
    // The docked toolbar is compared relative to each frame's client origin, since the two frames
    // may sit at different places on screen.
    EXPECT_EQ(rcDisplay.left - origin.x, rcDisplay2.left - origin2.x);
    EXPECT_EQ(rcDisplay.top - origin.y, rcDisplay2.top - origin2.y);
    EXPECT_EQ(rcDisplay.bottom - rcDisplay.top, rcDisplay2.bottom - rcDisplay2.top);
    // The main toolbar starts floating, so it is not a direct child of the frame.
    EXPECT_EQ(nullptr, ::GetDlgItem(second.hFrame, kMainToolBarId));
    HWND hFloating2 = FloatingFrameOf(second.hFrame, kMainToolBarId);
    ASSERT_NE(hFloating2, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hFloating2));
    EXPECT_EQ("标准", second.Text(hFloating2));
    RECT rcFloating2 = ScreenRect(hFloating2);
    // The floating frame must come back at the same screen rectangle, not just the same size.
    EXPECT_EQ(rcFloating.left, rcFloating2.left);
    EXPECT_EQ(rcFloating.top, rcFloating2.top);
    EXPECT_EQ(rcFloating.right, rcFloating2.right);
    EXPECT_EQ(rcFloating.bottom, rcFloating2.bottom);
    EXPECT_EQ(0u, second.Close());
    ClearVelaRegistry();
}

TEST(SavedState, AnOutOfRangeThemeKeepsTheDarkOne)
{
    ClearVelaRegistry();
    // Each value is written before its own start, and after close the saved value must be 17 each
    // time; the << prints the value being tried when the check fails.
    for (DWORD value : {DWORD(9), DWORD(99), DWORD(0xFFFFFFFF)}) {
        HKEY hKey = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER,
                                                   "Software\\OrvanTech\\Vela\\OrvanVela图像播放器\\Settings", 0,
                                                   nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr));
        ::RegSetValueExA(hKey, "RecentVisualTheme", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                         sizeof value);
        ::RegCloseKey(hKey);
        Child child;
        ASSERT_TRUE(child.Start());
        EXPECT_EQ(0u, child.Close());
        EXPECT_EQ(17u, ReadTheme()) << value;
    }
    ClearVelaRegistry();
}

TEST(SavedState, AUserToolbarSavedBeforeIsMadeAgainAtStart)
{
    ClearVelaRegistry();
    const char kUserToolbars[] = "Software\\OrvanTech\\Vela\\OrvanVela图像播放器\\Settings\\UserToolbars";
    HKEY hKey = nullptr;
    // The key is made before the start so the program finds the toolbar entry while it starts.
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kUserToolbars, 0, nullptr, 0, KEY_WRITE, nullptr,
                                               &hKey, nullptr));
    const char kName[] = "我的工具栏";
    ::RegSetValueExA(hKey, "59432", 0, REG_SZ, reinterpret_cast<const BYTE*>(kName), sizeof kName);
    ::RegCloseKey(hKey);

    Child child;
    ASSERT_TRUE(child.Start());
    // The value name is the toolbar's control id, and the value data is its title.
    HWND hBar = ::GetDlgItem(child.hFrame, 59432);
    ASSERT_NE(hBar, nullptr);
    EXPECT_EQ(kName, child.Text(hBar));
    EXPECT_TRUE(::IsWindowVisible(hBar));
    EXPECT_EQ(0u, child.Close());

    char saved[64] = "";
    DWORD size = sizeof saved;
    // After close the entry must still be there, holding the same name.
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegGetValueA(HKEY_CURRENT_USER, kUserToolbars, "59432", RRF_RT_REG_SZ, nullptr, saved, &size));
    EXPECT_STREQ(kName, saved);
    ClearVelaRegistry();
}

TEST(SavedState, AFileNamedOnTheCommandLineLeavesTheSequenceEmpty)
{
    TempFolder folder;
    // The file only has to exist; its bytes are not a document.
    std::string doc = folder.File("clip.vela");
    ASSERT_TRUE(WriteBytes(doc, "not read"));
    Child child;
    // The path is quoted so a temp path with spaces stays one argument.
    ASSERT_TRUE(child.Start("\"" + doc + "\""));
    EXPECT_EQ("空文件 - OrvanVela图像播放器 v1.0", child.Text(child.hFrame));
    EXPECT_EQ(0u, child.Close());
    ClearVelaRegistry();
}

TEST(SavedState, DocumentsNamedOnTheCommandLineAreKeptAsRecentFiles)
{
    ClearVelaRegistry();
    TempFolder folder;
    std::string first = folder.File("first.vela");
    std::string second = folder.File("second.vela");
    ASSERT_TRUE(WriteBytes(first, "not read"));
    ASSERT_TRUE(WriteBytes(second, "not read"));
    // The lambda reads File1 to File4 in order and skips any that are missing, so the list holds
    // only saved entries.
    auto recent = [] {
        std::vector<std::string> files;
        for (const char* name : {"File1", "File2", "File3", "File4"}) {
            char value[MAX_PATH * 2] = "";
            DWORD size = sizeof value;
            if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\OrvanTech\\Vela\\OrvanVela图像播放器\\Recent File List",
                               name, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS)
                files.push_back(value);
        }
        return files;
    };
    // Each start opens its document and saves the list when it ends; the last opened comes
    // first, and the same file named in other case is one entry.
    const struct
    {
        std::string arg;
        std::vector<std::string> expected;
    } runs[] = {
        {first, {first}},
        {second, {second, first}},
        {folder.File("FIRST.VELA"), {folder.File("FIRST.VELA"), second}},
    };
    // Traced through the runs: the first leaves {first}, and the second puts second in front,
    // giving {second, first}. The third names first in upper case, which takes first's place at
    // the front and gives {FIRST.VELA, second}, with no third entry.
    for (const auto& run : runs) {
        // SCOPED_TRACE adds the argument to any failure message inside this pass.
        SCOPED_TRACE(run.arg);
        Child child;
        ASSERT_TRUE(child.Start("\"" + run.arg + "\""));
        EXPECT_EQ(0u, child.Close());
        EXPECT_EQ(run.expected, recent());
    }
    ClearVelaRegistry();
}
