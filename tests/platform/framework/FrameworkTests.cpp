// Run-time classes, message maps and command routing through real windows.
#include <gtest/gtest.h>

#include "framework/Framework.h"
#include "harness/Pump.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Handlers append their names here; each test clears it and then compares the order of calls.
std::vector<std::string> g_calls;

// Started as "<this program> --vela-foreign-window", the program only keeps a message-only
// window of kForeignClass until it is ended; it never reaches the tests.
const char kForeignArg[] = "--vela-foreign-window";
const char kForeignClass[] = "VelaForeignWindow";

// Runs during static initialisation, before any test. In the child copy it registers the class,
// makes a message-only window and pumps messages until GetMessage returns 0 or -1, then exits the
// process. In the parent it returns false and does nothing else.
bool RunForeignWindowIfAsked()
{
    if (!std::strstr(::GetCommandLineA(), kForeignArg))
        return false;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kForeignClass;
    ::RegisterClassA(&wc);
    ::CreateWindowA(kForeignClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageA(&msg);
    ::ExitProcess(0);
}

// Initialising this constant is what runs the check at program start.
const bool g_bForeignWindowProcess = RunForeignWindowIfAsked();

// Another process with a window: a second copy of this program, ended on destruction.
class ForeignWindow
{
public:
    ForeignWindow() = default;
    // Ends the child and waits up to ten seconds before closing both handles. Nothing happens if
    // Start never created a process, because hProcess is still null.
    ~ForeignWindow()
    {
        if (m_pi.hProcess) {
            ::TerminateProcess(m_pi.hProcess, 0);
            ::WaitForSingleObject(m_pi.hProcess, 10000);
            ::CloseHandle(m_pi.hProcess);
            ::CloseHandle(m_pi.hThread);
        }
    }
    // Copying is deleted, since two copies would end the same process and close the same handles.
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;

    // Starts the process and waits (with a generous limit) until its window exists.
    bool Start()
    {
        char path[MAX_PATH] = "";
        DWORD n = ::GetModuleFileNameA(nullptr, path, sizeof path);
        // A result equal to the buffer size means the path was cut short.
        if (n == 0 || n >= sizeof path)
            return false;
        // The path is quoted so spaces in it do not split the command line.
        std::string command = std::string("\"") + path + "\" " + kForeignArg;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        // CreateProcessA may write into the command-line buffer, so it gets the string's own
        // writable storage.
        if (!::CreateProcessA(path, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
            return false;
        // Pumps for up to 30 seconds, until the window appears or the child has exited (a wait
        // result of 0). It then succeeds only if the window exists.
        return vela_test::PumpUntil([&] { return Find() != nullptr || ::WaitForSingleObject(m_pi.hProcess, 0) == 0; },
                                    30000) &&
               Find() != nullptr;
    }
    HWND Window() const { return Find(); }

private:
    // Walks every message-only window of the class and returns the one owned by this child,
    // ignoring windows of any other copy.
    HWND Find() const
    {
        for (HWND h = ::FindWindowExA(HWND_MESSAGE, nullptr, kForeignClass, nullptr); h;
             h = ::FindWindowExA(HWND_MESSAGE, h, kForeignClass, nullptr)) {
            DWORD pid = 0;
            ::GetWindowThreadProcessId(h, &pid);
            if (pid == m_pi.dwProcessId)
                return h;
        }
        return nullptr;
    }
    PROCESS_INFORMATION m_pi = {};
};

class SerialThing : public CObject
{
    // Schema 1, which the run-time class test reads back.
    DECLARE_SERIAL(SerialThing)
};
IMPLEMENT_SERIAL(SerialThing, CObject, 1)

UINT g_nRegisteredMessage = 0;
const UINT kPlain = WM_APP + 7;

// Its map gives kPlain two entries, and has a registered message, command 100 with an update
// handler, and the command range 200 to 205.
class Target : public CWnd
{
    DECLARE_DYNCREATE(Target)

public:
    // Read by the update handler for command 100.
    bool enableCommand = true;

protected:
    // Each handler returns its own value, so the caller can see which one answered.
    LRESULT OnFirst(WPARAM, LPARAM)
    {
        g_calls.push_back("first");
        return 11;
    }
    LRESULT OnSecond(WPARAM, LPARAM)
    {
        g_calls.push_back("second");
        return 22;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        g_calls.push_back("registered " + std::to_string(wParam));
        return 33;
    }
    void OnCommandA() { g_calls.push_back("command"); }
    // Enables or disables command 100 as enableCommand says.
    void OnUpdateCommandA(CCmdUI* pCmdUI) { pCmdUI->Enable(enableCommand); }
    void OnRange(UINT nID) { g_calls.push_back("range " + std::to_string(nID)); }

    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(Target, CWnd)

BEGIN_MESSAGE_MAP(Target, CWnd)
    ON_MESSAGE(kPlain, &Target::OnFirst)
    ON_REGISTERED_MESSAGE(g_nRegisteredMessage, &Target::OnRegistered)
    ON_MESSAGE(kPlain, &Target::OnSecond)
    ON_COMMAND(100, &Target::OnCommandA)
    ON_UPDATE_COMMAND_UI(100, &Target::OnUpdateCommandA)
    ON_COMMAND_RANGE(200, 205, &Target::OnRange)
END_MESSAGE_MAP()

} // namespace

TEST(RunTimeClasses, CreateDynamicallyAndKnowTheirBases)
{
    CRuntimeClass* rc = RUNTIME_CLASS(Target);
    EXPECT_STREQ("Target", rc->m_lpszClassName);
    EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(RUNTIME_CLASS(CWnd)->IsDerivedFrom(rc));
    CObject* p = rc->CreateObject();
    ASSERT_NE(nullptr, p);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_NE(nullptr, DYNAMIC_DOWNCAST(Target, p));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CView, p));
    delete p;

    // Serialisable classes are entered in the class list with their schema.
    CRuntimeClass* serial = CRuntimeClass::FromName("SerialThing");
    // The name lookup finds only classes declared serialisable, so it fails for the dynamically
    // creatable Target.
    ASSERT_EQ(RUNTIME_CLASS(SerialThing), serial);
    EXPECT_EQ(1u, serial->m_wSchema);
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("Target"));
}

