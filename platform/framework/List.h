// CList: a doubly linked list addressed by POSITION. Positions stay valid until their
// element is removed; the count is kept, so GetCount is O(1).
#pragma once

#include "framework/Exception.h"
#include "framework/Object.h"

#include <new>

// Opaque type: a POSITION is a node pointer cast to this type and is never dereferenced as such.
struct __POSITION
{
};
typedef __POSITION* POSITION;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject
{
    // Each element has its own node on the heap; pPrev of the head and pNext of the tail are null.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    explicit CList(INT_PTR nBlockSize = 10) noexcept : m_nBlockSize(nBlockSize) {}
    // Frees every node, which also destroys each element.
    ~CList() override { RemoveAll(); }
    // Copying is disabled because the list owns its nodes.
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    INT_PTR GetCount() const noexcept { return m_nCount; }
    INT_PTR GetSize() const noexcept { return m_nCount; }
    BOOL IsEmpty() const noexcept { return m_nCount == 0; }

    // On an empty list, Checked throws a CInvalidArgException pointer.
    TYPE& GetHead() { return Checked(m_pHead)->data; }
    const TYPE& GetHead() const { return Checked(m_pHead)->data; }
    TYPE& GetTail() { return Checked(m_pTail)->data; }
    const TYPE& GetTail() const { return Checked(m_pTail)->data; }

    POSITION GetHeadPosition() const noexcept { return ToPos(m_pHead); }
    POSITION GetTailPosition() const noexcept { return ToPos(m_pTail); }

    // Returns the element at rPosition and moves rPosition to the next (or previous) one.
    TYPE& GetNext(POSITION& rPosition)
    {
        // Walk with pos = GetHeadPosition(); while (pos) GetNext(pos); pos becomes null after the
        // tail. Removing an element spoils only its own position.
        CNode* node = Checked(FromPos(rPosition));
        rPosition = ToPos(node->pNext);
        return node->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* node = Checked(FromPos(rPosition));
        rPosition = ToPos(node->pNext);
        return node->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* node = Checked(FromPos(rPosition));
        rPosition = ToPos(node->pPrev);
        return node->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* node = Checked(FromPos(rPosition));
        rPosition = ToPos(node->pPrev);
        return node->data;
    }
    TYPE& GetAt(POSITION position) { return Checked(FromPos(position))->data; }
    const TYPE& GetAt(POSITION position) const { return Checked(FromPos(position))->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { Checked(FromPos(position))->data = newElement; }

    // On an empty list the head position is null, and Link makes the node both head and tail.
    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(GetHeadPosition(), newElement); }
    // On an empty list the tail is null, so InsertAfter puts the node at the front, which is also
    // the back.
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(GetTailPosition(), newElement); }

    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        // A null position inserts at the head.
        if (!position)
            return Link(nullptr, m_pHead, newElement);
        CNode* next = FromPos(position);
        return Link(next->pPrev, next, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        // A null position here also means the front, not the back.
        CNode* prev = FromPos(position);
        CNode* next = prev ? prev->pNext : m_pHead;
        return Link(prev, next, newElement);
    }

    TYPE RemoveHead()
    {
        // The value is copied out before its node is freed; an empty list throws.
        TYPE value = GetHead();
        RemoveAt(GetHeadPosition());
        return value;
    }
    TYPE RemoveTail()
    {
        TYPE value = GetTail();
        RemoveAt(GetTailPosition());
        return value;
    }
    void RemoveAt(POSITION position)
    {
        // Each neighbour, or head or tail at an end, is pointed past the node before it is freed.
        CNode* node = Checked(FromPos(position));
        (node->pPrev ? node->pPrev->pNext : m_pHead) = node->pNext;
        (node->pNext ? node->pNext->pPrev : m_pTail) = node->pPrev;
        delete node;
        --m_nCount;
    }
    void RemoveAll() noexcept
    {
        for (CNode* node = m_pHead; node;) {
            CNode* next = node->pNext;
            delete node;
            node = next;
        }
        m_pHead = m_pTail = nullptr;
        m_nCount = 0;
    }

    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        // startAfter excludes that element itself; elements are compared with == in a linear scan.
        CNode* node = startAfter ? FromPos(startAfter)->pNext : m_pHead;
        for (; node; node = node->pNext)
            if (node->data == searchValue)
                return ToPos(node);
        return nullptr;
    }
    POSITION FindIndex(INT_PTR nIndex) const noexcept
    {
        // An index out of range gives null; otherwise it walks from the head, O(n).
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* node = m_pHead;
        while (nIndex-- > 0)
            node = node->pNext;
        return ToPos(node);
    }

private:
    static POSITION ToPos(CNode* node) noexcept { return reinterpret_cast<POSITION>(node); }
    static CNode* FromPos(POSITION pos) noexcept { return reinterpret_cast<CNode*>(pos); }
    static CNode* Checked(CNode* node)
    {
        if (!node)
            AfxThrowInvalidArgException();
        return node;
    }
    POSITION Link(CNode* prev, CNode* next, ARG_TYPE value)
    {
        // nothrow new turns an allocation failure into the library's CMemoryException. The braces
        // set pNext to next and pPrev to prev; a null prev makes the node the head, and a null
        // next makes it the tail.
        CNode* node = new (std::nothrow) CNode{next, prev, value};
        if (!node)
            AfxThrowMemoryException();
        (prev ? prev->pNext : m_pHead) = node;
        (next ? next->pPrev : m_pTail) = node;
        ++m_nCount;
        return ToPos(node);
    }

    CNode* m_pHead = nullptr;
    CNode* m_pTail = nullptr;
    // Kept by Link and RemoveAt, which is what lets GetCount return without walking the list.
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};

// A list of object pointers (the kit fills one with toolbar buttons).
typedef CList<CObject*, CObject*> CObList;
