/*
 * Implements CString over a std::string of bytes, treating the text as a double-byte code page.
 * Searching, trimming and replacement step over each lead byte together with its trail byte, so a
 * trail byte that equals an ASCII character is never matched or split off. Positions and lengths
 * are byte counts clamped to the string, so out-of-range arguments shrink rather than throw.
 * Formatting tries a fixed stack buffer first and falls back to a heap buffer sized from the first
 * pass.
 */
#include "framework/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Index of the character that starts at or before i, in double-byte aware steps.
bool IsLeadAt(const std::string& s, size_t i)
{
    // A lead byte in the last position counts as a single byte, so stepping past it never reads
    // beyond the end.
    return ::IsDBCSLeadByte(static_cast<BYTE>(s[i])) && i + 1 < s.size();
}

} // namespace

LPSTR CString::GetBuffer(int nMinLength)
{
    // Only grows: a shorter request keeps the current length and content.
    if (nMinLength > GetLength())
        m_str.resize(size_t(nMinLength));
    return m_str.data();
}

LPSTR CString::GetBufferSetLength(int nLength)
{
    // A negative length empties the string; new bytes are zero.
    m_str.resize(size_t(std::max(nLength, 0)));
    return m_str.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // -1 measures up to the first zero byte written into the buffer, and the length can only
    // shrink. Example: a 10-byte buffer holding "abc" and a zero gives length 3.
    if (nNewLength < 0)
        nNewLength = int(std::strlen(m_str.c_str()));
    m_str.resize(std::min(size_t(nNewLength), m_str.size()));
}

void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    va_list copy;
    // The first pass consumes a copy, so args is still unread for the second pass.
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, pszFormat ? pszFormat : "", copy);
    va_end(copy);
    // A format error leaves the string empty.
    if (n < 0) {
        m_str.clear();
        return;
    }
    // n excludes the terminator, so a result of exactly 256 bytes does not fit the 256-byte buffer
    // and takes the heap path.
    if (size_t(n) < sizeof small) {
        m_str.assign(small, size_t(n));
        return;
    }
    // One extra byte for the terminator vsnprintf writes; only the n text bytes are kept.
    std::vector<char> big(size_t(n) + 1);
    std::vsnprintf(big.data(), big.size(), pszFormat, args);
    m_str.assign(big.data(), size_t(n));
}

void CString::Format(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(LPCSTR pszFormat, ...)
{
    // Formats into a temporary, so a failed format appends nothing and the existing text stays.
    CString more;
    va_list args;
    va_start(args, pszFormat);
    more.FormatV(pszFormat, args);
    va_end(args);
    m_str += more.m_str;
}

BOOL CString::LoadString(UINT nID)
{
    // Resource strings are stored as UTF-16; convert to the ANSI code page.
    LPCWSTR pw = nullptr;
    // With a zero buffer length, LoadStringW stores a read-only pointer to the resource text in pw
    // and returns its length in characters; that text is not zero-terminated, hence the explicit
    // count n below.
    int n = ::LoadStringW(::GetModuleHandleA(nullptr), nID, reinterpret_cast<LPWSTR>(&pw), 0);
    if (n <= 0 || !pw) {
        m_str.clear();
        return FALSE;
    }
    // The first call measures the ANSI byte count and the second writes it; the byte count can
    // exceed n when characters take two bytes.
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, pw, n, nullptr, 0, nullptr, nullptr);
    m_str.assign(size_t(std::max(bytes, 0)), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, pw, n, m_str.data(), bytes, nullptr, nullptr);
    return TRUE;
}

CString CString::Left(int nCount) const
{
    // Counts clamp to 0..length, so Left(-1) is empty and Left(100) on a 5-byte string is the
    // whole string.
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(m_str.substr(0, size_t(nCount)));
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    // Example: "abcdef".Right(2) starts at 6 - 2 = 4 and gives "ef".
    return CString(m_str.substr(m_str.size() - size_t(nCount)));
}

