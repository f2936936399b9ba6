// OrganizationDB: persons, groups, resources and servers of a Notes address
// book brought into this database. The drag tool's address-book lists put
// entries "note ID;address book" into the drag pool (modes 10 and 11); the
// pool opens the book (on its server for "server!!path") and each entry's
// document is read with the book's mapping file.

#include "OrganizationDB/OrganizationDB.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DataSet.h"
#include "DragAndDrop/DragPool.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Items/Server.h"
#include "OrganizationDB/DropSupport.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

#include <QProgressBar>

#include <memory>

namespace
{
// The department path of a concatenated department field, in the
// database's separator.
QString normalisedDepartmentText(QString strText, QChar cSeparator)
{
    // Example with '/' as separator: "Sales \North\\West;A" becomes "Sales \North/West;A", then
    // "Sales \North/West,A", and in the end "Sales/North/West,A". The order of the replacements
    // matters, because each one works on the result of the one before.
    const QString strSeparator(cSeparator);
    // Double backslashes go first; the single-backslash step below would otherwise turn each pair
    // into two separators with an empty department between them.
    strText.replace(QStringLiteral("\\\\"), strSeparator);
    // The import splits paths at ';', so a semicolon inside a department name would otherwise cut
    // the path in two.
    strText.replace(QLatin1Char(';'), QLatin1Char(','));
    // A text that begins with the separator gives no usable path; the empty result makes the
    // import add no path for it.
    if (strText.startsWith(cSeparator))
        return QString();
    strText.replace(QLatin1Char('\n'), cSeparator);
    // The blank before a backslash goes together with it. Were the plain backslash replaced first,
    // "Sales \North" would keep the blank at the end of "Sales ".
    strText.replace(QStringLiteral(" \\"), strSeparator);
    strText.replace(QLatin1Char('\\'), cSeparator);
    while (strText.startsWith(QLatin1Char(' ')))
        strText.remove(0, 1);
    // Blanks and separators are taken off in one loop because they can alternate: "Sales/ /" ends
    // as "Sales".
    while (strText.endsWith(QLatin1Char(' ')) || strText.endsWith(cSeparator))
        strText.chop(1);
    return strText;
}

void refuseImport(const QString& strMessage)
{
    // The cancel request is application-wide and does not end the import by itself, so callers
    // return nullptr right after this. It is raised for a missing database or mapping, while a
    // missing data set is only logged.
    logError(strMessage, __FILE__, Q_FUNC_INFO, __LINE__);
    AppWin::setCancelRequested(true);
}
} // namespace

// Opens the document and hands it to the overload below. The unique_ptr keeps ownership of the
// data set and frees it on return, so nothing may hold on to it afterwards. toInt() reads the note
// ID as a decimal number and gives 0 for text that is none.
Person* OrganizationDB::importPersonFromAddressbook(const QString& strNoteID, DBDatabase* pDBDatabase,
                                                    bool* pbDepartmentsFromHierName)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return nullptr;
    }
    std::unique_ptr<DataSet> pDataSet(pDBDatabase->openNoteByNoteID(strNoteID.toInt(), DATA_SET_PERSON));
    if (!pDataSet)
    {
        QM_LOG_ERROR(QStringLiteral("Document with the strNoteID '") + strNoteID +
                     QStringLiteral("' could not be opened."));
        return nullptr;
    }
    return importPersonFromAddressbook(pDataSet.get(), pDBDatabase, pbDepartmentsFromHierName);
    QM_GUARD_END(nullptr)
}

