/*
 * Implements a role: a group whose members are its holders and whose identity is a path made of a
 * name and an optional parameter. Renaming either part follows one sequence: check the characters,
 * check that the new path is free, save the old path and key, store the new value, then tell the
 * database, the members and the drag boxes. Holders arrive as names to be resolved later, as
 * items, or by a drop of persons. Deletion first makes the holders let go of the role and then
 * reports it to the database. Changes reach the database through setDirty, except while loading or
 * for a clipboard copy.
 */
#include "Items/Group/Role.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The characters no role name or parameter may hold when no mapping file
// names its own.
const QString strForbiddenRoleChars = QStringLiteral("@/\\\",;{}[]()");

// How the message names a forbidden character.
QString nameOfChar(QChar cChar)
{
    switch (cChar.unicode())
    {
    // These three would be invisible or break the line in a message box, so they are spelled out
    // by their code.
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

// Tests the three control characters by code and the printable ones through the constant. A change
// to the control characters here needs the same change in nameOfChar, or the message shows them
// raw.
bool isForbiddenRoleChar(QChar cChar)
{
    const ushort iCode = cChar.unicode();
    return iCode == 0 || iCode == 10 || iCode == 13 || strForbiddenRoleChars.contains(cChar);
}
} // namespace

Role::Role(OrganizationDB* pOrgaDB, const QString& strName, const QString& strNewParameter,
           const QString& strDescription, const QString& strComments, bool bCommentsRichText,
           bool bStandInsEnabled, const QStringList& strListStandIns, const QStringList& strListStandInGroups,
           const QStringList& strListHolderNames, const QColor& aBkdColor, const QColor& aFontColor,
           const QPixmap& aPhoto, const QString& strPhotoAttachmentName, const QList<Tag*>& aListKeywords,
           const QList<Tag*>& aListCategories, int iIcon)
    : Group(aPhoto, ORGA_ITEM_ROLE, aBkdColor, strPhotoAttachmentName, aFontColor, strName, pOrgaDB,
            strDescription, strComments, bCommentsRichText, bStandInsEnabled, strListStandIns,
            strListStandInGroups, QString(), QString(), aListKeywords, aListCategories, iIcon, QList<Language*>(),
            nullptr, QString(), QStringList(), QStringList(), QStringList()),
      strParameter(strNewParameter)
{
    // These are still names, not items: they wait as temporary members until the load pass that
    // resolves them.
    setTempMembers(strListHolderNames);
}

Role::Role(OrganizationDB* pOrgaDB, const QString& strName, const QString& strNewParameter,
           const QString& strDescription, const QString& strComments, bool bCommentsRichText,
           bool bStandInsEnabled, const QStringList& strListStandIns, const QStringList& strListStandInGroups,
           const ItemArray& aHolders, const QColor& aBkdColor, const QColor& aFontColor, const QPixmap& aPhoto,
           const QString& strPhotoAttachmentName, const QList<Tag*>& aListKeywords,
           const QList<Tag*>& aListCategories, int iIcon)
    : Group(aPhoto, ORGA_ITEM_ROLE, aBkdColor, strPhotoAttachmentName, aFontColor, strName, pOrgaDB,
            strDescription, strComments, bCommentsRichText, bStandInsEnabled, strListStandIns,
            strListStandInGroups, QString(), QString(), aListKeywords, aListCategories, iIcon, QList<Language*>(),
            nullptr, QString(), QStringList(), QStringList(), QStringList()),
      strParameter(strNewParameter)
{
    // The holders are already items here, so they go straight into the member list and no names
    // are left to resolve.
    aMembers.insert(aHolders, false);
}

Role::Role(OrganizationDB* pOrgaDB, const QString& strName, const QString& strNewParameter)
    : Group(QPixmap(), ORGA_ITEM_ROLE, QColor(Qt::gray), QString(), QColor(Qt::black), strName, pOrgaDB, QString(),
            QString(), true, true, QStringList(), QStringList(), QString(), QString(), QList<Tag*>(), QList<Tag*>(),
            -1, QList<Language*>(), nullptr, QString(), QStringList(), QStringList(), QStringList()),
      strParameter(strNewParameter)
{
}

Role::~Role()
{
    strParameter.clear();
    strListClpBdHolders.clear();
}

Role* Role::clone(OrganizationDB* pTargetOrgaDB)
{
    QM_GUARD_BEGIN
    const StandIns& rStandIns = getStandIns();
    // Tags belong to the source's database: a copy for another one keeps
    // them as paths.
    const bool bSameDatabase = pTargetOrgaDB && pTargetOrgaDB == getOrgaDB();
    // A null target counts as another database, so the tag lists stay empty and the tags are taken
    // over by setClpBdTags below. The photo is passed on without its attachment name.
    Role* pCopy = new Role(pTargetOrgaDB, getName(false, false, false), strParameter, getDescription(),
                           getComments(), isCommentsRichText(), rStandIns.isEnabled(),
                           rStandIns.getPersonsAndMaterials(), rStandIns.getGroups(), aMembers.getMembersAsArray(),
                           getBkdColor(), getFontColor(), getPhoto(false, false, false), QString(),
                           bSameDatabase ? getKeywords() : QList<Tag*>(),
                           bSameDatabase ? getCategories() : QList<Tag*>(), getIcon());
    if (!bSameDatabase)
        pCopy->setClpBdTags(this);
    // The source counts as changed; nobody is told.
    DirtyMarker::setDirty();
    return pCopy;
    QM_GUARD_END(nullptr)
}

// ---------------------------------------------------------------------------
// Parameter and path

QString Role::getNameAndParameter() const
{
    QM_GUARD_BEGIN
    const QString strRoleName = getName(false, false, false);
    // Without a parameter the path is the bare name, with no delimiter at its end.
    if (strParameter.isEmpty())
        return strRoleName;
    // A role without a database uses '/'. With it, the name Sales and the parameter EU give
    // Sales/EU.
    const QChar cDelimiter = getOrgaDB() ? getOrgaDB()->getRolePathDelimiter() : QLatin1Char('/');
    return strRoleName + cDelimiter + strParameter;
    QM_GUARD_END(QString())
}

// A role answers to its bare name as well as to its full path, ignoring case. With the delimiter
// '/', Sales with the parameter EU matches both "sales" and "sales/eu", while Sales without a
// parameter matches just "sales".
bool Role::carriesThisRolePath(const QString& strRolePath) const
{
    QM_GUARD_BEGIN
    if (QString::compare(strRolePath, getName(false, false, false), Qt::CaseInsensitive) == 0)
        return true;
    return !strParameter.isEmpty() && QString::compare(strRolePath, getNameAndParameter(), Qt::CaseInsensitive) == 0;
    QM_GUARD_END(false)
}

QList<Item*> Role::getSubRolesAsList(bool, bool) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    // A role with a parameter is itself the lower level of a path and has no roles below it.
    if (!strParameter.isEmpty() || !pOrgaDB)
        return QList<Item*>();
    return pOrgaDB->getRoles().getRolesCarryingThisRolePathAsList(getName(false, false, false), true, false);
    QM_GUARD_END(QList<Item*>())
}