TEST(MessageMaps, FirstEntryWinsAndRegisteredMessagesAreReadAtDispatch)
{
    Target target;
    ASSERT_TRUE(target.CreateEx(0, AfxDefaultWndClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
    // Registered after the map was built: the entry reads the variable when a message comes.
    g_nRegisteredMessage = ::RegisterWindowMessageA("VelaTestRegistered");
    g_calls.clear();
    // 11, not 22: the first kPlain entry in the map answers.
    EXPECT_EQ(11, target.SendMessage(kPlain));
    EXPECT_EQ(33, target.SendMessage(g_nRegisteredMessage, 5));
    EXPECT_EQ((std::vector<std::string>{"first", "registered 5"}), g_calls);
    target.DestroyWindow();
}

TEST(CommandRouting, ADisabledCommandIsNotRouted)
{
    Target target;
    ASSERT_TRUE(target.CreateEx(0, AfxDefaultWndClass(), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr));
    g_calls.clear();
    // Enabled, so the handler runs.
    target.SendMessage(WM_COMMAND, 100);
    target.enableCommand = false;
    // Now disabled by the update handler, so the command is not delivered.
    target.SendMessage(WM_COMMAND, 100);
    // 203 lies within 200 to 205, and the range handler receives the id; 206 lies outside and
    // reaches no handler.
    target.SendMessage(WM_COMMAND, 203);
    target.SendMessage(WM_COMMAND, 206);
    EXPECT_EQ((std::vector<std::string>{"command", "range 203"}), g_calls);

    CTestCmdUI state;
    state.m_nID = 100;
    // DoUpdate reports the item as handled, and the update handler left it disabled.
    EXPECT_TRUE(state.DoUpdate(&target, TRUE));
    EXPECT_FALSE(state.m_bEnabled);
    // Without an update handler or a command handler the item is disabled.
    CTestCmdUI orphan;
    orphan.m_nID = 300;
    orphan.DoUpdate(&target, TRUE);
    EXPECT_FALSE(orphan.m_bEnabled);
    CTestCmdUI handled;
    handled.m_nID = 201;
    // 201 has no update handler, but the range gives it a command handler, so it is enabled.
    handled.DoUpdate(&target, TRUE);
    EXPECT_TRUE(handled.m_bEnabled);
    target.DestroyWindow();
}

namespace {

class RoutedView : public CView
{
    DECLARE_DYNCREATE(RoutedView)

public:
    void OnDraw(CDC*) override {}

protected:
    void OnViewCommand() { g_calls.push_back("view"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RoutedView, CView)
BEGIN_MESSAGE_MAP(RoutedView, CView)
    ON_COMMAND(401, &RoutedView::OnViewCommand)
END_MESSAGE_MAP()

class RoutedFrame : public CFrameWnd
{
protected:
    void OnFrameCommand() { g_calls.push_back("frame"); }
    void OnViewCommandToo() { g_calls.push_back("frame too"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutedFrame, CFrameWnd)
    ON_COMMAND(401, &RoutedFrame::OnViewCommandToo)
    ON_COMMAND(402, &RoutedFrame::OnFrameCommand)
END_MESSAGE_MAP()

class RoutedApp : public CWinApp
{
protected:
    void OnAppCommand() { g_calls.push_back("app"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RoutedApp, CWinApp)
    ON_COMMAND(403, &RoutedApp::OnAppCommand)
END_MESSAGE_MAP()

} // namespace

TEST(CommandRouting, FramesOfferCommandsToTheViewThenThemselvesThenTheApplication)
{
    RoutedApp app;
    CCreateContext context;
    // The context names the view class, so Create builds the view as the frame's child.
    context.m_pNewViewClass = RUNTIME_CLASS(RoutedView);
    RoutedFrame* frame = new RoutedFrame;
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, nullptr, 0,
                              &context));
    ASSERT_NE(nullptr, frame->GetActiveView());
    CRect rcView, rcClient;
    frame->GetActiveView()->GetWindowRect(&rcView);
    frame->GetClientRect(&rcClient);
    // The view fills the frame's client area.
    EXPECT_EQ(rcClient.Size(), rcView.Size());

    g_calls.clear();
    for (WPARAM id : {401, 402, 403, 404})
        frame->SendMessage(WM_COMMAND, id);
    // 401 goes to the view first, so the frame's own 401 handler never runs. 402 reaches the
    // frame, 403 the application, and 404 no one.
    EXPECT_EQ((std::vector<std::string>{"view", "frame", "app"}), g_calls);
    frame->DestroyWindow();  // deletes the frame and its view
    MSG msg;
    // This frame was never made the application's main window, and destroying it posts no quit
    // message.
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(ScrollViewTest, ScrollSizesSetTheBarsAndTheDrawingOrigin)
{
    class Blank : public CScrollView
    {
    public:
        void OnDraw(CDC*) override {}
    };
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "scroll", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    Blank* view = new Blank;
    // The view's client area is 200 by 100.
    ASSERT_TRUE(view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame, 1));

    // A total of 150 by 80 fits within 200 by 100, so no bars are shown.
    view->SetScrollSizes(MM_TEXT, CSize(150, 80));
    EXPECT_FALSE(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    view->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    EXPECT_TRUE(view->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(view->GetStyle() & WS_VSCROLL);
    int mode;
    SIZE total, page, line;
    // With no page or line size given, the page is a tenth of the total (1000 by 800 gives 100 by
    // 80), and the line is a tenth of the page (10 by 8).
    view->GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(MM_TEXT, mode);
    EXPECT_EQ(CSize(1000, 800), CSize(total));
    EXPECT_EQ(CSize(100, 80), CSize(page));
    EXPECT_EQ(CSize(10, 8), CSize(line));

    // A page down moves y by 80 and a line right moves x by 10, giving (10, 80).
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    view->SendMessage(WM_HSCROLL, SB_LINEDOWN);
    EXPECT_EQ(CPoint(10, 80), view->GetDeviceScrollPosition());
    CDC* pDC = view->GetDC();
    // OnPrepareDC moves the viewport origin by minus the scroll position, so drawing done in
    // document coordinates appears scrolled.
    view->OnPrepareDC(pDC);
    EXPECT_EQ(CPoint(-10, -80), pDC->GetViewportOrg());
    view->ReleaseDC(pDC);

    // Shrinking the total pulls the position back into range.
    view->SetScrollSizes(MM_TEXT, CSize(100, 100));
    // Under the smaller total, both positions fall back to 0.
    EXPECT_EQ(CPoint(0, 0), view->GetDeviceScrollPosition());
    frame->DestroyWindow();
}

TEST(WindowObjects, AnotherProcesssWindowIsNeverTakenForOneOfOurs)
{
    // A window of another process (a second copy of this program) that carries our property,
    // as a window of another instance of the program would.
    ForeignWindow foreign;
    ASSERT_TRUE(foreign.Start());
    HWND hForeign = foreign.Window();
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hForeign, &pid);
    // Makes sure the window really belongs to another process.
    ASSERT_NE(pid, ::GetCurrentProcessId());
    ::SetPropA(hForeign, "VelaWndObject", reinterpret_cast<HANDLE>(0x1234));
    // The permanent lookup ignores the property on a window of another process.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hForeign));
    // Any handle can still be wrapped in a temporary object.
    CWnd* pTemp = CWnd::FromHandle(hForeign);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hForeign, pTemp->m_hWnd);
    ::RemovePropA(hForeign, "VelaWndObject");
    // Drops the temporary wrappers so none outlives the test.
    CWnd::DeleteTempMap();
}

TEST(WaitCursor, WindowsAnswerTheCursorRequestWithItWhileItIsUp)
{
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(RoutedView);
    RoutedFrame* frame = new RoutedFrame;
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, nullptr, 0,
                              &context));
    HWND hView = frame->GetActiveView()->m_hWnd;
    // System cursors are shared handles, so they can be compared directly with GetCursor's result.
    const HCURSOR hWait = ::LoadCursor(nullptr, IDC_WAIT);
    const HCURSOR hArrow = ::LoadCursor(nullptr, IDC_ARROW);
    // What the system sends for a mouse move over the view, or over the frame's caption.
    auto moveOver = [&](HWND hWnd, int nHit) {
        ::SendMessageA(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(nHit, WM_MOUSEMOVE));
        ::SendMessageA(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
        // The cursor after the view or frame has answered WM_SETCURSOR and seen the mouse move.
        return ::GetCursor();
    };
    // Without a wait cursor, the view shows the arrow.
    ASSERT_EQ(hArrow, moveOver(hView, HTCLIENT));

    {
        CWaitCursor outer;
        // The wait cursor is shown as soon as the object is constructed.
        EXPECT_EQ(hWait, ::GetCursor());
        EXPECT_EQ(hWait, moveOver(hView, HTCLIENT));
        // The frame's caption answers with it too, not only client areas.
        EXPECT_EQ(hWait, moveOver(frame->m_hWnd, HTCAPTION));
        {
            // Nested: the cursor stays until the outermost ends.
            CWaitCursor inner;
            EXPECT_EQ(hWait, moveOver(hView, HTCLIENT));
        }
        EXPECT_EQ(hWait, moveOver(hView, HTCLIENT));
    }
    // The count is back at zero once both wait cursors have ended.
    EXPECT_EQ(0, AfxGetWaitCursorCount());
    // Taken down: the view answers with its own cursor again.
    EXPECT_EQ(hArrow, moveOver(hView, HTCLIENT));
    frame->DestroyWindow();
}
