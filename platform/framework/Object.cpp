/*
 * Keeps one process-wide singly linked list of run-time class records, guarded by a single mutex,
 * and implements the CObject root record, derivation tests and creation by record. AFX_CLASSINIT
 * pushes a record onto the head of the list, and FromName walks it under the same lock. Derivation
 * tests follow each record's base accessor function rather than the list, so they take no lock.
 */
#include "framework/Object.h"

#include <cstring>
#include <mutex>

namespace {

// Function-local statics exist before any static AFX_CLASSINIT in another translation unit first
// uses them, whatever the order of static initialisation.
std::mutex& ClassListLock()
{
    static std::mutex lock;
    return lock;
}

CRuntimeClass*& ClassListHead()
{
    static CRuntimeClass* head = nullptr;
    return head;
}

} // namespace

CRuntimeClass* CObject::GetThisClass()
{
    // The root record has no creation function and no base accessor, so IsDerivedFrom stops here
    // and CreateObject returns null.
    static CRuntimeClass rc = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
    return &rc;
}

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return GetThisClass();
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Walks from this record up through each base accessor; a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p; p = p->m_pfnGetBaseClass ? p->m_pfnGetBaseClass() : nullptr)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    std::lock_guard<std::mutex> guard(ClassListLock());
    // A null name matches nothing; records are pushed at the head, so the most recently entered
    // record with a given name is found first.
    for (CRuntimeClass* p = ClassListHead(); p; p = p->m_pNextClass)
        if (lpszClassName && std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    std::lock_guard<std::mutex> guard(ClassListLock());
    // Entering the same record twice does nothing, which keeps the list free of cycles.
    for (CRuntimeClass* p = ClassListHead(); p; p = p->m_pNextClass)
        if (p == pNewClass)
            return;
    pNewClass->m_pNextClass = ClassListHead();
    ClassListHead() = pNewClass;
}
