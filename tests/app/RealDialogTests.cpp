// The real file dialog, folder browser and message box, answered by a thread timer.
#include <gtest/gtest.h>

#include "AppHost.h"
#include "harness/ScopedSeam.h"
#include "resource.h"

#include <functional>

using namespace vela_test;

namespace {

// Set by the test body and read by the timer callback, both on this thread. It returns true once
// it has answered a dialog.
std::function<bool(HWND)> g_answer;

// Looks only at the calling thread's top-level windows. The first visible window of class
// "#32770", the standard dialog class, is returned; returning FALSE stops the enumeration there.
// Gives nullptr when no such dialog is showing.
HWND FindVisibleDialog()
{
    HWND found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char cls[16] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            if (std::string(cls) == "#32770" && ::IsWindowVisible(hWnd)) {
                *reinterpret_cast<HWND*>(lParam) = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&found));
    return found;
}

// Runs inside the modal dialog's message loop while the command that opened it is still blocked.
// It fires each interval until a dialog is visible and g_answer accepts it. It then kills its own
// timer and clears the answer, so each answer acts only once.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HWND hDlg = FindVisibleDialog();
    if (hDlg && g_answer && g_answer(hDlg)) {
        ::KillTimer(nullptr, idEvent);
        g_answer = nullptr;
    }
}

// Returns the first visible descendant whose class name equals cls, ignoring case. Gives nullptr
// when none matches.
HWND FindChildWithText(HWND hParent, const char* cls)
{
    struct Search
    {
        const char* cls;
        HWND found;
    } search = {cls, nullptr};
    ::EnumChildWindows(
        hParent,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            char name[32] = {};
            ::GetClassNameA(hWnd, name, sizeof name);
            if (::lstrcmpiA(name, s->cls) == 0 && ::IsWindowVisible(hWnd)) {
                s->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&search));
    return search.found;
}

class RealDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, StartApp());
        ResetPlayer();
    }
    void TearDown() override
    {
        // Clearing the answer keeps one left over from a failed test from acting on the next
        // test's dialog.
        g_answer = nullptr;
    }
};

} // namespace

TEST_F(RealDialogs, TheFileDialogLoadsTheFileTypedIntoIt)
{
    TempFolder folder;
    std::string path = folder.File("real.bmp");
    ASSERT_TRUE(WriteImage(path, ImageFormat::Bmp, 8, 8, 0xFF445566));
    g_answer = [path](HWND hDlg) {
        // The name box is a combo box's edit, or a plain edit in older dialogs.
        HWND hName = ::GetDlgItem(hDlg, 0x47C);
        if (hName)
            hName = ::FindWindowExA(hName, nullptr, "Edit", nullptr);
        if (!hName)
            hName = ::GetDlgItem(hDlg, 0x480);
        if (!hName)
            hName = FindChildWithText(hDlg, "Edit");
        if (!hName)
            return false;
        ::SetWindowTextA(hName, path.c_str());
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        return true;
    };
    ::SetTimer(nullptr, 0, 200, &AnswerDialog);
    // The thread timer set just above has no window and id 0, so SetTimer makes a fresh one firing
    // every 200 ms. SendCommand stays inside the modal dialog until the timer presses OK.
    SendCommand(ID_LOAD_IMAGES);
    // The image may be added only after the dialog closes, so messages are pumped until the list
    // holds one entry.
    PumpUntil([] { return Frame()->m_player.m_images.GetCount() == 1; });
    ASSERT_EQ(1, Frame()->m_player.m_images.GetCount());
    EXPECT_EQ(0, Frame()->m_player.m_images.GetHead()->m_strPath.CompareNoCase(path.c_str()));
}

TEST_F(RealDialogs, TheFolderBrowserShowsItsPromptAndACancelChangesNothing)
{
    bool sawPrompt = false;
    g_answer = [&sawPrompt](HWND hDlg) {
        ::EnumChildWindows(
            hDlg,
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                char text[64] = {};
                ::GetWindowTextA(hWnd, text, sizeof text);
                // The prompt only counts when a child's whole text equals it.
                if (std::string(text) == "选择文件夹")
                    *reinterpret_cast<bool*>(lParam) = true;
                return TRUE;
            },
            LPARAM(&sawPrompt));
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return true;
    };
    ::SetTimer(nullptr, 0, 300, &AnswerDialog);
    SendCommand(ID_OPEN_FOLDER);
    // Handles the posted cancel and any timer messages still queued before the checks run.
    PumpPending();
    EXPECT_TRUE(sawPrompt);
    EXPECT_FALSE(Frame()->m_player.HasImages());
    // A cancelled browse must leave the player empty and write no log line.
    EXPECT_TRUE(LogText().empty());
}

TEST_F(RealDialogs, AWarningOpensARealBoxWithItsText)
{
    // A real box this time, not the record StartApp routes them to.
    ScopedSeam realBoxes(&BCGPSetMessageBoxProc, nullptr);
    std::string seen;
    g_answer = [&seen](HWND hDlg) {
        char caption[64] = {};
        ::GetWindowTextA(hDlg, caption, sizeof caption);
        seen = caption;
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        return true;
    };
    ::SetTimer(nullptr, 0, 100, &AnswerDialog);
    // ShowMessage blocks in the real box until the timer presses OK. The caption that was read is
    // checked afterwards.
    Frame()->ShowMessage("请首先加载图像！", PLAYERMSG_WARNING);
    EXPECT_EQ("警告", seen);
}
