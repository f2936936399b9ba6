// Creating items and taking over item objects built elsewhere for this
// database (clipboard copies, dropped items). Every creation first looks for
// an item with the same identifying name and answers that one, so that no
// item is ever duplicated; new items are filed sorted and marked for saving.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DepartmentGraph/DepartmentGraph.h"
#include "ExplorerMDI/ExplorerMDI.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Prompt/Prompter.h"
#include "WorkgroupGraph/WorkgroupGraph.h"
#include "log4cxx/LogMacros.h"

namespace
{
// The middle initial of a name typed as one text: the first word of exactly
// one character. Answers its position in the name, -1 without one.
int findMiddleInitial(const QString& strName, QString* pstrInitial)
{
    // Blanks separate the words, so n blanks give n + 1 sections, hence the inclusive bound. Two
    // blanks in a row give an empty section, which the length test skips.
    const int iSpaces = strName.count(QLatin1Char(' '));
    for (int i = 0; i <= iSpaces; ++i)
    {
        const QString strWord = strName.section(QLatin1Char(' '), i, i);
        if (strWord.length() != 1)
            continue;
        // A word in the middle is searched with a blank on both sides, so the same letter inside a
        // longer word is not taken for it. In "John F Kennedy" the word at i = 1 gives " F ",
        // found at 4; stepping over the blank answers 5.
        QString strPattern;
        if (i == 0)
            strPattern = strWord + QLatin1Char(' ');
        else if (i < iSpaces)
            strPattern = QLatin1Char(' ') + strWord + QLatin1Char(' ');
        else
            strPattern = QLatin1Char(' ') + strWord;
        int iPos = strName.indexOf(strPattern, 0, Qt::CaseSensitive);
        if (iPos < 0)
            continue;
        // The position of the initial itself, not of the blank before it.
        if (i > 0)
            ++iPos;
        *pstrInitial = strWord;
        return iPos;
    }
    return -1;
}
} // namespace

// True means refused, and callers then leave at once. The refusal is logged in either case;
// bTellUser only decides about the message box. Callers ask before they build or file an object,
// so a refusal leaves nothing to undo.
bool OrganizationDB::isCreatingRefused(QWidget* pParent, bool bTellUser) const
{
    if (isCreatingAllowed())
        return false;
    QM_LOG_WARN(QStringLiteral("No right to create documents in this database: creation refused"));
    if (bTellUser)
    {
        AppWin::endWait();
        Prompter::information(pParent, tr("Creating Items"),
                              tr("You are not allowed to create items in this database."), QMessageBox::Ok);
    }
    return true;
}

// Builds a person from one typed text. A person already known under that full name is answered
// instead, even without the right to create. Otherwise the text is split into first name, initial
// and last name, the person is filed, and a department named in the text is attached afterwards.
// nullptr means empty text, no right or a failed insertion.
Person* OrganizationDB::createAPerson(QString strName, QWidget* pParent)
{
    QM_GUARD_BEGIN
    Q_UNUSED(pParent)
    if (Person* pExisting = getPersonByFullName(strName, true))
        return pExisting;
    if (strName.trimmed().isEmpty())
    {
        QM_WARN_EMPTY(strName);
        return nullptr;
    }
    if (isCreatingRefused(pParent, false))
        return nullptr;

    QString strFirstName;
    QString strMiddleInitial;
    QString strLastName;
    // For "John F Kennedy" the answer is 5: the first 5 characters without the trailing blank give
    // "John", and the text from position 7, past the initial and its blank, gives "Kennedy". With
    // "John F" position 7 lies behind the end and the last name stays empty.
    const int iInitial = findMiddleInitial(strName, &strMiddleInitial);
    if (iInitial >= 0)
    {
        strFirstName = strName.left(iInitial);
        Functions::eraseTrailingChars(&strFirstName, QLatin1Char(' '));
        strLastName = strName.mid(iInitial + 2).simplified();
    }
    else
    {
        // Without an initial the last word is the last name and the rest the first name: "Anna
        // Maria Schmidt" gives "Anna Maria" and "Schmidt", a single word only a last name.
        // Trailing blanks go first, because the empty section behind them would be taken as the
        // last name.
        QString strTrimmed = strName;
        Functions::eraseTrailingChars(&strTrimmed, QLatin1Char(' '));
        strLastName = strTrimmed.section(QLatin1Char(' '), -1).simplified();
        strFirstName = strTrimmed.section(QLatin1Char(' '), 0, -2).simplified();
    }
    // Several full names may come as one text, separated by ';'.
    Person* pPerson = new Person(this, strFirstName, strMiddleInitial, strLastName,
                                 strName.split(QLatin1Char(';'), Qt::KeepEmptyParts), nullptr, nullptr, false, true, 3);
    // After a failed insertion the object still belongs to this method, which frees it. The marks
    // for saving are set only after success.
    if (!insertPersonSorted(pPerson, false, true))
    {
        delete pPerson;
        return nullptr;
    }
    pPerson->setNew();
    pPerson->setDirty();
    // Only the first of several names separated by ';' is searched for a department. The result is
    // ignored: a person without a department is still a created person.
    takeDepartmentFromHierName(pPerson, strName.section(QLatin1Char(';'), 0, 0), pParent);
    somethingChanged();
    return pPerson;
    QM_GUARD_END(nullptr)
}

