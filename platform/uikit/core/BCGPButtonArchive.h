// CBCGPButtonArchive: the byte stream that toolbar buttons are saved into and read back
// from. Saved data comes from outside the program (the registry): every read is checked
// against the end of the data and against a length limit, and any fault throws
// CBCGPArchiveError.
#pragma once

#include "framework/Framework.h"

#include <vector>

struct CBCGPArchiveError
{
};

class CBCGPButtonArchive
{
public:
    static const int nMaxStringLength = 1024;

    // An archive to store into.
    CBCGPButtonArchive() = default;
    // An archive that reads nBytes from pData (not copied: the data must outlive it).
    CBCGPButtonArchive(const BYTE* pData, size_t nBytes) : m_pRead(pData), m_nReadSize(nBytes), m_bLoading(true) {}

    BOOL IsStoring() const { return !m_bLoading; }
    BOOL IsLoading() const { return m_bLoading; }

    void WriteInt(int n) { WriteUInt(DWORD(n)); }
    void WriteUInt(DWORD n);
    void WriteString(const CString& str);

    int ReadInt() { return int(ReadUInt()); }
    DWORD ReadUInt();
    // A string of at most nMaxLength bytes.
    CString ReadString(int nMaxLength = nMaxStringLength);
    // A count from 0 to nMax.
    int ReadCount(int nMax);

    // Loading: whether every byte has been read.
    BOOL AtEnd() const { return m_nPos == m_nReadSize; }
    const std::vector<BYTE>& GetData() const { return m_data; }

private:
    const BYTE* Take(size_t n);

    std::vector<BYTE> m_data;
    const BYTE* m_pRead = nullptr;
    size_t m_nReadSize = 0;
    size_t m_nPos = 0;
    bool m_bLoading = false;
};
