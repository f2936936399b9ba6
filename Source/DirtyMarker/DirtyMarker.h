#pragma once
// Mix-in marking whether a persistent object differs from its stored state:
// dirty (changed since loaded or saved), new (not stored yet) and deleted
// (to be removed at the next save). Carriers override single operations to
// add behaviour; the base only stores the marks. Objects are never destroyed
// through a pointer to this class.

#include <QtGlobal>

class DirtyMarker
{
public:
    DirtyMarker() = default;
    // Records of the storage layer pass their own two flags in this order.
    DirtyMarker(bool bNew, bool bDirty);

    virtual bool isDirty() const;
    virtual void setDirty();
    virtual void resetDirty();
    virtual bool isNew() const;
    virtual void setNew();
    virtual void resetNew();
    virtual bool isDeleted() const;
    virtual void setDeleted();
    virtual void resetDeleted();

    // Counts the resets of any changed mark: who knows an object marked
    // need not read the mark again while the count stays.
    static quint64 resetGeneration() { return iResetGeneration; }

protected:
    ~DirtyMarker() = default;

private:
    bool bDirty = false;
    bool bNew = false;
    bool bDeleted = false;
    static quint64 iResetGeneration;
};