// Reads the units, organisation and country that follow the common name in a '/'-separated name,
// has askGenerateDepartmentsFromThisID turn them into a department path, and links person and
// department. False means that nothing was linked, which is normal for a plain name.
bool OrganizationDB::takeDepartmentFromHierName(Person* pPerson, const QString& strHierName, QWidget* pParent)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_WARN_NULL(pPerson);
        return false;
    }
    if (!strHierName.contains(QLatin1Char('/')) || !supportsDepartments())
        return false;
    // Common name, units ('/'-joined, lowest first), organisation, country.
    const QStringList strListParts = Functions::splitOrganizationsAndDepartments(strHierName, QLatin1Char('/'));
    // value() answers an empty string for an index past the end, so a name with fewer parts needs
    // no length check.
    const QString strUnits = strListParts.value(1);
    const QString strOrganization = strListParts.value(2);
    const QString strCountry = strListParts.value(3);
    if (strUnits.isEmpty() && strOrganization.isEmpty() && strCountry.isEmpty())
        return false;
    const QString strPath =
        askGenerateDepartmentsFromThisID(strCountry, strOrganization, strUnits, strHierName, pParent);
    Department* pDepartment = strPath.isEmpty() ? nullptr : getDepartmentBySortKey(strPath);
    if (!pDepartment)
        return false;
    pPerson->addToDepartment(pDepartment, false, false, false, true);
    pDepartment->addMember(pPerson, false, false);
    return true;
    QM_GUARD_END(false)
}

// Creates a person from separate fields. At least one short name is required; full names may be
// missing and are then put together from the parts. That list is taken by value, so the added name
// does not reach the caller's list. Missing names and a missing right are told to the user and
// give nullptr.
Person* OrganizationDB::createAPerson(const QString& strLastName, const QString& strFirstName,
                                      const QString& strInitials, QStringList strListFullNames,
                                      const QStringList& strListShortNames, const QString& strGender,
                                      const QString& strPosition, const QStringList& strListTelephoneNumbers,
                                      const QString& strMobileNumber, const QString& strEMailAddress,
                                      const QString& strStatus, Country* pCountry, Language* pLanguage,
                                      QWidget* pParent)
{
    QM_GUARD_BEGIN
    if (strListFullNames.isEmpty())
    {
        // "Anna", "M" and "Berg" give "Anna M Berg". With a last name alone the joining blank
        // leads, " Berg", and trimming removes it; with no part at all the text is empty and no
        // person is created.
        QString strFullName = strFirstName;
        if (!strInitials.isEmpty())
            strFullName += QLatin1Char(' ') + strInitials;
        if (!strLastName.isEmpty())
            strFullName += QLatin1Char(' ') + strLastName;
        strFullName = strFullName.trimmed();
        if (strFullName.isEmpty())
        {
            Prompter::information(pParent, tr("No Name Specified"), tr("The person must have a name."),
                                  QMessageBox::Ok);
            return nullptr;
        }
        strListFullNames.append(strFullName);
    }
    if (strListShortNames.isEmpty())
    {
        Prompter::information(pParent, tr("No Short Name Specified"), tr("The person must have a short name."),
                              QMessageBox::Ok);
        return nullptr;
    }
    if (isCreatingRefused(pParent, true))
        return nullptr;
    QList<Language*> aListLanguages;
    if (pLanguage)
        aListLanguages.append(pLanguage);
    Person* pPerson =
        new Person(this, strFirstName, strInitials, strLastName, strListFullNames, strListShortNames, QString(),
                   strEMailAddress, strListTelephoneNumbers, QString(), strMobileNumber, QString(), false, true,
                   QStringList(), QStringList(), QPixmap(), QString(), QColor(Qt::white), QString(), QString(),
                   Person::getSexFromString(strGender), getPersonStatusFromLabel(strStatus), aListLanguages, pCountry,
                   strPosition, QString(), QStringList(), QString(), QDate(1900, 1, 1), QList<Tag*>(),
                   QList<Tag*>(), 3);
    if (!insertPersonSorted(pPerson, false, true))
    {
        delete pPerson;
        return nullptr;
    }
    pPerson->setNew();
    pPerson->setDirty();
    somethingChanged();
    return pPerson;
    QM_GUARD_END(nullptr)
}

