/*
 * Holds the state that persons, workgroups, departments, roles and materials share, and answers
 * questions about it: changed, new, valid, sort key. Two of the constructors check the kind, one
 * taking dummy roles alone and the other refusing them, and a wrong kind ends in the refused
 * state. Items and tags refer to each other, so an item registers with its tags when built and
 * must detach before it goes. Changes run from markModified through setDirty to the database,
 * which is not told while it loads. Kind-specific answers cast by eItemType, so that value must
 * match the real class.
 */
#include "Items/Item.h"

#include "AppWin/AppWin.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Tagging/Tag.h"
#include "log4cxx/LogMacros.h"

#include <QNetworkAccessManager>

Item::Item(const QPixmap& aNewPhoto, ORGA_ITEM_TYPE eNewItemType, const QColor& aNewBkdColor,
           const QString& strNewPhotoAttachmentName, const QColor& aNewFontColor, const QString& strNewName,
           OrganizationDB* pNewOrgaDB, const QString& strNewDescription, const QString& strNewComments,
           bool bNewCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
           const QStringList& strListStandInGroups, const QString& strNewURL, const QString& strNewEMailAddress,
           const QList<Tag*>& aListNewKeywords, const QList<Tag*>& aListNewCategories, int iNewIcon,
           const QList<Language*>& aListNewLanguages, Country* pNewCountry, const QString& strNewCompany,
           const QStringList& strListNewLocations, const QStringList& strListNewShortNames,
           const QStringList& strListNewTelephoneNumbers)
{
    QM_GUARD_BEGIN
    if (eNewItemType == ORGA_ITEM_DUMMY_ROLE)
    {
        QM_LOG_ERROR("This method must not be used for ORGA_ITEM_DUMMY_ROLEs");
        setRefusedState();
        return;
    }
    // An unknown kind is logged but still built with all its arguments; isValid later returns
    // false for it.
    if (eNewItemType == ORGA_ITEM_UNKNOWN)
        QM_LOG_DEBUG("eItemType == ORGA_ITEM_UNKNOWN");

    bValid = true;
    bClipboardCopy = false;
    pClipboardSource = nullptr;
    pOrgaDB = pNewOrgaDB;
    iIcon = iNewIcon;
    strListLocations = strListNewLocations;
    aListLanguages = aListNewLanguages;
    strCompany = strNewCompany;
    strListShortNames = strListNewShortNames;
    strListTelephoneNumbers = strListNewTelephoneNumbers;
    // The company is also made known to the database, which may be null for an item that stands
    // alone.
    if (pOrgaDB && !strCompany.isEmpty())
        pOrgaDB->addCompany(strCompany);

    pCountry = pNewCountry;
    bCommentsChanged = false;
    iNoteID = -1;
    eItemType = eNewItemType;
    strEMailAddress = strNewEMailAddress;
    aStandIns.setEnabled(bStandInsEnabled);
    aStandIns.setTempStandIns(strListStandIns, strListStandInGroups);

    aPhoto = aNewPhoto;
    strPhotoAttachmentName = strNewPhotoAttachmentName;
    // A photo passed in here does not count as new, so Workgroup::save does not write it again to
    // an opened record.
    bNewPhoto = false;
    aBkdColor = aNewBkdColor;
    aFontColor = aNewFontColor;

    // simplified() trims the ends and reduces inner runs of white space to one blank: "  Team   A
    // " becomes "Team A". The unchanged text is kept beside it.
    strName = strNewName.simplified();
    strNameAsGiven = strNewName;

    strComments = strNewComments;
    bCommentsRichText = bNewCommentsRichText;
    strDescription = strNewDescription;
    bSelected = false;
    strURL = strNewURL;

    // Each tag records the item among its tagged items; the item's own lists
    // hold the tags.
    aListKeywords = aListNewKeywords;
    // The list must be filled first, since it is what gets registered. The destructor walks the
    // same lists to undo this.
    addToTheseTags(aListKeywords);
    aListCategories = aListNewCategories;
    addToTheseTags(aListCategories);
    QM_GUARD_END_VOID
}

