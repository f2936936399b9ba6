/*
 * Keeps a workgroup's names, its links to parent workgroups and its position on the graph, and
 * passes changes on to the database, the drag and drop boxes and the graph control. A link is
 * stored on the child's side, in its parent list; sub-workgroups are found by asking the
 * database's workgroup collection. Parent names read from a record wait as text until the database
 * has loaded, and changes made during loading mostly skip the dirty mark and the graph. Changes of
 * parent links raise one shared counter. Paths are built by walking the parent links upwards, and
 * cycles are tolerated there.
 */
#include "Items/Group/Workgroup.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Functions/Functions.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "WorkgroupGraph/WorkgroupControl.h"
#include "WorkgroupGraph/WorkgroupGraphWorkspace.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QSet>


namespace
{
// The characters no workgroup name may hold when no mapping file names its own.
const QString strForbiddenWorkgroupChars = QStringLiteral("@/\\\",;{}[]()");

bool isForbiddenWorkgroupChar(QChar cChar)
{
    const ushort iCode = cChar.unicode();
    return iCode == 0 || iCode == 10 || iCode == 13 || strForbiddenWorkgroupChars.contains(cChar);
}

// Control characters would be invisible in a message, so they get a readable name: code 10 gives
// "char(10)", while "/" stays "/". The cases must match the codes tested in
// isForbiddenWorkgroupChar.
QString nameOfChar(QChar cChar)
{
    switch (cChar.unicode())
    {
    case 0:
        return QStringLiteral("char(0)");
    case 10:
        return QStringLiteral("char(10)");
    case 13:
        return QStringLiteral("char(13)");
    default:
        return QString(cChar);
    }
}

// Without a database the backslash separates the parts of a path.
QChar workgroupPathDelimiter(const OrganizationDB* pOrgaDB)
{
    return pOrgaDB ? pOrgaDB->getWorkgroupPathDelimiter() : QLatin1Char('\\');
}
} // namespace

Workgroup::Workgroup(OrganizationDB* pOrgaDB, const QString& strName, int iNewWorkgroupType)
    : GroupWithSubGroups(strName, ORGA_ITEM_WORKGROUP, QColor(Qt::white), QColor(Qt::black), pOrgaDB),
      iWorkgroupType(iNewWorkgroupType)
{
}

// The parent names are looked up at once, so the parents must already be in the database; a name
// that is not found is dropped without a message. Without a database the workgroup has no parents.
Workgroup::Workgroup(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListParentNames)
    : GroupWithSubGroups(strName, ORGA_ITEM_WORKGROUP, QColor(Qt::white), QColor(Qt::black), pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
        return;
    for (const QString& strParentName : strListParentNames)
    {
        Workgroup* pParent = pOrgaDB->getWorkgroupByName(strParentName);
        if (pParent && pParent != this)
            listParentWorkgroups.append(pParent);
    }
    ++iParentLinksGeneration;
    QM_GUARD_END_VOID
}

// Takes its one parent as an object. The link is made on this side only: the parent is not marked
// dirty and no display is refreshed, which is left to the caller.
Workgroup::Workgroup(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListNewAdditionalNames,
                     Workgroup* pParentWorkgroup, const QString& strDescription, const QString& strComments,
                     bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
                     const QStringList& strListStandInGroups, const QColor& aBkdColor, const QColor& aFontColor,
                     bool bNewAnimated, const QPixmap& aPhoto, const QString& strPhotoAttachmentName,
                     const QString& strURL, const QString& strEMailAddress, int iNewWorkgroupType,
                     const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon)
    : GroupWithSubGroups(aPhoto, ORGA_ITEM_WORKGROUP, aBkdColor, strPhotoAttachmentName, aFontColor, strName,
                         pOrgaDB, strDescription, strComments, bCommentsRichText, bStandInsEnabled, strListStandIns,
                         strListStandInGroups, strURL, strEMailAddress, aListKeywords, aListCategories, iIcon,
                         QList<Language*>(), nullptr, QString(), QStringList(), QStringList(), QStringList(),
                         QString()),
      iWorkgroupType(iNewWorkgroupType), strListAdditionalNames(strListNewAdditionalNames), bAnimated(bNewAnimated)
{
    if (pParentWorkgroup && pParentWorkgroup != this)
        listParentWorkgroups.append(pParentWorkgroup);
    ++iParentLinksGeneration;
}