// Reads one person, refuses duplicates, attaches departments and only then inserts the person into
// the database. Until insertPersonSorted succeeds the person belongs to this method, which has to
// delete it on each failing path. The flag behind pbDepartmentsFromHierName is only read here;
// null counts as false.
Person* OrganizationDB::importPersonFromAddressbook(DataSet* pDataSet, DBDatabase* pDBDatabase,
                                                    bool* pbDepartmentsFromHierName)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        refuseImport(QStringLiteral("pDBDatabase is NULL"));
        return nullptr;
    }
    DBMapper* pBookMapper = pDBDatabase->getDBMapper();
    if (!pBookMapper)
    {
        refuseImport(QStringLiteral("No mapping file specified"));
        return nullptr;
    }
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    const auto refuseExisting = [](const QString& strFullName) {
        AppWin::endWait();
        Prompter::information(nullptr, tr("Importing Person..."),
                              tr("The person '%1' already exists.\nHe or she cannot be imported now.")
                                  .arg(strFullName));
    };
    // A person that is here already is refused before it is read: reading
    // would first ask about its short name, which this database has too.
    const QString strStoredName =
        Functions::abbreviateHierName(pDataSet->loadTextList(5, QLatin1Char(';')).value(0));
    // value(0) gives an empty string for an empty list, and an empty name skips this test. The
    // check after loading then catches the duplicate.
    if (!strStoredName.isEmpty() && getPersonByFullName(strStoredName, true))
    {
        refuseExisting(strStoredName);
        return nullptr;
    }
    Person* pPerson = loadPerson(pDataSet, QString(), pDBDatabase, false);
    if (!pPerson)
        return nullptr;
    const QString strFullName = pPerson->getFirstFullName();
    // Tested again with the name the loaded person really carries, which can differ from the field
    // read above. The person is in no department yet, so a plain delete is enough.
    if (getPersonByFullName(strFullName, true))
    {
        refuseExisting(strFullName);
        delete pPerson;
        return nullptr;
    }
    pPerson->setNew();

    // bInDepartment tells whether a department took the person. strLeftOverPath keeps the last
    // path tried, for the fallback further down; it stays empty when the department comes from the
    // hierarchical name.
    bool bInDepartment = false;
    QString strLeftOverPath;
    if (pbDepartmentsFromHierName && *pbDepartmentsFromHierName)
        bInDepartment = takeDepartmentFromHierName(pPerson, strFullName, pAppWin);
    else
    {
        QStringList strListPaths;
        // A concatenated field holds one path as a whole and gives at most one list entry;
        // otherwise the field is a list of paths separated by ';'.
        if (pDataSet->isConcatenateThisField(7))
        {
            const QString strPath =
                normalisedDepartmentText(pDataSet->loadTextField(7), getDepartmentPathDelimiter());
            strLeftOverPath = strPath;
            if (!strPath.isEmpty())
                strListPaths << strPath;
        }
        else
            strListPaths = pDataSet->loadTextList(7, QLatin1Char(';'));
        strListPaths = convertDepartmentPathsToKTInternal(strListPaths, false, false);
        // Where only one department is allowed, the first path counts, and of that only the part
        // before a ';': the list "A;B", "C" shrinks to "A".
        if (!canPersonsAndMaterialsBeInMultipleDepartments() && !strListPaths.isEmpty())
            strListPaths = QStringList{strListPaths.first().section(QLatin1Char(';'), 0, 0)};
        for (const QString& strPath : qAsConst(strListPaths))
        {
            if (strPath.isEmpty())
                continue;
            strLeftOverPath = strPath;
            // An existing department is preferred; only a path that is not found gets its
            // departments built. If that fails too, the loop goes on with the next path and
            // bInDepartment is left alone.
            Department* pDepartment = getDepartmentBySortKey(strPath);
            if (!pDepartment)
                pDepartment = buildDepartmentsOfThisPath(strPath, true, pAppWin);
            if (!pDepartment)
                continue;
            // The membership is entered on both sides, with the person and with the department. A
            // failed insert below has to undo it for that reason.
            pPerson->addToDepartment(pDepartment, false, false, false, true);
            pDepartment->addMember(pPerson, false, false);
            bInDepartment = true;
        }
    }
    // Both mapping features are only logged; the person is imported without them.
    if (pBookMapper->isWGMembersStandInPersonDocs())
        QM_LOG_ERROR(QStringLiteral("The mapping file specifies that workgroup members stand in person docs. This "
                                    "case is not handled here."));
    if (pBookMapper->supportsRoles())
        QM_LOG_ERROR(QStringLiteral("The mapping file specifies roles. These are not handled here."));
    // Fallback for a person whom no department has taken: the remaining path text goes to the
    // person itself, split at ';' without empty parts.
    if (!bInDepartment && !strLeftOverPath.isEmpty())
        pPerson->setDepartments(strLeftOverPath.split(QLatin1Char(';'), Qt::SkipEmptyParts), true, false, true,
                                pAppWin);
    // The departments already refer to the person here, so it must leave them before it is
    // deleted; otherwise they would keep a dangling pointer.
    if (!insertPersonSorted(pPerson, false, true))
    {
        pPerson->removeFromAllDepartments(true);
        delete pPerson;
        return nullptr;
    }
    // Announced only after the insert has succeeded, so a person that is deleted again is never
    // reported as added.
    itemAdded(pPerson);
    return pPerson;
    QM_GUARD_END(nullptr)
}

