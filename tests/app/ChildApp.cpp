/*
 * Drives the built player executable as a separate process for tests. Launch starts it, and
 * WaitForFrame finds its visible top-level window by caption and waits until that window's message
 * loop replies. The other methods then act on it from outside: they post commands, send
 * cross-process messages with timeouts, and, for the folder browser, use memory allocated inside
 * the child. Windows are found by enumerating top-level windows and keeping only those of the
 * child's process id. PostCommand, SetRate and the log readers all use m_hFrame, so they need a
 * successful WaitForFrame first.
 */
#include "ChildApp.h"

#include <cstdio>

#include "resource.h"

#include <commctrl.h>
#include <shlobj.h>

namespace vela_test {

namespace {

// Poll step in milliseconds. The loops block on the process handle for this long, so they wake at
// once if the child exits; a 60000 ms timeout takes about 3000 polls.
const DWORD kPollMs = 20;

// Carries a search into the EnumWindows callbacks through LPARAM. cls is the wanted class, or null
// to mean the main frame by caption; found stays null when nothing matches.
struct FindData
{
    DWORD pid;
    const char* cls;
    HWND found;
};

// EnumChildWindows recurses, so every descendant is checked, not just direct children. The class
// comparison ignores case, and returning FALSE from the callback stops at the first match.
bool HasDescendant(HWND hParent, const char* pszClass)
{
    struct Probe
    {
        const char* cls;
        bool found;
    } probe = {pszClass, false};
    ::EnumChildWindows(
        hParent,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* p = reinterpret_cast<Probe*>(lParam);
            // GetClassNameA truncates longer class names to 63 characters plus the terminator.
            char cls[64] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            if (::lstrcmpiA(cls, p->cls) == 0) {
                p->found = true;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&probe));
    return probe.found;
}

std::wstring Wide(const std::string& s)
{
    // The first call, with a null buffer, returns the length including the terminator; the second
    // call fills the string.
    int n = ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, nullptr, 0);
    // The size is clamped to 1 so that &w[0] is valid even when the first call returns 0.
    std::wstring w(size_t(n > 0 ? n : 1), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &w[0], n);
    // Drops the terminator written by the conversion, and anything after it.
    w.resize(wcslen(w.c_str()));
    return w;
}

} // namespace

std::string PlayerExePath()
{
    char path[MAX_PATH * 2] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    std::string dir = path;
    dir = dir.substr(0, dir.rfind('\\'));  // build\tests
    dir = dir.substr(0, dir.rfind('\\'));  // build
    return dir + "\\VelaPlayer.exe";
}

// A child still running when the object dies is killed with exit code 99. The handles are closed
// only when a process was started, since m_pi stays zeroed otherwise.
ChildApp::~ChildApp()
{
    if (m_pi.hProcess) {
        if (::WaitForSingleObject(m_pi.hProcess, 0) != WAIT_OBJECT_0)
            ::TerminateProcess(m_pi.hProcess, 99);
        ::CloseHandle(m_pi.hProcess);
        ::CloseHandle(m_pi.hThread);
    }
}

bool ChildApp::Launch(const std::string& args)
{
    // The executable path is quoted so spaces in it survive. Arguments are appended after one
    // space as given, so callers quote their own.
    std::string cmd = "\"" + PlayerExePath() + "\"" + (args.empty() ? "" : " " + args);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // CreateProcessA may write into the command-line buffer, hence the writable &cmd[0]. No
    // handles are inherited, and the child uses this process's environment and directory. On
    // success m_pi holds the child's handles and ids.
    if (::CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_pi))
        return true;
    std::fprintf(stderr, "CreateProcess(%s) failed: error %lu\n", cmd.c_str(), ::GetLastError());
    return false;
}

// Returns the first visible top-level window of the child that either has class pszClass (case
// ignored) or, when pszClass is null, has a caption containing the program's name. Child windows
// are not searched. Returns null when nothing matches.
HWND ChildApp::FindOwnWindow(const char* pszClass) const
{
    FindData data = {m_pi.dwProcessId, pszClass, nullptr};
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* d = reinterpret_cast<FindData*>(lParam);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(hWnd, &pid);
            if (pid != d->pid || !::IsWindowVisible(hWnd))
                return TRUE;
            char cls[64] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            if (d->cls) {
                if (::lstrcmpiA(cls, d->cls) != 0)
                    return TRUE;
            } else {
                // The main frame: its caption names the program.
                char text[256] = {};
                ::GetWindowTextA(hWnd, text, sizeof text);
                if (std::string(text).find("OrvanVela") == std::string::npos)
                    return TRUE;
            }
            d->found = hWnd;
            return FALSE;
        },
        LPARAM(&data));
    return data.found;
}

