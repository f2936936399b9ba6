#pragma once
// The look-ups that SubDepartments keeps while its database loads (see
// SubDepartments.h). Internal to SubDepartments.

#include "ItemGroup/SubDepartments.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

struct SubDepartments::LoadingIndex
{
    // The children of the ordered list.
    QSet<const Department*> aSetChildren;
    // The children by their name and by their universal ID, under a key on
    // which every two texts that compare equal with case ignored agree.
    QHash<QString, QVector<Department*>> aHashNames;
    QHash<QString, QVector<Department*>> aHashUNIDs;
    // The departments of the referencing list, once each: by the name their
    // reference gives, or apart when it gives a universal ID alone.
    QSet<const Department*> aSetReferencing;
    QHash<QString, QVector<Department*>> aHashReferencedNames;
    QVector<Department*> aListReferencingByUNIDOnly;
    // The greatest child name (case ignored), for the place at the end.
    QString strGreatestName;
};
