/*
 * Keeps a department's place in the tree: its parent link, its list of sub-departments, its
 * left-neighbour reference and the key made of path and name. A change of parent or name first
 * tests for conflicts, notes the old key, changes the links or the name, and then passes the old
 * key on so that the database's collection, the sub-departments and the persons can follow. That
 * order matters, because the key is computed on demand and the old one is gone once the change is
 * made. While a database loads, links may be incomplete, so the key is put together in another way
 * and prompts and window updates are held back. Walks up the tree end at a dummy department and
 * stop at a cycle.
 */
#include "Items/Group/Department.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DepartmentGraph/DepartmentControl.h"
#include "DragAndDrop/DragMode.h"
#include "Functions/Functions.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

quint64 Department::uLayoutStamp = 0;

namespace
{
// Null gives an empty name, so path building and log texts need no test of their own.
QString nameOf(const Department* pDepartment)
{
    return pDepartment ? pDepartment->getName(false, false, false) : QString();
}

// Only logs; the caller has to end its walk itself.
void warnCycle(const Department* pDepartment)
{
    QM_LOG_WARN(QStringLiteral("The department '") + nameOf(pDepartment) +
                QStringLiteral("' is its own ancestor; the walk up the tree stops there."));
}

// Whether the chain of parents above the department ends within a few
// steps: then it holds no cycle, and a walk up needs no record of the
// departments it has seen (a set made per path, for every membership of
// every person a save writes).
bool hasShortParentChain(const Department* pDepartment)
{
    // Sixty-four parents still count as short, the sixty-fifth does not. A cycle never reaches an
    // end, so it runs past the limit and gives false. A very deep tree without a cycle gives false
    // too, which merely sends the caller to the slower walk that keeps a record.
    const int iShortChain = 64;
    int iSteps = 0;
    for (const Department* pParent = pDepartment->getParentDepartment(); pParent && !pParent->isDummyDepartment();
         pParent = pParent->getParentDepartment())
        if (++iSteps > iShortChain)
            return false;
    return true;
}
} // namespace

// ---------------------------------------------------------------------------
// Construction

Department::Department(const QString& strName, OrganizationDB* pOrgaDB)
    : GroupWithSubGroups(strName, ORGA_ITEM_DEPARTMENT, QColor(Qt::lightGray), QColor(Qt::black), pOrgaDB),
      aSubDepartments(this), bIsDummy(true)
{
}

// The parent is known only as text here. getDepartmentPath answers with that text until
// setParentDepartment or setDepartmentPath clears it.
Department::Department(OrganizationDB* pOrgaDB, const QString& strName, const QString& strParentPath)
    : GroupWithSubGroups(strName, ORGA_ITEM_DEPARTMENT, QColor(Qt::lightGray), QColor(Qt::black), pOrgaDB),
      strDepartmentPath(strParentPath), aSubDepartments(this)
{
}

// With a parent given, its background and font colours replace the two colour arguments. The link
// is set on this side only: nothing here enters the department in the parent's list.
Department::Department(OrganizationDB* pOrgaDB, const QString& strName, const QString& strCompany,
                       const QStringList& strListLocations, Country* pCountry, Department* pParent,
                       bool bStaffPosition, const QString& strDescription, const QString& strComments,
                       bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
                       const QStringList& strListStandInGroups, int iNewDesiredLevel, const QColor& aBkdColor,
                       const QColor& aFontColor, const QPixmap& aPhoto, const QString& strPhotoAttachmentName,
                       SUB_DEPARTMENT_ALIGNMENT eAlignment, const QList<Tag*>& aListKeywords,
                       const QList<Tag*>& aListCategories, int iIcon)
    : GroupWithSubGroups(aPhoto, ORGA_ITEM_DEPARTMENT, pParent ? pParent->getBkdColor() : aBkdColor,
                         strPhotoAttachmentName, pParent ? pParent->getFontColor() : aFontColor, strName, pOrgaDB,
                         strDescription, strComments, bCommentsRichText, bStandInsEnabled, strListStandIns,
                         strListStandInGroups, QString(), QString(), aListKeywords, aListCategories, iIcon,
                         QList<Language*>(), pCountry, strCompany, strListLocations, QStringList(), QStringList(),
                         QString()),
      iDesiredLevel(iNewDesiredLevel), eSubDepartmentAlignment(eAlignment), pParentDepartment(pParent),
      aSubDepartments(this), bIsStaffPosition(bStaffPosition)
{
}

// Takes parent, manager and members as text, so it can run before those items exist. No parent
// link is set; the path stays in strDepartmentPath until a parent is linked.
Department::Department(OrganizationDB* pOrgaDB, const QString& strName, const QString& strCompany,
                       const QStringList& strListLocations, Country* pCountry, const QString& strParentPath,
                       bool bStaffPosition, const QString& strDescription, const QString& strComments,
                       bool bCommentsRichText, bool bStandInsEnabled, const QStringList& strListStandIns,
                       const QStringList& strListStandInGroups, int iNewDesiredLevel, const QString& strManagerName,
                       const QStringList& strListMemberNames, const QColor& aBkdColor, const QColor& aFontColor,
                       const QPixmap& aPhoto, const QString& strPhotoAttachmentName,
                       SUB_DEPARTMENT_ALIGNMENT eAlignment, const QList<Tag*>& aListKeywords,
                       const QList<Tag*>& aListCategories, int iIcon)
    : GroupWithSubGroups(aPhoto, ORGA_ITEM_DEPARTMENT, aBkdColor, strPhotoAttachmentName, aFontColor, strName,
                         pOrgaDB, strDescription, strComments, bCommentsRichText, bStandInsEnabled, strListStandIns,
                         strListStandInGroups, QString(), QString(), aListKeywords, aListCategories, iIcon,
                         QList<Language*>(), pCountry, strCompany, strListLocations, QStringList(), QStringList(),
                         strManagerName),
      iDesiredLevel(iNewDesiredLevel), eSubDepartmentAlignment(eAlignment), strDepartmentPath(strParentPath),
      aSubDepartments(this), bIsStaffPosition(bStaffPosition)
{
    setTempMembers(strListMemberNames);
}

