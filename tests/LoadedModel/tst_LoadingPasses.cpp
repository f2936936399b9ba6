// The look-ups that keep the loading passes linear give the answers of the
// walks they replace: sub-departments placed while loading with and without
// the index, missing parent departments made once each, names with letters
// whose case folding the key order folds otherwise, and sub-workgroups that
// follow every change of the parent links.

#include "tst_LoadingPasses.h"

#include "TestSupport.h"

#include "ItemGroup/DepartmentGroup.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QRandomGenerator>

namespace
{
// A child arriving below its parent while the database loads, with a
// left-neighbour reference by name, by universal ID or both.
Department* arrive(OrganizationDB* pOrgaDB, Department* pParent, const QString& strName, const QString& strLeftName,
                   const QString& strLeftUNID)
{
    Department* pDepartment = new Department(pOrgaDB, strName, pParent->getNameAndPath());
    pDepartment->setParent(pOrgaDB);
    pDepartment->setUNID(QStringLiteral("UNID-") + strName);
    if (!strLeftName.isEmpty() || !strLeftUNID.isEmpty())
        pDepartment->setLeftNeighbourAttributes(strLeftName, strLeftUNID);
    pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    pDepartment->setParentDepartment(pParent, -1);
    return pDepartment;
}

Department* topDepartment(OrganizationDB* pOrgaDB, const QString& strName)
{
    Department* pDepartment = new Department(pOrgaDB, strName, QString());
    pDepartment->setParent(pOrgaDB);
    pOrgaDB->insertDepartmentSorted(pDepartment, false, false);
    return pDepartment;
}

QStringList childNames(const Department* pDepartment, bool bWithoutPadding)
{
    QStringList strList;
    for (const Department* pChild : pDepartment->getSubDepartments().getDepartments())
    {
        const QString strName = pChild->getName(false, false, false);
        if (!bWithoutPadding || !strName.startsWith(QLatin1String("zz ")))
            strList.append(strName);
    }
    return strList;
}
} // namespace

void TestLoadingPasses::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
    pOrgaDB = std::make_unique<OrganizationDB>(nullptr, nullptr, false, false);
}

void TestLoadingPasses::cleanup()
{
    pOrgaDB.reset();
}

void TestLoadingPasses::siblingsArriveInTheSameOrderWithTheIndex()
{
    // The same arrivals below a parent of few children (the walks) and below
    // one of forty more children, whose names sort last and name nobody (the
    // index): the order of the arrivals must be the same.
    const QStringList strListPool{"Alpha", "alpha", "Beta", "Gamma", "gamma", "Delta", "Eta", "Kappa", "Mu", "Nu",
                                  "Omega", "Pi", "Rho", "Sigma", "Tau", "Xi"};
    QRandomGenerator aRandom(20261217);
    pOrgaDB->bLoading = true;
    for (int iRound = 0; iRound < 150; ++iRound)
    {
        Department* pFew = topDepartment(pOrgaDB.get(), QStringLiteral("Few %1").arg(iRound));
        Department* pMany = topDepartment(pOrgaDB.get(), QStringLiteral("Many %1").arg(iRound));
        for (int i = 0; i < 40; ++i)
            arrive(pOrgaDB.get(), pMany, QStringLiteral("zz %1").arg(i, 2, 10, QLatin1Char('0')), QString(),
                   QString());
        QStringList strListNames = strListPool;
        std::shuffle(strListNames.begin(), strListNames.end(), aRandom);
        strListNames = strListNames.mid(0, 12);
        QStringList strListArrivals;
        for (const QString& strName : qAsConst(strListNames))
        {
            QString strLeftName;
            QString strLeftUNID;
            const QString strOther = strListNames.at(int(aRandom.bounded(strListNames.size())));
            switch (aRandom.bounded(8))
            {
            case 0:
                strLeftName = aRandom.bounded(2) ? QStringLiteral("LEFTMOST") : QStringLiteral("leftmost");
                break;
            case 1:
                strLeftName = strOther;
                break;
            case 2:
                strLeftName = strOther.toUpper();
                strLeftUNID = QStringLiteral("unid-") + strOther;
                break;
            case 3:
                strLeftUNID = QStringLiteral("UNID-") + strOther;
                break;
            case 4:
                strLeftName = strOther;
                strLeftUNID = QStringLiteral("UNID-nobody");
                break;
            case 5:
                strLeftName = QStringLiteral("Nobody");
                break;
            default:
                break;
            }
            strListArrivals << strName + QLatin1Char(':') + strLeftName + QLatin1Char('/') + strLeftUNID;
            arrive(pOrgaDB.get(), pFew, strName, strLeftName, strLeftUNID);
            arrive(pOrgaDB.get(), pMany, strName, strLeftName, strLeftUNID);
        }
        QVERIFY2(childNames(pMany, true) == childNames(pFew, false),
                 qPrintable(QStringLiteral("arrivals %1\n   with the index: %2\n without: %3")
                                .arg(strListArrivals.join(QStringLiteral(", ")),
                                     childNames(pMany, true).join(QStringLiteral(", ")),
                                     childNames(pFew, false).join(QStringLiteral(", ")))));
        // The look-ups of a loaded parent answer alike too.
        for (const QString& strName : qAsConst(strListNames))
        {
            const Department* pFound = pMany->getSubDepartments().getDepartmentByNameOrID(strName.toUpper(), QString());
            const Department* pExpected = pFew->getSubDepartments().getDepartmentByNameOrID(strName.toUpper(), QString());
            QCOMPARE(pFound ? pFound->getName(false, false, false) : QString(),
                     pExpected ? pExpected->getName(false, false, false) : QString());
        }
    }
    pOrgaDB->bLoading = false;
}