int Role::countSubRoles() const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return 0;
    }
    // This role answers to its own path too, so one is taken off for it: three roles found mean
    // two sub-roles.
    return pOrgaDB->countRolesCarryingThisRolePath(getNameAndParameter()) - 1;
    QM_GUARD_END(0)
}

// Changes the second part of the path; an empty text removes it. The checks come before the first
// change, so a false from one of them leaves the role as it was. A false at the end can also come
// from updating the members or the property box, when the new parameter is already stored.
bool Role::setParameter(const QString& strNewParameter, bool bShowMessage)
{
    QM_GUARD_BEGIN
    if (!strNewParameter.isEmpty() && strNewParameter == strParameter)
        return true;
    if (!areAllCharsOK(INP_ROLE_PARAMETER, strNewParameter, bShowMessage))
        return false;
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    // The uniqueness check needs the whole path, not the parameter alone: Sales/EU and Support/EU
    // may exist side by side.
    QString strCandidate = getName(false, false, false);
    if (!strNewParameter.isEmpty())
        strCandidate += pOrgaDB->getRolePathDelimiter() + strNewParameter;
    if (isNameAlreadyUsed(strCandidate, true))
        return false;
    // Equal at this point means both are empty, since equal non-empty parameters returned at the
    // top.
    if (strNewParameter == strParameter)
        return true;

    // Saved before the assignment below: afterwards the role can no longer supply its old name,
    // parameter and key, which the database needs to find the old entry.
    const QString strOldKey = getSortKey();
    const QString strOldName = getName(false, false, false);
    const QString strOldParameter = strParameter;
    strParameter = strNewParameter;
    setDirty();
    tellSortKeyChanged(strOldName, strOldParameter, strOldKey);

    bool bResult = aMembers.groupNameChanged();
    bResult = updatePropertyBox() && bResult;
    if (pAppWin)
        pAppWin->updateDragDropBoxes(3, pOrgaDB, false, false, false, false, false, false);
    if (!pOrgaDB->isLoading())
        setDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Called after the change, when the role already carries its new path. The old path is therefore
// rebuilt from the arguments, for example Sales and EU into Sales/EU. Without a database there is
// nobody to tell.
void Role::tellSortKeyChanged(const QString& strOldName, const QString& strOldParameter, const QString& strOldKey)
{
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return;
    QString strOldNameAndParameter = strOldName;
    if (!strOldParameter.isEmpty())
        strOldNameAndParameter += pOrgaDB->getRolePathDelimiter() + strOldParameter;
    pOrgaDB->sortKeyChanged(this, false, false, strOldNameAndParameter, strOldKey);
}

// ---------------------------------------------------------------------------
// Names

bool Role::setName(const QString& strNewName, bool bShowMessage)
{
    // An empty name is refused with a message even when bShowMessage is false, because the name is
    // the one part of the path a role cannot do without.
    QM_GUARD_BEGIN
    if (strNewName.isEmpty())
    {
        Prompter::warning(nullptr, tr("Changing Role Name"), tr("There must be a name given for this role."));
        return false;
    }
    if (!areAllCharsOK(INP_ROLE_NAME, strNewName, bShowMessage))
        return false;
    if (strNewName == getName(false, false, false))
        return true;

    OrganizationDB* pOrgaDB = getOrgaDB();
    const QChar cDelimiter = pOrgaDB ? pOrgaDB->getRolePathDelimiter() : QLatin1Char('/');
    QString strCandidate = strNewName;
    // The parameter stays, so the new name is checked together with it: renaming Sales/EU to
    // Support asks for Support/EU.
    if (!strParameter.isEmpty())
        strCandidate += cDelimiter + strParameter;
    if (isNameAlreadyUsed(strCandidate, true))
        return false;

    // Read before Item::setName runs, for the same reason as in setParameter.
    const QString strOldName = getName(false, false, false);
    const QString strOldKey = getSortKey();
    QString strStoredName = strNewName;
    // A delimiter left at the end would be doubled when the path is put together: with '#' as
    // delimiter, "Sales#" and EU would give "Sales##EU".
    Functions::eraseTrailingChars(&strStoredName, cDelimiter);
    // The qualified call reaches the base class; an unqualified one would call this method again.
    bool bResult = Item::setName(strStoredName, false);
    // The parameter has not changed, so the current one also serves as the old one.
    tellSortKeyChanged(strOldName, strParameter, strOldKey);
    bResult = aMembers.groupNameChanged() && bResult;
    if (pAppWin)
        bResult = pAppWin->updateDragDropBoxes(3, pOrgaDB, false, false, false, false, false, false) && bResult;
    if (pOrgaDB && !pOrgaDB->isLoading())
        setDirty();
    return bResult;
    QM_GUARD_END(false)
}

// Expects a full path, with the parameter where there is one. Without a database there is nothing
// to clash with, and the answer is false.
bool Role::isNameAlreadyUsed(const QString& strText, bool bShowMessage) const
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
        return false;
    Role* pOther = pOrgaDB->getRoleByName(strText);
    // Finding this role itself is no clash; otherwise a lookup that leads back to it would block
    // its own renaming.
    if (!pOther || pOther == this)
        return false;
    if (bShowMessage)
        Prompter::warning(nullptr, tr("Name Already Used..."),
                          tr("A role '%1' does already exist.\n\nSo this name cannot be used here.").arg(strText));
    return true;
    QM_GUARD_END(false)
}