// Parent and sub-workgroup names are only stored here, because the workgroups they name may not
// have been read yet. No link arises, so the link counter stays as it is.
Workgroup::Workgroup(OrganizationDB* pOrgaDB, const QString& strName, const QStringList& strListNewAdditionalNames,
                     const QStringList& strListParentNames, const QString& strDescription,
                     const QString& strComments, bool bCommentsRichText, bool bStandInsEnabled,
                     const QStringList& strListStandIns, const QStringList& strListStandInGroups,
                     const QStringList& strListSubWorkgroupNames, const QString& strManagerName,
                     const QStringList& strListMemberNames, const QColor& aBkdColor, const QColor& aFontColor,
                     bool bNewAnimated, const QPixmap& aPhoto, const QString& strPhotoAttachmentName,
                     const QString& strURL, const QString& strEMailAddress, int iNewWorkgroupType,
                     const QList<Tag*>& aListKeywords, const QList<Tag*>& aListCategories, int iIcon)
    : GroupWithSubGroups(aPhoto, ORGA_ITEM_WORKGROUP, aBkdColor, strPhotoAttachmentName, aFontColor, strName,
                         pOrgaDB, strDescription, strComments, bCommentsRichText, bStandInsEnabled, strListStandIns,
                         strListStandInGroups, strURL, strEMailAddress, aListKeywords, aListCategories, iIcon,
                         QList<Language*>(), nullptr, QString(), QStringList(), QStringList(), QStringList(),
                         strManagerName),
      iWorkgroupType(iNewWorkgroupType), strListAdditionalNames(strListNewAdditionalNames),
      strListTempParentWorkgroups(strListParentNames), strListTempSubWorkgroups(strListSubWorkgroupNames),
      bAnimated(bNewAnimated)
{
    // A manager is a member as well and is added if the record does not list him: manager "Ann"
    // with the members "Bob" gives "Bob", "Ann". The comparison is case-sensitive.
    QStringList strListMembers = strListMemberNames;
    if (!strManagerName.isEmpty() && !strListMembers.contains(strManagerName, Qt::CaseSensitive))
        strListMembers.append(strManagerName);
    setTempMembers(strListMembers);
}

// One counter for the workgroups of all databases. Any code that changes a parent list must raise
// it, so that whoever remembered its value can tell that links have changed since.
quint64 Workgroup::iParentLinksGeneration = 0;

// Drops this workgroup's own links only. Workgroups that have it as parent still hold its pointer,
// so they must be unlinked before it is deleted.
Workgroup::~Workgroup()
{
    strListAdditionalNames.clear();
    strListTempParentWorkgroups.clear();
    strListTempSubWorkgroups.clear();
    listParentWorkgroups.clear();
    listDropParentWorkgroups.clear();
    ++iParentLinksGeneration;
}