void TestLoadingPasses::missingParentsAreMadeOnce()
{
    // Stored paths naming parents that do not exist, some shared, some of
    // several levels, some sorting before the departments made for them.
    pOrgaDB->bLoading = true;
    const QList<QPair<QString, QString>> aListDepartments{
        {QStringLiteral("X"), QStringLiteral("Z\\Y")},   {QStringLiteral("B"), QStringLiteral("A")},
        {QStringLiteral("C"), QStringLiteral("A")},      {QStringLiteral("P"), QStringLiteral("M\\N\\O")},
        {QStringLiteral("Q"), QStringLiteral("M\\N")},   {QStringLiteral("E"), QStringLiteral("Z\\Y\\X")},
        {QStringLiteral("Top"), QString()}};
    for (const auto& rPair : aListDepartments)
    {
        Department* pDepartment = new Department(pOrgaDB.get(), rPair.first, rPair.second);
        pDepartment->setParent(pOrgaDB.get());
        QVERIFY(pOrgaDB->insertDepartmentSorted(pDepartment, false, false));
    }
    // "Z\Y", "A" and "M\N\O" are made ("Z\Y\X" is X's own key, "M\N" one
    // of the levels made for "M\N\O"); the parents on the way are made
    // after one question.
    TestSupport::prompts().queueButton(QMessageBox::YesToAll);
    QCOMPARE(pOrgaDB->getDepartments().createMissingDepartmentsOnStartup(nullptr), 3);
    pOrgaDB->bLoading = false;
    QCOMPARE(pOrgaDB->getDepartments().count(), 7 + 6);
    for (int i = 0; i < pOrgaDB->getDepartments().count(); ++i)
    {
        const Department* pDepartment = static_cast<const Department*>(pOrgaDB->getDepartments().at(i));
        QVERIFY2(pDepartment->getStoredDepartmentPath().isEmpty(), qPrintable(pDepartment->getNameAndPath()));
    }
    const QStringList strListKeys{"A\\B", "A\\C", "M\\N\\O\\P", "M\\N\\Q", "Z\\Y\\X", "Z\\Y\\X\\E"};
    for (const QString& strKey : strListKeys)
    {
        const Department* pDepartment = pOrgaDB->getDepartmentBySortKey(strKey);
        QVERIFY2(pDepartment, qPrintable(strKey));
        QVERIFY(pDepartment->getParentDepartment());
        QCOMPARE(pDepartment->getParentDepartment()->getNameAndPath(), strKey.section(QLatin1Char('\\'), 0, -2));
        QVERIFY(pDepartment->getParentDepartment()->getSubDepartments().contains(pDepartment));
    }
    QCOMPARE(pOrgaDB->getDepartmentBySortKey(QStringLiteral("A"))->getSubDepartments().count(false), 2);
}

