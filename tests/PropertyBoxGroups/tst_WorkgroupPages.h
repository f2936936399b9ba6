/*
 * Edits a workgroup through its Basics and Members pages, follows its Relations page, and checks
 * the Workgroup, the people linked to it and the reloaded file. As each table row pairs an edit
 * that returns its expected value with a matching read, a single test body can apply, compare,
 * save, reload and compare again. Member changes go through the real picker, answered by a driver
 * that is set up before the button is clicked. Pages hold their edits until they are applied, so
 * expectations are worked out from the workgroup's old state plus the edit.
 */
#pragma once
// The workgroup pages on the sample database: every value and list edited
// through its control reaches the workgroup and the saved file; the type,
// the manager on both sides, the counts and the relations.

#include "GroupPagesSupport.h"

#include "Functions/Functions.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupMembers.h"
#include "PropertyBox/PropertyTab/PropertyTabWorkgroupRelations.h"

#include <QComboBox>
#include <QLabel>

using namespace GroupPagesSupport;

using WorkgroupEdit = std::function<QVariant(PropertyBoxFixture&, Workgroup*)>;
using WorkgroupRead = std::function<QVariant(Workgroup*)>;
Q_DECLARE_METATYPE(WorkgroupEdit)
Q_DECLARE_METATYPE(WorkgroupRead)

class TestWorkgroupPages : public QObject
{
    Q_OBJECT

    static PropertyTabWorkgroupBasics* basics(PropertyBoxFixture& f) { return f.page<PropertyTabWorkgroupBasics>(); }
    static PropertyTabWorkgroupMembers* members(PropertyBoxFixture& f)
    {
        return f.page<PropertyTabWorkgroupMembers>();
    }
    // Takes one kind of member at a time, persons or materials, from the workgroup itself and not
    // from the page. Sorted, so that the order of adding does not matter in comparisons.
    static QStringList memberNames(Workgroup* pWorkgroup, ORGA_ITEM_TYPE eType)
    {
        QStringList strList;
        for (Item* pItem : pWorkgroup->getMembers().getMembersAsList(eType, false))
            strList << pItem->getName(false, false, false);
        strList.sort();
        return strList;
    }
    // Lists what a picker for this workgroup offers, using a dialog that is never shown. The flag
    // decides whether it is filled with persons or with materials.
    static QList<Item*> candidates(Workgroup* pWorkgroup, bool bPersons)
    {
        DlgAddSomething aDialog(nullptr);
        if (bPersons)
            aDialog.setWorkgroupPersons(pWorkgroup);
        else
            aDialog.setWorkgroupMaterials(pWorkgroup);
        return PropertyTab::getEntryItems(aDialog.getList());
    }
    // Adds through the page's picker; returns the names expected after it.
    static QStringList addThroughPicker(PropertyBoxFixture& f, Workgroup* pWorkgroup, bool bPersons, int iCount)
    {
        // If fewer than iCount candidates exist, mid returns those there are, and the expected
        // names shrink with them.
        const QList<Item*> listNew = candidates(pWorkgroup, bPersons).mid(0, iCount);
        ModalDriver aDriver;
        // Has to precede the click, which opens the picker and would otherwise wait for an answer.
        pick(aDriver, listNew);
        (bPersons ? members(f)->getAddPersonsButton() : members(f)->getAddMaterialsButton())->click();
        // The workgroup does not have the new members yet, as the click changes only the page, so
        // their names are appended by hand: members A and C with B picked give A, B, C. Removals
        // still pending on the page are not taken off, so after one the result is not what
        // applying would leave.
        QStringList strList = memberNames(pWorkgroup, bPersons ? ORGA_ITEM_PERSON : ORGA_ITEM_MATERIAL);
        for (Item* pItem : listNew)
            strList << pItem->getName(false, false, false);
        strList.sort();
        return strList;
    }

private slots:
    void init()
    {
        // Runs ahead of each test and each data row, giving all of them the same settings; the
        // entry below is written after the reset so that it lasts.
        TestSupport::resetSettings();
        QSettings().setValue(QStringLiteral("Startup/CheckDBBeforeSaving"), false);
    }

