// The databases of unusual shape that the load benchmark adds to the sample
// organisation. Built in memory through the program's own item classes and
// written by the program's own writers, so that the files are what the
// program itself saves.

#include "BenchSample.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QDir>
#include <QFileInfo>

#include <memory>
#include <vector>

namespace
{
// Letters for an index, as the sample names its units: 0 -> "a", 26 -> "ba".
QString letters(int iIndex)
{
    // Writes the index in base 26 with "a" as zero, lowest digit first and each further one put in
    // front: 701 gives "z", then "a", then "b", so "baz". The loop tests at its end so that 0
    // still yields one letter. Different indexes give different names.
    QString strResult;
    do
    {
        strResult.prepend(QChar(QLatin1Char('a').unicode() + iIndex % 26));
        iIndex /= 26;
    } while (iIndex > 0);
    return strResult;
}

// Replaces a file of that name and creates its directory. The result belongs to the caller; on
// failure it is null and *pstrError is set. The callers declare the interface before the database,
// so the database is destroyed first.
std::unique_ptr<DBDatabase> createFile(DBInterface* pInterface, const QString& strFile, const QString& strTitle,
                                       QString* pstrError)
{
    const QFileInfo aInfo(strFile);
    QDir().mkpath(aInfo.absolutePath());
    QFile::remove(strFile);
    std::unique_ptr<DBDatabase> pDatabase(pInterface->createDatabase(QString(), aInfo.absoluteFilePath(), nullptr));
    if (!pDatabase || !pDatabase->isValid())
    {
        *pstrError = QStringLiteral("The database could not be created: ") + strFile;
        return nullptr;
    }
    pDatabase->setTitle(strTitle);
    return pDatabase;
}

// The caller has to file the person in the database or delete it. Index 2 gives "Pat Member c".
Person* newPerson(OrganizationDB* pOrgaDB, int iIndex)
{
    const QString strFirst = QStringLiteral("Pat");
    const QString strLast = QStringLiteral("Member ") + letters(iIndex);
    return new Person(pOrgaDB, strFirst, QString(), strLast, QStringList{strFirst + QLatin1Char(' ') + strLast},
                      nullptr, nullptr, false, true, 3);
}
} // namespace

// Builds the whole tree in memory before createFile() touches the disk. A department that cannot
// be filed thus leaves no file behind, which matters because the next call takes an existing file
// as finished.
bool BenchSample::ensureWideDepartment(const QString& strFile, int iChildren, QString* pstrError)
{
    if (QFileInfo::exists(strFile))
        return true;
    OrganizationDB aOrgaDB(nullptr, nullptr, true, true);
    aOrgaDB.bLoading = true;
    Department* pTop = new Department(&aOrgaDB, QStringLiteral("Board"), QString());
    if (!aOrgaDB.insertDepartmentSorted(pTop, false, false))
    {
        // A department that was not filed still belongs to this function.
        delete pTop;
        *pstrError = QStringLiteral("The top department was not filed");
        return false;
    }
    // One child in ten has a member; the children stand in the order of
    // their names, which the writer stores as left-neighbour references.
    for (int i = 0; i < iChildren; ++i)
    {
        // The link is made on both sides, from the child to its parent and in the parent's own
        // list, before the child is filed.
        Department* pChild = new Department(&aOrgaDB, QStringLiteral("Unit ") + letters(i), pTop->getNameAndPath());
        pChild->setParentDepartment(pTop, -1);
        pTop->addSubDepartment(pChild, false);
        if (!aOrgaDB.insertDepartmentSorted(pChild, false, false))
        {
            delete pChild;
            *pstrError = QStringLiteral("A department was not filed");
            return false;
        }
        // Children 0, 10, 20 and so on get a member, so 10,000 children bring 1,000 persons.
        // Person and department share the index: "Member k" belongs to "Unit k".
        if (i % 10 == 0)
        {
            Person* pPerson = newPerson(&aOrgaDB, i);
            if (!aOrgaDB.insertPersonSorted(pPerson, false, false))
            {
                delete pPerson;
                // A person that was not filed is no error; the department simply stays without a
                // member.
                continue;
            }
            pPerson->addToDepartment(pChild, false, true, false, false);
        }
    }
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase =
        createFile(&aInterface, strFile, QStringLiteral("One department of %1").arg(iChildren), pstrError);
    if (!pDatabase)
        return false;
    const QString strAuthor = QStringLiteral("bench");
    // Departments and persons are saved by separate calls into the same open database. The second
    // call stands left of && so that the persons are written even when some departments failed.
    bool bOk = aOrgaDB.getDepartments().saveDirtyMembers(pDatabase.get(), strAuthor, QString(), true, true, false);
    bOk = aOrgaDB.getPersons().saveDirtyMembers(pDatabase.get(), false, nullptr, strAuthor, QString(), true, true,
                                                false) &&
          bOk;
    // The database is closed whether or not the records were saved, and a failure to close is
    // reported in preference to failed records.
    if (!pDatabase->close())
    {
        *pstrError = QStringLiteral("The file could not be written: ") + strFile;
        return false;
    }
    if (!bOk)
        *pstrError = QStringLiteral("Some records could not be written");
    return bOk;
}