Item::Item(const QString& strNewName, ORGA_ITEM_TYPE eNewItemType, OrganizationDB* pNewOrgaDB)
{
    QM_GUARD_BEGIN
    bValid = true;
    bClipboardCopy = false;
    pClipboardSource = nullptr;
    strName = strNewName;
    pOrgaDB = pNewOrgaDB;
    eItemType = eNewItemType;
    bCommentsChanged = false;
    bCommentsRichText = true;
    iNoteID = -1;
    // -1 stands for "no icon chosen"; Workgroup::save puts a default in its place when writing.
    iIcon = -1;
    pCountry = nullptr;
    bSelected = false;
    aStandIns.setEnabled(true);
    bNewPhoto = false;
    // The background depends on the kind. White for a workgroup is also the colour that
    // Workgroup::save stores as empty text.
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_WORKGROUP:
        aBkdColor = QColor(Qt::white);
        break;
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_DEPARTMENT:
        aBkdColor = QColor(Qt::lightGray);
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        aBkdColor = QColor(Qt::gray);
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        aBkdColor = QColor(Qt::white);
        break;
    }
    QM_GUARD_END_VOID
}

Item::Item(const QPixmap& aNewPhoto, ORGA_ITEM_TYPE eNewItemType, const QColor& aNewBkdColor,
           const QColor& aNewFontColor, const QString& strNewName, const QStringList& strListNewDummyRolePath,
           OrganizationDB* pNewOrgaDB, int iNewIcon)
{
    QM_GUARD_BEGIN
    if (eNewItemType != ORGA_ITEM_DUMMY_ROLE)
    {
        QM_LOG_ERROR(QStringLiteral("This method must only be used for (dummy-)roles. eItemType = %1").arg(eNewItemType));
        setRefusedState();
        return;
    }
    bValid = true;
    bClipboardCopy = false;
    pClipboardSource = nullptr;
    pOrgaDB = pNewOrgaDB;
    bCommentsChanged = false;
    iIcon = iNewIcon;
    pCountry = nullptr;
    iNoteID = -1;
    eItemType = ORGA_ITEM_DUMMY_ROLE;
    aStandIns.setEnabled(false);
    aPhoto = aNewPhoto;
    bNewPhoto = false;
    aBkdColor = aNewBkdColor;
    aFontColor = aNewFontColor;
    strName = strNewName;
    strNameAsGiven = strNewName;
    strListDummyRolePath = strListNewDummyRolePath;
    bCommentsRichText = true;
    bSelected = false;
    QM_GUARD_END_VOID
}

// A refused construction leaves an item that stores none of its arguments:
// unknown kind, no database, no stored document, not valid.
void Item::setRefusedState()
{
    // With this kind isValid returns false and isDummy returns true, whatever else the item holds.
    eItemType = ORGA_ITEM_UNKNOWN;
    pOrgaDB = nullptr;
    iNoteID = -1;
    bValid = false;
}

Item::~Item()
{
    QM_GUARD_BEGIN
    delete pNetworkAccessManager;
    pNetworkAccessManager = nullptr;
    // Clipboard copies are registered with their tags too (clones record
    // themselves there), so they detach like every other item; otherwise the
    // tags would keep pointers to a destroyed item. Only when the whole
    // application closes is the work skipped: then everything goes.
    if (!(pAppWin && pAppWin->bClosing))
        detachFromAllTags();
    QM_GUARD_END_VOID
}

void Item::detachFromAllTags()
{
    // qAsConst keeps the loop from detaching, and so copying, the implicitly shared Qt list.
    for (Tag* pTag : qAsConst(aListKeywords))
        if (pTag)
            pTag->removeItemReference(this, false);
    for (Tag* pTag : qAsConst(aListCategories))
        if (pTag)
            pTag->removeItemReference(this, false);
    // Emptying the lists makes a second call do nothing. A clipboard copy relies on this: it
    // detaches when it is marked and again in its destructor.
    aListKeywords.clear();
    aListCategories.clear();
}

void Item::markAsClipboardCopy(Item* pSource)
{
    // From here on setDirty no longer reports this item to the database.
    bClipboardCopy = true;
    // The source is only pointed to, not owned; the destructor leaves it alone.
    pClipboardSource = pSource;
    // A copy is built with the source's tags and so registered with them,
    // but it may outlive the database that owns those tags. It keeps the
    // tags as paths (setClpBdTags) and lets go of the tags themselves.
    detachFromAllTags();
}

bool Item::isOrgaDBLoading() const
{
    return pOrgaDB && pOrgaDB->isLoading();
}

