// Message pumping for tests that drive real windows.
#pragma once

#include <windows.h>

#include <functional>

namespace vela_test {

// Dispatches this thread's messages for about ms milliseconds.
void PumpFor(DWORD ms);
// Dispatches messages until pred() holds or timeoutMs passes; returns pred().
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs = 10000);

} // namespace vela_test
