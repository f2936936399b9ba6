/*
 * Qt Test cases that show sample items in a property box and check which of the shared pages
 * appear, and in which order, for five item kinds. The order check is data-driven:
 * pagesOfEachKind_data() supplies a kind and the expected short names, and pagesOfEachKind() shows
 * the first item of that kind and compares the names that sharedPages() reads from the tabs. The
 * last test swaps the person in a box that is already open. Each test builds its own fixture, so
 * no loaded data carries over between them.
 */
#pragma once
// Where the shared pages stand among the pages of each item kind, and
// handing them another item.

#include "SharedPagesFixture.h"

#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "PropertyBox/PropertyTab/PropertyTabCategories.h"
#include "PropertyBox/PropertyTab/PropertyTabCostRates.h"
#include "PropertyBox/PropertyTab/PropertyTabItemMLE.h"
#include "PropertyBox/PropertyTab/PropertyTabKeywords.h"
#include "PropertyBox/PropertyTab/PropertyTabPhoto.h"
#include "PropertyBox/PropertyTab/PropertyTabStandIns.h"

class TestSharedTabs : public QObject
{
    Q_OBJECT

    // The shared pages (and the comment page) in tab order, by short names.
    static QStringList sharedPages(PropertyBoxFixture& f)
    {
        QStringList strList;
        // A page of another type matches no branch and adds nothing, so the result gives the
        // relative order of the shared pages and not their tab indexes. qobject_cast also yields
        // null for a null window, so such a tab is passed over too.
        for (int i = 0; i < f.box()->countPropertyTabs(); ++i)
        {
            QObject* pPage = f.box()->getPropertyTabWindow(i);
            if (qobject_cast<PropertyTabStandIns*>(pPage))
                strList << QStringLiteral("stand-ins");
            else if (qobject_cast<PropertyTabCostRates*>(pPage))
                strList << QStringLiteral("costs");
            else if (qobject_cast<PropertyTabKeywords*>(pPage))
                strList << QStringLiteral("keywords");
            else if (qobject_cast<PropertyTabCategories*>(pPage))
                strList << QStringLiteral("categories");
            else if (qobject_cast<PropertyTabPhoto*>(pPage))
                strList << QStringLiteral("photo");
            else if (qobject_cast<PropertyTabItemMLE*>(pPage))
                strList << QStringLiteral("comment");
        }
        return strList;
    }

    // The kind must match one of the four names exactly; any other string, "person" included, ends
    // at the first person. first() needs a non-empty list, so the sample must hold an item of each
    // kind used in the data rows.
    static Item* firstOf(OrganizationDB* pOrgaDB, const QString& strKind)
    {
        if (strKind == QLatin1String("department"))
            return pOrgaDB->getDepartmentsAsList().first();
        if (strKind == QLatin1String("workgroup"))
            return pOrgaDB->getWorkgroups().getMembersAsList(false).first();
        if (strKind == QLatin1String("role"))
            return pOrgaDB->getRoles().getMembersAsList(false).first();
        if (strKind == QLatin1String("material"))
            return pOrgaDB->getMaterials().getMembersAsList(false).first();
        return pOrgaDB->getPersons().getMembersAsList(false).first();
    }

private slots:
    // Qt Test runs this before each test function and again for each data row, so all five kinds
    // start from reset settings.
    void init() { TestSupport::resetSettings(); }

    void pagesOfEachKind_data()
    {
        // The column names and types must match the QFETCH calls in pagesOfEachKind().
        QTest::addColumn<QString>("strKind");
        QTest::addColumn<QStringList>("strListPages");
        const QStringList strListTagsAndPhoto{QStringLiteral("keywords"), QStringLiteral("categories"),
                                              QStringLiteral("photo"), QStringLiteral("comment")};
        // Of the five kinds, only the person has both leading pages: two plus the four common ones
        // make six names.
        QTest::newRow("person") << QStringLiteral("person")
                                << QStringList{QStringLiteral("stand-ins"), QStringLiteral("costs")} +
                                       strListTagsAndPhoto;
        QTest::newRow("department") << QStringLiteral("department")
                                    << QStringList{QStringLiteral("stand-ins")} + strListTagsAndPhoto;
        QTest::newRow("workgroup") << QStringLiteral("workgroup")
                                   << QStringList{QStringLiteral("stand-ins")} + strListTagsAndPhoto;
        QTest::newRow("role") << QStringLiteral("role") << QStringList{QStringLiteral("stand-ins")} + strListTagsAndPhoto;
        QTest::newRow("material") << QStringLiteral("material")
                                  << QStringList{QStringLiteral("costs")} + strListTagsAndPhoto;
    }
    void pagesOfEachKind()
    {
        QFETCH(QString, strKind);
        QFETCH(QStringList, strListPages);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        QVERIFY(f.showItem(firstOf(f.pOrgaDB, strKind)));
        // The lists are compared whole, so a missing, additional or swapped shared page fails the
        // row.
        QCOMPARE(sharedPages(f), strListPages);
    }

    void anotherItemOfTheKindReachesTheSharedPages()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        const QList<Item*> listPersons = f.pOrgaDB->getPersons().getMembersAsList(false);
        QVERIFY(f.showItem(listPersons.at(0)));
        // The cast is unchecked and holds because the list comes from getPersons(). The sample
        // needs at least two persons.
        auto* pSecond = static_cast<Person*>(listPersons.at(1));
        // The second person goes straight to the open box, so the pages built for the first one
        // have to take it over.
        f.box()->setNewPerson(pSecond, false);
        QCOMPARE(f.page<PropertyTabKeywords>()->getItem(), pSecond);
        QCOMPARE(f.page<PropertyTabCategories>()->getItem(), pSecond);
        QCOMPARE(f.page<PropertyTabStandIns>()->getItem(), pSecond);
        QCOMPARE(f.page<PropertyTabCostRates>()->getItem(), pSecond);
        QCOMPARE(f.page<PropertyTabPhoto>()->getItem(), pSecond);
    }
};