// Returns false at once if the child exits. Finding the window is not enough: only a reply to
// WM_NULL shows the UI thread is pumping messages. That send may wait up to 30 s, so the whole
// call can overrun timeoutMs. m_hFrame is set only on success.
bool ChildApp::WaitForFrame(DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    // Unsigned subtraction keeps the elapsed time correct even when GetTickCount wraps.
    while (::GetTickCount() - start < timeoutMs) {
        if (::WaitForSingleObject(m_pi.hProcess, kPollMs) == WAIT_OBJECT_0)
            return false;
        if (HWND hFrame = FindOwnWindow(nullptr)) {
            DWORD_PTR result = 0;
            // The start is over once the message loop answers.
            if (::SendMessageTimeoutA(hFrame, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result)) {
                m_hFrame = hFrame;
                return true;
            }
        }
    }
    return false;
}

// Each pass finds one visible dialog of the child that has a 0xFFFF control, records its text,
// posts IDOK, and waits for the box to go. Passes repeat until no such box is left. Posting rather
// than sending keeps this thread out of the box's modal loop. Returns true if at least one box was
// answered.
bool ChildApp::AnswerBoxes()
{
    bool answered = false;
    for (;;) {
        HWND hBox = nullptr;
        FindData data = {m_pi.dwProcessId, "#32770", nullptr};
        ::EnumWindows(
            [](HWND hWnd, LPARAM lParam) -> BOOL {
                auto* d = reinterpret_cast<FindData*>(lParam);
                DWORD pid = 0;
                ::GetWindowThreadProcessId(hWnd, &pid);
                char cls[64] = {};
                ::GetClassNameA(hWnd, cls, sizeof cls);
                // A message box: a dialog with the text control 0xFFFF.
                if (pid == d->pid && ::IsWindowVisible(hWnd) && ::lstrcmpA(cls, "#32770") == 0 &&
                    ::GetDlgItem(hWnd, 0xFFFF)) {
                    d->found = hWnd;
                    return FALSE;
                }
                return TRUE;
            },
            LPARAM(&data));
        hBox = data.found;
        if (!hBox)
            return answered;
        // WM_GETTEXT is marshalled across processes. The text is cut at 1023 characters. If the
        // send times out, an empty string is recorded.
        char text[1024] = {};
        ::SendMessageTimeoutA(::GetDlgItem(hBox, 0xFFFF), WM_GETTEXT, sizeof text, LPARAM(text), SMTO_NORMAL, 10000,
                              nullptr);
        m_boxes.push_back(text);
        ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        answered = true;
        // Wait until that box has gone before looking for another.
        DWORD start = ::GetTickCount();
        // A box still visible after 10 s is found again on the next pass, and its text is recorded
        // a second time.
        while (::IsWindow(hBox) && ::IsWindowVisible(hBox) && ::GetTickCount() - start < 10000)
            ::WaitForSingleObject(m_pi.hProcess, kPollMs);
    }
}

// Message boxes are answered between polls, since an open box would keep the child from ending. On
// timeout the child is killed with code 99 and given up to 10 s to go.
long ChildApp::WaitForExit(DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < timeoutMs) {
        if (::WaitForSingleObject(m_pi.hProcess, kPollMs) == WAIT_OBJECT_0) {
            DWORD code = 0;
            ::GetExitCodeProcess(m_pi.hProcess, &code);
            // With Windows' 32-bit long, an exit code above LONG_MAX, such as 0xC0000005, comes
            // back negative.
            return long(code);
        }
        AnswerBoxes();
    }
    ::TerminateProcess(m_pi.hProcess, 99);
    ::WaitForSingleObject(m_pi.hProcess, 10000);
    return -1;
}