Department::~Department()
{
    // The links are still intact at this point; they are undone below.
    layoutInputChanged();
    if (pDepartmentControl)
        pDepartmentControl->departmentDestroyed();
    // No other department is deleted, but none keeps a pointer to this one:
    // the parent's list forgets it and the children lose their parent link.
    if (pParentDepartment && pParentDepartment != this)
        pParentDepartment->aSubDepartments.forget(this);
    // A child is unlinked only if it still points here, so one that has meanwhile been given
    // another parent keeps it. The children themselves live on without a parent.
    for (Department* pChild : aSubDepartments.getDepartments())
        if (pChild && pChild->pParentDepartment == this)
            pChild->pParentDepartment = nullptr;
    strListClpBdMembers.clear();
    strListClpBdSubDepartments.clear();
}

QString Department::computePhotoFileName() const
{
    QM_GUARD_BEGIN
    return QStringLiteral("Department.") + getName(false, false, false);
    QM_GUARD_END(QString())
}

QList<Item*> Department::getDirectSubGroups() const
{
    QList<Item*> aList;
    for (Department* pChild : aSubDepartments.getDepartments())
        aList.append(pChild);
    return aList;
}

QChar Department::getDelimiter() const
{
    // Without a database the backslash stands in, so path code has a delimiter to work with in
    // either case.
    return getOrgaDB() ? getOrgaDB()->getDepartmentPathDelimiter() : QLatin1Char('\\');
}

// Does nothing without a main window or for a dummy department.
void Department::tellDragTools() const
{
    if (pAppWin && !bIsDummy)
        pAppWin->updateDragDropBoxes(DRAG_MODE_DEPARTMENTS, getOrgaDB(), false, false, false, false, false, false);
}

// ---------------------------------------------------------------------------
// Identity, path and levels

QString Department::getDepartmentPath(bool bAddDelimiter) const
{
    QM_GUARD_BEGIN
    if (!getOrgaDB())
        return QString();
    // The result names the ancestors, not the department itself. For C below B below A with '\' as
    // delimiter, the walk prepends "B\" and then "A\", the trailing delimiter is cut, and "A\B"
    // or, with bAddDelimiter, "A\B\" is returned. At the top level the result stays empty even
    // with bAddDelimiter, so appending a name gives just that name.
    const QChar cDelimiter = getDelimiter();
    QString strPath;
    if (!strDepartmentPath.isEmpty())
    {
        // The stored text wins over the parent links. Code that changes the parent must therefore
        // clear strDepartmentPath, or the old place is reported.
        strPath = strDepartmentPath;
    }
    else if (hasShortParentChain(this))
    {
        for (const Department* pParent = getParentDepartment(); pParent && !pParent->bIsDummy;
             pParent = pParent->getParentDepartment())
            strPath.prepend(nameOf(pParent) + cDelimiter);
    }
    else
    {
        // Starting the set with this department stops a cycle that leads back here before its own
        // name gets into its path.
        QSet<const Department*> aSetVisited{this};
        for (const Department* pParent = getParentDepartment(); pParent && !pParent->bIsDummy;
             pParent = pParent->getParentDepartment())
        {
            // Tested before the name is prepended, so a department on a cycle appears once in the
            // path.
            if (aSetVisited.contains(pParent))
            {
                warnCycle(pParent);
                break;
            }
            aSetVisited.insert(pParent);
            strPath.prepend(nameOf(pParent) + cDelimiter);
        }
    }
    Functions::eraseTrailingChars(&strPath, cDelimiter);
    if (bAddDelimiter && !strPath.isEmpty())
        strPath += cDelimiter;
    return strPath;
    QM_GUARD_END(QString())
}

