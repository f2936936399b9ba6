/*
 * Drives the Basics and Holders pages of a role through their own widgets, then checks the Role
 * and the database behind them. The data-driven test describes each case by two functions: one
 * edits a control and returns the value to expect, the other reads that value from a role, so one
 * comparison serves both the edited role and the one found after saving and reloading. Edits stay
 * on the page until they are applied, and the tests rely on this when they compute expectations
 * from the unchanged role. Each test loads the sample into its own fixture and starts from the
 * role Mentor/Lindholm.
 */
#pragma once
// The role pages on the sample database: name, parameter, description and
// holders reach the role and the saved file; the count, the similar roles,
// opening a holder, and refused parameters.

#include "GroupPagesSupport.h"

#include "Items/Group/Role.h"
#include "PropertyBox/PropertyTab/PropertyTabRoleBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabRoleHolders.h"

#include <QLabel>

using namespace GroupPagesSupport;

using RoleEdit = std::function<QVariant(PropertyBoxFixture&, Role*)>;
using RoleRead = std::function<QVariant(Role*)>;
// QTest stores column values as meta-types, so addColumn and QFETCH need these function types
// declared first.
Q_DECLARE_METATYPE(RoleEdit)
Q_DECLARE_METATYPE(RoleRead)

class TestRolePages : public QObject
{
    Q_OBJECT

    static PropertyTabRoleBasics* basics(PropertyBoxFixture& f) { return f.page<PropertyTabRoleBasics>(); }
    static PropertyTabRoleHolders* holders(PropertyBoxFixture& f) { return f.page<PropertyTabRoleHolders>(); }
    static Role* mentor(PropertyBoxFixture& f) { return f.pOrgaDB->getRoleByName(QStringLiteral("Mentor/Lindholm")); }
    // Reads the role and not the page's list, so edits that are not yet applied do not show here.
    // Sorting makes comparisons independent of the member order.
    static QStringList holderNames(Role* pRole)
    {
        QStringList strList;
        for (Item* pItem : pRole->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false))
            strList << pItem->getName(false, false, false);
        strList.sort();
        return strList;
    }
    // Fills a picker for this role without showing it and returns the items it lists, so a test
    // can choose entries by item. The pointers are used after the dialog is gone.
    static QList<Item*> candidates(Role* pRole)
    {
        DlgAddSomething aDialog(nullptr);
        aDialog.setRoleHolders(pRole);
        return PropertyTab::getEntryItems(aDialog.getList());
    }