// True means the text may be used. A role name is judged by the mapper's character set when the
// database has a mapper, and by the built-in set otherwise; a parameter is judged by the built-in
// set in both cases.
bool Role::areAllCharsOK(ITEM_NAME_PARTS eNamePart, const QString& strText, bool bShowMessage) const
{
    QM_GUARD_BEGIN
    switch (eNamePart)
    {
    case INP_ROLE_NAME:
    {
        OrganizationDB* pOrgaDB = getOrgaDB();
        // With a mapper its list replaces the built-in one completely: both outcomes return from
        // this block, and the loop below is not reached.
        if (pOrgaDB && pOrgaDB->hasDBMapper())
        {
            const QString strNotAllowed = pOrgaDB->getDBMapper()->getNoteRoleNotAllowedChars();
            if (!Functions::doesStringContainOneOfTheseChars(strText, strNotAllowed))
                return true;
            // Both texts go into a single arg call, which replaces the markers in one pass. A "%2"
            // typed into the role name therefore stays as it is instead of being replaced by the
            // character list.
            if (bShowMessage)
                Prompter::warning(nullptr, tr("Invalid Character Found..."),
                                  tr("The role name\n'%1'\nis not valid.\nIt must not contain the character '%2'.")
                                      .arg(strText, strNotAllowed));
            return false;
        }
        break;
    }
    case INP_ROLE_PARAMETER:
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eNamePart: %1").arg(int(eNamePart)));
        return true;
    }
    // Stops at the first forbidden character, so a text with several of them brings up one
    // message, not a series.
    for (const QChar cChar : strText)
    {
        if (!isForbiddenRoleChar(cChar))
            continue;
        if (bShowMessage)
            critisizeThisChar(cChar, strText, eNamePart);
        return false;
    }
    return true;
    QM_GUARD_END(false)
}