// The copy carries its parents as names, not as links, and starts without sub-workgroups, manager
// and members. Its animation is on, whatever the source has. The caller receives a new object that
// is not yet filed in the target database here.
Workgroup* Workgroup::clone(OrganizationDB* pTargetOrgaDB)
{
    QM_GUARD_BEGIN
    const StandIns& rStandIns = getStandIns();
    // Tags belong to the source's database: a copy for another one keeps
    // them as paths.
    const bool bSameDatabase = pTargetOrgaDB && pTargetOrgaDB == getOrgaDB();
    Workgroup* pCopy = new Workgroup(
        pTargetOrgaDB, getName(false, false, false), strListAdditionalNames, getParentWorkgroupsStringList(),
        getDescription(), getComments(), isCommentsRichText(), rStandIns.isEnabled(),
        rStandIns.getPersonsAndMaterials(), rStandIns.getGroups(), QStringList(), QString(), QStringList(),
        getBkdColor(), getFontColor(), true, getPhoto(false, false, false), QString(), getURL(), getEMailAddress(),
        iWorkgroupType, bSameDatabase ? getKeywords() : QList<Tag*>(), bSameDatabase ? getCategories() : QList<Tag*>(),
        getIcon());
    if (!bSameDatabase)
        pCopy->setClpBdTags(this);
    // Marks the source, not the copy. The call names the base class, so an override of setDirty
    // does not run and nobody is notified.
    DirtyMarker::setDirty();
    pCopy->setWorkgroupControl(nullptr);
    pCopy->setSelected(false, false, false, false);
    pCopy->resetDeleted();
    return pCopy;
    QM_GUARD_END(nullptr)
}

// ---------------------------------------------------------------------------
// Type and names

QString Workgroup::getWorkgroupTypeDisplayString() const
{
    QM_GUARD_BEGIN
    if (!getOrgaDB())
        return QString();
    return getOrgaDB()->getWorkgroupTypeDisplayString(iWorkgroupType);
    QM_GUARD_END(QString())
}

// Setting the type it already has counts as success and leaves the workgroup unmarked.
bool Workgroup::setWorkgroupType(int iNewWorkgroupType)
{
    QM_GUARD_BEGIN
    if (iNewWorkgroupType == iWorkgroupType)
        return true;
    iWorkgroupType = iNewWorkgroupType;
    markModifiedUnlessLoading();
    updatePropertyBox();
    return true;
    QM_GUARD_END(false)
}

bool Workgroup::setWorkgroupType(const QString& strDisplayText)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // The number found for the text is not checked here; whatever the database returns becomes the
    // type.
    return setWorkgroupType(pOrgaDB->getWorkgroupTypeFromDisplayString(strDisplayText));
    QM_GUARD_END(false)
}

// The order counts: "A", "B" replaced by "B", "A" is a change and marks the workgroup.
bool Workgroup::setAdditionalNames(const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    if (strListNames == strListAdditionalNames)
        return true;
    strListAdditionalNames = strListNames;
    // Marked also while the database loads.
    setDirty();
    return true;
    QM_GUARD_END(false)
}

QStringList Workgroup::getAllNames() const
{
    QStringList strList{getName(false, false, false)};
    strList.append(strListAdditionalNames);
    return strList;
}

// One exact match is enough, with upper and lower case told apart; the main name is tried before
// the additional ones.
bool Workgroup::hasOneOfTheseNames(const QStringList& strListNames) const
{
    QM_GUARD_BEGIN
    if (strListNames.contains(getName(false, false, false), Qt::CaseSensitive))
        return true;
    for (const QString& strName : strListAdditionalNames)
        if (strListNames.contains(strName, Qt::CaseSensitive))
            return true;
    return false;
    QM_GUARD_END(false)
}