Role* OrganizationDB::createARole(const QString& strName, const QString& strParameter)
{
    return createARole(strName, strParameter, QString(), nullptr);
}

// A role is identified by name and parameter together, so the same name can be used again with
// another parameter. If the pair is taken, the user is told and nullptr comes back, not the
// existing role.
Role* OrganizationDB::createARole(const QString& strName, const QString& strParameter,
                                  const QString& strDescription, QWidget* pParent)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
    {
        Prompter::information(pParent, tr("Missing Name"), tr("A role must have a name."), QMessageBox::Ok);
        return nullptr;
    }
    // The key carries the delimiter only when there is a parameter; a role without one is looked
    // up by its bare name.
    QString strKey = strName;
    if (!strParameter.isEmpty())
        strKey += cRolePathDelimiter + strParameter;
    if (getRoleByName(strKey))
    {
        Prompter::information(pParent, tr("New Role"), tr("The role '%1' already exists.").arg(strKey),
                              QMessageBox::Ok);
        return nullptr;
    }
    if (isCreatingRefused(pParent, true))
        return nullptr;
    Role* pRole = new Role(this, strName, strParameter);
    pRole->setDescription(strDescription);
    pRole->setBkdColor(QColor(225, 225, 239));
    pRole->setFontColor(QColor(Qt::black));
    pRole->setIcon(902);
    if (!insertRoleSorted(pRole, false, true))
    {
        delete pRole;
        return nullptr;
    }
    pRole->setNew();
    pRole->setDirty();
    somethingChanged();
    return pRole;
    QM_GUARD_END(nullptr)
}

// A name already in use is reported and gives nullptr, not the existing material. The object is
// built only after the checks, so the early exits have nothing to free, while a failed insertion
// frees it here.
Material* OrganizationDB::createAMaterial(const QString& strName, const QStringList& strListShortNames,
                                          const QString& strType, double fCapacity, const QString& strDescription,
                                          QWidget* pParent)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
    {
        Prompter::information(pParent, tr("Missing Name"), tr("The material resource needs a name"),
                              QMessageBox::Ok);
        return nullptr;
    }
    if (getMaterialByName(strName))
    {
        Prompter::information(pParent, tr("New Material Resource"),
                              tr("The material resource '%1' already exists.").arg(strName), QMessageBox::Ok);
        return nullptr;
    }
    if (isCreatingRefused(pParent, true))
        return nullptr;
    Material* pMaterial = new Material(this, strName, strListShortNames, strDescription, QString(), false, QPixmap(),
                                       QString(), QColor(Qt::lightGray), QString(), QString(), fCapacity,
                                       getMaterialTypeFromLabel(strType), QStringList(), QStringList(),
                                       QList<Tag*>(), QList<Tag*>(), 73);
    // Here the marks are set before filing, unlike with persons, roles and workgroups; on failure
    // they go with the object.
    pMaterial->setNew();
    pMaterial->setDirty();
    if (!insertMaterialSorted(pMaterial, false, true))
    {
        delete pMaterial;
        return nullptr;
    }
    somethingChanged();
    return pMaterial;
    QM_GUARD_END(nullptr)
}

