// CBCGPColor: the kit's colour value, red, green, blue and alpha as doubles from 0 to 1.
#pragma once

#include <windows.h>

class CBCGPColor
{
public:
    // Named colours, written 0xRRGGBB (the reverse byte order of a COLORREF).
    enum BCGP_COLOR : DWORD
    {
        Black = 0x000000,
        White = 0xFFFFFF,
        Orange = 0xFFA500,
        SteelBlue = 0x4682B4,
        LightSteelBlue = 0xB0C4DE,
    };

    // All four components 0.
    CBCGPColor() = default;
    CBCGPColor(double rSrc, double gSrc, double bSrc, double aSrc = 1.0) : r(rSrc), g(gSrc), b(bSrc), a(aSrc) {}
    CBCGPColor(BCGP_COLOR colorName, double alpha = 1.0);
    explicit CBCGPColor(COLORREF color, double alpha = 1.0);

    // Each of red, green and blue times 255, rounded and clamped to 0..255; alpha is dropped.
    operator COLORREF() const;

    bool operator==(const CBCGPColor& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const CBCGPColor& other) const { return !(*this == other); }

    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
};