// Only posts, so it returns before the command is handled. It needs m_hFrame from WaitForFrame.
void ChildApp::PostCommand(UINT nID) const
{
    ::PostMessageA(m_hFrame, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

// Posts the open-folder command and waits up to 30 s for the browser. It selects the folder by
// sending its path, checks the selected label against the folder's last component, then clicks OK,
// or Cancel if the label never matched. Returns true only when the selection matched and the
// dialog has closed.
bool ChildApp::OpenFolder(const std::string& folder)
{
    PostCommand(ID_OPEN_FOLDER);
    HWND hDlg = nullptr;
    DWORD start = ::GetTickCount();
    while (!hDlg && ::GetTickCount() - start < 30000) {
        if (::WaitForSingleObject(m_pi.hProcess, kPollMs) == WAIT_OBJECT_0)
            return false;
        HWND h = FindOwnWindow("#32770");
        // The tree view tells the browser apart from the child's other dialogs, such as message
        // boxes.
        if (h && HasDescendant(h, "SysTreeView32"))
            hDlg = h;
    }
    if (!hDlg)
        return false;
    HWND hTree = nullptr;
    ::EnumChildWindows(
        hDlg,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char cls[64] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            if (::lstrcmpiA(cls, "SysTreeView32") != 0)
                return TRUE;
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        },
        LPARAM(&hTree));
    // The browser takes the path, and gives the selected item's text, in its own address space.
    std::wstring path = Wide(folder);
    // The label the tree should show once the folder is selected. For D:\t\frames this is frames.
    // A path with no backslash gives npos + 1 == 0, which is the whole string.
    std::wstring leaf = path.substr(path.find_last_of(L'\\') + 1);
    const SIZE_T cbText = 520 * sizeof(wchar_t);
    // One block in the child holds, in order, a TVITEMW, a 520-character text buffer, and the
    // terminated path. Pointers into this block are valid only in the child.
    SIZE_T bytes = sizeof(TVITEMW) + cbText + (path.size() + 1) * sizeof(wchar_t);
    auto* pRemote = static_cast<BYTE*>(
        ::VirtualAllocEx(m_pi.hProcess, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!pRemote)
        return false;
    BYTE* pRemoteText = pRemote + sizeof(TVITEMW);
    BYTE* pRemotePath = pRemoteText + cbText;
    bool ok = ::WriteProcessMemory(m_pi.hProcess, pRemotePath, path.c_str(), (path.size() + 1) * sizeof(wchar_t),
                                   nullptr) != FALSE;
    // The selection is made once the tree has its items, and checked by the selected item's text.
    auto selectedText = [&]() -> std::wstring {
        // TVM_GETITEMW needs its TVITEMW and text buffer in the tree's own process. So the item is
        // written into the remote block, filled there, and the text read back. An empty result
        // means there was no selection or a step failed.
        DWORD_PTR hItem = 0;
        if (!::SendMessageTimeoutW(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0, SMTO_NORMAL, 10000, &hItem) || !hItem)
            return std::wstring();
        TVITEMW item = {};
        item.mask = TVIF_TEXT;
        item.hItem = reinterpret_cast<HTREEITEM>(hItem);
        item.pszText = reinterpret_cast<LPWSTR>(pRemoteText);
        item.cchTextMax = 520;
        DWORD_PTR got = 0;
        if (!::WriteProcessMemory(m_pi.hProcess, pRemote, &item, sizeof item, nullptr) ||
            !::SendMessageTimeoutW(hTree, TVM_GETITEMW, 0, LPARAM(pRemote), SMTO_NORMAL, 10000, &got) || !got)
            return std::wstring();
        wchar_t text[520] = {};
        ::ReadProcessMemory(m_pi.hProcess, pRemoteText, text, sizeof text - sizeof(wchar_t), nullptr);
        return text;
    };
    bool selected = false;
    start = ::GetTickCount();
    // Retried until the label matches. Before each try the tree must report at least one item. The
    // label comparison ignores case.
    while (ok && hTree && !selected && ::GetTickCount() - start < 30000) {
        DWORD_PTR count = 0;
        ::SendMessageTimeoutW(hTree, TVM_GETCOUNT, 0, 0, SMTO_NORMAL, 10000, &count);
        if (count > 0) {
            // The path pointer is in the child's memory; the send may take up to 30 s.
            DWORD_PTR result = 0;
            ::SendMessageTimeoutW(hDlg, BFFM_SETSELECTIONW, TRUE, LPARAM(pRemotePath), SMTO_NORMAL, 30000, &result);
            selected = ::lstrcmpiW(selectedText().c_str(), leaf.c_str()) == 0;
        }
        if (!selected)
            ::WaitForSingleObject(m_pi.hProcess, kPollMs);
    }
    // OK or Cancel is posted as a BN_CLICKED with the button's handle, the same form a real click
    // sends.
    if (selected)
        ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(::GetDlgItem(hDlg, IDOK)));
    else
        ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(::GetDlgItem(hDlg, IDCANCEL)));
    start = ::GetTickCount();
    // The remote block is freed only after the dialog is gone or 30 s have passed, so it stays
    // valid while the dialog still runs.
    while (::IsWindow(hDlg) && ::GetTickCount() - start < 30000)
        ::WaitForSingleObject(m_pi.hProcess, kPollMs);
    ::VirtualFreeEx(m_pi.hProcess, pRemote, 0, MEM_RELEASE);
    return selected && !::IsWindow(hDlg);
}