// Not the opposite of isOrgaDBLoading: without a database both return false.
bool Item::hasOrgaDBNotLoading() const
{
    return pOrgaDB && !pOrgaDB->isLoading();
}

void Item::markModified()
{
    // An item without a database is not marked at all here, whereas a direct setDirty would mark
    // it.
    if (hasOrgaDBNotLoading())
        setDirty();
}

void Item::setDirty()
{
    QM_GUARD_BEGIN
    if (pOrgaDB && !bClipboardCopy && !pOrgaDB->isLoading())
        pOrgaDB->somethingChanged();
    // The mark is set in every case; the conditions above only decide whether the database hears
    // of it.
    DirtyMarker::setDirty();
    QM_GUARD_END_VOID
}

void Item::resetDirty()
{
    // While the database loads the mark stays as it is.
    QM_GUARD_BEGIN
    if (isOrgaDBLoading())
        return;
    DirtyMarker::resetDirty();
    QM_GUARD_END_VOID
}

// In Notes an item with neither note ID nor universal ID has no document and is new. One with note
// ID -1 but a universal ID is new only if the marker says so. Other databases go by the marker
// alone.
bool Item::isNew() const
{
    QM_GUARD_BEGIN
    if (pOrgaDB && pOrgaDB->getInterfaceType() == INTF_NOTES)
        return (iNoteID == -1 && strUNID.isEmpty()) || DirtyMarker::isNew();
    return DirtyMarker::isNew();
    QM_GUARD_END(false)
}

bool Item::existsInIBMNotes() const
{
    return iNoteID >= 0 || !strUNID.isEmpty();
}

QString Item::getSortKey() const
{
    QM_GUARD_BEGIN
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
    {
        const Person* pPerson = static_cast<const Person*>(this);
        // The '#' keeps the two parts apart, giving "Last#First".
        return pPerson->getLastName() + QLatin1Char('#') + pPerson->getFirstFullName();
    }
    case ORGA_ITEM_DEPARTMENT:
        // The path is part of the key, so departments of the same name under different parents
        // sort apart.
        return static_cast<const Department*>(this)->getNameAndPath();
    case ORGA_ITEM_ROLE:
        return static_cast<const Role*>(this)->getNameAndParameter();
    default:
        return getName(false, false, false);
    }
    QM_GUARD_END(QString())
}

// Persons use a comparison of their own; for other kinds the key must match exactly, including
// case.
bool Item::hasSortKey(const QString& strKey) const
{
    QM_GUARD_BEGIN
    if (eItemType == ORGA_ITEM_PERSON)
        return static_cast<const Person*>(this)->hasSortKey(strKey);
    return getSortKey() == strKey;
    QM_GUARD_END(false)
}

bool Item::isValid() const
{
    // The flag comes first: an item marked invalid stays so even with a good name.
    QM_GUARD_BEGIN
    if (!bValid)
        return false;
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        // The person's own check overrides this one; while the person part
        // is still being built (base construction) it counts as valid.
        return true;
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_DEPARTMENT:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return !strName.isEmpty();
    // Unknown kinds end up here, among them refused items.
    default:
        return false;
    }
    QM_GUARD_END(false)
}

bool Item::isDummy() const
{
    QM_GUARD_BEGIN
    switch (eItemType)
    {
    case ORGA_ITEM_UNKNOWN:
    case ORGA_ITEM_DUMMY_ROLE:
        return true;
    case ORGA_ITEM_DEPARTMENT:
        return static_cast<const Department*>(this)->isDummyDepartment();
    case ORGA_ITEM_PERSON:
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_WORKGROUP:
    case ORGA_ITEM_ROLE:
        return false;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(eItemType));
        return false;
    }
    QM_GUARD_END(false)
}

// The colon and the case both count: "Skill:Welding" is a skill, "skill:Welding" and "Skills" are
// not.
bool Item::isSkill() const
{
    return strName.startsWith(QStringLiteral("Skill:"), Qt::CaseSensitive);
}

QString Item::getReplicaID() const
{
    // Items hold no replica ID, server or path of their own. These getters ask the database and
    // return an empty string without one.
    return pOrgaDB ? pOrgaDB->getReplicaID() : QString();
}

QString Item::getServerName() const
{
    return pOrgaDB ? pOrgaDB->getServer() : QString();
}

QString Item::getDatabasePathAndFilename(bool) const
{
    return pOrgaDB ? pOrgaDB->getPath(false, false) : QString();
}
