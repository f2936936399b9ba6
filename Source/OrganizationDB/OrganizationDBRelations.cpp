// Department paths in the database's internal form (the names from the top
// down, joined by the database's own department delimiter, never the
// platform's directory separator), their levels, and the parent levels that
// workgroup records name.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Dialogs/DlgAskGenerateDepartmentsFromIDs.h"
#include "Dialogs/DlgTakeDepartmentFromHierID.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <algorithm>

// Not asked yet in this run.
int OrganizationDB::eEvaluateHierID = DlgTakeDepartmentFromHierID::ANSWER_NOT_ASKED;

// Brings a path into the internal form. With / as delimiter, "/Sales / EMEA;North/" loses its
// outer delimiters, the semicolon becomes a comma and the blanks around the delimiter go, which
// gives "Sales/EMEA,North". With bCutLastLevel "Sales" is left, and bAppendDelimiter turns that
// into "Sales/".
QString OrganizationDB::convertDepartmentPathToKTInternal(const QString& strPath, bool bCutLastLevel,
                                                          bool bAppendDelimiter) const
{
    QM_GUARD_BEGIN
    const QChar d = cDepartmentPathDelimiter;
    const QString strD(d);
    QString strResult = strPath;
    Functions::trim(&strResult, d);
    if (strResult.isEmpty())
        return QString();
    // One pass each, in this order.
    strResult.replace(strD + strD, strD);
    // A semicolon separates entries where stored lists are read, so it can't stay inside a
    // department name.
    strResult.replace(QLatin1Char(';'), QLatin1Char(','));
    strResult.replace(QStringLiteral("  "), QStringLiteral(" "));
    strResult.replace(QLatin1Char('\n'), d);
    strResult.replace(QLatin1Char(' ') + strD, strD);
    strResult.replace(strD + QLatin1Char(' '), strD);
    strResult = strResult.trimmed();
    // Needed a second time because the newline step can create a new delimiter at the end:
    // "Sales\n" has become "Sales/" by now.
    Functions::eraseTrailingChars(&strResult, d);
    // A path of a single level has nothing above it, so cutting its last level leaves an empty
    // path.
    if (bCutLastLevel)
        strResult = strResult.contains(d) ? Functions::removeLastToken(strResult, d) : QString();
    if (strResult == QStringLiteral("."))
        strResult.clear();
    // An empty path stays empty; otherwise callers would get a lone delimiter that looks like a
    // path.
    if (bAppendDelimiter && !strResult.isEmpty())
        strResult += d;
    return strResult;
    QM_GUARD_END(QString())
}

// Returns just the converted paths that differ from their input. Paths already in internal form
// are left out, so the result is no complete list, and an empty one means that no path had to
// change. The list is taken by value, so sorting leaves the caller's order alone.
QStringList OrganizationDB::convertDepartmentPathsToKTInternal(QStringList strListPaths, bool, bool) const
{
    QM_GUARD_BEGIN
    std::sort(strListPaths.begin(), strListPaths.end(), [](const QString& strA, const QString& strB) {
        return QString::compare(strA, strB, Qt::CaseInsensitive) < 0;
    });
    // Compares with case, unlike the sort above: "Sales" and "sales" end up side by side but both
    // remain.
    strListPaths.removeDuplicates();
    QStringList strListResult;
    for (const QString& strPath : qAsConst(strListPaths))
    {
        if (strPath.isEmpty())
            continue;
        const QString strConverted = convertDepartmentPathToKTInternal(strPath, false, false);
        if (strConverted != strPath)
            strListResult.append(strConverted);
    }
    return strListResult;
    QM_GUARD_END(QStringList())
}

// Gives the path of each level from the top down: "A/B/C" becomes "A", "A/B", "A/B/C". Parents
// stand before their children, and buildDepartmentsOfThisPath depends on that order. Empty parts
// are skipped, so a leading, doubled or trailing delimiter adds no level.
QStringList OrganizationDB::getDepartmentsOfPathWithPaths(const QString& strPath, QChar cDelimiter) const
{
    QM_GUARD_BEGIN
    QStringList strListLevels;
    if (strPath.isEmpty())
        return strListLevels;
    QString strLevel;
    for (const QString& strPart : strPath.split(cDelimiter, Qt::SkipEmptyParts))
    {
        if (!strLevel.isEmpty())
            strLevel += cDelimiter;
        strLevel += strPart;
        strListLevels.append(strLevel);
    }
    return strListLevels;
    QM_GUARD_END(QStringList())
}

