// CString: a narrow (code page 936) string with the class library's interface.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <cstring>
#include <string>

// Every constructor and assignment from a pointer treats null as an empty string.
class CString
{
public:
    CString() = default;
    CString(LPCSTR psz) : m_str(psz ? psz : "") {}
    // Takes nLength bytes as given, embedded zeros included; pch must hold at least that many
    // bytes.
    CString(LPCSTR pch, int nLength) : m_str(pch ? pch : "", pch && nLength > 0 ? size_t(nLength) : 0) {}
    // A non-positive nRepeat gives an empty string.
    CString(char ch, int nRepeat = 1) : m_str(nRepeat > 0 ? size_t(nRepeat) : 0, ch) {}
    // Not explicit, so a std::string converts to a CString wherever one is expected.
    CString(const std::string& s) : m_str(s) {}
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR psz) { m_str = psz ? psz : ""; return *this; }
    CString& operator=(char ch) { m_str.assign(1, ch); return *this; }

    // A byte count, not a character count, for double-byte text.
    int GetLength() const noexcept { return int(m_str.size()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    void Empty() noexcept { m_str.clear(); }
    // The pointer is valid only until the string is next changed.
    operator LPCSTR() const noexcept { return m_str.c_str(); }
    LPCSTR GetString() const noexcept { return m_str.c_str(); }
    const std::string& Str() const noexcept { return m_str; }

    // at() checks bounds and throws std::out_of_range; a negative index becomes a huge size_t and
    // throws as well.
    char GetAt(int i) const { return m_str.at(size_t(i)); }
    void SetAt(int i, char ch) { m_str.at(size_t(i)) = ch; }
    char operator[](int i) const { return GetAt(i); }

    // Writable buffer of at least nMinLength characters; ReleaseBuffer fixes the length.
    LPSTR GetBuffer(int nMinLength = 0);
    // Sets the exact length, cutting or padding with zero bytes.
    LPSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);

    // Formatting is bounded: the result is as long as the formatted text, never cut.
    void Format(LPCSTR pszFormat, ...);
    // args is read twice, the first time through a copy; the caller still owns it and must va_end
    // it.
    void FormatV(LPCSTR pszFormat, va_list args);
    void AppendFormat(LPCSTR pszFormat, ...);
    BOOL LoadString(UINT nID);

    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(LPCSTR psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }
    void Append(LPCSTR psz) { if (psz) m_str += psz; }

    int Compare(LPCSTR psz) const noexcept { return std::strcmp(m_str.c_str(), psz ? psz : ""); }
    // lstrcmpiA orders by the user's locale rather than by byte value, so it can disagree with
    // Compare on order as well as case.
    int CompareNoCase(LPCSTR psz) const noexcept { return ::lstrcmpiA(m_str.c_str(), psz ? psz : ""); }

    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    // Byte positions; double-byte characters are skipped whole when searching.
    int Find(char ch, int nStart = 0) const noexcept;
    int Find(LPCSTR pszSub, int nStart = 0) const noexcept;
    int ReverseFind(char ch) const noexcept;
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimRight().TrimLeft(); }
    CString& MakeUpper();
    CString& MakeLower();
    int Replace(LPCSTR pszOld, LPCSTR pszNew);
    int Insert(int nIndex, LPCSTR psz);
    int Delete(int nIndex, int nCount = 1);

private:
    std::string m_str;
};

// Each operator copies the left operand and appends the right, so neither operand changes.
inline CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, LPCSTR b) { CString r(a); r += b; return r; }
inline CString operator+(LPCSTR a, const CString& b) { CString r(a); r += b; return r; }
inline CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
// std::string equality compares embedded zero bytes too; the LPCSTR forms stop at the first zero.
inline bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
inline bool operator!=(LPCSTR a, const CString& b) { return !(b == a); }
// Plain byte order, usable as the key ordering of standard ordered containers.
inline bool operator<(const CString& a, const CString& b) { return a.Str() < b.Str(); }
