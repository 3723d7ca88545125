// The narrow-string conversions of _com_util that comutil.h declares and mingw-w64 does not
// ship: _bstr_t and _variant_t built from char strings go through them (ANSI code page).
#include <comdef.h>

namespace _com_util {

BSTR WINAPI ConvertStringToBSTR(const char* pSrc)
{
    if (!pSrc)
        return nullptr;
    int n = ::MultiByteToWideChar(CP_ACP, 0, pSrc, -1, nullptr, 0);
    if (n <= 0)
        _com_issue_error(HRESULT_FROM_WIN32(::GetLastError()));
    BSTR bstr = ::SysAllocStringLen(nullptr, UINT(n - 1));
    if (!bstr)
        _com_issue_error(E_OUTOFMEMORY);
    ::MultiByteToWideChar(CP_ACP, 0, pSrc, -1, bstr, n);
    return bstr;
}

// The caller frees the result with delete[], as _bstr_t does.
char* WINAPI ConvertBSTRToString(BSTR pSrc)
{
    if (!pSrc)
        return nullptr;
    int nWide = int(::SysStringLen(pSrc));
    int n = ::WideCharToMultiByte(CP_ACP, 0, pSrc, nWide, nullptr, 0, nullptr, nullptr);
    char* psz = new char[size_t(n) + 1];
    if (n > 0)
        ::WideCharToMultiByte(CP_ACP, 0, pSrc, nWide, psz, n, nullptr, nullptr);
    psz[n] = '\0';
    return psz;
}

} // namespace _com_util
