// ATL::CSimpleArray: a small growable array of values.
#pragma once

#include <windows.h>

#include <vector>

namespace ATL {

template <class T>
class CSimpleArray
{
public:
    int GetSize() const noexcept { return int(m_items.size()); }
    // Appends a copy; FALSE when memory runs out.
    BOOL Add(const T& item) noexcept
    {
        try {
            m_items.push_back(item);
        } catch (...) {
            return FALSE;
        }
        return TRUE;
    }
    BOOL RemoveAt(int nIndex) noexcept
    {
        if (nIndex < 0 || nIndex >= GetSize())
            return FALSE;
        m_items.erase(m_items.begin() + nIndex);
        return TRUE;
    }
    BOOL Remove(const T& item) noexcept { return RemoveAt(Find(item)); }
    void RemoveAll() noexcept { m_items.clear(); }
    // Index of the first element equal to item, or -1.
    int Find(const T& item) const noexcept
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == item)
                return int(i);
        return -1;
    }
    T& operator[](int nIndex) { return m_items.at(size_t(nIndex)); }
    const T& operator[](int nIndex) const { return m_items.at(size_t(nIndex)); }
    T* GetData() noexcept { return m_items.data(); }
    const T* GetData() const noexcept { return m_items.data(); }

private:
    std::vector<T> m_items;
};

} // namespace ATL
