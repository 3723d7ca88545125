// Probes for the player's waits: actions that a dispatching wait runs when it dispatches their
// posted message, and item locks held the way a loader holds one while it decodes.
#pragma once

#include "playback/PlayHelper.h"

#include <deque>
#include <functional>
#include <thread>

namespace vela_test {

// Runs actions posted to a message-only window of this thread, in the order of posting, when
// a message loop or a dispatching wait dispatches their messages.
class PostedActions
{
public:
    PostedActions()
    {
        static const ATOM kClass = [] {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = &PostedActions::Proc;
            wc.hInstance = ::GetModuleHandleA(nullptr);
            wc.lpszClassName = "VelaTestPostedActions";
            return ::RegisterClassA(&wc);
        }();
        (void)kClass;
        m_hWnd = ::CreateWindowExA(0, "VelaTestPostedActions", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
        ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~PostedActions() { ::DestroyWindow(m_hWnd); }
    PostedActions(const PostedActions&) = delete;
    PostedActions& operator=(const PostedActions&) = delete;

    void Post(std::function<void()> action)
    {
        m_actions.push_back(std::move(action));
        ::PostMessageA(m_hWnd, kRun, WPARAM(m_actions.size() - 1), 0);
    }
    // How many posted actions have run.
    int Ran() const { return m_nRan; }

private:
    static const UINT kRun = WM_APP + 0x51;
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<PostedActions*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (message != kRun || !self)
            return ::DefWindowProcA(hWnd, message, wParam, lParam);
        ++self->m_nRan;
        std::function<void()> action = self->m_actions[size_t(wParam)];
        action();
        return 0;
    }

    HWND m_hWnd = nullptr;
    std::deque<std::function<void()>> m_actions;
    int m_nRan = 0;
};

// Holds an item's lock on this thread until Release or the end of the scope: a worker that
// reaches the item waits there, so a test knows where the run stands.
class HeldItem
{
public:
    explicit HeldItem(ImageItem* pItem) : m_pItem(pItem) { ::EnterCriticalSection(&m_pItem->m_lock); }
    ~HeldItem() { Release(); }
    HeldItem(const HeldItem&) = delete;
    HeldItem& operator=(const HeldItem&) = delete;
    void Release()
    {
        if (m_bHeld)
            ::LeaveCriticalSection(&m_pItem->m_lock);
        m_bHeld = false;
    }

private:
    ImageItem* m_pItem;
    bool m_bHeld = true;
};

// Holds an item's lock on a thread of its own, as a loader does for a whole decode, until
// Release or, at the latest, a timeout that keeps a blocked test from hanging.
class ItemHeldElsewhere
{
public:
    explicit ItemHeldElsewhere(ImageItem* pItem, DWORD timeoutMs = 5000)
        : m_hRelease(::CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_hHeld(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
        m_thread = std::thread([this, pItem, timeoutMs] {
            ::EnterCriticalSection(&pItem->m_lock);
            ::SetEvent(m_hHeld);
            m_bTimedOut = ::WaitForSingleObject(m_hRelease, timeoutMs) != WAIT_OBJECT_0;
            ::LeaveCriticalSection(&pItem->m_lock);
        });
        ::WaitForSingleObject(m_hHeld, INFINITE);
    }
    ~ItemHeldElsewhere()
    {
        Release();
        if (m_thread.joinable())
            m_thread.join();
        ::CloseHandle(m_hRelease);
        ::CloseHandle(m_hHeld);
    }
    ItemHeldElsewhere(const ItemHeldElsewhere&) = delete;
    ItemHeldElsewhere& operator=(const ItemHeldElsewhere&) = delete;
    void Release() { ::SetEvent(m_hRelease); }
    // Waits for the holder to let go; false when only its timeout made it.
    bool ReleasedInTime()
    {
        if (m_thread.joinable())
            m_thread.join();
        return !m_bTimedOut;
    }

private:
    HANDLE m_hRelease;
    HANDLE m_hHeld;
    bool m_bTimedOut = false;
    std::thread m_thread;
};

} // namespace vela_test
