// A registry key closed on every way out.
#pragma once

#include <windows.h>

class CScopedRegKey
{
public:
    CScopedRegKey() = default;
    explicit CScopedRegKey(HKEY hKey) : m_hKey(hKey) {}
    ~CScopedRegKey()
    {
        if (m_hKey)
            ::RegCloseKey(m_hKey);
    }
    CScopedRegKey(const CScopedRegKey&) = delete;
    CScopedRegKey& operator=(const CScopedRegKey&) = delete;

    // For the Reg*Key*Ex calls that return the key: only while it holds none.
    HKEY* operator&() { return &m_hKey; }
    operator HKEY() const { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
};
