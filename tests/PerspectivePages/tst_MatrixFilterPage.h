/*
 * Works the highlight page through its own widgets and checks the perspective's filter and the
 * cells selected in its matrix. A test opens a graph on the sample, shows the property box,
 * fetches the page, picks a kind by radio button, selects rows and calls the box's applyHdl. A
 * filter set before showBox tests what the page displays, while rows selected afterwards test what
 * apply stores. Once the box has shown another object its pages are new, so a page pointer has to
 * be fetched again.
 */
#pragma once
// The highlight page of a perspective: the lists of the nine kinds, what
// apply stores and what the graph marks, the filter shown again (two
// persons of one name stay two), double clicks, unsupported kinds, and
// the read-only database in which the page still applies.

#include "PerspectivePagesFixture.h"

#include "Databases/Databases.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "Items/Group/Role.h"
#include "ItemGroup/PersonGroup.h"
#include "ItemGroup/RoleGroup.h"
#include "Matrix/MatrixFilter.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphFilter.h"
#include "PropertyBox/PropertyTab/PropertyTabMatrixGraphFormat.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

class TestMatrixFilterPage : public QObject
{
    Q_OBJECT

    static QListWidgetItem* rowOf(QListWidget* pList, const Item* pItem)
    {
        // Compares the item a row carries, not the row's text, so two persons of one name can be
        // told apart. An item without a row gives null.
        for (int i = 0; i < pList->count(); ++i)
            if (PropertyTab::getEntryItem(pList->item(i)) == pItem)
                return pList->item(i);
        return nullptr;
    }

    static QStringList selectedTexts(const QListWidget* pList)
    {
        QStringList strList;
        for (const QListWidgetItem* pEntry : pList->selectedItems())
            strList << pEntry->text();
        return strList;
    }

    // A person already shown in a cell of the perspective.
    static Person* personInMatrix(const PerspectivePagesFixture& r)
    {
        // qobject_cast gives null for an empty cell as well as for another kind of item, so both
        // are passed over. If no cell holds a person, findCell answers (-1, -1) and this function
        // returns null, which the tests check before going on.
        const Cell aCell = PerspectivePagesFixture::findCell(r.pPerspective->getMatrix(), [](const MatrixItem* p) {
            return qobject_cast<Person*>(p->getItem()) != nullptr;
        });
        return aCell.isValid() ? qobject_cast<Person*>(r.pPerspective->getMatrix()->get(aCell)->getItem()) : nullptr;
    }

private slots:
    // Settings and recorded prompts are shared between tests, so they are reset before each test
    // function and each data row.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    // The second column tells whether the check box for members is offered. Persons, materials,
    // languages and countries go without it.
    void eachKindFillsItsList_data()
    {
        QTest::addColumn<int>("iType");
        QTest::addColumn<bool>("bMembers");
        QTest::newRow("persons") << int(MFT_PERSONS) << false;
        QTest::newRow("materials") << int(MFT_MATERIALS) << false;
        QTest::newRow("workgroups") << int(MFT_WORKGROUPS) << true;
        QTest::newRow("departments") << int(MFT_DEPARTMENTS) << true;
        QTest::newRow("roles") << int(MFT_ROLES) << true;
        QTest::newRow("categories") << int(MFT_CATEGORIES) << true;
        QTest::newRow("keywords") << int(MFT_KEYWORDS) << true;
        QTest::newRow("languages") << int(MFT_LANGUAGES) << false;
        QTest::newRow("countries") << int(MFT_COUNTRIES) << false;
    }

