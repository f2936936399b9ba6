#pragma once
// The graphs paint large trees fast by leaving out work whose pixels would
// not change the picture (shapes hidden under opaque cards, text shaped
// again for every frame) and by drawing equal shapes together. Tests switch
// the shortcuts off to paint the same picture the plain way and compare
// the two, pixel for pixel.

namespace PaintShortcuts
{
bool isEnabled();
void setEnabledForTests(bool bEnabled);
} // namespace PaintShortcuts