// Same pattern as for persons: the data set lives only for the duration of this call, and a
// document that cannot be opened yields nullptr.
Workgroup* OrganizationDB::importWorkgroupFromAddressbook(const QString& strNoteID, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        QM_LOG_NULL(pDBDatabase);
        return nullptr;
    }
    std::unique_ptr<DataSet> pDataSet(pDBDatabase->openNoteByNoteID(strNoteID.toInt(), DATA_SET_WORKGROUP));
    if (!pDataSet)
    {
        QM_LOG_ERROR(QStringLiteral("Document with the strNoteID '") + strNoteID +
                     QStringLiteral("' could not be opened."));
        return nullptr;
    }
    return importWorkgroupFromAddressbook(pDataSet.get(), pDBDatabase);
    QM_GUARD_END(nullptr)
}

// A workgroup whose name is already here is returned as it is, without a message and without
// reading its members again. The caller cannot tell from the result whether the workgroup is new.
Workgroup* OrganizationDB::importWorkgroupFromAddressbook(DataSet* pDataSet, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        refuseImport(QStringLiteral("pDBDatabase is NULL"));
        return nullptr;
    }
    if (!pDBDatabase->getDBMapper())
    {
        refuseImport(QStringLiteral("No DBMapper specified"));
        return nullptr;
    }
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    if (Workgroup* pExisting = getWorkgroupByName(pDataSet->loadTextField(2)))
        return pExisting;
    Workgroup* pWorkgroup = loadWorkgroup(pDataSet, QString(), pDBDatabase);
    if (!pWorkgroup)
        return nullptr;
    // Members are attached only after the insert, so a refused workgroup can simply be deleted.
    if (!insertWorkgroupSorted(pWorkgroup, false, true))
    {
        delete pWorkgroup;
        return nullptr;
    }
    pWorkgroup->setNew();
    // The loaded workgroup carries its members as names. They are taken out and cleared here, then
    // looked up one by one in this database.
    const QStringList strListNames = pWorkgroup->getTempMembers();
    pWorkgroup->setTempMembers(QStringList());
    QStringList strListMissing;
    int iAdded = 0;
    for (const QString& strName : strListNames)
    {
        // Persons are searched before materials, so a name that fits both brings in the person.
        Item* pMember = getPersonByFullName(strName, false);
        if (!pMember)
            pMember = getMaterialByName(strName);
        // A name has three possible outcomes: added and counted, not found and listed as missing,
        // or found but not accepted by addMember, which is neither counted nor listed. With 5
        // names, 3 added, 1 unknown and 1 not accepted, the message says 3 of 5 and lists one
        // name.
        if (pMember && pWorkgroup->addMember(pMember, true, false))
            ++iAdded;
        else if (!pMember)
            strListMissing << strName;
    }
    // A workgroup without members compares 0 with 0 and gives no message.
    if (iAdded < strListNames.size())
    {
        // The texts are filled by one arg() call with several strings, so a '%2' inside the
        // workgroup's name is not taken for a placeholder.
        const QString strName = pWorkgroup->getName(false, false, false);
        QString strText =
            iAdded == 0
                ? tr("The members of the workgroup '%1' could be inserted.\nThe workgroup has %2 member(s), but the "
                     "current database does not carry any of them.\nMissing:\n")
                      .arg(strName, QString::number(strListNames.size()))
                : tr("Not all members of the workgroup '%1' could be inserted.\nThe workgroup has %2 member(s), but "
                     "the current database carries only %3 of them.\nMissing:\n")
                      .arg(strName, QString::number(strListNames.size()), QString::number(iAdded));
        strText += strListMissing.join(QLatin1Char('\n'));
        AppWin::endWait();
        Prompter::information(nullptr, tr("Importing Workgroup..."), strText);
    }
    // Missing members do not undo the import: the workgroup stays with those that were found.
    return pWorkgroup;
    QM_GUARD_END(nullptr)
}

