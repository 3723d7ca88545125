// GDI+ declarations for the imaging layer and its tests.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <algorithm>

// gdiplus.h calls min and max unqualified; NOMINMAX removes the macros it expects.
namespace Gdiplus {
using std::max;
using std::min;
} // namespace Gdiplus

#include <gdiplus.h>
