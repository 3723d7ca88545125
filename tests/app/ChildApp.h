// The built VelaPlayer.exe as a child process, driven from outside as a user would: commands
// posted to its main window, its folder browser answered, its log pane and exit code read.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace vela_test {

std::string PlayerExePath();
// The log pane's text as lines, without their time stamps.
std::vector<std::string> SplitLogLines(const std::string& text);

class ChildApp
{
public:
    ChildApp() = default;
    ~ChildApp();
    ChildApp(const ChildApp&) = delete;
    ChildApp& operator=(const ChildApp&) = delete;

    // Starts the program with the arguments; false when it could not be started.
    bool Launch(const std::string& args = "");
    // Waits until the main window is shown and its message loop answers.
    bool WaitForFrame(DWORD timeoutMs = 60000);
    // Waits for the process to end, answering any message box it opens (recorded in
    // BoxTexts); the exit code, or -1 when it did not end in time (it is then killed).
    long WaitForExit(DWORD timeoutMs = 60000);

    void PostCommand(UINT nID) const;
    // Chooses File > Open folder and answers the folder browser with the folder.
    bool OpenFolder(const std::string& folder);
    // The frame-rate box of the main toolbar.
    void SetRate(const char* text) const;

    std::string LogText() const;
    // The log's lines without their time stamps.
    std::vector<std::string> LogLines() const;
    // Polls the log until a line equal to line has appeared count times.
    bool WaitForLine(const std::string& line, int count = 1, DWORD timeoutMs = 60000) const;
    int CountLines(const std::string& line) const;
    // Polls pred, answering message boxes meanwhile, until it holds or timeoutMs passes.
    bool WaitUntil(const std::function<bool()>& pred, DWORD timeoutMs = 60000);

    HWND Frame() const { return m_hFrame; }
    DWORD ProcessId() const { return m_pi.dwProcessId; }
    const std::vector<std::string>& BoxTexts() const { return m_boxes; }
    // Answers the message boxes that are open now; true when there was one.
    bool AnswerBoxes();

private:
    HWND FindOwnWindow(const char* pszClass) const;
    HWND LogEdit() const;

    PROCESS_INFORMATION m_pi = {};
    HWND m_hFrame = nullptr;
    std::vector<std::string> m_boxes;
};

} // namespace vela_test