// The answer serves as the department's key: lookups, duplicate tests and re-filing compare it. A
// dummy department has an empty key, which is why the callers read an empty parent key as the top
// level.
QString Department::getNameAndPath() const
{
    QM_GUARD_BEGIN
    if (bIsDummy)
        return QString();
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return QString();
    }
    if (!pOrgaDB->isLoading())
        return getDepartmentPath(true) + getName(false, false, false);

    // While loading, parent links may not exist yet: the chain of links up
    // to the first department without one, which may still carry its
    // stored path.
    const QChar cDelimiter = getDelimiter();
    // Names are collected from the bottom up by prepending. If A and B are linked and A still
    // carries the stored path "X\Y", the key of B becomes "X\Y\A\B".
    QStringList strListNames{getName(false, false, false)};
    // The visited departments: a short chain (the usual one) is searched in
    // place, a long one through a set, so that the key of every department,
    // asked for again and again while relations are resolved, stays cheap.
    QVarLengthArray<const Department*, 32> aVisited;
    QSet<const Department*> aSetVisited;
    aVisited.append(this);
    // An empty set means the array is still in use; once the set is filled, it alone is asked.
    const auto isVisited = [&](const Department* pDepartment) {
        if (!aSetVisited.isEmpty())
            return aSetVisited.contains(pDepartment);
        return std::find(aVisited.cbegin(), aVisited.cend(), pDepartment) != aVisited.cend();
    };
    const Department* pTop = this;
    while (pTop->pParentDepartment && !pTop->pParentDepartment->bIsDummy)
    {
        // The link itself is followed here, not the stored path, and a parent met before ends the
        // walk with what has been collected so far.
        if (isVisited(pTop->pParentDepartment))
        {
            warnCycle(pTop->pParentDepartment);
            break;
        }
        pTop = pTop->pParentDepartment;
        if (!aSetVisited.isEmpty())
            aSetVisited.insert(pTop);
        else if (aVisited.size() < 32)
            aVisited.append(pTop);
        else
        {
            // The array holds this department and up to 31 ancestors. The next ancestor moves them
            // all into the set, and from then on the array no longer grows.
            aSetVisited = QSet<const Department*>(aVisited.cbegin(), aVisited.cend());
            aSetVisited.insert(pTop);
        }
        strListNames.prepend(nameOf(pTop));
    }
    // Only the topmost linked department adds its stored path. A stored path further down is
    // passed over, because the links already say where that department belongs.
    QString strStoredPath = pTop->strDepartmentPath;
    Functions::eraseTrailingChars(&strStoredPath, cDelimiter);
    if (!strStoredPath.isEmpty())
        strListNames.prepend(strStoredPath);
    return strListNames.join(cDelimiter);
    QM_GUARD_END(QString())
}

// Gives the departments from the deepest up to the top. "A\B\C" is looked up as "A\B\C", "A\B" and
// "A"; a level without a department is skipped, so the list can be shorter than the path. A null
// database or an empty path gives an empty list.
QList<Item*> Department::getDepartmentsOfPath(OrganizationDB* pOrgaDB, const QString& strPath)
{
    QList<Item*> aList;
    QM_GUARD_BEGIN
    if (!pOrgaDB || strPath.isEmpty())
        return aList;
    const QChar cDelimiter = pOrgaDB->getDepartmentPathDelimiter();
    const int iElements = strPath.count(cDelimiter) + 1;
    QString strKey = strPath;
    for (int i = 0; i < iElements && !strKey.isEmpty(); ++i)
    {
        if (Department* pDepartment = pOrgaDB->getDepartmentBySortKey(strKey))
            aList.append(pDepartment);
        const int iLast = strKey.lastIndexOf(cDelimiter);
        // Without a delimiter left the key becomes empty, which ends the loop.
        strKey = iLast < 0 ? QString() : strKey.left(iLast);
    }
    return aList;
    QM_GUARD_END(aList)
}

void Department::setActLevel(int iLevel, bool bPreview)
{
    // The preview keeps a level of its own, so computing one does not disturb the other. An
    // unchanged level returns early and leaves the layout state alone.
    int& rLevel = bPreview ? iActLevelPreview : iActLevel;
    if (rLevel == iLevel)
        return;
    rLevel = iLevel;
    layoutInputChanged();
}

// Counts this department as well: a top-level department gives 1, C below B below A gives 3. A
// dummy parent is not counted, because getParentDepartment answers null for it.
int Department::countLevels() const
{
    QM_GUARD_BEGIN
    int iLevels = 1;
    QSet<const Department*> aSetVisited{this};
    for (const Department* pParent = getParentDepartment(); pParent; pParent = pParent->getParentDepartment())
    {
        if (aSetVisited.contains(pParent))
        {
            warnCycle(pParent);
            break;
        }
        aSetVisited.insert(pParent);
        ++iLevels;
    }
    return iLevels;
    QM_GUARD_END(1)
}