// Reduces each path to the name of the level above the last one. This presumes that stored paths
// end with a delimiter.
QStringList OrganizationDB::shortenWorkgroupPaths(const QStringList& strListPaths) const
{
    QM_GUARD_BEGIN
    QStringList strListResult;
    for (const QString& strPath : strListPaths)
    {
        if (strPath.isEmpty())
            continue;
        // With / as delimiter, "X/A/W/" has three, so section 1, "A", is taken: the parent of W.
        // "W/" has one delimiter and so no parent, and is dropped.
        const int iDelimiters = strPath.count(cDepartmentPathDelimiter);
        if (iDelimiters < 2)
            continue;
        strListResult.append(strPath.section(cDepartmentPathDelimiter, iDelimiters - 2, iDelimiters - 2));
    }
    return strListResult;
    QM_GUARD_END(QStringList())
}

// ---- the resolution pass ----

bool OrganizationDB::computeRelations()
{
    // Turns the names kept by the record readers into links between items. The result says whether
    // departments were created, not whether the pass succeeded: failed steps are named in the log
    // and the later ones still run.
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Computing relations..."));
    // 2. Departments that the stored paths name but no record holds.
    bool bCreated = false;
    if (pDBMapper)
    {
        AppWin::showWait(tr("Checking if departments are missing..."));
        // Comes before the structure step so that departments created here are already present
        // when the structure is computed.
        bCreated = aDepartments.createMissingDepartmentsOnStartup(nullptr) > 0;
        AppWin::endWait();
    }
    // The steps after it report their failures themselves and do not stop
    // the pass; they are logged together here so none goes unseen.
    QStringList strListFailed;
    // 3.
    AppWin::showWait(tr("Computing department structure..."));
    if (!aDepartments.computeDepartmentRelations())
        strListFailed << QStringLiteral("department structure");
    AppWin::endWait();
    // 4.
    if (!computeDepartmentMembersAndManagers())
        strListFailed << QStringLiteral("department members");
    // 5.
    AppWin::showWait(tr("Extracting person memberships..."));
    if (!aPersons.computeMembershipsOnStart())
        strListFailed << QStringLiteral("person memberships");
    AppWin::endWait();
    // 6.
    AppWin::showWait(tr("Extracting material-resource memberships..."));
    if (!aMaterials.computeMembershipsOnStart())
        strListFailed << QStringLiteral("material-resource memberships");
    AppWin::endWait();
    // 7. - 10.
    if (!computeWorkgroupRelations())
        strListFailed << QStringLiteral("workgroup relations");
    // Runs after the workgroup relations: where a mapping mixes sub-workgroups and members in one
    // list, the sub-workgroup step has its turn at that list first.
    if (!computeWorkgroupMembersAndManagers())
        strListFailed << QStringLiteral("workgroup members");
    if (!computeRoleHolders())
        strListFailed << QStringLiteral("role holders");
    if (!computeStandIns())
        strListFailed << QStringLiteral("stand-ins");
    if (!strListFailed.isEmpty())
        QM_LOG_WARN(QStringLiteral("Some relations could not be resolved completely: ") +
                    strListFailed.join(QStringLiteral(", ")));
    // 11.
    bLoading = false;
    // Closes the wait message opened at the very start. The steps open and close their own in
    // between, so each showWait needs its endWait.
    AppWin::endWait();
    return bCreated;
    QM_GUARD_END(false)
}

