// Scoped hold of a critical section.
#pragma once

#include <windows.h>

class CCriticalSectionLock
{
public:
    // Enters on construction and leaves in the destructor, so the section is released on every way
    // out of the enclosing scope, exceptions included.
    explicit CCriticalSectionLock(CRITICAL_SECTION& cs) : m_cs(cs) { ::EnterCriticalSection(&m_cs); }
    ~CCriticalSectionLock() { ::LeaveCriticalSection(&m_cs); }
    CCriticalSectionLock(const CCriticalSectionLock&) = delete;
    CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;

private:
    // Held by reference: the critical section must be initialised before the lock is made and must
    // outlive it.
    CRITICAL_SECTION& m_cs;
};
