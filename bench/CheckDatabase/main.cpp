// Runs the consistency check and builds the statistics window on databases
// of growing size, so that the time per person shows whether both stay
// linear.
//   bench_checkdatabase [--repeat N] [SIZE ...]   (sizes default to 1000,
//                                                  10000 and 100000 persons)

#include "CheckDatabase/DlgCheckDatabase.h"
#include "Dialogs/DlgBugReport.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "BenchSample.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QVector>

#include <memory>

namespace
{
// Persons in departments of 50 (every tenth person in none, every
// hundredth a duplicate name), workgroups of 20, roles of 10, and a few
// empty groups and unheld roles.
void buildOrganisation(OrganizationDB* pOrgaDB, int iPersons)
{
    // Set while the groups and materials are inserted and cleared again before the first person is
    // added.
    pOrgaDB->bLoading = true;
    QVector<Department*> aDepartments;
    QVector<Workgroup*> aWorkgroups;
    QVector<Role*> aRoles;
    // The five extra units stay empty. For 1,000 persons there are 25 units, and the highest index
    // used below is 999 / 50 = 19. The same margin for workgroups and roles keeps the .at() calls
    // in range for sizes that do not divide evenly.
    for (int i = 0; i < qMax(1, iPersons / 50) + 5; ++i)
    {
        Department* pDepartment = new Department(pOrgaDB, QStringLiteral("Unit %1").arg(i), QString());
        pDepartment->setParent(pOrgaDB);
        pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
        aDepartments.append(pDepartment);
    }
    for (int i = 0; i < qMax(1, iPersons / 20) + 5; ++i)
    {
        Workgroup* pWorkgroup = new Workgroup(pOrgaDB, QStringLiteral("Group %1").arg(i), 0);
        pWorkgroup->setParent(pOrgaDB);
        pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false);
        aWorkgroups.append(pWorkgroup);
    }
    // 1,000 persons give 105 roles, of which the last five are held by nobody.
    for (int i = 0; i < qMax(1, iPersons / 10) + 5; ++i)
    {
        Role* pRole = new Role(pOrgaDB, QStringLiteral("Role %1").arg(i), QString());
        pRole->setParent(pOrgaDB);
        pOrgaDB->insertRoleSorted(pRole, false, false);
        aRoles.append(pRole);
    }
    // One material for every ten persons, none of them handed to a person here.
    for (int i = 0; i < iPersons / 10; ++i)
    {
        Material* pMaterial = new Material(pOrgaDB, QStringLiteral("Device %1").arg(i), QStringList());
        pMaterial->setParent(pOrgaDB);
        pOrgaDB->insertMaterialSorted(pMaterial, false, false);
    }
    pOrgaDB->bLoading = false;
    for (int i = 0; i < iPersons; ++i)
    {
        // Person 99 takes the name of person 98, so both are called "First98 Last98", and so on in
        // every hundred.
        const int iName = i % 100 == 99 ? i - 1 : i;
        const QString strFirst = QStringLiteral("First%1").arg(iName);
        const QString strLast = QStringLiteral("Last%1").arg(iName);
        Person* pPerson = new Person(pOrgaDB, strFirst, QString(), strLast, {strFirst + QLatin1Char(' ') + strLast},
                                     nullptr, nullptr, false, true, -1);
        pPerson->setParent(pOrgaDB);
        pOrgaDB->insertPersonSorted(pPerson, false, false);
        // Persons 0, 10, 20 and so on stay without a department, but they still get a workgroup
        // and a role.
        if (i % 10 != 0)
            pPerson->addToDepartment(aDepartments.at(i / 50), false, true, false, false);
        pPerson->addToWorkgroup(aWorkgroups.at(i / 20), false, true, false);
        pPerson->addToRole(aRoles.at(i / 10), true);
    }
}
} // namespace

int main(int argc, char** argv)
{
    QApplication aApplication(argc, argv);
    const BenchArguments aArguments = BenchSample::readArguments(
        aApplication, QStringLiteral("Times the consistency check and its statistics window per person."), false);
    QTextStream aOut(stdout);
    aOut << "fastest of " << aArguments.iRepeat << " rounds\n";
    aOut << "persons    check ms   us/person   report ms   us/person\n";
    for (const int iPersons : aArguments.aListSizes)
    {
        // Built once per size and outside the timing, so all rounds check the same data.
        std::unique_ptr<OrganizationDB> pOrgaDB(new OrganizationDB(nullptr, nullptr, true, true));
        buildOrganisation(pOrgaDB.get(), iPersons);
        // -1 means that no round has finished yet, and the first result then replaces it instead
        // of being compared with it.
        qint64 iCheck = -1;
        qint64 iReport = -1;
        bool bFound = false;
        for (int iRound = 0; iRound < aArguments.iRepeat; ++iRound)
        {
            QElapsedTimer aTimer;
            aTimer.start();
            // The check is timed through the dialog's constructor, so the figure includes setting
            // up the dialog.
            DlgCheckDatabase aCheck(nullptr, pOrgaDB.get(), CHECK_MODE_ALL, true);
            // restart returns the time so far and begins again at zero, so the check and the
            // statistics window are measured without overlap.
            const qint64 iThisCheck = aTimer.restart();
            aCheck.showBugReport();
            const qint64 iThisReport = aTimer.elapsed();
            bFound = aCheck.isInconsistenciesFound();
            // Closes the window after both times are taken, so that the next round opens its own
            // and the closing is not counted.
            pOrgaDB->closeBugReport();
            // Keeps the fastest round, which is the one least disturbed by other work on the
            // machine.
            iCheck = iCheck < 0 ? iThisCheck : qMin(iCheck, iThisCheck);
            iReport = iReport < 0 ? iThisReport : qMin(iReport, iThisReport);
        }
        // The sample holds duplicate names and empty groups on purpose, so a check without
        // findings puts its times in doubt.
        if (!bFound)
            aOut << "(the check found nothing)\n";
        // The factor 1000.0 turns milliseconds into microseconds and forces a floating-point
        // division: 50 ms for 1,000 persons is 50.00 us each. A linear check keeps this column
        // about level as the sizes grow.
        aOut << QString::asprintf("%7d %10lld %11.2f %11lld %11.2f\n", iPersons, iCheck, 1000.0 * iCheck / iPersons,
                                  iReport, 1000.0 * iReport / iPersons);
        // Shows each finished size at once, before the next and possibly much longer one starts.
        aOut.flush();
    }
    return 0;
}
