/*
 * Runs this thread's message loop for tests. Both helpers drain the queue and then wait at most 5
 * ms for new input, so messages never sit longer than that.
 */
#include "support/Pump.h"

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
    // A last drain after time runs out, so even PumpFor(0) dispatches whatever is queued.
    DispatchPending();
}

bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        DispatchPending();
        if (pred())
            return true;
        // Unsigned subtraction keeps the elapsed time right across a tick-count wrap.
        if (::GetTickCount() - start >= timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

} // namespace vela_test