private slots:
    // QTest runs this before every test function and every data row, so settings do not carry over
    // from one to the next.
    void init()
    {
        TestSupport::resetSettings();
        // Written after the reset, which could otherwise undo it.
        QSettings().setValue(QStringLiteral("Startup/CheckDBBeforeSaving"), false);
    }

    void everyValueReachesTheRoleAndTheFile_data()
    {
        QTest::addColumn<RoleEdit>("fnEdit");
        QTest::addColumn<RoleRead>("fnRead");
        // The key is the name, a slash and the parameter. Renaming Mentor gives Coach/Lindholm and
        // a new parameter gives Mentor/Berlin; the other rows keep the old key.
        QTest::addColumn<QString>("strKeyAfter");
        const QString strMentor = QStringLiteral("Mentor/Lindholm");
        QTest::newRow("name") << RoleEdit([](PropertyBoxFixture& f, Role*) {
            type(basics(f)->getNameEdit(), QStringLiteral("Coach"));
            return QVariant(QStringLiteral("Coach"));
        }) << RoleRead([](Role* r) { return QVariant(r->getName(false, false, false)); })
                              << QStringLiteral("Coach/Lindholm");
        QTest::newRow("parameter") << RoleEdit([](PropertyBoxFixture& f, Role*) {
            type(basics(f)->getParameterEdit(), QStringLiteral("Berlin"));
            return QVariant(QStringLiteral("Berlin"));
        }) << RoleRead([](Role* r) { return QVariant(r->getParameter()); })
                                   << QStringLiteral("Mentor/Berlin");
        QTest::newRow("description") << RoleEdit([](PropertyBoxFixture& f, Role* r) {
            typeInto(basics(f)->getDescriptionEdit(), QStringLiteral(" and Berlin"));
            // The role still has its old description here, because nothing has been applied, so
            // the expected value is the old text plus the typed part.
            return QVariant(r->getDescription() + QStringLiteral(" and Berlin"));
        }) << RoleRead([](Role* r) { return QVariant(r->getDescription()); })
                                     << strMentor;
        QTest::newRow("holders added and removed") << RoleEdit([](PropertyBoxFixture& f, Role* r) {
            auto* pPage = holders(f);
            QStringList strList = holderNames(r);
            // The first entry must be read before the click removes it. Only one occurrence of the
            // name goes, so a second holder of the same name would still be expected.
            strList.removeOne(PropertyTab::getEntryItem(pPage->getList()->item(0))->getName(false, false, false));
            pPage->getList()->item(0)->setSelected(true);
            pPage->getRemoveSelectedButton()->click();
            Item* pNew = candidates(r).first();
            // The choice is prepared before the click, since a modal dialog holds the click until
            // it is closed.
            ModalDriver aDriver;
            pick(aDriver, {pNew});
            pPage->getAddButton()->click();
            strList << pNew->getName(false, false, false);
            strList.sort();
            // Nothing is selected: every listed person holds the role.
            pPage->getList()->clearSelection();
            return QVariant(strList);
        }) << RoleRead([](Role* r) { return QVariant(holderNames(r)); })
                                                   << strMentor;
    }

    void everyValueReachesTheRoleAndTheFile()
    {
        QFETCH(RoleEdit, fnEdit);
        QFETCH(RoleRead, fnRead);
        QFETCH(QString, strKeyAfter);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Role* pRole = mentor(f);
        QVERIFY(pRole);
        QVERIFY(f.showItem(pRole));
        // Starting clean ensures that the flags checked after applying come from the edit.
        QVERIFY(!pRole->isDirty());
        TestSupport::prompts().clear();
        // Must run before applying: some rows build the expected value from what the role holds
        // now.
        const QVariant aExpected = fnEdit(f, pRole);
        QVERIFY(applyVisible(f));
        f.box()->applyHdl();
        QCOMPARE(TestSupport::prompts().count(), 0);
        QVERIFY(!applyVisible(f));
        QCOMPARE(show(fnRead(pRole)), show(aExpected));
        // Either flag will do; the test does not fix which of them an edit sets.
        QVERIFY(pRole->isDirty() || pRole->isNew());
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());
        // Compares pointers: the same object must be found under the new key, not a replacement
        // for it.
        QCOMPARE(f.pOrgaDB->getRoleByName(strKeyAfter), pRole);

        QVERIFY(saveAndReload(f));
        Role* pReloaded = f.pOrgaDB->getRoleByName(strKeyAfter);
        QVERIFY(pReloaded);
        QCOMPARE(show(fnRead(pReloaded)), show(aExpected));
    }

    void theHolderCountFollowsEveryChange()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Role* pRole = mentor(f);
        QVERIFY(f.showItem(pRole));
        auto* pPage = holders(f);
        const int iHolders = pRole->getMembers().count();
        // With two or more holders the list still has entries after one is removed.
        QVERIFY(iHolders > 1);
        QCOMPARE(pPage->getCountLabel()->text(), QStringLiteral("Holders: %1").arg(iHolders));
        QVERIFY(pPage->getRemoveAllButton()->isEnabled());
        QVERIFY(!pPage->getRemoveSelectedButton()->isEnabled());
        pPage->getList()->item(0)->setSelected(true);
        QVERIFY(pPage->getRemoveSelectedButton()->isEnabled());
        pPage->getRemoveSelectedButton()->click();
        QCOMPARE(pPage->getCountLabel()->text(), QStringLiteral("Holders: %1").arg(iHolders - 1));
        ModalDriver aDriver;
        pick(aDriver, candidates(pRole).mid(0, 2));
        pPage->getAddButton()->click();
        // One removed and two added: 5 holders would give 4, then 6. This needs at least two
        // candidates.
        QCOMPARE(pPage->getCountLabel()->text(), QStringLiteral("Holders: %1").arg(iHolders + 1));
        pPage->getRemoveAllButton()->click();
        QCOMPARE(pPage->getCountLabel()->text(), QStringLiteral("Holders: 0"));
        QVERIFY(!pPage->getRemoveAllButton()->isEnabled());
        // Up to here only the page has changed; the role loses its holders with this call. The
        // page is then fetched again instead of relying on the old pointer.
        f.box()->applyHdl();
        QCOMPARE(pRole->getMembers().count(), 0);
        QCOMPARE(holders(f)->getCountLabel()->text(), QStringLiteral("Holders: 0"));
    }

    void removeSelectedLeavesRemoveAllAsItWas()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Role* pRole = mentor(f);
        QVERIFY(f.showItem(pRole));
        auto* pPage = holders(f);
        pPage->getList()->selectAll();
        pPage->getRemoveSelectedButton()->click();
        QCOMPARE(pPage->getList()->count(), 0);
        // Even for the emptied list.
        QVERIFY(pPage->getRemoveAllButton()->isEnabled());
        QVERIFY(!pPage->getRemoveSelectedButton()->isEnabled());
    }

    void theSimilarRolesAreTheOthersOfTheSameName()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Role* pRole = mentor(f);
        // The sample's own Mentor role plus these two make three of that name, so the page must
        // list two. An empty parameter counts as a role of its own.
        Role* pBerlin = f.pOrgaDB->createARole(QStringLiteral("Mentor"), QStringLiteral("Berlin"));
        Role* pPlain = f.pOrgaDB->createARole(QStringLiteral("Mentor"), QString());
        QVERIFY(pBerlin && pPlain);
        QVERIFY(f.showItem(pRole));
        QListWidget* pList = basics(f)->getSimilarRolesList();
        QCOMPARE(pList->count(), 2);
        QVERIFY(entryOf(pList, pBerlin) && entryOf(pList, pPlain));
        QVERIFY(!entryOf(pList, pRole));
        QVERIFY(pList->isSortingEnabled());
        // Emitting the signal stands in for the mouse. The switch may happen later in the event
        // loop, hence the polling comparison that follows.
        emit pList->itemDoubleClicked(entryOf(pList, pBerlin));
        // The current object is a void pointer, so the role is first cast to Item: the address of
        // a base part can differ from that of the whole object.
        QTRY_COMPARE(f.box()->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pBerlin)));

        QVERIFY(f.showItem(f.pOrgaDB->getRoleByName(QStringLiteral("Safety Officer/Lindholm"))));
        QCOMPARE(basics(f)->getSimilarRolesList()->count(), 0);
        QCOMPARE(f.tabLabels().mid(0, 2), QStringList({"&Basics", "&Holders"}));
    }

    void aHolderWithATitleOpensOnDoubleClick()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Role* pRole = mentor(f);
        auto* pHolder = static_cast<Person*>(pRole->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false).first());
        // Set before the page is shown, so that the entry is built with the title.
        QVERIFY(pHolder->setTitle(QStringLiteral("Prof.")));
        QVERIFY(f.showItem(pRole));
        QListWidgetItem* pEntry = entryOf(holders(f)->getList(), pHolder);
        QVERIFY(pEntry);
        // The entry's text is none of the person's full names, so a lookup by that text among them
        // would not find the holder.
        QVERIFY(!pHolder->getFullNames().contains(pEntry->text()));
        emit holders(f)->getList()->itemDoubleClicked(pEntry);
        QTRY_COMPARE(f.box()->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pHolder)));
    }

    void anotherRolesParameterIsRefusedAndTheOtherFieldsAreWritten()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Role* pRole = mentor(f);
        // Creates the clash: Mentor/Berlin is taken before the parameter is changed to Berlin.
        QVERIFY(f.pOrgaDB->createARole(QStringLiteral("Mentor"), QStringLiteral("Berlin")));
        QVERIFY(f.showItem(pRole));
        type(basics(f)->getParameterEdit(), QStringLiteral("Berlin"));
        typeInto(basics(f)->getDescriptionEdit(), QStringLiteral("!"));
        TestSupport::prompts().clear();
        // Called on the page directly to get its result: false for the refused parameter, although
        // the description is written.
        QVERIFY(!basics(f)->apply());
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Name Already Used..."));
        QCOMPARE(pRole->getParameter(), QStringLiteral("Lindholm"));
        QVERIFY(pRole->getDescription().endsWith(QLatin1Char('!')));
        QVERIFY(saveAndReload(f));
        // Finding the role under Mentor/Lindholm after the reload also shows that the saved
        // parameter is the old one.
        QVERIFY(mentor(f)->getDescription().endsWith(QLatin1Char('!')));
    }

    void anEmptyNameIsRefused()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Role* pRole = mentor(f);
        QVERIFY(f.showItem(pRole));
        type(basics(f)->getNameEdit(), QString());
        TestSupport::prompts().clear();
        QVERIFY(!basics(f)->apply());
        QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("There must be a name given for this role."));
        // The refused edit leaves the stored name as it was.
        QCOMPARE(pRole->getName(false, false, false), QStringLiteral("Mentor"));
    }
};