// Values outside the four known ones are refused, and nothing is changed. Setting the present
// alignment again succeeds without marking the department as modified.
bool Department::setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT eAlignment, bool)
{
    QM_GUARD_BEGIN
    switch (eAlignment)
    {
    case SDA_FOLLOW_GRAPH:
    case SDA_SIDE_BY_SIDE:
    case SDA_BELOW_EACH_OTHER:
    case SDA_TWO_COLUMNS:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eAlignment: %1").arg(int(eAlignment)));
        return false;
    }
    if (eAlignment != eSubDepartmentAlignment)
    {
        eSubDepartmentAlignment = eAlignment;
        layoutInputChanged();
        markModified();
    }
    return true;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Tree

bool Department::hasParentDepartment() const
{
    // A dummy parent counts as no parent.
    return pParentDepartment && !pParentDepartment->bIsDummy;
}

// Hides a dummy parent behind null, so loops that climb with this method end below it. Code that
// needs the link itself reads pParentDepartment.
Department* Department::getParentDepartment() const
{
    return hasParentDepartment() ? pParentDepartment : nullptr;
}

QString Department::getParentDepartmentAsString() const
{
    return pParentDepartment ? pParentDepartment->getNameAndPath() : QString();
}

// True at any depth, not just for the direct parent. Null and a dummy department give false, since
// the climb never meets either.
bool Department::isAChildOf(const Department* pDepartment) const
{
    QM_GUARD_BEGIN
    if (!pDepartment)
        return false;
    QSet<const Department*> aSetVisited{this};
    for (const Department* pParent = getParentDepartment(); pParent; pParent = pParent->getParentDepartment())
    {
        // Compared before the cycle test, so a department that lies on a cycle is found to be
        // below itself.
        if (pParent == pDepartment)
            return true;
        if (aSetVisited.contains(pParent))
        {
            warnCycle(pParent);
            return false;
        }
        aSetVisited.insert(pParent);
    }
    return false;
    QM_GUARD_END(false)
}

// Null moves the department to the top level. The cycle and name tests run before anything is
// changed, so a refusal by either leaves all links as they were. Past them the steps depend on
// their order: note the old key, leave the old parent's list, set the link, enter the new list,
// then pass the old key on to whatever is filed by it.
bool Department::setParentDepartment(Department* pNewParent, int iNewDesiredLevel)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    const bool bLoading = pOrgaDB && pOrgaDB->isLoading();

    // Cycle check: this department must not be met above the new parent.
    {
        // Climbs by the raw link from the new parent. If B lies below A, moving A below B meets A
        // on the way up and is refused.
        QSet<const Department*> aSetVisited;
        for (const Department* p = pNewParent; p && !p->bIsDummy; p = p->pParentDepartment)
        {
            if (p == this)
            {
                Prompter::warning(pAppWin, tr("Setting Parent Department..."),
                                  tr("The department '%1' cannot be a sub department of itself.")
                                      .arg(getNameAndPath()));
                return false;
            }
            // A cycle that lies above the new parent but does not contain this department ends the
            // walk without a refusal.
            if (aSetVisited.contains(p) || p->pParentDepartment == p)
                break;
            aSetVisited.insert(p);
        }
    }

    if (pOrgaDB && pNewParent)
    {
        const QChar cDelimiter = getDelimiter();
        QString strParentKey = pNewParent->getNameAndPath();
        Functions::eraseTrailingChars(&strParentKey, cDelimiter);
        // Builds the key the department would have after the move: parent "A\B" and name "C" give
        // "A\B\C". A dummy parent has an empty key, which gives "\C"; the loop below strips the
        // leading delimiter.
        QString strNewKey = strParentKey + cDelimiter + getName(false, false, false);
        while (strNewKey.startsWith(cDelimiter))
            strNewKey.remove(0, 1);
        Item* pOther = pOrgaDB->getDepartments().getItemBySortKey(strNewKey, this);
        if (pOther && pOther != this && !isClipboardCopy())
        {
            // A name already taken brings up no prompt during loading: the department keeps its
            // present parent link and the load goes on.
            if (bLoading)
                return true;
            if (strParentKey.isEmpty())
                Prompter::warning(pAppWin, tr("Setting Parent Department..."),
                                  tr("There is already a top level department '%1'.\n\nPlease choose a different "
                                     "location to place the current department, or rename it before placing it on "
                                     "top level.")
                                      .arg(getName(false, false, false)));
            else
                Prompter::warning(pAppWin, tr("Setting Parent Department..."),
                                  tr("There is already a department '%1' below '%2'.\n\nPlease choose a different "
                                     "location to place the current department, or rename it before placing it "
                                     "below '%2'.")
                                      .arg(getName(false, false, false), strParentKey));
            return false;
        }
    }

    if (!bLoading && pNewParent != pParentDepartment)
    {
        // The reference names a sibling below the old parent and means nothing below another one.
        // During loading it stays, as it may have come with the record.
        strLeftNeighbourName.clear();
        strLeftNeighbourUNID.clear();
    }

    // Must be read before the link changes, because getNameAndPath follows the link. The
    // collections and persons still know the department by this key.
    const QString strOldNameAndPath = getNameAndPath();
    const bool bOtherParent = pNewParent != pParentDepartment;
    if (pParentDepartment && pParentDepartment != this)
        pParentDepartment->aSubDepartments.remove(this);
    // While loading, the level read from the record stays: linking to the
    // parent must not overwrite it with the linking pass's -1.
    if (!bLoading && pOrgaDB)
        iDesiredLevel = iNewDesiredLevel;

    // Set before the department enters the new parent's list. addSubDepartment is then called with
    // false, as the link already stands; with true it would call back into this method.
    pParentDepartment = pNewParent;
    layoutInputChanged();
    // getDepartmentPath prefers the stored text, so a leftover would go on naming the old place.
    strDepartmentPath.clear();
    bool bResult = true;
    if (pNewParent)
        bResult = pNewParent->addSubDepartment(this, false) && bResult;

    if (pOrgaDB && !bLoading && !isClipboardCopy())
    {
        // Keys below this department begin with its own key: when "A\C" moves to "B\C", "A\C\D"
        // becomes "B\C\D". So this department is filed anew first, and then its sub-departments
        // are told the old key.
        bResult = sortKeyChanged(getName(false, false, false), strOldNameAndPath, bOtherParent) && bResult;
        setDirty();
        bResult = aSubDepartments.departmentPathChanged(true, pOrgaDB, strOldNameAndPath) && bResult;
        // The members store this department's path too: they are written
        // again, or a reload would not find their department.
        aMembers.setAllItemsDirty();
    }
    // Persons and materials are updated during loading too, unlike the re-filing above and the
    // window updates below.
    bResult = updatePersons(strOldNameAndPath) && bResult;
    bResult = updateMaterials(strOldNameAndPath) && bResult;
    if (!bLoading)
        tellDragTools();
    if (!bLoading && !isClipboardCopy())
    {
        updateBrowserRow();
        updatePropertyBox();
        updateExplorerMDI();
    }
    return bResult;
    QM_GUARD_END(false)
}