// Manager and graph come after the workgroup is filed, so a failed insertion leaves neither a
// manager link nor a graph entry behind. An empty name, a name in use, a missing right or a failed
// insertion gives nullptr.
Workgroup* OrganizationDB::createAWorkgroup(const QString& strName, const QString& strManagerName,
                                            const QString& strType, const QString& strDescription, QWidget* pParent)
{
    QM_GUARD_BEGIN
    if (strName.isEmpty())
    {
        Prompter::information(pParent, tr("Missing Name"), tr("The workgroup needs a name."), QMessageBox::Ok);
        return nullptr;
    }
    if (getWorkgroupByName(strName))
    {
        Prompter::information(pParent, tr("New Workgroup"), tr("A workgroup '%1' already exists.").arg(strName),
                              QMessageBox::Ok);
        return nullptr;
    }
    if (isCreatingRefused(pParent, true))
        return nullptr;
    Workgroup* pWorkgroup = new Workgroup(this, strName, QStringList(), nullptr, strDescription, QString(), false,
                                          true, QStringList(), QStringList(), QColor(Qt::white), QColor(Qt::black),
                                          true, QPixmap(), QString(), QString(), QString(),
                                          getWorkgroupTypeFromDisplayString(strType), QList<Tag*>(), QList<Tag*>(),
                                          901);
    if (!insertWorkgroupSorted(pWorkgroup, false, true))
    {
        delete pWorkgroup;
        return nullptr;
    }
    pWorkgroup->setNew();
    pWorkgroup->setDirty();
    // No load pass follows that would resolve a kept name: the manager is
    // looked up (and, when unknown, offered for creation) at once.
    if (!strManagerName.isEmpty())
        pWorkgroup->setManager(strManagerName, true, true);
    if (WorkgroupGraph* pGraph = getWorkgroupGraph())
        pGraph->insertNewWorkgroup(pWorkgroup, true);
    somethingChanged();
    return pWorkgroup;
    QM_GUARD_END(nullptr)
}

// Tries the translated base name, then the same with 2, 3 and so on until no workgroup has it. The
// title is not reserved: two calls without a creation in between give the same one.
QString OrganizationDB::getUniqueWorkgroupTitle() const
{
    QM_GUARD_BEGIN
    const QString strBase = tr("unnamed");
    QString strTitle = strBase;
    for (int i = 2; getWorkgroupByName(strTitle); ++i)
        strTitle = strBase + QString::number(i);
    return strTitle;
    QM_GUARD_END(QString())
}

// Same numbering as for workgroups, tested against department names: with "unnamed" and "unnamed2"
// taken the answer is "unnamed3".
QString OrganizationDB::getUniqueDepartmentTitle() const
{
    QM_GUARD_BEGIN
    const QString strBase = tr("unnamed");
    QString strTitle = strBase;
    for (int i = 2; doesADeptWithThisNameExist(strTitle, nullptr); ++i)
        strTitle = strBase + QString::number(i);
    return strTitle;
    QM_GUARD_END(QString())
}

// ---- taking over item objects ----

bool OrganizationDB::takeBackFromDeletionList(Item* pItem)
{
    // An item cut here and pasted back must not lose its stored document
    // at the next save, which deletes the documents of the listed items.
    if (getDeletedItems(pItem->getItemType()).contains(pItem))
        removeFromDeletionList(pItem);
    // Done for an item that was not listed as well, so that no integrated item goes on being
    // marked as deleted.
    pItem->resetDeleted();
    return true;
}

// If another person already has the first full name, the answer is true although pPerson was not
// filed. Otherwise the person is filed unless already a member, taken off the deletion list and
// removed from its departments and workgroups. The two unnamed parameters have no effect.
bool OrganizationDB::integratePerson(Person* pPerson, bool, bool)
{
    QM_GUARD_BEGIN
    if (!pPerson)
    {
        QM_WARN_NULL(pPerson);
        return false;
    }
    if (Person* pExisting = getPersonByFullName(pPerson->getFirstFullName(), true))
        if (pExisting != pPerson)
            return true;
    if (isCreatingRefused(nullptr, false))
        return false;
    bool bResult = aPersons.hasMember(pPerson) || insertPersonSorted(pPerson, false, false);
    takeBackFromDeletionList(pPerson);
    // The call stands left of &&, so it runs even after an earlier failure; the other way round a
    // false bResult would skip it.
    bResult = pPerson->removeFromAllDepartments(false) && bResult;
    bResult = pPerson->removeFromAllWorkgroups(false) && bResult;
    // Back in the database, back in the open views, as a new item is.
    if (bResult)
        itemAdded(pPerson);
    return bResult;
    QM_GUARD_END(false)
}