// The checks come before the first change, so a refused name leaves everything as it was. From
// Item::setName on, failures are only collected and the remaining steps still run; false can
// therefore also mean that the name has changed but a later step failed. bShowMessages governs the
// character check alone: the warnings for an empty or used name appear regardless.
bool Workgroup::setName(const QString& strNewName, bool bSkipResort, bool bShowMessages)
{
    QM_GUARD_BEGIN
    if (strNewName.isEmpty())
    {
        Prompter::warning(nullptr, tr("Changing Name..."), tr("There must be a name given for this workgroup."));
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    if (strNewName == getName(false, false, false))
        return true;
    if (!areAllCharsOK(strNewName, bShowMessages))
        return false;
    if (isNameAlreadyUsed(strNewName))
        return false;

    // Both must be read before Item::setName, for afterwards the old name and sort key are gone
    // and the database needs them to re-file the workgroup.
    const QString strOldName = getName(false, false, false);
    const QString strOldKey = getSortKey();
    bool bResult = Item::setName(strNewName, false);
    // The call stands left of &&, so it runs even after an earlier failure; swapping the operands
    // would skip it. With bSkipResort the caller has to tell the database of the new key.
    if (!bSkipResort)
        bResult = pOrgaDB->sortKeyChanged(this, false, false, false, strOldName, strOldKey) && bResult;
    bResult = updateNameInMemberItems() && bResult;
    // The sub-workgroups store paths that hold this name.
    bResult = updateSubWorkgroups() && bResult;
    if (pAppWin)
        pAppWin->updateDragDropBoxes(1, pOrgaDB, false, true, false, false, false, false);
    if (pWorkgroupControl)
        pWorkgroupControl->nameChanged();
    markModifiedUnlessLoading();
    return bResult;
    QM_GUARD_END(false)
}

bool Workgroup::isNameAlreadyUsed(const QString& strNewName) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    Workgroup* pOther = pOrgaDB->getWorkgroupByName(strNewName);
    // Finding this very workgroup is no conflict.
    if (!pOther || pOther == this)
        return false;
    Prompter::warning(nullptr, tr("Changing Name..."), tr("A workgroup '%1'\nalready exists.").arg(strNewName));
    return true;
    QM_GUARD_END(false)
}

bool Workgroup::areAllCharsOK(const QString& strNewName, bool bShowMessages) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // A mapper's list replaces the built-in characters, it does not add to them: line breaks and
    // char(0) are then refused only if that list holds them. The message shows the whole list, not
    // the character that was found.
    if (pOrgaDB && pOrgaDB->hasDBMapper())
    {
        const QString strNotAllowed = pOrgaDB->getDBMapper()->getNoteWorkgroupNotAllowedChars();
        if (!Functions::doesStringContainOneOfTheseChars(strNewName, strNotAllowed))
            return true;
        if (bShowMessages)
            Prompter::warning(nullptr, tr("Invalid Character Found..."),
                              tr("The name '%1'\nis not valid.\nIt must not contain the character '%2'.")
                                  .arg(strNewName, strNotAllowed));
        return false;
    }
    // Stops at the first forbidden character, so a name with several gets one message: "R&D/Ops,"
    // is refused for "/", and the comma is reported only at the next try.
    for (const QChar cChar : strNewName)
    {
        if (!isForbiddenWorkgroupChar(cChar))
            continue;
        if (bShowMessages)
            critisizeThisChar(nameOfChar(cChar), strNewName);
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

void Workgroup::critisizeThisChar(const QString& strChar, const QString& strNewName) const
{
    // Both values go into one arg call, which replaces the markers in a single pass. With two
    // chained calls a name that itself contains "%1" or "%2" could be filled in by mistake.
    Prompter::warning(
        nullptr, tr("Invalid Character Found..."),
        tr("A workgroup's name must not contain the char '%1'.\nPlease remove this character in: '%2'.")
            .arg(strChar, strNewName));
}

QString Workgroup::computePhotoFileName() const
{
    return QStringLiteral("Workgroup.") + getName(false, false, false);
}

// ---------------------------------------------------------------------------
// Parents

void Workgroup::markModifiedUnlessLoading()
{
    // Values set during loading come from the records, so marking them would make freshly loaded
    // workgroups look changed.
    if (!isOrgaDBLoading())
        setDirty();
}

// The common last step after a change of parent links; the list must be final before the call.
// During loading the mark and the graph are left out, but the browser row and the boxes are still
// updated.
void Workgroup::relationRefresh(bool bPropertyBox)
{
    markModifiedUnlessLoading();
    updateBrowserRow();
    if (pAppWin)
        pAppWin->updateDragDropBoxes(1, getOrgaDB(), false, false, false, false, false, false);
    if (bPropertyBox)
        updatePropertyBox();
    if (pWorkgroupControl && !isOrgaDBLoading())
        pWorkgroupControl->relationChanged();
}

// False means a refusal: the workgroup itself or a parent it already has. A null parent changes
// nothing and still returns true. Longer cycles are not refused here; a caller who wants to
// prevent them can ask isBelow first.
bool Workgroup::insertParentWorkgroup(Workgroup* pParent, bool bReplace)
{
    QM_GUARD_BEGIN
    if (pParent == this)
    {
        Prompter::information(nullptr, tr("Setting Parent Workgroup..."),
                              tr("The workgroup '%1' cannot include itself.").arg(getName(false, false, false)));
        return false;
    }
    if (pParent && listParentWorkgroups.contains(pParent))
        return false;
    if (!pParent)
    {
        QM_LOG_DEBUG(QStringLiteral("pParentWorkgroup is NULL"));
        return true;
    }
    ++iParentLinksGeneration;
    // During loading the link is only recorded, without marks or refresh, and bReplace has no
    // effect, so the parents read one after another add up.
    if (isOrgaDBLoading())
    {
        listParentWorkgroups.append(pParent);
        return true;
    }
    if (bReplace)
        listParentWorkgroups.clear();
    listParentWorkgroups.append(pParent);
    pParent->setDirty();
    relationRefresh(true);
    return true;
    QM_GUARD_END(false)
}

// Finds direct and distant parents. With A under B and B under C, A.isBelow(C) takes B from the
// pending list, adds B's parent C, meets C and returns true. A workgroup is below itself only if
// its links form a cycle.
bool Workgroup::isBelow(const Workgroup* pWorkgroup) const
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
        return false;
    // Upwards through the parents; a workgroup met twice ends the walk.
    QSet<const Item*> aSetVisited;
    QList<Item*> aListPending = listParentWorkgroups;
    while (!aListPending.isEmpty())
    {
        const Item* pItem = aListPending.takeLast();
        if (!pItem || aSetVisited.contains(pItem))
            continue;
        if (pItem == pWorkgroup)
            return true;
        aSetVisited.insert(pItem);
        // The cast is unchecked and relies on parent lists holding nothing but workgroups and null
        // entries.
        aListPending += static_cast<const Workgroup*>(pItem)->listParentWorkgroups;
    }
    return false;
    QM_GUARD_END(false)
}