// Finds the parent by its full key and asks before creating a missing one. An empty key, or no
// database, means the top level. If the user declines, nothing is changed.
bool Department::setParentDepartment(const QString& strNameAndPath)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (strNameAndPath.isEmpty() || !pOrgaDB)
        return setParentDepartment(nullptr, -1);
    Department* pParent = pOrgaDB->getDepartmentBySortKey(strNameAndPath);
    if (!pParent)
    {
        AppWin::endWait();
        const QMessageBox::StandardButton eButton = Prompter::question(
            pAppWin, tr("Computing Department Path..."),
            tr("The department '%1'\ndoes not exist.\n\nShall it be created?").arg(strNameAndPath),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (eButton != QMessageBox::Yes)
            return false;
        pParent = pOrgaDB->createADepartment(strNameAndPath, false, QString(), true, false, pAppWin, QString());
    }
    return setParentDepartment(pParent, -1);
    QM_GUARD_END(false)
}

// Moves the department below the one named by the path, creating missing levels with the user's
// consent. Trailing delimiters do not count, so "A\B\" and "A\B" are the same place, and asking
// for the present place returns true without a change.
bool Department::setDepartmentPath(QString strPath, QWidget* pParent)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    const QChar cDelimiter = getDelimiter();
    // Cleared first so that the comparison below uses the path that follows from the parent links.
    strDepartmentPath.clear();
    Functions::eraseTrailingChars(&strPath, cDelimiter);
    if (strPath == getDepartmentPath(false))
        return true;

    const QString strOldNameAndPath = getNameAndPath();
    if (!strPath.isEmpty())
    {
        Department* pNewParent = pOrgaDB->getDepartmentBySortKey(strPath);
        if (pNewParent)
        {
            // Both tests are needed, because isAChildOf normally answers false for the department
            // itself. Accepting either case would close a cycle.
            if (pNewParent == this || pNewParent->isAChildOf(this))
            {
                Prompter::information(pParent, tr("Changing Department Path..."),
                                      tr("The department '%1' cannot be a sub department of itself.")
                                          .arg(strOldNameAndPath));
                return false;
            }
            if (pNewParent->isStaffPosition())
            {
                Prompter::information(pParent, tr("Saving..."),
                                      tr("The department '%1' is a staff-position department\nwhich cannot have "
                                         "sub departments.")
                                          .arg(strPath));
                return false;
            }
            // Both sides are changed together: out of the old list, link set, into the new list.
            // The call with false keeps the new parent from setting the link a second time.
            if (pParentDepartment && pParentDepartment != this)
                pParentDepartment->aSubDepartments.remove(this);
            pParentDepartment = pNewParent;
            layoutInputChanged();
            pNewParent->addSubDepartment(this, false);
        }
        else
        {
            Department* pPrevious = nullptr;
            // The levels have to come from the top down, because each created one is linked below
            // the one before it. For "A\B\C" with only A present, the user is asked for "A\B" and
            // then for "A\B\C".
            for (const QString& strLevel : pOrgaDB->getDepartmentsOfPathWithPaths(strPath, cDelimiter))
            {
                Department* pLevel = pOrgaDB->getDepartmentBySortKey(strLevel);
                if (!pLevel)
                {
                    AppWin::endWait();
                    const QMessageBox::StandardButton eButton = Prompter::question(
                        pParent, tr("Setting Department Path..."),
                        tr("The department '%1'\ndoes not exist.\n\nShall it be created?").arg(strLevel),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
                    // Declining stops the move, but levels created earlier in this loop remain.
                    if (eButton != QMessageBox::Yes)
                        return false;
                    pLevel = pOrgaDB->createADepartment(strLevel, false, QString(), true, false, pParent, QString());
                    // Creating a department from its full path may have linked it already; it is
                    // moved only if its parent is not the level before it.
                    if (pLevel && pPrevious && pLevel->getParentLink() != pPrevious)
                        pLevel->setParentDepartment(pPrevious, -1);
                }
                pPrevious = pLevel;
            }
            // The future parent is known only after the loop, so the test for a cycle is made
            // again for this branch.
            if (pPrevious == this || (pPrevious && pPrevious->isAChildOf(this)))
            {
                Prompter::information(pParent, tr("Changing Department Path..."),
                                      tr("The department '%1' cannot be a sub department of itself.")
                                          .arg(strOldNameAndPath));
                return false;
            }
            if (pParentDepartment && pParentDepartment != this)
                pParentDepartment->aSubDepartments.remove(this);
            pParentDepartment = pPrevious;
            layoutInputChanged();
            if (pPrevious)
                pPrevious->addSubDepartment(this, false);
        }
    }

    markModified();
    bool bResult = aSubDepartments.departmentPathChanged(true, pOrgaDB, strOldNameAndPath);
    bResult = updatePersons(strOldNameAndPath) && bResult;
    markModified();
    // Re-filed at once: a collection that still files the department under
    // its old key would not find it.
    bResult = sortKeyChanged(getName(false, false, false), strOldNameAndPath) && bResult;
    tellDragTools();
    updatePropertyBox();
    return bResult;
    QM_GUARD_END(false)
}