// Works like integratePerson, with the name as identity. Whether leaving the workgroups and
// departments succeeded does not count here; only the filing decides the answer.
bool OrganizationDB::integrateMaterial(Material* pMaterial, bool, bool)
{
    QM_GUARD_BEGIN
    if (!pMaterial)
    {
        QM_LOG_ERROR("pMaterial is NULL");
        return false;
    }
    if (Material* pExisting = getMaterialByName(pMaterial->getName(false, false, false)))
        if (pExisting != pMaterial)
            return true;
    if (isCreatingRefused(nullptr, false))
        return false;
    bool bResult = aMaterials.hasMember(pMaterial) || insertMaterialSorted(pMaterial, false, false);
    takeBackFromDeletionList(pMaterial);
    pMaterial->removeFromAllWorkgroups(false);
    pMaterial->removeFromAllDepartments(false);
    if (bResult)
        itemAdded(pMaterial);
    return bResult;
    QM_GUARD_END(false)
}

// The role comes back without members and unselected. Its identity is the sort key; another role
// with the same key gives true without pRole being filed.
bool OrganizationDB::integrateRole(Role* pRole, bool, bool)
{
    QM_GUARD_BEGIN
    if (!pRole)
    {
        QM_LOG_ERROR("pRole is NULL");
        return false;
    }
    if (Role* pExisting = getRoleByName(pRole->getSortKey()))
        if (pExisting != pRole)
            return true;
    if (isCreatingRefused(nullptr, false))
        return false;
    bool bResult = aRoles.hasMember(pRole) || insertRoleSorted(pRole, false, false);
    takeBackFromDeletionList(pRole);
    pRole->removeAllMembers(false);
    pRole->setSelectedFlag(false);
    if (bResult)
        itemAdded(pRole);
    return bResult;
    QM_GUARD_END(false)
}

// The department is looked up by its sort key and comes back on its own, without parent or
// sub-departments; its old place in the hierarchy is not restored.
bool OrganizationDB::integrateDepartment(Department* pDepartment, bool, bool, bool)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_WARN_NULL(pDepartment);
        return false;
    }
    if (Department* pExisting = getDepartmentBySortKey(pDepartment->getSortKey()))
        if (pExisting != pDepartment)
            return true;
    if (isCreatingRefused(nullptr, false))
        return false;
    bool bResult = aDepartments.hasIdenticalMember(pDepartment) || insertDepartmentSorted(pDepartment, false, false);
    takeBackFromDeletionList(pDepartment);
    // These links are reset before itemAdded and the chart hear of the department, so both meet it
    // already detached.
    pDepartment->setActLevel(-1, false);
    pDepartment->setParentDepartment(nullptr, -1);
    pDepartment->setNoSubDepartment();
    pDepartment->setSelectedFlag(false);
    if (bResult)
        itemAdded(pDepartment);
    // Taken back, it stands in an open chart again.
    if (DepartmentGraph* pDepartmentGraph = getDepartmentGraph())
        pDepartmentGraph->departmentAdded(pDepartment);
    return bResult;
    QM_GUARD_END(false)
}

// The lookup includes the additional names. The workgroup loses its old control and parent links,
// and it enters the graph only if bShowInGraph is set and a graph exists.
bool OrganizationDB::integrateWorkgroup(Workgroup* pWorkgroup, bool, bool bShowInGraph, bool)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("pWorkgroup is NULL");
        return false;
    }
    if (Workgroup* pExisting = getWorkgroupByNames(pWorkgroup->getName(false, false, false),
                                                   pWorkgroup->getAdditionalNames()))
        if (pExisting != pWorkgroup)
            return true;
    if (isCreatingRefused(nullptr, false))
        return false;
    bool bResult = aWorkgroups.hasMember(pWorkgroup) || insertWorkgroupSorted(pWorkgroup, false, false);
    takeBackFromDeletionList(pWorkgroup);
    pWorkgroup->setSelectedFlag(false);
    pWorkgroup->setWorkgroupControl(nullptr);
    pWorkgroup->resetParentWorkgroups();
    pWorkgroup->clearDropParentWorkgroups();
    if (bResult)
        itemAdded(pWorkgroup);
    // A failure in the graph turns the answer to false, though the workgroup stays filed in the
    // database.
    if (bShowInGraph)
        if (WorkgroupGraph* pGraph = getWorkgroupGraph())
            bResult = pGraph->insertNewWorkgroup(pWorkgroup, false) && bResult;
    return bResult;
    QM_GUARD_END(false)
}