// Adds to the existing parents and removes none. Null entries, this workgroup, other item types
// and parents already linked are skipped: A with the list A, B, B becomes A, B. bSetDirty concerns
// the parents alone; this workgroup is marked by relationRefresh unless the database loads.
bool Workgroup::addParentWorkgroups(const QList<Item*>& aListParents, bool bSetDirty)
{
    QM_GUARD_BEGIN
    if (aListParents == listParentWorkgroups)
        return true;
    for (Item* pItem : aListParents)
    {
        if (!pItem || pItem == this || pItem->getItemType() != ORGA_ITEM_WORKGROUP ||
            listParentWorkgroups.contains(pItem))
            continue;
        listParentWorkgroups.append(pItem);
        ++iParentLinksGeneration;
        if (bSetDirty)
            pItem->setDirty();
    }
    relationRefresh(true);
    return true;
    QM_GUARD_END(false)
}

bool Workgroup::setParentWorkgroups(const QList<Item*>& aListParents, bool bSetDirty)
{
    QM_GUARD_BEGIN
    if (aListParents == listParentWorkgroups)
        return true;
    // Only parents that gain or lose this workgroup are marked: going from A, B to B, C marks A
    // and C but not B. This has to happen before the assignment, while both lists are still at
    // hand.
    if (bSetDirty)
    {
        for (Item* pOld : qAsConst(listParentWorkgroups))
            if (pOld && !aListParents.contains(pOld))
                pOld->setDirty();
        for (Item* pNew : aListParents)
            if (pNew && !listParentWorkgroups.contains(pNew))
                pNew->setDirty();
    }
    // Taken over unfiltered, unlike in addParentWorkgroups. The caller must pass workgroups only,
    // without this one, because isBelow and the path walk cast the entries without a check.
    listParentWorkgroups = aListParents;
    ++iParentLinksGeneration;
    relationRefresh(false);
    return true;
    QM_GUARD_END(false)
}

