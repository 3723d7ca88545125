// CBCGPBrush: the kit's fill description, one colour or two with a gradient kind, and an
// opacity applied on top of the colours' own alpha.
#pragma once

#include "uikit/core/BCGPColor.h"

class CBCGPBrush
{
public:
    // The kit's numbering of gradient kinds.
    enum BCGP_GRADIENT_TYPE
    {
        BCGP_NO_GRADIENT = 0,  // a solid fill with the first colour
        BCGP_GRADIENT_HORIZONTAL = 1,
        BCGP_GRADIENT_VERTICAL = 2,
        BCGP_GRADIENT_DIAGONAL_LEFT = 3,
        BCGP_GRADIENT_DIAGONAL_RIGHT = 4,
        BCGP_GRADIENT_CENTER_HORIZONTAL = 5,
        BCGP_GRADIENT_CENTER_VERTICAL = 6,
        BCGP_GRADIENT_RADIAL_TOP = 7,
        BCGP_GRADIENT_RADIAL_CENTER = 8,
        BCGP_GRADIENT_RADIAL_BOTTOM = 9,
        BCGP_GRADIENT_RADIAL_LEFT = 10,
        BCGP_GRADIENT_RADIAL_RIGHT = 11,
        BCGP_GRADIENT_RADIAL_TOP_LEFT = 12,
        BCGP_GRADIENT_RADIAL_TOP_RIGHT = 13,
        BCGP_GRADIENT_RADIAL_BOTTOM_LEFT = 14,
        BCGP_GRADIENT_RADIAL_BOTTOM_RIGHT = 15,
    };
    static constexpr int GradientTypeCount = 16;

    // No colours (all components 0), no gradient, opacity 1.
    CBCGPBrush() = default;
    explicit CBCGPBrush(const CBCGPColor& color, double opacity = 1.0) { SetColor(color, opacity); }
    CBCGPBrush(const CBCGPColor& color1, const CBCGPColor& color2, BCGP_GRADIENT_TYPE type, double opacity = 1.0)
    {
        SetColors(color1, color2, type, opacity);
    }

    // A solid fill: the second colour is cleared and the kind becomes BCGP_NO_GRADIENT.
    void SetColor(const CBCGPColor& color, double opacity = 1.0);
    void SetColors(const CBCGPColor& color1, const CBCGPColor& color2, BCGP_GRADIENT_TYPE type,
                   double opacity = 1.0);
    void SetOpacity(double opacity) { m_dblOpacity = opacity; }

    const CBCGPColor& GetColor() const { return m_color; }
    const CBCGPColor& GetGradientColor() const { return m_colorGradient; }
    BCGP_GRADIENT_TYPE GetGradientType() const { return m_gradientType; }
    double GetOpacity() const { return m_dblOpacity; }

    bool operator==(const CBCGPBrush& other) const
    {
        return m_color == other.m_color && m_colorGradient == other.m_colorGradient &&
               m_gradientType == other.m_gradientType && m_dblOpacity == other.m_dblOpacity;
    }
    bool operator!=(const CBCGPBrush& other) const { return !(*this == other); }

private:
    CBCGPColor m_color;
    CBCGPColor m_colorGradient;
    BCGP_GRADIENT_TYPE m_gradientType = BCGP_NO_GRADIENT;
    double m_dblOpacity = 1.0;
};
