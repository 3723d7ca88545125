// CBCGPSelectGuard: keeps the previous object selected back into a device context on every
// way out.
#pragma once

#include "framework/Framework.h"

class CBCGPSelectGuard
{
public:
    CBCGPSelectGuard(CDC* pDC, HGDIOBJ hObject) : m_pDC(pDC), m_hOld(pDC->SelectObject(hObject)) {}
    ~CBCGPSelectGuard() { m_pDC->SelectObject(m_hOld); }
    CBCGPSelectGuard(const CBCGPSelectGuard&) = delete;
    CBCGPSelectGuard& operator=(const CBCGPSelectGuard&) = delete;

private:
    CDC* m_pDC;
    HGDIOBJ m_hOld;
};