// Without a mapping there is nothing to extract and the step counts as done. With one, members and
// managers are handled separately, since a mapping can keep either of them in the person records,
// and then the extraction from the departments is skipped.
bool OrganizationDB::computeDepartmentMembersAndManagers()
{
    QM_GUARD_BEGIN
    if (!pDBMapper)
        return true;
    AppWin::showWait(tr("Computing department members..."));
    bool bResult = true;
    // The call stands left of the && throughout this method, so a failure with the members doesn't
    // keep the managers from being extracted.
    if (!pDBMapper->isUnitMembersStandInPersonDocs())
        bResult = aDepartments.extractTempMembersOnStart(pMissingObjectsOnStart, false) && bResult;
    if (!pDBMapper->isUnitManagersStandInPersonDocs())
        bResult = aDepartments.extractTempManagerOnStart(pMissingObjectsOnStart, false) && bResult;
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// The hierarchy can be known from either side. A mapping may name the sub-workgroups, the parents
// or both, so the two checks are independent and both extractions can run. Without a mapping the
// parents are used.
bool OrganizationDB::computeWorkgroupRelations()
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Computing workgroup relations..."));
    if (pDBMapper)
    {
        // The mixed case is passed on as a flag because the list then holds members as well as
        // sub-workgroups.
        if (pDBMapper->isOnlySubWGsAreKnownPerWG() || pDBMapper->isSubWGsAndWGMembersAreMixed())
            aWorkgroups.extractSubWorkgroupRelations(pDBMapper->isSubWGsAndWGMembersAreMixed(), false);
        if (pDBMapper->isParentWGsAreKnownPerWG())
            aWorkgroups.extractParentWorkgroupRelations(false);
    }
    else
        aWorkgroups.extractParentWorkgroupRelations(false);
    // The workgroup graph arranges itself when it is shown.
    AppWin::endWait();
    // Lets waiting events run for up to 50 ms so that the window keeps responding. Only socket
    // notifiers are held back; user input is not, so handlers can run while the relations are
    // still incomplete.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 50);
    return true;
    QM_GUARD_END(false)
}

// Follows the pattern of the department step: nothing to do without a mapping, and members or
// managers kept in the person records are not extracted here.
bool OrganizationDB::computeWorkgroupMembersAndManagers()
{
    QM_GUARD_BEGIN
    if (!pDBMapper)
        return true;
    AppWin::showWait(tr("Computing workgroup members..."));
    if (!pDBMapper->isWGMembersStandInPersonDocs())
        aWorkgroups.extractTempWorkgroupMembers(pMissingObjectsOnStart, false);
    if (!pDBMapper->isWGManagersStandInPersonDocs())
        aWorkgroups.extractTempWorkgroupManagers(pMissingObjectsOnStart, false);
    AppWin::endWait();
    return true;
    QM_GUARD_END(false)
}

// Returns true without work in two cases: there is no mapping, or the holders are kept in the
// person records.
bool OrganizationDB::computeRoleHolders()
{
    QM_GUARD_BEGIN
    if (!pDBMapper || pDBMapper->isRoleHoldersStandInPersonDocs())
        return true;
    return aRoles.extractTempRoleHoldersOnStart(pMissingObjectsOnStart, false);
    QM_GUARD_END(false)
}