    // Each row gives the edit, the read, the name to look the workgroup up by after reloading, and
    // whether the value is expected to survive the file. Only the first row changes the name, so
    // the others search for the old one.
    void everyValueReachesTheWorkgroupAndTheFile_data()
    {
        QTest::addColumn<WorkgroupEdit>("fnEdit");
        QTest::addColumn<WorkgroupRead>("fnRead");
        QTest::addColumn<QString>("strNameAfter");
        // The XML file without a mapping file keeps no additional names.
        QTest::addColumn<bool>("bKeptInFile");
        const QString strTeam = QStringLiteral("Team a");
        QTest::newRow("name") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup*) {
            type(basics(f)->getNameEdit(), QStringLiteral("Team Alpha"));
            return QVariant(QStringLiteral("Team Alpha"));
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(w->getName(false, false, false)); })
                              << QStringLiteral("Team Alpha") << true;
        QTest::newRow("additional names keep empty parts, trimmed")
            << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup*) {
                   // Splitting at the semicolons gives an empty part, "  Alpha ", an empty part
                   // and "Beta". Trimming changes only the second, and the empty parts keep their
                   // places, so four entries are expected.
                   type(basics(f)->getAdditionalNamesEdit(), QStringLiteral(";  Alpha ;;Beta"));
                   return QVariant(QStringList({"", "Alpha", "", "Beta"}));
               })
            << WorkgroupRead([](Workgroup* w) { return QVariant(w->getAdditionalNames()); }) << strTeam << false;
        QTest::newRow("description alone") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup* w) {
            typeInto(basics(f)->getDescriptionEdit(), QStringLiteral(" and more"));
            // Read before applying, so this is the old description with the addition after it.
            return QVariant(w->getDescription() + QStringLiteral(" and more"));
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(w->getDescription()); })
                                           << strTeam << true;
        QTest::newRow("e-mail") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup*) {
            type(basics(f)->getEMailEdit(), QStringLiteral("team-a@example.org"));
            return QVariant(QStringLiteral("team-a@example.org"));
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(w->getEMailAddress()); })
                                << strTeam << true;
        QTest::newRow("url") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup*) {
            type(basics(f)->getURLEdit(), QStringLiteral("https://example.org/team-a"));
            return QVariant(QStringLiteral("https://example.org/team-a"));
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(w->getURL()); })
                             << strTeam << true;
        QTest::newRow("type") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup*) {
            QListWidget* pTypes = basics(f)->getTypeList();
            // The exact match must find an entry, because first() on an empty list is not allowed.
            pTypes->findItems(QStringLiteral("Server list group"), Qt::MatchExactly).first()->setSelected(true);
            // The workgroup stores its type as a number, so the database translates the display
            // text instead of the row naming a number.
            return QVariant(f.pOrgaDB->getWorkgroupTypeFromDisplayString(QStringLiteral("Server list group")));
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(w->getWorkgroupType()); })
                              << strTeam << true;
        QTest::newRow("manager") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup* w) {
            QComboBox* pBox = basics(f)->getManagerBox();
            // Picks an entry other than the current one: from 0 it goes to 1, from anywhere else
            // to 0. Choosing the current entry again would be no edit, and the test body requires
            // one. The box needs at least two entries.
            const int iIndex = pBox->currentIndex() == 0 ? 1 : 0;
            pBox->setCurrentIndex(iIndex);
            Q_UNUSED(w)
            return QVariant(pBox->itemText(iIndex));
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(w->getManagerName()); })
                                 << strTeam << true;
        QTest::newRow("no manager: the empty last entry") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup*) {
            QComboBox* pBox = basics(f)->getManagerBox();
            // With 5 entries this selects index 4, the empty one, for which the workgroup must
            // report an empty manager name.
            pBox->setCurrentIndex(pBox->count() - 1);
            return QVariant(QString());
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(w->getManagerName()); })
                                                          << strTeam << true;
        QTest::newRow("persons") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup* w) {
            // Besides clicking through the picker, the helper returns the full sorted list, so
            // members already present must survive too.
            return QVariant(addThroughPicker(f, w, true, 2));
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(memberNames(w, ORGA_ITEM_PERSON)); })
                                 << strTeam << true;
        QTest::newRow("material resources") << WorkgroupEdit([](PropertyBoxFixture& f, Workgroup* w) {
            return QVariant(addThroughPicker(f, w, false, 2));
        }) << WorkgroupRead([](Workgroup* w) { return QVariant(memberNames(w, ORGA_ITEM_MATERIAL)); })
                                            << strTeam << true;
    }

    void everyValueReachesTheWorkgroupAndTheFile()
    {
        QFETCH(WorkgroupEdit, fnEdit);
        QFETCH(WorkgroupRead, fnRead);
        QFETCH(QString, strNameAfter);
        QFETCH(bool, bKeptInFile);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Workgroup* pWorkgroup = f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team a"));
        QVERIFY(pWorkgroup);
        QVERIFY(f.showItem(pWorkgroup));
        // A clean start, without which the dirty check after applying would prove nothing.
        QVERIFY(!pWorkgroup->isDirty());
        TestSupport::prompts().clear();
        // The edit also yields the expected value and has to come before applying, while the
        // workgroup still holds its old data.
        const QVariant aExpected = fnEdit(f, pWorkgroup);
        QVERIFY(applyVisible(f));
        f.box()->applyHdl();
        QCOMPARE(TestSupport::prompts().count(), 0);
        // True before applying and false after it: no edit may be left pending.
        QVERIFY(!applyVisible(f));
        QCOMPARE(show(fnRead(pWorkgroup)), show(aExpected));
        QVERIFY(pWorkgroup->isDirty());
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());
        // The pages keep a dirty state of their own, apart from the workgroup's. Applying must
        // clear the former, while the latter stays set until the data is saved.
        QVERIFY(!basics(f)->isDirty() && !members(f)->isDirty());

        QVERIFY(saveAndReload(f));
        Workgroup* pReloaded = f.pOrgaDB->getWorkgroupByName(strNameAfter);
        // The workgroup has to be found in every row; only the comparison of the value is skipped
        // where the file does not keep it.
        QVERIFY(pReloaded);
        if (bKeptInFile)
            QCOMPARE(show(fnRead(pReloaded)), show(aExpected));
    }

    void theEmptyNameBoxComesEvenWithoutAWorkgroup()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        QVERIFY(f.showItem(f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team a"))));
        // Built by hand beside the pages the box already shows. It is declared after the fixture
        // and so destroyed before it, while the box still exists.
        PropertyTabWorkgroupBasics aPage(f.box(), nullptr);
        QVERIFY(!aPage.isEnabled());
        TestSupport::prompts().clear();
        // The page has no workgroup and so no name either; applying must report the empty name and
        // return false, not pass silently.
        QVERIFY(!aPage.apply());
        QCOMPARE(TestSupport::prompts().last().strTitle, QStringLiteral("Applying Changes..."));
        QCOMPARE(TestSupport::prompts().last().strText,
                 QStringLiteral("There must be a name given for this workgroup."));
    }

    void theTypesAreAlphabeticalAndAnUnlistedTypeSurvives()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Workgroup* pWorkgroup = f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team f"));
        QVERIFY(f.showItem(pWorkgroup));
        const QStringList strListTypes = Functions::getAllEntries(basics(f)->getTypeList());
        QStringList strListSorted = strListTypes;
        // QString's own order goes by character codes, not by the locale, so the page's order has
        // to agree with that.
        std::sort(strListSorted.begin(), strListSorted.end());
        QCOMPARE(strListTypes, strListSorted);
        QCOMPARE(strListTypes.count(), 6);
        QCOMPARE(basics(f)->getTypeList()->selectedItems().count(), 1);
        QCOMPARE(basics(f)->getTypeList()->selectedItems().first()->text(),
                 pWorkgroup->getWorkgroupTypeDisplayString());

        // A type the database does not list (one a mapping file named).
        QVERIFY(pWorkgroup->setWorkgroupType(17));
        // Clears the mark left by the setter, so the workgroup counts as unchanged before the page
        // reads it again.
        pWorkgroup->resetDirty();
        // The type was changed behind the page's back; handing the workgroup over again makes the
        // page show the new state.
        basics(f)->setWorkgroup(pWorkgroup);
        QVERIFY(basics(f)->getTypeList()->selectedItems().isEmpty());
        // An unrelated edit gives applying something to write. An empty type selection must then
        // mean "leave the type alone", so 17 stays.
        typeInto(basics(f)->getDescriptionEdit(), QStringLiteral("!"));
        f.box()->applyHdl();
        QVERIFY(pWorkgroup->getDescription().endsWith(QLatin1Char('!')));
        QCOMPARE(pWorkgroup->getWorkgroupType(), 17);
        QVERIFY(pWorkgroup->getManager());
    }

    void theMemberCountFollowsEveryChange()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Workgroup* pWorkgroup = f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team f"));
        QVERIFY(f.showItem(pWorkgroup));
        auto* pPage = members(f);
        // The total falls to 0 by removing persons alone, so this workgroup must start without
        // materials.
        pPage->getRemoveAllPersonsButton()->click();
        QCOMPARE(pPage->getOverallCountLabel()->text(), QStringLiteral("Members: 0"));
        // From 0, two persons make 2, one material makes 3, and removing one person leaves 2. The
        // returned names are ignored, since they would still include the persons removed on the
        // page.
        addThroughPicker(f, pWorkgroup, true, 2);
        QCOMPARE(pPage->getOverallCountLabel()->text(), QStringLiteral("Members: 2"));
        addThroughPicker(f, pWorkgroup, false, 1);
        QCOMPARE(pPage->getOverallCountLabel()->text(), QStringLiteral("Members: 3"));
        QCOMPARE(pPage->getPersonsCountLabel()->text(), QStringLiteral("Persons: 2"));
        QCOMPARE(pPage->getMaterialsCountLabel()->text(), QStringLiteral("Material resources: 1"));
        // Making the row current also selects it, which is what enables the button.
        pPage->getPersonsList()->setCurrentRow(0);
        QVERIFY(pPage->getRemoveSelectedPersonsButton()->isEnabled());
        pPage->getRemoveSelectedPersonsButton()->click();
        QCOMPARE(pPage->getOverallCountLabel()->text(), QStringLiteral("Members: 2"));
        f.box()->applyHdl();
        // Only now does the workgroup itself change: one person and one material remain.
        QCOMPARE(pWorkgroup->getMembers().count(), 2);
    }

    void theManagerStaysManagerOnBothSides()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Workgroup* pWorkgroup = f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team f"));
        // Taken before the edit, to be compared by pointer afterwards.
        Person* pManager = pWorkgroup->getManager();
        QVERIFY(pManager);
        QVERIFY(f.showItem(pWorkgroup));
        // The manager is expected to head the list of persons.
        QCOMPARE(PropertyTab::getEntryItem(members(f)->getPersonsList()->item(0)), pManager);
        // Adding someone else makes applying write the member list, which must not cost the
        // manager the post.
        addThroughPicker(f, pWorkgroup, true, 1);
        f.box()->applyHdl();
        QCOMPARE(pWorkgroup->getManager(), pManager);
        // The link is held at both ends: the person must list the workgroup among those managed
        // and also among those belonged to.
        QVERIFY(pManager->getManagedWorkgroups().hasMember(pWorkgroup));
        QVERIFY(pManager->getWorkgroups().hasMember(pWorkgroup));
    }

    void aDoubleClickOnEitherRelationsListOpensThatWorkgroup()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // The sample's first tree: "Team a" above "Team d" and "Team g",
        // "Team d" above "Team j" and "Team p".
        Workgroup* pTop = f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team a"));
        Workgroup* pSub = f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team d"));
        QVERIFY(f.showItem(pTop));
        auto* pPage = f.page<PropertyTabWorkgroupRelations>();
        QCOMPARE(pPage->getParentsList()->count(), 0);
        QCOMPARE(pPage->getSubWorkgroupsList()->count(), 2);
        emit pPage->getSubWorkgroupsList()->itemDoubleClicked(entryOf(pPage->getSubWorkgroupsList(), pSub));
        QTRY_COMPARE(f.box()->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pSub)));
        // Right after the switch the page may be absent or still show the former workgroup, so the
        // pointer is tested first and the workgroup second, until both hold.
        QTRY_VERIFY(f.page<PropertyTabWorkgroupRelations>() &&
                    f.page<PropertyTabWorkgroupRelations>()->getWorkgroup() == pSub);
        // Fetched again, because the earlier pointer belongs to the view of the workgroup left
        // behind.
        pPage = f.page<PropertyTabWorkgroupRelations>();
        QCOMPARE(pPage->getParentsList()->count(), 1);
        QCOMPARE(pPage->getSubWorkgroupsList()->count(), 2);
        // Going back up through the parents list must end at the workgroup the test started from.
        emit pPage->getParentsList()->itemDoubleClicked(entryOf(pPage->getParentsList(), pTop));
        QTRY_COMPARE(f.box()->getCurrentObject(), static_cast<void*>(static_cast<Item*>(pTop)));

        // A workgroup of the lowest level: one parent, no sub-workgroups.
        QVERIFY(f.showItem(f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team j"))));
        QCOMPARE(f.page<PropertyTabWorkgroupRelations>()->getParentsList()->count(), 1);
        QCOMPARE(f.page<PropertyTabWorkgroupRelations>()->getSubWorkgroupsList()->count(), 0);
        // Compares just the first three labels and their order; the ampersands mark the shortcut
        // letters.
        QCOMPARE(f.tabLabels().mid(0, 3), QStringList({"&Basics", "&Relations", "&Members"}));
    }

    void aNameInUseIsRefusedAndTheOtherFieldsAreWritten()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Workgroup* pWorkgroup = f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team f"));
        QVERIFY(f.showItem(pWorkgroup));
        // "Team a" exists in the sample, so this name is bound to clash, while the URL edited next
        // is valid.
        type(basics(f)->getNameEdit(), QStringLiteral("Team a"));
        type(basics(f)->getURLEdit(), QStringLiteral("https://example.org/f"));
        TestSupport::prompts().clear();
        // Returns false on account of the name, yet the URL must have been written by then.
        QVERIFY(!basics(f)->apply());
        QCOMPARE(TestSupport::prompts().last().strText, QStringLiteral("A workgroup 'Team a'\nalready exists."));
        QCOMPARE(pWorkgroup->getName(false, false, false), QStringLiteral("Team f"));
        QCOMPARE(pWorkgroup->getURL(), QStringLiteral("https://example.org/f"));
        QVERIFY(saveAndReload(f));
        // Found under its old name, the reloaded workgroup shows that the refused name did not
        // reach the file, while the URL did.
        Workgroup* pReloaded = f.pOrgaDB->getWorkgroupByName(QStringLiteral("Team f"));
        QVERIFY(pReloaded);
        QCOMPARE(pReloaded->getURL(), QStringLiteral("https://example.org/f"));
    }
};