void Role::critisizeThisChar(const QString& strChar, const QString& strText, ITEM_NAME_PARTS eNamePart) const
{
    QM_GUARD_BEGIN
    QString strMessage;
    switch (eNamePart)
    {
    case INP_ROLE_NAME:
        strMessage = tr("A role's name must not contain the char '%1'.\nPlease remove this character in: '%2'.");
        break;
    case INP_ROLE_PARAMETER:
        strMessage = tr("A role's parameter must not contain the char '%1'.\nPlease remove this character in: '%2'.");
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eNamePart: %1").arg(int(eNamePart)));
        return;
    }
    Prompter::warning(nullptr, tr("Invalid Character Found..."), strMessage.arg(strChar, strText));
    QM_GUARD_END_VOID
}

// Turns the character into its readable form first, so that a line feed appears as char(10) in the
// message.
void Role::critisizeThisChar(QChar cChar, const QString& strText, ITEM_NAME_PARTS eNamePart) const
{
    critisizeThisChar(nameOfChar(cChar), strText, eNamePart);
}

// ---------------------------------------------------------------------------
// Selection and deletion

void Role::setSelected(bool bSelect, bool bUpdateTableRow, bool bExclusive)
{
    QM_GUARD_BEGIN
    if (isSelected() == bSelect)
        return;
    OrganizationDB* pOrgaDB = getOrgaDB();
    // Clears the other four kinds of items but not the other roles; the role table is told about
    // exclusiveness further down.
    if (bExclusive && bSelect && pOrgaDB)
    {
        pOrgaDB->selectAllWorkgroups(false);
        pOrgaDB->selectAllDepartments(false);
        pOrgaDB->selectAllPersons(false);
        pOrgaDB->selectAllMaterials(false);
    }
    // Set before the table is told: if selecting the row leads back here with the same value, the
    // check at the top ends it.
    setSelectedFlag(bSelect);
    // The role table selects the row, as the person and material tables do.
    if (bUpdateTableRow && pOrgaDB)
    {
        if (Browser* pBrowser = pOrgaDB->getRoleBrowser())
            pBrowser->selectItem(this, bSelect, !bExclusive);
    }
    // Asked after the flag has changed, so that deselecting the last item is seen as nothing
    // selected.
    const bool bSomethingSelected = pOrgaDB ? pOrgaDB->isSomethingSelected() : false;
    if (pAppWin)
        pAppWin->setSomethingSelected(bSomethingSelected, bSomethingSelected, bSomethingSelected);
    QM_GUARD_END_VOID
}

