// Resident helper for the test run: a message-only window and a message loop,
// so Wine's desktop process stays up between test processes. Ended by wineserver -k.
// Once its window exists it writes "ready" into its working folder: the scripts wait for that.
#include <windows.h>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInstance;
    wc.lpszClassName = "VelaResident";
    ::RegisterClassA(&wc);
    if (!::CreateWindowA("VelaResident", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, hInstance, nullptr))
        return 1;
    HANDLE ready = ::CreateFileA("ready", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready != INVALID_HANDLE_VALUE)
        ::CloseHandle(ready);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageA(&msg);
    return 0;
}