// Works in the same order as ensureWideDepartment(): everything is built in memory first, then the
// file is created, filled and closed.
bool BenchSample::ensureWorkgroupWeb(const QString& strFile, int iWorkgroups, QString* pstrError)
{
    if (QFileInfo::exists(strFile))
        return true;
    OrganizationDB aOrgaDB(nullptr, nullptr, true, true);
    aOrgaDB.bLoading = true;
    // A tree of workgroups, ten sub-workgroups below each; person i belongs
    // to the workgroups i to i + 9, so that every workgroup has ten members.
    std::vector<Workgroup*> aWorkgroups;
    // Holds the workgroups by index for the parent and member lookups below; it does not own them.
    aWorkgroups.reserve(static_cast<size_t>(iWorkgroups));
    for (int i = 0; i < iWorkgroups; ++i)
    {
        // The last argument runs through 0, 1 and 2 in turn.
        Workgroup* pWorkgroup = new Workgroup(&aOrgaDB, QStringLiteral("Team ") + letters(i), i % 3);
        if (!aOrgaDB.insertWorkgroupSorted(pWorkgroup, false, false))
        {
            delete pWorkgroup;
            *pstrError = QStringLiteral("A workgroup was not filed");
            return false;
        }
        // Workgroups 1 to 10 go below workgroup 0, 11 to 20 below workgroup 1. The parent's index
        // is smaller than i, so it is already in the vector; workgroup 0 is the root.
        if (i > 0)
            pWorkgroup->appendParentWorkgroup(aWorkgroups[static_cast<size_t>((i - 1) / 10)]);
        aWorkgroups.push_back(pWorkgroup);
    }
    for (int i = 0; i < iWorkgroups; ++i)
    {
        Person* pPerson = newPerson(&aOrgaDB, i);
        if (!aOrgaDB.insertPersonSorted(pPerson, false, false))
        {
            delete pPerson;
            // Without this person, the ten workgroups it would have joined have one member fewer.
            continue;
        }
        // The remainder wraps the last persons round to the first workgroups: of 100 workgroups,
        // person 95 joins 95 to 99 and 0 to 4. Ten different workgroups need at least ten in all;
        // with fewer, the same one comes up again.
        for (int j = 0; j < 10; ++j)
            pPerson->addToWorkgroup(aWorkgroups[static_cast<size_t>((i + j) % iWorkgroups)], false, true, false);
    }
    DBInterface aInterface(INTF_XML);
    std::unique_ptr<DBDatabase> pDatabase =
        createFile(&aInterface, strFile, QStringLiteral("%1 workgroups").arg(iWorkgroups), pstrError);
    if (!pDatabase)
        return false;
    const QString strAuthor = QStringLiteral("bench");
    bool bOk = aOrgaDB.getWorkgroups().saveDirtyMembers(pDatabase.get(), true, false, strAuthor, QString(), true,
                                                        true, false);
    // As in ensureWideDepartment(), the persons are written even when saving the groups failed.
    bOk = aOrgaDB.getPersons().saveDirtyMembers(pDatabase.get(), false, nullptr, strAuthor, QString(), true, true,
                                                false) &&
          bOk;
    if (!pDatabase->close())
    {
        *pstrError = QStringLiteral("The file could not be written: ") + strFile;
        return false;
    }
    if (!bOk)
        *pstrError = QStringLiteral("Some records could not be written");
    return bOk;
}