    // Clicks the radio button of one kind and checks that the list, the rows' items and the
    // members box suit it, and that looking alone offers nothing to apply.
    void eachKindFillsItsList()
    {
        QFETCH(int, iType);
        QFETCH(bool, bMembers);
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFilter>();
        QVERIFY(pPage);
        QCOMPARE(r.f.tabLabels(), QStringList({QStringLiteral("&Basics"), QStringLiteral("&Format"),
                                               QStringLiteral("&Highlight"), QStringLiteral("&Import"),
                                               QStringLiteral("&Background Picture")}));
        // Tabs are counted from 0, so index 2 is the third label above, "&Highlight".
        QCOMPARE(r.f.box()->getPropertyTabWindow(2), pPage);
        QRadioButton* pRadio = pPage->getRadioButton(iType);
        QVERIFY(pRadio && pRadio->isEnabled());
        pRadio->click();
        QListWidget* pList = pPage->getListWidget();
        QVERIFY(pList->count() > 0);
        // isHidden asks for the widget's own state. isVisible would also be false whenever a
        // parent is not on the screen, whatever the page had decided.
        QCOMPARE(!pPage->getMembersCheckBox()->isHidden(), bMembers);
        // -1 stands for a kind whose count is not compared. Persons and roles must match the
        // database exactly; for the others a list that is not empty is enough.
        int iExpected = -1;
        switch (iType)
        {
        case MFT_PERSONS: iExpected = r.f.pOrgaDB->getPersons().count(); break;
        case MFT_ROLES: iExpected = r.f.pOrgaDB->getRoles().count(); break;
        default: break;
        }
        if (iExpected >= 0)
            QCOMPARE(pList->count(), iExpected);
        // Rows of items carry them; a click fills without an empty first row.
        QVERIFY(!pList->item(0)->text().isEmpty());
        // This relies on the order of the enum: the kinds up to MFT_ROLES have rows that carry an
        // item, and the later ones do not have to.
        if (iType <= MFT_ROLES)
            for (int i = 0; i < pList->count(); ++i)
                QVERIFY(PropertyTab::getEntryItem(pList->item(i)));
        // Filling alone changes nothing.
        QVERIFY(!r.applyShown());
    }

