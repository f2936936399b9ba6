// A workgroup imported from a vCard (a group card). Problems clear the
// valid flag; the importer drops invalid items. Members and manager stay
// names (item IDs of the card) until the import resolves them.

#include "Items/Group/Workgroup.h"

#include "AppWin/AppWin.h"
#include "OrganizationDB/OrganizationDB.h"
#include "VCFiles/VCFObject.h"
#include "log4cxx/LogMacros.h"

// The first name becomes the workgroup's name. An empty list gives an empty name here, because
// value(0) does not fail on a missing entry.
Workgroup::Workgroup(VCFObject* pVCFObject, const QStringList& strListNames, OrganizationDB* pOrgaDB)
    : GroupWithSubGroups(strListNames.value(0), ORGA_ITEM_WORKGROUP, QColor(Qt::white), QColor(Qt::black), pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pVCFObject)
    {
        QM_LOG_NULL(pVCFObject);
        setValid(false);
        return;
    }
    if (pVCFObject->getOrgaItemType() != ORGA_ITEM_WORKGROUP)
    {
        QM_LOG_WARN(QStringLiteral("Not a group, but: ") + QString::number(int(pVCFObject->getOrgaItemType())));
        setValid(false);
        return;
    }
    const QStringList strListNickNames = pVCFObject->getNickNames();
    // Refused short names stop the whole import, not just this card, so nothing further is read.
    if (!strListNickNames.isEmpty() && !setShortNames(strListNickNames, true))
    {
        pVCFObject->setShortNamesRefused();
        if (pAppWin)
            pAppWin->bImportAborted = true;
        setValid(false);
        return;
    }
    setId(pVCFObject->getUID());
    setLocations(pVCFObject->getLocations(true));
    const QStringList strListCategories = pVCFObject->getCategories();
    // Failed categories are only remembered: the rest of the card is still read, and the flag is
    // cleared at the end.
    bool bCategoriesOk = true;
    if (!strListCategories.isEmpty())
        bCategoriesOk = addCategories(strListCategories, true);
    takeVCardContactData(pVCFObject);
    const QPixmap aCardPhoto = pVCFObject->getPhoto();
    if (!aCardPhoto.isNull())
        photoLoaded(aCardPhoto, QString());
    setTempMembers(pVCFObject->getMembers());
    const QStringList strListManagers = pVCFObject->getManagers();
    // A workgroup has one manager; further managers on the card are dropped.
    if (!strListManagers.isEmpty())
        setTempManager(strListManagers.first());
    // With the names A, B and C, A is the name and B and C are kept here.
    strListAdditionalNames = strListNames.mid(1);
    if (!bCategoriesOk)
        setValid(false);
    QM_GUARD_END_VOID
}