void TestLoadingPasses::namesFoldingApartAreFound()
{
    // The long s folds to s with case ignored, but the key order keeps it a
    // letter of its own: the look-up must still find "Ma\u017Fs" as "MASS".
    for (const QString& strName : {QStringLiteral("Kasse"), QString::fromUtf8("Ma\xc5\xbfs"), QStringLiteral("Masse")})
        QVERIFY(pOrgaDB->insertWorkgroupSorted(new Workgroup(pOrgaDB.get(), strName, 0), false, false));
    const WorkgroupGroup& rWorkgroups = pOrgaDB->getWorkgroups();
    const Item* pByWalk = rWorkgroups.getItemByName(QStringLiteral("MASS"), Qt::CaseInsensitive);
    QVERIFY(pByWalk);
    QCOMPARE(rWorkgroups.getItemByKeyIgnoringCase(QStringLiteral("MASS")), pByWalk);
    QCOMPARE(rWorkgroups.getItemByKeyIgnoringCase(QStringLiteral("masse")),
             rWorkgroups.getItemByName(QStringLiteral("masse"), Qt::CaseInsensitive));
    QVERIFY(!rWorkgroups.getItemByKeyIgnoringCase(QStringLiteral("Mas")));
    // Once the odd key is gone, the ordered search answers alone, alike.
    QVERIFY(pOrgaDB->getWorkgroups().remove(QString(), const_cast<Item*>(pByWalk)));
    delete pByWalk;
    QVERIFY(!rWorkgroups.getItemByKeyIgnoringCase(QStringLiteral("MASS")));
    QCOMPARE(rWorkgroups.getItemByKeyIgnoringCase(QStringLiteral("KASSE")),
             rWorkgroups.getItemByName(QStringLiteral("KASSE"), Qt::CaseInsensitive));
}

void TestLoadingPasses::subWorkgroupsFollowParentLinks()
{
    Workgroup* pTop = new Workgroup(pOrgaDB.get(), QStringLiteral("Top"), 0);
    Workgroup* pLeft = new Workgroup(pOrgaDB.get(), QStringLiteral("Left"), 0);
    Workgroup* pRight = new Workgroup(pOrgaDB.get(), QStringLiteral("Right"), 0);
    for (Workgroup* pWorkgroup : {pTop, pLeft, pRight})
        QVERIFY(pOrgaDB->insertWorkgroupSorted(pWorkgroup, false, false));
    WorkgroupGroup& rWorkgroups = pOrgaDB->getWorkgroups();
    QVERIFY(!rWorkgroups.hasThisWorkgroupASubWorkgroup(pTop));
    pLeft->appendParentWorkgroup(pTop);
    QVERIFY(rWorkgroups.hasThisWorkgroupASubWorkgroup(pTop));
    QCOMPARE(rWorkgroups.countSubWorkgroups(pTop), 1);
    QVERIFY(pRight->insertParentWorkgroup(pTop, false));
    QCOMPARE(rWorkgroups.getSubWorkgroupsAsStringList(pTop, false), (QStringList{"Left", "Right"}));
    pLeft->removeParentWorkgroup(pTop);
    QCOMPARE(rWorkgroups.getSubWorkgroupsAsStringList(pTop, false), QStringList{"Right"});
    QVERIFY(pLeft->setParentWorkgroups(QList<Item*>{pRight}, false));
    QCOMPARE(rWorkgroups.getSubWorkgroupsAsList(pTop, true, false), (QList<Item*>{pRight, pLeft}));
    pRight->clearParentList();
    QVERIFY(!rWorkgroups.hasThisWorkgroupASubWorkgroup(pTop));
    QVERIFY(rWorkgroups.hasThisWorkgroupASubWorkgroup(pRight));
    // A sub-workgroup that leaves the collection is no sub-workgroup here.
    QVERIFY(rWorkgroups.remove(QString(), pLeft));
    QVERIFY(!rWorkgroups.hasThisWorkgroupASubWorkgroup(pRight));
    delete pLeft;
}
