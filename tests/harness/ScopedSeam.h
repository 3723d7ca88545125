// ScopedSeam: sets a test seam of the production code for one scope and puts back the one set
// before. Every seam is a setter that returns the previous value ("Test seam:" in its header).
//     ScopedSeam seam(&CFileDialog::SetChoiceSeam, [](const CFileDialog&) { ... });
// A fixture may hold one as a member (the seam starts empty) and Set it as its tests go.
#pragma once

#include <utility>

template <typename T>
class ScopedSeam
{
public:
    typedef T (*Setter)(T);

    ScopedSeam(Setter pfnSet, T value) : m_pfnSet(pfnSet), m_previous(pfnSet(std::move(value))) {}
    explicit ScopedSeam(Setter pfnSet) : ScopedSeam(pfnSet, T()) {}
    ~ScopedSeam() { m_pfnSet(std::move(m_previous)); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

    // Sets another value; the scope still puts back the one from before it.
    void Set(T value) { m_pfnSet(std::move(value)); }

private:
    Setter m_pfnSet;
    T m_previous;
};

template <typename T, typename V>
ScopedSeam(T (*)(T), V) -> ScopedSeam<T>;
