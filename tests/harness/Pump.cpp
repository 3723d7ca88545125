/*
 * Pumps this thread's message queue for tests that drive real windows. DispatchPending empties the
 * queue. The waiting loops alternate it with a MsgWaitForMultipleObjects sleep of at most 5 ms,
 * which ends early on any input, so posts and timers are handled promptly without busy spinning.
 */
#include "harness/Pump.h"

namespace vela_test {

namespace {

void DispatchPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

} // namespace

void PumpFor(DWORD ms)
{
    DWORD start = ::GetTickCount();
    do {
        DispatchPending();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (::GetTickCount() - start < ms);
    DispatchPending();
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        DispatchPending();
        // The predicate is tested right after dispatching, so a condition that already holds
        // returns true even with a timeout of 0.
        if (pred())
            return true;
        // Unsigned subtraction of tick counts keeps the elapsed time right across a GetTickCount
        // wrap.
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void PumpPending()
{
    DispatchPending();
}

void PaintNow(HWND hWnd)
{
    DispatchPending();
    if (hWnd && ::IsWindow(hWnd))
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    DispatchPending();
}

bool FocusWindow(HWND hWnd, DWORD timeoutMs)
{
    HWND hTop = ::GetAncestor(hWnd, GA_ROOT);
    if (!hTop || !::IsWindowVisible(hTop))
        return false;
    return PumpUntil(
        [&] {
            if (::GetForegroundWindow() != hTop)
                ::SetForegroundWindow(hTop);
            if (::GetActiveWindow() != hTop)
                ::SetActiveWindow(hTop);
            if (::GetFocus() != hWnd)
                ::SetFocus(hWnd);
            // Activation requests can be refused or take effect late, so all three are retried on
            // each pass until they hold together or the timeout ends.
            return ::GetForegroundWindow() == hTop && ::GetActiveWindow() == hTop && ::GetFocus() == hWnd;
        },
        timeoutMs);
}

} // namespace vela_test
