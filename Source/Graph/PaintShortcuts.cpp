/*
 * Holds one switch for the whole process, on until setEnabledForTests changes it.
 */
#include "Graph/PaintShortcuts.h"

namespace
{
bool bShortcutsEnabled = true;
} // namespace

bool PaintShortcuts::isEnabled()
{
    return bShortcutsEnabled;
}

void PaintShortcuts::setEnabledForTests(bool bEnabled)
{
    bShortcutsEnabled = bEnabled;
}