// The result tells whether the list took the department; the outcome of setting the parent link is
// not part of it. With bSetParent the child's setParentDepartment calls back here with false,
// which ends the exchange. A null department is no failure.
bool Department::addSubDepartment(Department* pDepartment, bool bSetParent)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
        return true;
    const bool bResult = aSubDepartments.insert(pDepartment);
    if (bSetParent)
        pDepartment->setParentDepartment(this, 0);
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

void Department::removeSubDepartment(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
        return;
    aSubDepartments.remove(pDepartment);
    // The left neighbour was a sibling in this list, so the reference is dropped with the
    // membership. The child's parent link is not touched here; a caller that moves the child has
    // to set it.
    pDepartment->setLeftNeighbourAttributes(QString(), QString());
    markModified();
    QM_GUARD_END_VOID
}

void Department::setNoSubDepartment(bool)
{
    QM_GUARD_BEGIN
    aSubDepartments.clear(false);
    if (!bIsDummy)
        markModified();
    QM_GUARD_END_VOID
}

// Enters the department without setting its parent link and without marking this one as modified,
// unlike addSubDepartment.
void Department::addSubDepartmentToRoot(Department* pDepartment)
{
    QM_GUARD_BEGIN
    if (pDepartment)
        aSubDepartments.insert(pDepartment);
    QM_GUARD_END_VOID
}

bool Department::hasSubDepartmentWithThisName(const QString& strName, const Department* pIgnore) const
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
        return false;
    const Department* pFound = aSubDepartments.getDepartmentByNameOrID(strName, QString());
    // pIgnore lets a department be tested against its own siblings: finding itself is no clash.
    return pFound && pFound != pIgnore;
    QM_GUARD_END(false)
}

bool Department::subDepartmentNameChanged(Department* pDepartment, const QString& strOldName,
                                          const QString& strNewName)
{
    if (!pDepartment)
        return true;
    return aSubDepartments.departmentNameChanged(pDepartment, strOldName, strNewName);
}

bool Department::areAllSubDepartmentsSelected(bool) const
{
    return aSubDepartments.areAllMembersSelected(true);
}

// Call it after the name or parent has changed, with the key from before: the lists still hold the
// department under the old key and need it to find the entry. Besides the database's collection,
// the department lists of the members and the manager are put in order again.
bool Department::sortKeyChanged(const QString& strOldName, const QString& strOldSortKey, bool bReArrange)
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    bool bResult = true;
    // A department that is not in the database's collection is skipped here, but the lists of its
    // members are still re-sorted.
    if (pOrgaDB->getDepartments().hasMember(this))
        bResult = pOrgaDB->sortKeyChanged(this, false, bReArrange, false, strOldName, strOldSortKey);
    // The members keep their departments in the same order; a person's
    // first department is its current one.
    auto resortIn = [this, &strOldSortKey](DepartmentMemberships& rList) {
        // The old key tells the list where the entry is filed now; lists without this department
        // are left alone.
        if (rList.hasMember(this))
            rList.nameChanged(this, QString(), strOldSortKey);
    };
    for (Item* pMember : aMembers.getMembersAsArray())
    {
        if (Person* pPerson = qobject_cast<Person*>(pMember))
        {
            resortIn(pPerson->getDepartments());
            resortIn(pPerson->getManagedDepartments());
        }
        else if (Material* pMaterial = qobject_cast<Material*>(pMember))
            resortIn(pMaterial->getDepartments());
    }
    // The manager need not be a member, so the loop above may not have reached this list.
    if (Person* pManager = getManager())
        resortIn(pManager->getManagedDepartments());
    return bResult;
    QM_GUARD_END(false)
}

bool Department::departmentPathChanged(bool bMembersDirty)
{
    return aSubDepartments.departmentPathChanged(bMembersDirty, getOrgaDB());
}

// ---------------------------------------------------------------------------
// Left-neighbour reference

bool Department::hasALeftNeighbourReference() const
{
    // Either half is enough: a reference may carry just a name or just an ID.
    return !strLeftNeighbourName.isEmpty() || !strLeftNeighbourUNID.isEmpty();
}

bool Department::isLeftmostReference() const
{
    // Being leftmost is stored as a special text in the name field, which keeps it apart from
    // having no reference at all.
    return strLeftNeighbourName.compare(leftmostMarker(), Qt::CaseInsensitive) == 0;
}

// Case does not count: changing "Sales" to "SALES" with the same ID keeps the stored text and does
// not mark the department as modified.
bool Department::setLeftNeighbourAttributes(const QString& strName, const QString& strUNID)
{
    QM_GUARD_BEGIN
    if (strName.compare(strLeftNeighbourName, Qt::CaseInsensitive) != 0 ||
        strUNID.compare(strLeftNeighbourUNID, Qt::CaseInsensitive) != 0 ||
        strName.isEmpty() != strLeftNeighbourName.isEmpty())
    {
        strLeftNeighbourName = strName;
        strLeftNeighbourUNID = strUNID;
        // The order of siblings rests on these references, so the list that holds this department
        // has to learn of the change.
        if (pParentDepartment && pParentDepartment != this)
            pParentDepartment->aSubDepartments.referenceChanged();
        markModified();
    }
    return true;
    QM_GUARD_END(false)
}