// The parent is marked only if it really was one. The counter and the refresh follow in either
// case, so this workgroup may be marked without a change.
void Workgroup::removeParentWorkgroup(Workgroup* pParent)
{
    QM_GUARD_BEGIN
    if (listParentWorkgroups.removeAll(pParent) > 0 && pParent)
        pParent->setDirty();
    ++iParentLinksGeneration;
    relationRefresh(true);
    QM_GUARD_END_VOID
}

// The parents are marked first, since after clearing the list nobody knows which ones they were.
void Workgroup::clearParentList()
{
    QM_GUARD_BEGIN
    for (Item* pParent : qAsConst(listParentWorkgroups))
        if (pParent)
            pParent->setDirty();
    listParentWorkgroups.clear();
    ++iParentLinksGeneration;
    relationRefresh(true);
    QM_GUARD_END_VOID
}

// Looks at direct parents only; isBelow also searches further up. The const_cast merely fits the
// list's pointer type, nothing is changed through it.
bool Workgroup::hasThisParentWorkgroup(const Workgroup* pWorkgroup) const
{
    if (!pWorkgroup)
    {
        QM_LOG_NULL(pWorkgroup);
        return false;
    }
    return listParentWorkgroups.contains(const_cast<Workgroup*>(pWorkgroup));
}

QStringList Workgroup::getParentWorkgroupsStringList() const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // The links may be incomplete during loading, and a copy without a database has none, so the
    // names stored at construction are returned instead. Later the names come from the linked
    // parents and follow their renaming.
    if (!pOrgaDB || pOrgaDB->isLoading())
        return strListTempParentWorkgroups;
    QStringList strList;
    for (const Item* pParent : listParentWorkgroups)
        if (pParent)
            strList.append(pParent->getName(false, false, false));
    return strList;
    QM_GUARD_END(QStringList())
}

void Workgroup::addParentWorkgroups(QListWidget* pListWidget) const
{
    QM_GUARD_BEGIN
    if (!pListWidget)
    {
        QM_LOG_NULL(pListWidget);
        return;
    }
    // Keeps the widget from sending signals for each added entry; the blocker ends with the
    // method.
    const QSignalBlocker aBlocker(pListWidget);
    for (Item* pParent : listParentWorkgroups)
    {
        if (!pParent)
            continue;
        QListWidgetItem* pEntry =
            new QListWidgetItem(QIcon(pParent->getPhoto(true, false, false)), pParent->getName(false, false, false));
        // Stored as an Item pointer behind void*, so a reader must cast back to Item* first and
        // only then to Workgroup*.
        pEntry->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(pParent)));
        pListWidget->addItem(pEntry);
    }
    QM_GUARD_END_VOID
}

// ---------------------------------------------------------------------------
// Sub-workgroups

bool Workgroup::addNewSubWorkgroups(const QList<Item*>& aListWorkgroups, bool)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    // The link is made in each sub-workgroup, with this one as its parent. One that is refused,
    // for instance because it is linked already, turns the result to false, but the rest are still
    // linked. Null entries and other item types are skipped without affecting the result.
    for (Item* pItem : aListWorkgroups)
        if (pItem && pItem->getItemType() == ORGA_ITEM_WORKGROUP)
            bResult = static_cast<Workgroup*>(pItem)->insertParentWorkgroup(this, false) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

bool Workgroup::hasSubWorkgroup() const
{
    return getOrgaDB() ? getOrgaDB()->getWorkgroups().hasThisWorkgroupASubWorkgroup(this) : false;
}

QList<Item*> Workgroup::getSubWorkgroupsAsList(bool bUnused) const
{
    return getOrgaDB() ? getOrgaDB()->getWorkgroups().getSubWorkgroupsAsList(this, false, bUnused) : QList<Item*>();
}

