// Resident helper for the test run: a message-only window and a message loop,
// so Wine's desktop process stays up between test processes. Ended by wineserver -k.
#include <windows.h>

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInstance;
    wc.lpszClassName = "VelaResident";
    ::RegisterClassA(&wc);
    ::CreateWindowA("VelaResident", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, hInstance, nullptr);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageA(&msg);
    return 0;
}
