/*
 * Writes integers as four little-endian bytes and strings as a length followed by their bytes.
 * Every read goes through Take, which throws CBCGPArchiveError on a storing archive or before any
 * read past the end.
 */
#include "uikit/core/BCGPButtonArchive.h"

#include <cstring>

void CBCGPButtonArchive::WriteUInt(DWORD n)
{
    for (int i = 0; i < 4; ++i)
        m_data.push_back(BYTE(n >> (8 * i)));
}

void CBCGPButtonArchive::WriteString(const CString& str)
{
    int n = str.GetLength();
    // Longer strings are cut to nMaxStringLength bytes, so ReadString's default limit accepts
    // whatever WriteString wrote.
    if (n > nMaxStringLength)
        n = nMaxStringLength;
    WriteUInt(DWORD(n));
    m_data.insert(m_data.end(), str.GetString(), str.GetString() + n);
}

const BYTE* CBCGPButtonArchive::Take(size_t n)
{
    // Comparing n with the bytes left, rather than m_nPos + n with the size, cannot overflow
    // however large n is.
    if (!m_bLoading || n > m_nReadSize - m_nPos)
        throw CBCGPArchiveError();
    const BYTE* p = m_pRead + m_nPos;
    m_nPos += n;
    return p;
}

DWORD CBCGPButtonArchive::ReadUInt()
{
    const BYTE* p = Take(4);
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

CString CBCGPButtonArchive::ReadString(int nMaxLength)
{
    DWORD n = ReadUInt();
    if (n > DWORD(nMaxLength))
        throw CBCGPArchiveError();
    const BYTE* p = Take(n);
    // A zero byte inside the text cannot come from a saved window text.
    if (std::memchr(p, 0, n))
        throw CBCGPArchiveError();
    return CString(reinterpret_cast<LPCSTR>(p), int(n));
}

int CBCGPButtonArchive::ReadCount(int nMax)
{
    DWORD n = ReadUInt();
    if (n > DWORD(nMax))
        throw CBCGPArchiveError();
    return int(n);
}