// The parameter is ignored. Here the second argument asks for the whole tree, where
// getSubWorkgroupsAsList passes false for the direct level.
QList<Item*> Workgroup::getSubWorkgroupTree(bool) const
{
    return getOrgaDB() ? getOrgaDB()->getWorkgroups().getSubWorkgroupsAsList(this, true, true) : QList<Item*>();
}

QStringList Workgroup::getSubWorkgroupsAsStringList(bool bUnused) const
{
    return getOrgaDB() ? getOrgaDB()->getWorkgroups().getSubWorkgroupsAsStringList(this, bUnused) : QStringList();
}

int Workgroup::countSubWorkgroups() const
{
    return getOrgaDB() ? getOrgaDB()->getWorkgroups().countSubWorkgroups(this) : 0;
}

// Having no database counts as success, as there are no sub-workgroups to update.
bool Workgroup::updateSubWorkgroups()
{
    return getOrgaDB() ? getOrgaDB()->getWorkgroups().updateSubWorkgroups(this) : true;
}

void Workgroup::addSubWorkgroups(QListWidget* pListWidget) const
{
    if (getOrgaDB())
        getOrgaDB()->getWorkgroups().addSubWorkgroups(pListWidget, this);
}

QList<Item*> Workgroup::getDirectSubGroups() const
{
    return getSubWorkgroupsAsList(false);
}

QList<Item*> Workgroup::getSubGroupTree() const
{
    return getSubWorkgroupTree(false);
}

// ---------------------------------------------------------------------------
// Paths

QStringList Workgroup::getWorkgroupPathsStringList(const QList<Item*>& listVisited) const
{
    // Declared before the guard because the closing guard line returns it too, with the paths
    // gathered so far.
    QStringList strListPaths;
    QM_GUARD_BEGIN
    const QChar cDelimiter = workgroupPathDelimiter(getOrgaDB());
    // Walked upwards without recursion, backtracking over one route: each
    // frame is a workgroup on the route and the next parent to try. A route
    // ends at a workgroup whose parents are all on it already (the top, or a
    // cycle), and gives one path, read from the top down.
    struct Frame
    {
        // iNextParent lets the walk resume at the next parent after coming back. bWentUp remembers
        // that some parent was followed: such a workgroup is not the end of a route and must not
        // give a path of its own.
        const Workgroup* pWorkgroup;
        int iNextParent;
        bool bWentUp;
    };
    QSet<const Item*> aSetOnRoute;
    // Items handed in count as being on the route already, so the walk does not enter them.
    for (const Item* pItem : listVisited)
        aSetOnRoute.insert(pItem);
    aSetOnRoute.insert(this);
    QList<Frame> aListRoute{Frame{this, 0, false}};
    // Example with a backslash as delimiter: Team has the parents A and B, both under Top. The
    // routes give "Top\A\Team\" and "Top\B\Team\"; each path ends with the delimiter. In a cycle
    // where A and B are each other's parent, the walk from A stops at B and gives "B\A\".
    while (!aListRoute.isEmpty())
    {
        Frame& rFrame = aListRoute.last();
        const QList<Item*>& rParents = rFrame.pWorkgroup->listParentWorkgroups;
        const Workgroup* pNext = nullptr;
        while (rFrame.iNextParent < rParents.count() && !pNext)
        {
            const Item* pParent = rParents.at(rFrame.iNextParent++);
            if (pParent && !aSetOnRoute.contains(pParent))
                pNext = static_cast<const Workgroup*>(pParent);
        }
        if (pNext)
        {
            // Must be set before the append, which can move the frames in memory and leave rFrame
            // invalid; for that reason the loop continues right afterwards.
            rFrame.bWentUp = true;
            aSetOnRoute.insert(pNext);
            aListRoute.append(Frame{pNext, 0, false});
            continue;
        }
        if (!rFrame.bWentUp)
        {
            // The number of routes can double with each level that has two parents, so ten such
            // levels already give 1024 paths. The limit ends the walk and keeps the paths found up
            // to then.
            if (strListPaths.count() >= iMaxWorkgroupPaths)
            {
                QM_LOG_WARN(QStringLiteral("Too many workgroup paths, only the first %1 are used: %2")
                                .arg(iMaxWorkgroupPaths)
                                .arg(getName(false, false, false)));
                break;
            }
            QString strPath;
            for (int i = aListRoute.count() - 1; i >= 0; --i)
                strPath += aListRoute.at(i).pWorkgroup->getName(false, false, false) + cDelimiter;
            strListPaths.append(strPath);
        }
        // Leaving the route frees the workgroup for another one. If Top stayed in the set in the
        // example above, the second route would end at B and give "B\Team\".
        aSetOnRoute.remove(rFrame.pWorkgroup);
        aListRoute.removeLast();
    }
    return strListPaths;
    QM_GUARD_END(strListPaths)
}