// Returns a material of the same name if there is one, otherwise loads and inserts a new one. The
// name is abbreviated before the lookup, as the stored names are compared in that form.
Material* OrganizationDB::importMaterialFromAddressbook(DataSet* pDataSet, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        refuseImport(QStringLiteral("pDBDatabase is NULL"));
        return nullptr;
    }
    if (!pDBDatabase->getDBMapper())
    {
        refuseImport(QStringLiteral("No DBMapper specified"));
        return nullptr;
    }
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    if (Material* pExisting = getMaterialByName(Functions::abbreviateHierName(pDataSet->loadTextField(2))))
        return pExisting;
    Material* pMaterial = loadMaterial(pDataSet, QString(), pDBDatabase, false);
    if (!pMaterial)
        return nullptr;
    // While the database itself is loading, the material is not marked as new.
    if (!bLoading)
        pMaterial->setNew();
    // The list takes the material only on success; after a refusal it still belongs to this method
    // and is deleted.
    if (!insertMaterialSorted(pMaterial, false, false))
    {
        delete pMaterial;
        return nullptr;
    }
    return pMaterial;
    QM_GUARD_END(nullptr)
}

// Servers are looked up among the materials, hence the return type: the entry found by name need
// not be a Server. Its name comes from a different field than a material's.
Material* OrganizationDB::importServerFromAddressbook(DataSet* pDataSet, DBDatabase* pDBDatabase)
{
    QM_GUARD_BEGIN
    if (!pDBDatabase)
    {
        refuseImport(QStringLiteral("pDBDatabase is NULL"));
        return nullptr;
    }
    if (!pDBDatabase->getDBMapper())
    {
        refuseImport(QStringLiteral("No DBMapper specified."));
        return nullptr;
    }
    if (!pDataSet)
    {
        QM_LOG_NULL(pDataSet);
        return nullptr;
    }
    if (Material* pExisting = getMaterialByName(Functions::abbreviateHierName(pDataSet->loadTextField(1))))
        return pExisting;
    Server* pServer = loadServer(pDataSet, QString(), pDBDatabase, false);
    // loadServer may return null; that skips the mark and is passed on to the caller.
    if (pServer && !bLoading)
        pServer->setNew();
    return pServer;
    QM_GUARD_END(nullptr)
}

// ---- drops of address-book entries ----

bool OrganizationDB::dropAddressbookPersonsFromDragPool(Qt::DropAction eAction, Item* pTarget)
{
    QM_GUARD_BEGIN
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool || pDragPool->whatIsIn() != DP_ADDRESS_BOOK_PERSONS)
    {
        bBulkOperation = false;
        return false;
    }
    // One failed entry turns the result false but does not stop the loop, so the remaining persons
    // are still imported.
    bool bResult = true;
    QList<Person*> aListImported;
    {
        // The inner block ends the bulk scope before the persons are dropped on the target and the
        // browser is refreshed.
        DropSupport::BulkScope aBulk(this);
        const QStringList strListEntries = pDragPool->getAddressbookEntries();
        const int iCount = strListEntries.size();
        const int iDivider = Functions::getProgressBarDivider(iCount);
        QProgressBar* pProgressBar =
            pAppWin ? pAppWin->showProgressBar(tr("Inserting persons..."), 0, iCount) : nullptr;
        bool bDepartmentsFromHierName = true;
        for (int i = 0; i < iCount; ++i)
        {
            // The bar moves only on each iDivider-th entry, so the divider must not be 0 when a
            // bar is shown.
            if (pProgressBar && i % iDivider == 0)
                pProgressBar->setValue(i);
            const QString strEntry = DropSupport::withoutLeadingBlanks(strListEntries.at(i));
            // Only the first ';' separates: "4711;srv!!book.nsf" gives "4711" and "srv!!book.nsf",
            // and further semicolons stay in the book's part.
            const QString strNoteID = strEntry.section(QLatin1Char(';'), 0, 0);
            const QString strAddressbook = strEntry.section(QLatin1Char(';'), 1);
            // A book that cannot be had as a database arrives as null; the import logs it and the
            // entry counts as failed.
            DBDatabase* pBook = pDragPool->getDBDatabase(INTF_NOTES, strAddressbook);
            Person* pPerson = importPersonFromAddressbook(strNoteID, pBook, &bDepartmentsFromHierName);
            if (!pPerson)
                bResult = false;
            else if (pTarget)
                aListImported << pPerson;
        }
        if (pAppWin)
            pAppWin->hideProgressBar();
    }
    if (pTarget && !aListImported.isEmpty())
    {
        QList<Item*> aListItems;
        // A QList<Person*> does not convert to a QList<Item*>, so the pointers are copied over.
        for (Person* pPerson : qAsConst(aListImported))
            aListItems << pPerson;
        // The call stands before bResult on purpose of evaluation order: with the operands
        // swapped, one failed import would keep the others from being dropped.
        bResult = pTarget->dropPersons(aListItems, eAction) && bResult;
    }
    refreshBrowser();
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}

