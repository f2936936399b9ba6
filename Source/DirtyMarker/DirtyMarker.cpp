/*
 * Keeps the three marks apart: setting or resetting one leaves the other two as they are.
 */
#include "DirtyMarker/DirtyMarker.h"

quint64 DirtyMarker::iResetGeneration = 0;

DirtyMarker::DirtyMarker(bool bNewMark, bool bDirtyMark) : bDirty(bDirtyMark), bNew(bNewMark) {}

bool DirtyMarker::isDirty() const
{
    return bDirty;
}

void DirtyMarker::setDirty()
{
    bDirty = true;
}

void DirtyMarker::resetDirty()
{
    bDirty = false;
    // Calls on objects that were not dirty count too, and all carriers share the one count.
    ++iResetGeneration;
}

bool DirtyMarker::isNew() const
{
    return bNew;
}

void DirtyMarker::setNew()
{
    bNew = true;
}

void DirtyMarker::resetNew()
{
    bNew = false;
}

bool DirtyMarker::isDeleted() const
{
    return bDeleted;
}

void DirtyMarker::setDeleted()
{
    bDeleted = true;
}

void DirtyMarker::resetDeleted()
{
    bDeleted = false;
}
