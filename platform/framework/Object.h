// CObject and run-time classes: class names, derivation tests and dynamic creation.
#pragma once

#include <windows.h>

class CObject;

// One static record per class, built by AFX_IMPLEMENT_RUNTIMECLASS through aggregate
// initialisation in field order, so reordering the fields changes what every record holds.
struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF for classes that are not serialisable
    // Null for classes that cannot be created from their record; CreateObject then returns null.
    CObject* (*m_pfnCreateObject)();
    // A function rather than a pointer, so the base's record is reached when asked for, after its
    // own static initialisation.
    CRuntimeClass* (*m_pfnGetBaseClass)();
    // Set only for records passed to AFX_CLASSINIT; other records keep null and FromName cannot
    // find them.
    CRuntimeClass* m_pNextClass;  // the run-time class list

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // A class entered in the run-time class list, by name.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
};

// Enters a class in the run-time class list when its static initialiser runs.
struct AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

// Expands to a call of the class's static GetThisClass, not to a constant.
#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                        \
public:                                                    \
    static CRuntimeClass* GetThisClass();                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// The name is the stringised macro argument and the size is sizeof that class, so the record
// describes exactly the class named.
#define AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                          \
    CRuntimeClass* class_name::GetThisClass()                                                            \
    {                                                                                                    \
        static CRuntimeClass rc = {#class_name, int(sizeof(class_name)), wSchema, pfnNew,                \
                                   &base_class_name::GetThisClass, nullptr};                             \
        return &rc;                                                                                      \
    }                                                                                                    \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                              \
    CObject* class_name::CreateObject() { return new class_name; }                   \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

// Only this macro enters the class in the name list, through a static AFX_CLASSINIT; classes built
// with IMPLEMENT_DYNAMIC or IMPLEMENT_DYNCREATE work with IsKindOf but not with FromName.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                        \
    CObject* class_name::CreateObject() { return new class_name; }                   \
    AFX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, &class_name::CreateObject) \
    static const AFX_CLASSINIT _init_##class_name(class_name::GetThisClass());

class CObject
{
public:
    virtual ~CObject() = default;
    static CRuntimeClass* GetThisClass();
    virtual CRuntimeClass* GetRuntimeClass() const;
    // True for pClass itself or any of its bases, judged on the object's dynamic class through the
    // virtual GetRuntimeClass.
    BOOL IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

protected:
    // Protected, so a CObject exists only as the base of a derived object.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

template <class T>
T* DYNAMIC_DOWNCAST_IMPL(CObject* p)
{
    // A null pointer, or an object not derived from T, gives null; if T declares no GetThisClass
    // of its own, name lookup finds its base's and that record is tested instead.
    return (p && p->IsKindOf(RUNTIME_CLASS(T))) ? static_cast<T*>(p) : nullptr;
}
#define DYNAMIC_DOWNCAST(class_name, object) DYNAMIC_DOWNCAST_IMPL<class_name>(object)
// Unchecked cast for places where the type is already known.
#define STATIC_DOWNCAST(class_name, object) static_cast<class_name*>(object)