// The drop action is ignored and there is no target item. Names and entries are two lists that
// belong together by index.
bool OrganizationDB::dropAddressbookWorkgroupsFromDragPool(Qt::DropAction)
{
    QM_GUARD_BEGIN
    const QString strStatus = tr("Inserting workgroups... ");
    AppWin::showWait(strStatus);
    DragPool* pDragPool = DropSupport::dragPool();
    if (!pDragPool || pDragPool->whatIsIn() != DP_ADDRESS_BOOK_WORKGROUPS)
    {
        if (pDragPool)
            QM_LOG_WARN(QStringLiteral("pDragPool->whatIsIn() != DP_ADDRESS_BOOK_WORKGROUPS. pDragPool->whatIsIn() = %1")
                            .arg(static_cast<int>(pDragPool->whatIsIn())));
        AppWin::endWait();
        return false;
    }
    bool bResult = true;
    {
        DropSupport::BulkScope aBulk(this);
        const QStringList strListNames = pDragPool->getNames();
        const QStringList strListEntries = pDragPool->getAddressbookEntries();
        for (int i = 0; i < strListNames.size(); ++i)
        {
            const QString strName = DropSupport::withoutLeadingBlanks(strListNames.at(i));
            AppWin::showWait(QString::number(i + 1) + tr(" out of %1").arg(strListNames.size()));
            // Too few entries are logged, not fatal: value(i) below gives an empty entry, which
            // leads to the branch that creates the workgroup by name alone.
            if (i >= strListEntries.size())
                QM_LOG_ERROR(QStringLiteral("Index out of range"));
            // A workgroup that is already here is skipped and does not count as a failure.
            if (getWorkgroupByName(strName))
            {
                AppWin::showWait(strStatus);
                continue;
            }
            const QString strEntry = DropSupport::withoutLeadingBlanks(strListEntries.value(i));
            const QString strNoteID = strEntry.section(QLatin1Char(';'), 0, 0);
            if (!strNoteID.isEmpty())
            {
                DBDatabase* pBook = pDragPool->getDBDatabase(INTF_NOTES, strEntry.section(QLatin1Char(';'), 1));
                Workgroup* pWorkgroup = importWorkgroupFromAddressbook(strNoteID, pBook);
                // A null workgroup ends the chain before integrateWorkgroup could use it. bResult
                // comes last, so an earlier failure does not keep this workgroup from being
                // integrated.
                bResult = pWorkgroup && integrateWorkgroup(pWorkgroup, false, true, false) && bResult;
            }
            else
                createAWorkgroup(strName, QStringList(), 99, QString(), nullptr, false, false);
            // Puts the general status back after the "3 out of 7" text of this round.
            AppWin::showWait(strStatus);
        }
    }
    // The graphic is rearranged once, after the bulk scope has ended, rather than for each
    // workgroup.
    reArrangeWorkgroupGraphic();
    AppWin::endWait();
    return bResult;
    QM_GUARD_END(false)
}