// ---------------------------------------------------------------------------
// Position, animation, stand-ins

namespace
{
// A moved workgroup is marked modified; while its canvas arranges many
// boxes, the canvas passes the notice on once for all of them.
void markMoved(Workgroup* pWorkgroup, WorkgroupControl* pControl)
{
    WorkgroupGraphWorkspace* pCanvas = pControl ? pControl->getWorkspace() : nullptr;
    // When the canvas holds the notice, the mark is set through the base class, so no notice goes
    // out for the single workgroup. Otherwise, also without a control or canvas, the normal
    // setDirty runs.
    if (pCanvas && pCanvas->holdMoveNotice(pWorkgroup))
    {
        if (!pWorkgroup->isDirty())
            pWorkgroup->DirtyMarker::setDirty();
        return;
    }
    pWorkgroup->setDirty();
}
} // namespace

// An unchanged position returns early and sets no mark. During loading the position is stored
// without marking.
void Workgroup::moveTo(const QPoint& aNewPosition)
{
    if (aNewPosition == *aPosition)
        return;
    *aPosition = aNewPosition;
    if (!isOrgaDBLoading())
        markMoved(this, pWorkgroupControl);
}

// Unlike moveTo, this neither looks at loading nor asks the canvas to hold the notice. With bMark
// false the caller is responsible for the mark.
void Workgroup::storeArrangedPosition(const QPoint& aNewPosition, bool bMark)
{
    // The mark first: a store that fails at the mark leaves the position
    // as it was, never a moved workgroup without its mark (which the
    // arrangement taking over would find in place, and not mark either).
    if (bMark && !isDirty())
        DirtyMarker::setDirty();
    *aPosition = aNewPosition;
}

// Moves by an offset: from (10, 20), the call move(5, -5) leads to (15, 15).
void Workgroup::move(int iDx, int iDy)
{
    if (iDx == 0 && iDy == 0)
        return;
    *aPosition += QPoint(iDx, iDy);
    if (!isOrgaDBLoading())
        markMoved(this, pWorkgroupControl);
}

void Workgroup::setAnimation(bool bNewAnimated, bool)
{
    if (bNewAnimated == bAnimated)
        return;
    bAnimated = bNewAnimated;
    markModifiedUnlessLoading();
}

// The box shows the stand-ins as tiles of their own.
bool Workgroup::setStandIns(const QStringList& strListNames)
{
    QM_GUARD_BEGIN
    Item::setStandIns(strListNames);
    if (pWorkgroupControl && !isOrgaDBLoading())
        pWorkgroupControl->setMembers(true);
    return true;
    QM_GUARD_END(false)
}

bool Workgroup::setTempStandIns(const QStringList& strListNames, const QStringList& strListGroupNames)
{
    QM_GUARD_BEGIN
    const bool bResult = Item::setTempStandIns(strListNames, strListGroupNames);
    // The tiles are rebuilt even if Item::setTempStandIns reported a failure; its result is passed
    // on to the caller, whereas setStandIns returns true here regardless.
    if (pWorkgroupControl && !isOrgaDBLoading())
        pWorkgroupControl->setMembers(true);
    return bResult;
    QM_GUARD_END(false)
}
