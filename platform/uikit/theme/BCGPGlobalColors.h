// Colours of the kit that controls and panes read from the active visual theme.
#pragma once

#include <windows.h>

// The kit's bar-shadow colour: the system's button-shadow colour unless the active visual
// theme sets another.
COLORREF BCGPGetBarShadowColor();
