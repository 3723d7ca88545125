// Message pumping for tests that drive real windows.
#pragma once

#include <windows.h>

#include <functional>

namespace vela_test {

// Dispatches this thread's messages for about ms milliseconds. Not a way to wait for
// something: only for showcases that keep a window up to be looked at.
void PumpFor(DWORD ms);
// Dispatches messages until pred() holds or timeoutMs passes; returns pred().
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 10000);
// Dispatches every message already queued for this thread (posted messages, and the paints
// and timers that are due), including those queued while it runs, then returns.
void PumpPending();
// Dispatches what is queued, then has hWnd and its children paint now whatever they have to
// paint (a paint forced instead of waited for).
void PaintNow(HWND hWnd);
// Makes hWnd's top-level window the active and foreground window and gives hWnd the
// keyboard focus; returns whether it holds, waiting up to timeoutMs for the activation.
bool FocusWindow(HWND hWnd, DWORD timeoutMs = 10000);

} // namespace vela_test
