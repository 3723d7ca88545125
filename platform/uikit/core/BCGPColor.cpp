/*
 * Converts between the kit's 0..1 doubles and 8-bit channels. On the way in, each byte is divided
 * by 255. On the way out, ToByte multiplies by 255, rounds and clamps, so 0.5 gives 128 and 1.2
 * gives 255.
 */
#include "uikit/core/BCGPColor.h"

#include <cmath>

namespace {

BYTE ToByte(double component)
{
    double v = std::round(component * 255.0);
    if (!(v > 0.0))  // also NaN
        return 0;
    return v >= 255.0 ? 255 : BYTE(v);
}

} // namespace

CBCGPColor::CBCGPColor(BCGP_COLOR colorName, double alpha)
    : r(((DWORD(colorName) >> 16) & 0xFF) / 255.0),
      g(((DWORD(colorName) >> 8) & 0xFF) / 255.0),
      b((DWORD(colorName) & 0xFF) / 255.0),
      a(alpha)
{
}

CBCGPColor::CBCGPColor(COLORREF color, double alpha)
    : r(GetRValue(color) / 255.0), g(GetGValue(color) / 255.0), b(GetBValue(color) / 255.0), a(alpha)
{
}

CBCGPColor::operator COLORREF() const
{
    return RGB(ToByte(r), ToByte(g), ToByte(b));
}
