// The real program as a child process: what a second start brings back, and a file named on
// the command line.
#include <gtest/gtest.h>

#include "AppHost.h"
#include "ChildApp.h"

#include <string>

using namespace vela_test;

namespace {

struct Child
{
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    PROCESS_INFORMATION pi = {};
    HWND hFrame = nullptr;

    bool Start(const std::string& args = "")
    {
        std::string cmd = "\"" + PlayerExePath() + "\"" + (args.empty() ? "" : " " + args);
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!::CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return false;
        // Its frame shows at the end of its start-up; poll for it, stop if the process ends.
        DWORD start = ::GetTickCount();
        while (!hFrame && ::GetTickCount() - start < 30000) {
            if (::WaitForSingleObject(pi.hProcess, 50) == WAIT_OBJECT_0)
                return false;
            ::EnumWindows(
                [](HWND hWnd, LPARAM lParam) -> BOOL {
                    auto* self = reinterpret_cast<Child*>(lParam);
                    DWORD pid = 0;
                    ::GetWindowThreadProcessId(hWnd, &pid);
                    char text[256] = {};
                    ::GetWindowTextA(hWnd, text, sizeof text);
                    if (pid == self->pi.dwProcessId && ::IsWindowVisible(hWnd) &&
                        std::string(text).find("OrvanVela") != std::string::npos) {
                        self->hFrame = hWnd;
                        return FALSE;
                    }
                    return TRUE;
                },
                LPARAM(this));
        }
        return hFrame != nullptr && Sync();
    }
    // Returns once the program's thread has handled everything sent to it before and has
    // come to its message loop (its initialisation is over).
    bool Sync() const
    {
        DWORD_PTR result = 0;
        return ::SendMessageTimeoutA(hFrame, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result) != 0;
    }
    // The frame-rate box: the first edit control of the main toolbar.
    HWND RateBox() const
    {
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
        DWORD code = 999;
        if (::WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0)
            ::GetExitCodeProcess(pi.hProcess, &code);
        else
            ::TerminateProcess(pi.hProcess, 1);
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(pi.hThread);
        pi = {};
        return code;
    }
    // A test that stops early leaves no program running into the next one.
    ~Child()
    {
        if (!pi.hProcess)
            return;
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, 30000);
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(pi.hThread);
    }
};

DWORD ReadTheme()
{
    DWORD value = 0, size = sizeof value;
    if (::RegGetValueA(HKEY_CURRENT_USER, "Software\\OrvanTech\\Vela\\OrvanVela图像播放器\\Settings",
                       "RecentVisualTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return DWORD(-1);
    return value;
}

} // namespace

TEST(SavedState, ASecondStartBringsBackThemePlacementAndBoxText)
{
    ClearVelaRegistry();
    Child first;
    ASSERT_TRUE(first.Start());
    EXPECT_EQ("15", first.Text(first.RateBox()));
    ::SendMessageA(first.RateBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("25"));
    ::SendMessageA(first.hFrame, WM_COMMAND, 32837, 0);  // Office 2010 (Blue)
    ::SetWindowPos(first.hFrame, nullptr, 40, 50, 900, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(first.Sync());
    RECT rcFirst;
    ::GetWindowRect(first.hFrame, &rcFirst);
    EXPECT_EQ(900, rcFirst.right - rcFirst.left);
    EXPECT_EQ(640, rcFirst.bottom - rcFirst.top);
    EXPECT_EQ(0u, first.Close());
    EXPECT_EQ(13u, ReadTheme());

    Child second;
    ASSERT_TRUE(second.Start());
    EXPECT_EQ("25", second.Text(second.RateBox()));
    RECT rcSecond;
    ::GetWindowRect(second.hFrame, &rcSecond);
    EXPECT_EQ(rcFirst.right - rcFirst.left, rcSecond.right - rcSecond.left);
    EXPECT_EQ(rcFirst.bottom - rcFirst.top, rcSecond.bottom - rcSecond.top);
    EXPECT_EQ(0u, second.Close());
    EXPECT_EQ(13u, ReadTheme());
    ClearVelaRegistry();
}

TEST(SavedState, AnOutOfRangeThemeKeepsTheDarkOne)
{
    ClearVelaRegistry();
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
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, kUserToolbars, 0, nullptr, 0, KEY_WRITE, nullptr,
                                               &hKey, nullptr));
    const char kName[] = "我的工具栏";
    ::RegSetValueExA(hKey, "59432", 0, REG_SZ, reinterpret_cast<const BYTE*>(kName), sizeof kName);
    ::RegCloseKey(hKey);

    Child child;
    ASSERT_TRUE(child.Start());
    HWND hBar = ::GetDlgItem(child.hFrame, 59432);
    ASSERT_NE(hBar, nullptr);
    EXPECT_EQ(kName, child.Text(hBar));
    EXPECT_TRUE(::IsWindowVisible(hBar));
    EXPECT_EQ(0u, child.Close());

    char saved[64] = "";
    DWORD size = sizeof saved;
    EXPECT_EQ(ERROR_SUCCESS,
              ::RegGetValueA(HKEY_CURRENT_USER, kUserToolbars, "59432", RRF_RT_REG_SZ, nullptr, saved, &size));
    EXPECT_STREQ(kName, saved);
    ClearVelaRegistry();
}

TEST(SavedState, AFileNamedOnTheCommandLineLeavesTheSequenceEmpty)
{
    TempFolder folder;
    std::string doc = folder.File("clip.vela");
    ASSERT_TRUE(WriteBytes(doc, "not read"));
    Child child;
    ASSERT_TRUE(child.Start("\"" + doc + "\""));
    EXPECT_EQ("空文件 - OrvanVela图像播放器 v1.0", child.Text(child.hFrame));
    EXPECT_EQ(0u, child.Close());
    ClearVelaRegistry();
}