// A null neighbour means the leftmost place and is stored as the marker, not as an empty name,
// which would read as no reference. The reference is set before the parent's list is told, so the
// list meets the new value.
bool Department::setLeftNeighbourPtr(Department* pParent, Department* pLeftNeighbour)
{
    QM_GUARD_BEGIN
    if (pLeftNeighbour)
        setLeftNeighbourAttributes(nameOf(pLeftNeighbour), pLeftNeighbour->getUNID());
    else
        setLeftNeighbourAttributes(leftmostMarker(), QString());
    bool bResult = true;
    if (pParent)
        bResult = pParent->aSubDepartments.leftNeighbourChanged(this, pLeftNeighbour);
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

// Has the same effect as setLeftNeighbourPtr with a null neighbour.
bool Department::setAsLeftmostDepartment(Department* pParent)
{
    QM_GUARD_BEGIN
    setLeftNeighbourAttributes(leftmostMarker(), QString());
    const bool bResult = pParent ? pParent->aSubDepartments.leftNeighbourChanged(this, nullptr) : true;
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

bool Department::isReferencesThisDepartmentAsLeftNeighbour(const Department* pDepartment) const
{
    QM_GUARD_BEGIN
    if (!pDepartment || !hasALeftNeighbourReference())
        return false;
    // Only siblings can be neighbours. Two top-level departments both answer null here and so
    // count as siblings.
    if (pDepartment->getParentDepartment() != getParentDepartment())
        return false;
    const QString strOtherUNID = pDepartment->getUNID();
    // The IDs decide only if both sides have one; different IDs rule the department out at once.
    if (!strLeftNeighbourUNID.isEmpty() && !strOtherUNID.isEmpty() &&
        strLeftNeighbourUNID.compare(strOtherUNID, Qt::CaseInsensitive) != 0)
        return false;
    const QString strOtherName = nameOf(pDepartment);
    // Equal IDs are not enough: where both names are known they must agree too, apart from case. A
    // reference with the right ID but an outdated name does not match, which is why setName gives
    // the follower the new name.
    return strLeftNeighbourName.isEmpty() || strOtherName.isEmpty() ||
           strLeftNeighbourName.compare(strOtherName, Qt::CaseInsensitive) == 0;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Staff positions and kinds

bool Department::setStaffPosition(bool bStaff)
{
    QM_GUARD_BEGIN
    if (bStaff == bIsStaffPosition)
        return true;
    bool bResult = true;
    if (bStaff)
    {
        // A staff position has no sub-departments: they go to the top level.
        const QList<Department*> aListChildren = aSubDepartments.getDepartments();
        // Runs over a copy, because a child that moves leaves aSubDepartments during the loop.
        for (Department* pChild : aListChildren)
        {
            pChild->setDepartmentPath(QString(), nullptr);
            // This call takes the child out of this department's list; the old parent link is
            // needed for that and is replaced inside it.
            pChild->setParentDepartment(nullptr, -1);
            pChild->iDesiredLevel = -1;
            layoutInputChanged();
        }
        // Children that did move stay at the top level even if the change is refused here.
        if (!aSubDepartments.isEmpty())
        {
            // A child that could not move (its name is taken on the top
            // level) keeps this department as its parent; then this one
            // cannot become a staff position.
            QM_LOG_WARN(QStringLiteral("The department '") + getNameAndPath() +
                        QStringLiteral("' keeps sub-departments and does not become a staff position."));
            return false;
        }
        aSubDepartments.clear(true);
    }
    bIsStaffPosition = bStaff;
    layoutInputChanged();
    // Told after the flag is set, so the control reads the new state.
    if (pDepartmentControl)
        pDepartmentControl->staffPositionChanged();
    markModified();
    return bResult;
    QM_GUARD_END(false)
}

QString Department::getIsStaffPositionAsString() const
{
    return bIsStaffPosition ? QStringLiteral("yes") : QStringLiteral("no");
}

// Only "yes", in any case, makes a staff position; other text, an empty one included, clears the
// flag. True is returned even if setStaffPosition refuses, so read the flag to learn the outcome.
bool Department::setIsStaffPositionByString(const QString& strStaff)
{
    setStaffPosition(strStaff.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0);
    return true;
}

// Looks at the raw link, so a dummy parent counts here, unlike in hasParentDepartment.
bool Department::isExecutiveDepartment() const
{
    return !bIsStaffPosition && pParentDepartment;
}

// Together with isExecutiveDepartment this splits the departments that are no staff positions:
// each is exactly one of the two, while a staff position is neither.
bool Department::isInstructionDepartment() const
{
    return !bIsStaffPosition && !pParentDepartment;
}

// ---------------------------------------------------------------------------
// Names

bool Department::areAllCharsOK(const QString& strName, bool bShowMessages) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB && pOrgaDB->getDBMapper())
    {
        // With a mapper its own character set replaces the fixed list below completely. An empty
        // set allows any character.
        const QString strForbidden = pOrgaDB->getDBMapper()->getNoteUnitNotAllowedChars();
        if (!strForbidden.isEmpty() && Functions::doesStringContainOneOfTheseChars(strName, strForbidden))
        {
            if (bShowMessages)
                Prompter::warning(pAppWin, tr("Changing Department Name..."),
                                  tr("The name '%1'\nis not valid.\nIt must not contain the character '%2'.")
                                      .arg(strName, strForbidden));
            return false;
        }
        return true;
    }
    // The first forbidden character ends the test, so the user sees one message even if the name
    // holds several. "Sales (North)" is refused at "(" and the ")" is not looked at.
    for (const QChar cChar : strName)
    {
        QString strChar;
        switch (cChar.unicode())
        {
        // Characters that cannot be seen in a message are named by their code.
        case 0:
            strChar = QStringLiteral("char(0)");
            break;
        case 10:
            strChar = QStringLiteral("char(10)");
            break;
        case 13:
            strChar = QStringLiteral("char(13)");
            break;
        case '@':
        case '/':
        case '\\':
        case '"':
        case ',':
        case ';':
        case '{':
        case '}':
        case '[':
        case ']':
        case '(':
        case ')':
            strChar = cChar;
            break;
        default:
            // Goes on with the next character of the name, not with the code after the switch.
            continue;
        }
        if (bShowMessages)
            critisizeThisChar(strChar, strName);
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

void Department::critisizeThisChar(const QString& strChar, const QString& strName) const
{
    Prompter::warning(pAppWin, tr("Forbidden Character..."),
                      tr("A department's name must not contain the char '%1'.\nPlease remove this character in: '%2'")
                          .arg(strChar, strName));
}

// bShowMessages silences only the message about forbidden characters; those about an empty name, a
// replaced delimiter or a name already taken appear in any case. The refusals come before the name
// is changed, so they leave the department as it was.
bool Department::setName(QString strNewName, bool bUpdatePropertyBox, bool bShowMessages)
{
    QM_GUARD_BEGIN
    const QString strTitle = tr("Changing Department Name...");
    if (strNewName.isEmpty())
    {
        Prompter::warning(pAppWin, strTitle, tr("There must be a name given for this department."));
        return false;
    }
    OrganizationDB* pOrgaDB = getOrgaDB();
    const QChar cDelimiter = getDelimiter();
    if (strNewName.contains(cDelimiter))
    {
        // The delimiter becomes '/' only where '/' is itself allowed;
        // otherwise the character test below refuses the delimiter, so that
        // the user is not promised a change that is then refused.
        QString strReplaced = strNewName;
        strReplaced.replace(cDelimiter, QLatin1Char('/'));
        // Without a mapper '/' is itself forbidden: "A\B" would become "A/B", which fails here, so
        // the name stays "A\B" and is refused below.
        if (areAllCharsOK(strReplaced, false))
        {
            Prompter::information(pAppWin, strTitle,
                                  tr("Due to a restriction of IBM Notes the character '%1'\nis not allowed as part of "
                                     "a department name.\nIt will be changed to '/'.")
                                      .arg(cDelimiter));
            strNewName = strReplaced;
        }
    }
    if (!areAllCharsOK(strNewName, bShowMessages))
        return false;
    const QString strOldName = getName(false, false, false);
    if (strNewName == strOldName)
        return true;
    // Read before the rename, since afterwards the key already contains the new name.
    const QString strOldNameAndPath = getNameAndPath();

    if (pParentDepartment)
    {
        // Names need to differ only among siblings, because the key contains the path: "A\Sales"
        // and "B\Sales" can exist side by side.
        if (pParentDepartment->hasSubDepartmentWithThisName(strNewName, this))
        {
            const QString strParentKey = pParentDepartment->getNameAndPath();
            if (strParentKey.isEmpty())
                Prompter::information(pAppWin, strTitle,
                                      tr("There is already a top level department '%1'.").arg(strNewName));
            else
                Prompter::information(pAppWin, strTitle,
                                      tr("There is already a department '%1' below '%2'.").arg(strNewName, strParentKey));
            return false;
        }
    }
    else if (!bIsDummy && pOrgaDB)
    {
        // Without a parent the key is the name alone, so the new name can be looked up as a key.
        // The hit counts only if its key equals the new name exactly, case included.
        Item* pOther = pOrgaDB->getDepartments().getItemBySortKey(strNewName, this);
        if (pOther && pOther != this && pOther->getSortKey() == strNewName)
        {
            Prompter::information(pAppWin, strTitle, tr("There is already a department '%1'.").arg(strNewName));
            return false;
        }
    }

    // The sibling that names this department as its left neighbour is
    // re-pointed to the new name, or the rename would cut it loose.
    Department* pFollower = pParentDepartment ? pParentDepartment->aSubDepartments.getChildConnectedToThisChild(this)
                                              : nullptr;

    // The follower had to be looked up before this call, while its reference still agreed with the
    // name of this department.
    bool bResult = Item::setName(strNewName, false);
    // The ID is passed along, so a reference that held only a name gains one.
    if (pFollower)
        pFollower->setLeftNeighbourAttributes(strNewName, getUNID());
    // The keys of the sub-departments contain this name: renaming B to X turns "A\B\C" into
    // "A\X\C". They need the old key to recognise the part that changed.
    bResult = aSubDepartments.departmentPathChanged(true, pOrgaDB, strOldNameAndPath) && bResult;
    if (pOrgaDB)
        bResult = sortKeyChanged(strOldName, strOldNameAndPath) && bResult;
    // With no name before, there is no old path that persons could still be carrying.
    if (!strOldName.isEmpty())
        bResult = updatePersons(strOldNameAndPath) && bResult;
    // The parent's list gets both names, so that it can find the entry under the old one.
    if (pParentDepartment)
        bResult = pParentDepartment->subDepartmentNameChanged(this, strOldName, strNewName) && bResult;
    aMembers.groupNameChanged();
    tellDragTools();
    if (bUpdatePropertyBox)
        updatePropertyBox();
    markModified();
    // Told last of the tree and list updates, when the name and the keys are already the new ones.
    if (pDepartmentControl)
        pDepartmentControl->nameChanged();
    updateBrowserRow();
    return bResult;
    QM_GUARD_END(false)
}
