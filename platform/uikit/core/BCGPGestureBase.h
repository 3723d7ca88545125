// CBCGPGestureBase: the kit's touch-gesture interface, carried by every kit window as a
// second base. Gestures are not handled yet; the base holds nothing.
#pragma once

class CBCGPGestureBase
{
public:
    CBCGPGestureBase() = default;
    virtual ~CBCGPGestureBase() = default;
};