CString CString::Mid(int nFirst) const
{
    // The full length as count takes everything from nFirst; the clamp in the other overload trims
    // it.
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::clamp(nFirst, 0, GetLength());
    // Example: on a 5-byte string, Mid(3, 10) clamps the count to 5 - 3 = 2.
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_str.substr(size_t(nFirst), size_t(nCount)));
}

int CString::Find(char ch, int nStart) const noexcept
{
    for (size_t i = size_t(std::max(nStart, 0)); i < m_str.size(); ++i) {
        // Both bytes of a double-byte character are skipped, so ch never matches a trail byte.
        if (IsLeadAt(m_str, i)) {
            ++i;
            continue;
        }
        if (m_str[i] == ch)
            return int(i);
    }
    return -1;
}

int CString::Find(LPCSTR pszSub, int nStart) const noexcept
{
    // nStart equal to the length is allowed: only an empty pszSub can match there, at that
    // position.
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    size_t len = std::strlen(pszSub);
    // A match is tested at each character start before a lead byte is stepped over, so a substring
    // that begins on a lead byte is still found.
    for (size_t i = size_t(nStart); i + len <= m_str.size(); ++i) {
        if (m_str.compare(i, len, pszSub) == 0)
            return int(i);
        if (IsLeadAt(m_str, i))
            ++i;
    }
    return -1;
}

int CString::ReverseFind(char ch) const noexcept
{
    // Scans forward keeping the last single-byte match, since a backward scan cannot tell a trail
    // byte from a single byte.
    int found = -1;
    for (size_t i = 0; i < m_str.size(); ++i) {
        if (IsLeadAt(m_str, i)) {
            ++i;
            continue;
        }
        if (m_str[i] == ch)
            found = int(i);
    }
    return found;
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    // strchr also finds the terminating zero, so the last test stops the scan at a zero byte
    // instead of trimming it.
    while (i < m_str.size() && std::strchr(" \t\r\n\v\f", m_str[i]) && m_str[i])
        ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    // Only single-byte white space that does not end a double-byte character.
    size_t keep = 0;
    // keep is one past the last byte that must stay; a double-byte character keeps both bytes even
    // when its trail byte looks like white space. Example: "ab  " ends with keep 2.
    for (size_t i = 0; i < m_str.size(); ++i) {
        if (IsLeadAt(m_str, i)) {
            keep = i + 2;
            ++i;
        } else if (!std::strchr(" \t\r\n\v\f", m_str[i])) {
            keep = i + 1;
        }
    }
    m_str.resize(keep);
    return *this;
}

CString& CString::MakeUpper()
{
    // Converts in place; an empty string is left untouched.
    if (!m_str.empty())
        ::CharUpperBuffA(m_str.data(), DWORD(m_str.size()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!m_str.empty())
        ::CharLowerBuffA(m_str.data(), DWORD(m_str.size()));
    return *this;
}

int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    // A null or empty pattern replaces nothing and returns 0; a null replacement deletes each
    // match.
    if (!pszOld || !*pszOld)
        return 0;
    std::string repl = pszNew ? pszNew : "";
    size_t oldLen = std::strlen(pszOld);
    int count = 0;
    std::string out;
    for (size_t i = 0; i < m_str.size();) {
        // Matches do not overlap: the scan resumes after each match. Example: replacing "aa" with
        // "b" in "aaa" gives "ba" and a count of 1.
        if (m_str.compare(i, oldLen, pszOld) == 0) {
            out += repl;
            i += oldLen;
            ++count;
        } else {
            // Unmatched double-byte characters are copied whole, so a match can never begin on a
            // trail byte.
            size_t step = IsLeadAt(m_str, i) ? 2 : 1;
            out.append(m_str, i, step);
            i += step;
        }
    }
    m_str.swap(out);
    return count;
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    // An out-of-range index inserts at the nearer end; a null psz inserts nothing. Returns the new
    // length.
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz)
        m_str.insert(size_t(nIndex), psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    // A bad index or a non-positive count deletes nothing; a count past the end deletes to the
    // end, because std::string::erase clamps it.
    if (nIndex >= 0 && nIndex < GetLength() && nCount > 0)
        m_str.erase(size_t(nIndex), size_t(nCount));
    return GetLength();
}