bool OrganizationDB::computeStandIns()
{
    QM_GUARD_BEGIN
    AppWin::showWait(tr("Extracting stand-in relations..."));
    bool bResult = aPersons.extractStandIns();
    bResult = aMaterials.extractStandIns() && bResult;
    bResult = aDepartments.extractStandIns() && bResult;
    bResult = aRoles.extractStandIns() && bResult;
    bResult = aWorkgroups.extractStandIns() && bResult;
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// ---- building paths ----

Department* OrganizationDB::buildDepartmentsOfThisPath(const QString& strPath, bool bAsk, QWidget* pParent)
{
    // Walks the path from the top and returns the department of its last level. With "A/B/C" and
    // only "A" present, "A" is found and becomes the parent of the new "A/B", which in turn
    // becomes the parent of "A/B/C". An empty path has no levels and gives null.
    QM_GUARD_BEGIN
    Department* pPrevious = nullptr;
    for (const QString& strLevel : getDepartmentsOfPathWithPaths(strPath, cDepartmentPathDelimiter))
    {
        // The lookup uses the full path of the level, not its bare name, so departments of the
        // same name under different parents stay apart.
        if (Department* pFound = getDepartmentBySortKey(strLevel))
        {
            pPrevious = pFound;
            continue;
        }
        if (bAsk)
        {
            // The user's answer is needed, so the wait message is ended first. A refusal ends the
            // walk with null, but levels created before it stay.
            AppWin::endWait();
            if (Prompter::question(nullptr, tr("Create Department?"),
                                   tr("The department '%1'\ndoes not exist.\n\nShall it be created?").arg(strLevel),
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
                return nullptr;
        }
        Department* pCreated = createADepartment(strLevel, false, QString(), true, false, pParent, QString());
        // Skipped if createADepartment has already set the right parent. Otherwise both sides are
        // linked, the child to its parent and the parent to its child, so that neither view of the
        // tree lacks the other.
        if (pCreated && pPrevious && pCreated->getParentDepartment() != pPrevious)
        {
            pCreated->setParentDepartment(pPrevious, -1);
            pPrevious->addSubDepartment(pCreated, false);
        }
        pPrevious = pCreated;
    }
    return pPrevious;
    QM_GUARD_END(nullptr)
}

bool OrganizationDB::askGenerateDepartmentsFromHierIDs(QWidget*, bool* pbOrganization, bool* pbCountry,
                                                       bool* pbCountryBelowOrganization, const QString& strSample)
{
    // The three results are written only after a Yes. On any other answer the caller's values stay
    // as they were, so they must not be read when false is returned.
    QM_GUARD_BEGIN
    if (!pbOrganization || !pbCountry || !pbCountryBelowOrganization)
        return false;
    DlgAskGenerateDepartmentsFromIDs aDialog(pAppWin, supportsDepartments(), strSample);
    const int iReturn = aDialog.exec();
    // Delivers the pending repaint at once, so that the area the dialog covered is redrawn before
    // the caller goes on with its work.
    if (pAppWin)
        QCoreApplication::sendPostedEvents(pAppWin, QEvent::UpdateRequest);
    if (iReturn != QMessageBox::Yes)
        return false;
    *pbOrganization = aDialog.isIncludeOrganization();
    *pbCountry = aDialog.isIncludeCountry();
    *pbCountryBelowOrganization = aDialog.isCountryBelowOrganization();
    return true;
    QM_GUARD_END(false)
}

// Builds the departments that a hierarchical name describes and returns their path, or an empty
// string if none are wanted. The answer is kept in a static member: "never" and the "always"
// answers hold for later calls without a dialog, while a plain yes or no makes the next call ask
// again.
QString OrganizationDB::askGenerateDepartmentsFromThisID(const QString& strCountry, const QString& strOrganization,
                                                         const QString& strUnits, const QString& strHierName,
                                                         QWidget* pParent)
{
    QM_GUARD_BEGIN
    QString strPath = strUnits;
    // Organization and country are added at the end because the units come lowest first. Units
    // "North/Sales" with both added become "North/Sales/Org/DE", and the reversal below makes that
    // DE, Org, Sales, North. Empty parts add no slash.
    const auto append = [&strPath](const QString& strPart) {
        if (!strPart.isEmpty())
            strPath += QLatin1Char('/') + strPart;
    };
    switch (eEvaluateHierID)
    {
    case DlgTakeDepartmentFromHierID::ANSWER_NEVER:
        return QString();
    case DlgTakeDepartmentFromHierID::ANSWER_ALWAYS_WITH_COUNTRY:
        append(strCountry);
        break;
    case DlgTakeDepartmentFromHierID::ANSWER_ALWAYS_WITH_ORGANIZATION:
        append(strOrganization);
        break;
    case DlgTakeDepartmentFromHierID::ANSWER_ALWAYS_WITH_BOTH:
        append(strOrganization);
        append(strCountry);
        break;
    case DlgTakeDepartmentFromHierID::ANSWER_ALWAYS_UNITS_ONLY:
        break;
    case DlgTakeDepartmentFromHierID::ANSWER_YES:
    case DlgTakeDepartmentFromHierID::ANSWER_NO:
    case DlgTakeDepartmentFromHierID::ANSWER_NOT_ASKED:
    {
        AppWin::endWait();
        DlgTakeDepartmentFromHierID aDialog(pParent, strHierName, strCountry, strOrganization, strUnits);
        aDialog.exec();
        // Stored before it is evaluated, so that the choice also reaches later calls.
        eEvaluateHierID = aDialog.getAnswer();
        if (eEvaluateHierID == DlgTakeDepartmentFromHierID::ANSWER_NO ||
            eEvaluateHierID == DlgTakeDepartmentFromHierID::ANSWER_NEVER)
            return QString();
        // The path from the dialog goes through the same reversal as the others, so it too is
        // taken as lowest unit first.
        strPath = aDialog.getDepartmentPath();
        break;
    }
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eEvaluateHierID: %1").arg(eEvaluateHierID));
        break;
    }
    // The name's order (lowest unit first) becomes the path's (top first).
    QStringList strListParts = strPath.split(QLatin1Char('/'));
    std::reverse(strListParts.begin(), strListParts.end());
    QString strResult = strListParts.join(QLatin1Char('/'));
    // Needed when there are no units: "/Org" splits into an empty part and "Org", and reversed it
    // reads "Org/".
    Functions::trim(&strResult, QLatin1Char('/'));
    strResult.replace(QLatin1Char('/'), cDepartmentPathDelimiter);
    if (strResult.isEmpty())
        return QString();
    // The user has already decided about this name, so the levels are built without asking again.
    // The path is returned whether or not a department resulted.
    if (Department* pDepartment = buildDepartmentsOfThisPath(strResult, false, pParent))
        itemChanged(pDepartment);
    return strResult;
    QM_GUARD_END(QString())
}

// Files a person under the departments named by a hierarchical name, going by position alone: the
// first part is the person, the last the country, the one before it the organization. A name that
// lacks its country would have its organization taken for one. True also comes back when there was
// nothing to create.
bool OrganizationDB::createDepartmentsFromThisID(const QString& strHierName, Person* pPerson, QWidget* pParent,
                                                 bool bOrganization, bool bCountry, bool bCountryBelowOrganization)
{
    QM_GUARD_BEGIN
    if (!strHierName.contains(QLatin1Char('/')))
        return true;
    QStringList strListParts = strHierName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!strListParts.isEmpty())
        strListParts.removeFirst();
    // From "Name/North/Sales/Org/DE", North, Sales, Org, DE are left at this point. Without the
    // country, the organization moves to the end.
    if (!bCountry && !strListParts.isEmpty())
        strListParts.removeLast();
    if (!bOrganization)
    {
        // With the country kept, the organization is the last part but one: North, Sales, Org, DE
        // becomes North, Sales, DE. With the country already removed, it is the last part.
        if (bCountry && strListParts.count() >= 2)
            strListParts.removeAt(strListParts.count() - 2);
        else if (!bCountry && !strListParts.isEmpty())
            strListParts.removeLast();
    }
    else if (bCountry && bCountryBelowOrganization && strListParts.count() >= 2)
        strListParts.swapItemsAt(strListParts.count() - 1, strListParts.count() - 2);
    // The swap above works on the order before this reversal. With both parts kept, the path
    // starts DE, Org; with the two swapped it starts Org, DE.
    std::reverse(strListParts.begin(), strListParts.end());
    const QString strPath = strListParts.join(cDepartmentPathDelimiter);
    if (strPath.isEmpty())
        return true;
    // An existing department is reused, and only a missing one is built, without asking.
    Department* pDepartment = getDepartmentBySortKey(strPath);
    if (!pDepartment)
        pDepartment = buildDepartmentsOfThisPath(strPath, false, pParent);
    if (!pDepartment)
        return true;
    if (pPerson)
    {
        // The membership is entered on both sides, in the person and in the department. Dropping
        // one call would leave the two disagreeing.
        pPerson->addToDepartment(pDepartment, false, false, false, true);
        pDepartment->addMember(pPerson, false, false);
    }
    return true;
    QM_GUARD_END(false)
}

// Answers for persons and materials, which keep their departments differently. Other kinds are
// logged as an error and give an empty array, as does an unknown name with a warning. Up to 256
// entries fit in the array itself before it needs heap memory.
QVarLengthArray<Item*, 256> OrganizationDB::getThisItemsDepartmentsAsArray(const QString& strName) const
{
    QM_GUARD_BEGIN
    Item* pItem = getItemByName(strName);
    if (!pItem)
    {
        QM_LOG_WARN(strName + QStringLiteral(" does not exist"));
        return QVarLengthArray<Item*, 256>();
    }
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return static_cast<Person*>(pItem)->getDepartments().getMembersAsArray();
    case ORGA_ITEM_MATERIAL:
        return static_cast<Material*>(pItem)->getDepartmentsAsArray();
    default:
        QM_LOG_ERROR(QStringLiteral("Unexpected ORGA_ITEM_xxx: ") + QString::number(int(pItem->getItemType())));
        return QVarLengthArray<Item*, 256>();
    }
    // The extra parentheses are needed: without them the preprocessor would split the template
    // arguments at the comma and pass the macro two arguments.
    QM_GUARD_END((QVarLengthArray<Item*, 256>()))
}
