// Class-library exceptions: thrown as pointers, caught as CException*, freed with Delete().
#pragma once

#include "framework/Object.h"
#include "framework/String.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)

public:
    explicit CException(BOOL bAutoDelete = TRUE) noexcept : m_bAutoDelete(bAutoDelete) {}
    // Copies the message into lpszError (cut to nMaxError - 1 bytes, never inside a
    // double-byte character); FALSE when there is no message.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    // Shows the message in a box.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const;
    void Delete() noexcept;

protected:
    virtual CString GetMessageText() const { return CString(); }
    BOOL m_bAutoDelete;
};

class CSimpleException : public CException
{
public:
    explicit CSimpleException(LPCSTR pszMessage = nullptr) : m_strMessage(pszMessage) {}

protected:
    CString GetMessageText() const override { return m_strMessage; }
    CString m_strMessage;
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)

public:
    CMemoryException() : CSimpleException("内存不足。") {}
    // Not freed by Delete(): for an object that is not on the heap.
    explicit CMemoryException(BOOL bAutoDelete) : CMemoryException() { m_bAutoDelete = bAutoDelete; }
};

class CNotSupportedException : public CSimpleException
{
public:
    CNotSupportedException() : CSimpleException("不支持该操作。") {}
};

class CInvalidArgException : public CSimpleException
{
public:
    CInvalidArgException() : CSimpleException("参数无效。") {}
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)

public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCSTR lpszArchiveName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
    {
    }

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;

protected:
    CString GetMessageText() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCSTR lpszFileName = nullptr);

// Copies src into a buffer of nMax bytes: cut so that no double-byte character is split,
// always zero-terminated. Returns the bytes copied.
size_t AfxCopyTextBounded(LPSTR dest, size_t nMax, LPCSTR src) noexcept;