// Looks for the frame's child with id 0xE800, then a direct Edit child of it, and sets that edit's
// text. Does nothing if either is missing.
void ChildApp::SetRate(const char* text) const
{
    HWND hBar = ::GetDlgItem(m_hFrame, 0xE800);
    HWND hEdit = hBar ? ::FindWindowExA(hBar, nullptr, "Edit", nullptr) : nullptr;
    if (hEdit)
        ::SendMessageTimeoutA(hEdit, WM_SETTEXT, 0, LPARAM(text), SMTO_NORMAL, 10000, nullptr);
}

// The log pane is taken to be the first multi-line Edit among the frame's descendants, in
// enumeration order.
HWND ChildApp::LogEdit() const
{
    struct Probe
    {
        HWND found;
    } probe = {nullptr};
    ::EnumChildWindows(
        m_hFrame,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            char cls[64] = {};
            ::GetClassNameA(hWnd, cls, sizeof cls);
            if (::lstrcmpiA(cls, "Edit") == 0 && (::GetWindowLongPtrA(hWnd, GWL_STYLE) & ES_MULTILINE)) {
                reinterpret_cast<Probe*>(lParam)->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&probe));
    return probe.found;
}

// Asks for the length first and makes the buffer one larger for the terminator; the count
// WM_GETTEXT returns then trims it. Returns an empty string when there is no pane or the length
// request times out. Text added between the two sends is cut at the earlier length.
std::string ChildApp::LogText() const
{
    HWND hEdit = LogEdit();
    if (!hEdit)
        return std::string();
    DWORD_PTR length = 0;
    if (!::SendMessageTimeoutA(hEdit, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 10000, &length))
        return std::string();
    std::string text(size_t(length) + 1, '\0');
    DWORD_PTR got = 0;
    ::SendMessageTimeoutA(hEdit, WM_GETTEXT, WPARAM(text.size()), LPARAM(&text[0]), SMTO_NORMAL, 10000, &got);
    text.resize(size_t(got));
    return text;
}

// Splits on CRLF. A trailing CRLF adds no empty last line, but blank lines in the middle are kept.
// Only the separator positions are checked, so "12:00:01 a\r\nb" gives {"a", "b"}.
std::vector<std::string> SplitLogLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // "hh:mm:ss " time stamps are dropped.
        if (line.size() >= 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ')
            line = line.substr(9);
        lines.push_back(line);
        // end + 2 steps over the CRLF. On the last line end equals text.size(), so start passes
        // the end and the loop stops.
        start = end + 2;
    }
    return lines;
}

std::vector<std::string> ChildApp::LogLines() const
{
    return SplitLogLines(LogText());
}

// Counts exact whole-line matches after time stamps are stripped; the log is read again on every
// call.
int ChildApp::CountLines(const std::string& line) const
{
    int n = 0;
    for (const std::string& l : LogLines())
        n += l == line;
    return n;
}

// The count is checked before the first pause, so a line already present returns true even with a
// timeout of 0. Unlike WaitUntil, it answers no message boxes.
bool ChildApp::WaitForLine(const std::string& line, int count, DWORD timeoutMs) const
{
    DWORD start = ::GetTickCount();
    for (;;) {
        if (CountLines(line) >= count)
            return true;
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::WaitForSingleObject(m_pi.hProcess, kPollMs);
    }
}

// pred runs in this process. Boxes are answered after each pause, so a modal box in the child
// cannot hold back what pred waits for.
bool ChildApp::WaitUntil(const std::function<bool()>& pred, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        if (pred())
            return true;
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::WaitForSingleObject(m_pi.hProcess, kPollMs);
        AnswerBoxes();
    }
}

} // namespace vela_test