bool Role::drop(DragPool* pDragPool)
{
    QM_GUARD_BEGIN
    if (!pDragPool)
        return false;
    switch (pDragPool->whatIsIn())
    {
    case DP_PERSONS:
    case DP_CARD_PERSON:
    case DP_UNUSED_4:
    case DP_UNUSED_5:
    case DP_UNUSED_6:
    case DP_ADDRESS_BOOK_PERSONS:
    case DP_TILE_PERSON:
        return dropPersons(pDragPool);
    case DP_COLOR:
        // An invalid colour is ignored, but the drop still counts as handled.
        if (pDragPool->getColor().isValid())
            setBkdColor(pDragPool->getColor());
        return true;
    case DP_KEYWORDS:
        return addKeywords(pDragPool->getKeywords(), true);
    case DP_CATEGORIES:
        return addCategories(pDragPool->getCategories(), true);
    default:
        // Roles dropped on a role are the database's business (they are
        // created below this role's path); nothing else becomes a holder.
        return false;
    }
    QM_GUARD_END(false)
}

// Adds the dropped persons to the present holders and replaces nobody.
bool Role::dropPersons(DragPool* pDragPool)
{
    // Persons of another database hold this role through their namesakes
    // here: a holder must be a person of the role's own database.
    return addMembersFromDragPool(pDragPool, ORGA_ITEM_PERSON, false);
}

// The holders let go first, while the role is still a normal item; then it is marked as deleted
// and reported to the database. If a holder refuses, false is returned and the role is not marked.
// The object itself is not freed here.
bool Role::doDelete()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return false;
    }
    if (!deleteRoleEverywhere(this, pOrgaDB))
        return false;
    setDeleted();
    pOrgaDB->itemDeleted(this);
    return true;
    QM_GUARD_END(false)
}

// Removes the role from the persons who hold it. The role object and its entry in the database are
// left to doDelete.
bool Role::deleteRoleEverywhere(Role* pRole, OrganizationDB* pOrgaDB)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB || !pRole)
        return false;
    bool bResult = true;
    // An array first: each holder's call back takes it out of the member list.
    for (Item* pItem : pRole->getMembers().getMembersAsArray())
    {
        // The call stands to the left of &&, so it runs even after an earlier failure: with three
        // holders of whom the first refuses, the other two are still asked and the result is
        // false.
        if (pItem && pItem->getItemType() == ORGA_ITEM_PERSON)
            bResult = static_cast<Person*>(pItem)->removeRole(pRole, false) && bResult;
    }
    return bResult;
    QM_GUARD_END(false)
}

// ---------------------------------------------------------------------------
// Photo, manager, dirty mark

QString Role::computePhotoFileName(const QString& strName, const QString& strParameter)
{
    QM_GUARD_BEGIN
    QString strFileName = QStringLiteral("Role.") + strName;
    // This is the argument, which hides the member of the same name. Sales with EU gives
    // Role.Sales.EU, and without a parameter Role.Sales.
    if (!strParameter.isEmpty())
        strFileName += QLatin1Char('.') + strParameter;
    return strFileName;
    QM_GUARD_END(QString())
}

QString Role::computePhotoFileName() const
{
    return computePhotoFileName(getName(false, false, false), strParameter);
}

// Group declares this as pure virtual, so a role has to define it to be created at all. It takes
// no manager away and therefore answers false.
bool Role::removeManager(Person*, bool)
{
    return false;
}

// The database is told on each call, even when the role is already dirty, while the mark is set
// just the first time. During loading and for clipboard copies the database hears nothing, but the
// mark is still set.
void Role::setDirty()
{
    QM_GUARD_BEGIN
    OrganizationDB* pOrgaDB = getOrgaDB();
    if (pOrgaDB && !pOrgaDB->isLoading() && !isClipboardCopy())
        pOrgaDB->itemChanged(this);
    if (!isDirty())
        DirtyMarker::setDirty();
    QM_GUARD_END_VOID
}
