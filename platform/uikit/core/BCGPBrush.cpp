/*
 * SetColor makes a solid fill by clearing the second colour and the gradient kind. SetColors
 * stores both colours and the kind as given.
 */
#include "uikit/core/BCGPBrush.h"

void CBCGPBrush::SetColor(const CBCGPColor& color, double opacity)
{
    m_color = color;
    m_colorGradient = CBCGPColor();
    m_gradientType = BCGP_NO_GRADIENT;
    m_dblOpacity = opacity;
}

void CBCGPBrush::SetColors(const CBCGPColor& color1, const CBCGPColor& color2, BCGP_GRADIENT_TYPE type,
                           double opacity)
{
    m_color = color1;
    m_colorGradient = color2;
    m_gradientType = type;
    m_dblOpacity = opacity;
}