    // Applies a person filter and then takes it away again, checking the stored filter and the
    // marked cells both times.
    void applyStoresTheEntriesAndTheGraphMarksThem()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow(false, PerspectivePagesFixture::personsKey()));
        auto* pPage = r.page<PropertyTabMatrixGraphFilter>();
        Person* pPerson = personInMatrix(r);
        QVERIFY(pPerson);
        pPage->getRadioButton(MFT_PERSONS)->click();
        // The members flag counts only where it is shown.
        pPage->getMembersCheckBox()->setChecked(true);
        QListWidgetItem* pRow = rowOf(pPage->getListWidget(), pPerson);
        QVERIFY(pRow);
        pRow->setSelected(true);
        QVERIFY(r.applyShown());
        r.f.box()->applyHdl();
        // The same pointers are read again after the second apply, so applying has to change the
        // filter and the matrix in place and not replace them.
        const MatrixFilter* pFilter = r.pPerspective->getFilter();
        QCOMPARE(int(pFilter->getType()), int(MFT_PERSONS));
        QCOMPARE(pFilter->getPersons(), QList<Item*>({pPerson}));
        // The box was checked above, but it is hidden for persons, so its state is not stored.
        QVERIFY(!pFilter->isAlsoHighlightMembers());
        const Matrix* pMatrix = r.pPerspective->getMatrix();
        QVERIFY(PerspectivePagesFixture::countSelectedCells(pMatrix) > 0);
        const Cell aCell = PerspectivePagesFixture::findCell(
            pMatrix, [pPerson](const MatrixItem* p) { return p->getItem() == pPerson; });
        QVERIFY(pMatrix->get(aCell)->isSelected());
        // Once applied, the page has nothing left to store and the button goes away.
        QVERIFY(!r.applyShown());

        // No row selected: no filter, whatever button is checked.
        pPage->getNoHighlightsButton()->click();
        QVERIFY(pPage->getRadioButton(MFT_PERSONS)->isChecked());
        QVERIFY(r.applyShown());
        r.f.box()->applyHdl();
        QCOMPARE(int(pFilter->getType()), int(MFT_NONE));
        // Removing the filter also has to take back the marks that the first apply set.
        QCOMPARE(PerspectivePagesFixture::countSelectedCells(pMatrix), 0);
    }

    void aKeywordFilterIsShownAgain()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        // This separate list, filled by the database itself, supplies the expected rows without
        // asking the page under test.
        QListWidget aKeywords;
        r.f.pOrgaDB->addKeywords(&aKeywords, false);
        QVERIFY(aKeywords.count() >= 2);
        // Takes the first and the last row, which are two different ones as at least two were
        // found. A page that restored just one entry would be noticed.
        const QStringList strListPaths{aKeywords.item(0)->text(), aKeywords.item(aKeywords.count() - 1)->text()};
        MatrixFilter* pFilter = r.pPerspective->getFilter();
        pFilter->setKeywords(strListPaths);
        pFilter->setAlsoHighlightMembers(true);
        // The filter is complete before showBox, because here the page has to pick up its state
        // while it is being built.
        pFilter->setType(MFT_KEYWORDS);
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixGraphFilter>();
        QVERIFY(pPage->getRadioButton(MFT_KEYWORDS)->isChecked());
        QCOMPARE(pPage->getListWidget()->count(), aKeywords.count());
        QCOMPARE(selectedTexts(pPage->getListWidget()), strListPaths);
        QVERIFY(pPage->getMembersCheckBox()->isChecked());
        QVERIFY(!pPage->getMembersCheckBox()->isHidden());
        // Showing a stored filter is no edit: selecting the rows from code must neither offer the
        // apply button nor mark the page as changed.
        QVERIFY(!r.applyShown());
        QVERIFY(!pPage->isDirty());
    }

    void twoPersonsOfOneNameStayTwo()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open(false, PerspectivePagesFixture::personsKey()));
        Person* pFirst = personInMatrix(r);
        QVERIFY(pFirst);
        // The twin gets the first, last and full names of a person already shown in the matrix, so
        // a lookup by name could not tell the two apart.
        auto* pTwin = new Person(r.f.pOrgaDB, pFirst->getFirstName(), QString(), pFirst->getLastName(),
                                 pFirst->getFullNames(), nullptr, nullptr, false, true, -1);
        r.f.pOrgaDB->insertPersonSorted(pTwin, false, false);
        MatrixFilter* pFilter = r.pPerspective->getFilter();
        pFilter->setPersons({pFirst, pTwin});
        pFilter->setType(MFT_PERSONS);
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixGraphFilter>();
        QListWidget* pList = pPage->getListWidget();
        // Both rows have to be selected, each found by its own pointer. Matching by name could
        // pick one row twice or lose one person.
        QCOMPARE(pList->selectedItems().count(), 2);
        QVERIFY(rowOf(pList, pFirst)->isSelected());
        QVERIFY(rowOf(pList, pTwin)->isSelected());
        // Another apply keeps both.
        pPage->getMembersCheckBox()->click();
        // The click on the members box merely marks the page as changed, so that there is
        // something to apply. It works although the box is hidden for persons, since
        // QAbstractButton::click needs the button enabled, not visible.
        QVERIFY(r.applyShown());
        r.f.box()->applyHdl();
        QCOMPARE(int(pFilter->getType()), int(MFT_PERSONS));
        QCOMPARE(pFilter->getPersons().count(), 2);
        QVERIFY(pFilter->getPersons().contains(pFirst));
        QVERIFY(pFilter->getPersons().contains(pTwin));
    }

    void aLanguageFilterShownAgainHasAnEmptyFirstRow()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        QListWidget aLanguages;
        r.f.window()->getLanguages().addLanguagesToListWidget(&aLanguages, false);
        QVERIFY(aLanguages.count() > 1);
        // The row holds the language as a void pointer under Qt::UserRole, so it has to be cast
        // back to the type that was put in.
        auto* pLanguage = static_cast<Language*>(aLanguages.item(1)->data(Qt::UserRole).value<void*>());
        QVERIFY(pLanguage);
        MatrixFilter* pFilter = r.pPerspective->getFilter();
        pFilter->setLanguages({pLanguage});
        pFilter->setType(MFT_LANGUAGES);
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixGraphFilter>();
        QListWidget* pList = pPage->getListWidget();
        // The page puts an empty row in front, so its rows are shifted by one: row 1 of aLanguages
        // is row 2 on the page.
        QCOMPARE(pList->count(), aLanguages.count() + 1);
        QCOMPARE(pList->item(0)->text(), QString());
        QCOMPARE(pPage->getSelectedLanguages(), QList<Language*>({pLanguage}));
        // Only the empty row: the type with no language.
        pList->clearSelection();
        pList->item(0)->setSelected(true);
        r.f.box()->applyHdl();
        // The selected empty row makes the difference: it keeps the type and stores no language,
        // whereas no selected row at all would give MFT_NONE.
        QCOMPARE(int(pFilter->getType()), int(MFT_LANGUAGES));
        QVERIFY(pFilter->getLanguages().isEmpty());
    }

    // The filter lasts only as long as the perspective is in memory. After saving and loading into
    // a second database, the comment is there and the filter is not.
    void aLoadedPerspectiveStartsWithoutAFilter()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow());
        auto* pPage = r.page<PropertyTabMatrixGraphFilter>();
        pPage->getRadioButton(MFT_DEPARTMENTS)->click();
        pPage->getListWidget()->item(0)->setSelected(true);
        r.f.box()->applyHdl();
        QCOMPARE(int(r.pPerspective->getFilter()->getType()), int(MFT_DEPARTMENTS));
        const QString strKey = r.pPerspective->getKey();
        // The comment proves that the file read below is the one just saved. Without it, a missing
        // filter could as well come from an old file.
        r.pPerspective->setComments(QStringLiteral("saved with a filter"));
        QVERIFY(r.f.pOrgaDB->save(false));

        Databases aDatabases;
        OrganizationDB* pLoaded = aDatabases.loadXMLDatabase(r.f.strSampleFile);
        QVERIFY(pLoaded);
        Perspective* pAgain = pLoaded->getPerspectives().getPerspectiveByKey(strKey);
        QVERIFY(pAgain);
        QCOMPARE(pAgain->getComments(), QStringLiteral("saved with a filter"));
        QCOMPARE(int(pAgain->getFilter()->getType()), int(MFT_NONE));
        {
            // The inner block destroys the page and the graph before the database they point to is
            // closed.
            MatrixGraph aGraph(nullptr, nullptr, pLoaded, pAgain);
            PropertyTabMatrixGraphFilter aPage(r.f.box(), &aGraph);
            for (QRadioButton* pRadio : aPage.getRadioButtons())
                QVERIFY(!pRadio->isChecked());
            QCOMPARE(aPage.getListWidget()->count(), 0);
        }
        pLoaded->close(true);
        // Carries out pending deleteLater requests now, while aDatabases still exists, and does
        // not leave them for a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A double click has to lead to the item the row carries, even where the row's text is not the
    // plain name or fits two persons. Rows without an item lead nowhere.
    void aDoubleClickShowsTheRowsOwnItem()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open(false, PerspectivePagesFixture::personsKey()));
        // A role with a parameter: its row reads name and parameter.
        auto* pRole = new Role(r.f.pOrgaDB, QStringLiteral("Auditor"), QStringLiteral("external"));
        r.f.pOrgaDB->insertRoleSorted(pRole, false, false);
        QVERIFY(r.showBox());
        auto* pPage = r.page<PropertyTabMatrixGraphFilter>();
        pPage->getRadioButton(MFT_KEYWORDS)->click();
        QVERIFY(pPage->getListWidget()->count() > 0);
        pPage->listBoxDoubleClickHdl(pPage->getListWidget()->item(0));
        // The box changes its object through the event loop. The short wait gives a wrong change
        // time to happen before the mode is checked.
        QTest::qWait(20);
        QCOMPARE(r.f.box()->getCurrentMode(), PROP_PERSPECTIVE);

        pPage->getRadioButton(MFT_ROLES)->click();
        QListWidgetItem* pRow = rowOf(pPage->getListWidget(), pRole);
        QVERIFY(pRow);
        // Makes sure that the row's text differs from the plain name, so a search by that text
        // would not find the role.
        QVERIFY(pRow->text() != pRole->getName(false, false, false));
        pPage->listBoxDoubleClickHdl(pRow);
        // The change comes later through the event loop, so the check is repeated until it holds
        // or times out.
        QTRY_COMPARE(r.f.box()->getCurrentObject(), static_cast<void*>(pRole));
        QCOMPARE(r.f.box()->getCurrentMode(), PROP_ROLE);

        // Of two persons with one name, the one whose row it is.
        Person* pFirst = personInMatrix(r);
        QVERIFY(pFirst);
        auto* pTwin = new Person(r.f.pOrgaDB, pFirst->getFirstName(), QString(), pFirst->getLastName(),
                                 pFirst->getFullNames(), nullptr, nullptr, false, true, -1);
        r.f.pOrgaDB->insertPersonSorted(pTwin, false, false);
        // The box shows the role now: the perspective's pages are new ones.
        QVERIFY(r.showBox());
        // The earlier page pointer belongs to pages that have been replaced, so it is fetched
        // again before use.
        pPage = r.page<PropertyTabMatrixGraphFilter>();
        pPage->getRadioButton(MFT_PERSONS)->click();
        pRow = rowOf(pPage->getListWidget(), pTwin);
        QVERIFY(pRow);
        pPage->listBoxDoubleClickHdl(pRow);
        QTRY_COMPARE(r.f.box()->getCurrentObject(), static_cast<void*>(pTwin));
    }

    void anUnsupportedKindIsDisabled()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.open());
        const QString strFile = TestSupport::newEmptyDir(QStringLiteral("mapping")) + QStringLiteral("/Test.fil");
        QFile aFile(strFile);
        QVERIFY(aFile.open(QIODevice::WriteOnly));
        // The mapping names views for persons and workgroups but none for materials, and that is
        // what makes supportsMaterials false.
        aFile.write("[General]\nVersion=2020-01-01\nViewPersons=(People)\nViewWorkgroups=(Groups)\n");
        aFile.close();
        DBMapper aMapper(strFile);
        // The box builds its own pages before the mapper is set. The page under test is created
        // afterwards, as it reads the supported kinds when it is constructed.
        QVERIFY(r.showBox());
        r.f.pOrgaDB->setDBMapper(&aMapper);
        QVERIFY(!r.f.pOrgaDB->supportsMaterials());
        {
            PropertyTabMatrixGraphFilter aPage(r.f.box(), r.pGraph.get());
            QVERIFY(!aPage.getRadioButton(MFT_MATERIALS)->isEnabled());
            QVERIFY(aPage.getRadioButton(MFT_PERSONS)->isEnabled());
            QVERIFY(aPage.getRadioButton(MFT_WORKGROUPS)->isEnabled());
        }
        // aMapper is declared after the fixture and destroyed before it, so the database has to
        // let go of the pointer first.
        r.f.pOrgaDB->setDBMapper(nullptr);
    }

    void withoutAGraphThePageIsDisabled()
    {
        PropertyBoxFixture f;
        PropertyTabMatrixGraphFilter aPage(f.box(), nullptr);
        QVERIFY(!aPage.isEnabled());
        QCOMPARE(aPage.getListWidget()->count(), 0);
        // With no graph there is nothing to store, and apply reports success, not a failure.
        QVERIFY(aPage.apply());
    }

    // Highlighting changes what the graph shows, not what the database stores, so the whole way
    // from radio button to marked cells stays open here.
    void aReadOnlyDatabaseStillTakesAFilter()
    {
        PerspectivePagesFixture r;
        QVERIFY(r.openAndShow(true, PerspectivePagesFixture::personsKey()));
        QVERIFY(!PropertyBox::canBeEdited(r.f.pOrgaDB));
        auto* pPage = r.page<PropertyTabMatrixGraphFilter>();
        Person* pPerson = personInMatrix(r);
        QVERIFY(pPerson);
        QVERIFY(pPage->getRadioButton(MFT_PERSONS)->isEnabled());
        QVERIFY(pPage->getNoHighlightsButton()->isEnabled());
        pPage->getRadioButton(MFT_PERSONS)->click();
        rowOf(pPage->getListWidget(), pPerson)->setSelected(true);
        QVERIFY(r.applyShown());
        r.f.box()->applyHdl();
        QCOMPARE(int(r.pPerspective->getFilter()->getType()), int(MFT_PERSONS));
        QVERIFY(PerspectivePagesFixture::countSelectedCells(r.pPerspective->getMatrix()) > 0);
        // The format values are stored with the perspective: no edits there.
        auto* pFormat = r.page<PropertyTabMatrixGraphFormat>();
        QVERIFY(!pFormat->getSkinButton(1)->isEnabled());
        // The page refuses even when asked directly to offer the apply button, so no edit can be
        // started on this way.
        QVERIFY(!pFormat->showApplyButton(true));
    }
};
