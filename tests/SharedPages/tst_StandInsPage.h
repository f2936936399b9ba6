#pragma once
// The stand-ins page and its picker.

#include "SharedPagesFixture.h"

#include "Dialogs/DlgSelectStandIns.h"
#include "Items/Group/Department.h"
#include "ModalDriver.h"
#include "PropertyBox/PropertyTab/PropertyTabStandIns.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class TestStandInsPage : public QObject
{
    Q_OBJECT

    static QStringList texts(const QListWidget* pList)
    {
        QStringList strList;
        for (int i = 0; i < pList->count(); ++i)
            strList << pList->item(i)->text();
        return strList;
    }

    // A department below another one, so that its name alone finds it not.
    static Department* subDepartment(OrganizationDB* pOrgaDB)
    {
        // Takes the first department that has a parent and whose name with path differs from its
        // plain name. Null means the sample has none, which the caller checks before going on.
        for (Item* pItem : pOrgaDB->getDepartmentsAsList())
        {
            auto* pDepartment = static_cast<Department*>(pItem);
            if (pDepartment->hasParentDepartment() && pDepartment->getNameAndPath() != pDepartment->getName(false, false, false))
                return pDepartment;
        }
        return nullptr;
    }

    static Person* otherPerson(OrganizationDB* pOrgaDB, const Person* pNot, int iSkip = 0)
    {
        for (Item* pItem : pOrgaDB->getPersons().getMembersAsList(false))
            if (pItem != pNot && pItem->getStandIns().getAllStandIns().isEmpty() && iSkip-- == 0)
                return static_cast<Person*>(pItem);
        return nullptr;
    }

private slots:
    void init() { TestSupport::resetSettings(); }

    void withoutMappingFileTheSwitchIsOn()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        // Stored as off on purpose: the page must show the switch as on all the same, and applying
        // must write that back to the person.
        pPerson->getStandIns().setEnabled(false);
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabStandIns>();
        QVERIFY(pPage);
        QVERIFY(f.tabLabels().contains(QStringLiteral("&Stand-ins")));
        QVERIFY(pPage->getEnabledRadio()->isChecked());
        QVERIFY(!pPage->getEnabledRadio()->isEnabled());
        QVERIFY(!pPage->getDisabledRadio()->isEnabled());
        // Both radio buttons are locked here, so the edit before the apply has to come from
        // another control.
        pPage->getRemoveAllButton()->click();
        QVERIFY(SharedPages::applyAll(f));
        QVERIFY(pPerson->getStandIns().isEnabled());
    }

    void withMappingFileTheSwitchIsOffered()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        const std::unique_ptr<DBMapper> pMapper = SharedPages::emptyMapper();
        QVERIFY(pMapper);
        f.pOrgaDB->setDBMapper(pMapper.get());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        pPerson->getStandIns().setEnabled(false);
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabStandIns>();
        QVERIFY(pPage->getDisabledRadio()->isEnabled());
        QVERIFY(pPage->getDisabledRadio()->isChecked());
        pPage->getEnabledRadio()->click();
        QVERIFY(SharedPages::applyAll(f));
        QVERIFY(pPerson->getStandIns().isEnabled());
        // pMapper is declared after the fixture and so is destroyed before it. The database was
        // given a plain pointer, so the box lets go of its items and the mapper is taken out of
        // the database while it still exists.
        f.box()->setNoActualItems();
        f.pOrgaDB->setDBMapper(nullptr);
    }

    void addedThroughThePickerAndSavedInTheFile()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        Person* pStandIn = otherPerson(f.pOrgaDB, pPerson);
        Department* pDepartment = subDepartment(f.pOrgaDB);
        QVERIFY(pStandIn && pDepartment);
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabStandIns>();
        const int iBefore = pPage->getList()->count();

        ModalDriver aDriver;
        // The handler must be queued before the add button is clicked, because the checks right
        // after the click expect the picker to have been filled in and closed already.
        aDriver.queue([pStandIn, pDepartment](DlgSelectStandIns* pDialog) {
            auto choose = [pDialog](const Item* pWanted) {
                QListWidget* pList = pDialog->getCandidateList();
                // Sets the state of each row, not only the wanted one, so a selection left from an
                // earlier call is cleared and the add button acts on one entry.
                for (int i = 0; i < pList->count(); ++i)
                    pList->item(i)->setSelected(PropertyTab::getEntryItem(pList->item(i)) == pWanted);
                pDialog->getAddButton()->click();
            };
            choose(pStandIn);
            // The same person twice stays one entry.
            choose(pStandIn);
            // The candidate list shows one kind at a time, so the department can only be found
            // after switching.
            pDialog->getDepartmentsRadio()->click();
            choose(pDepartment);
            pDialog->getOKButton()->click();
        });
        pPage->getAddButton()->click();
        QCOMPARE(aDriver.titlesOf<DlgSelectStandIns>(), QStringList(QStringLiteral("Add Stand-Ins")));
        // Three picks give two new rows: the person, the same person again, and the department.
        QCOMPARE(pPage->getList()->count(), iBefore + 2);
        QVERIFY(texts(pPage->getList()).contains(pDepartment->getNameAndPath()));

        // A name already listed is not added twice.
        pPage->addStandIns({pStandIn->getName(false, false, false), pDepartment->getNameAndPath()});
        QCOMPARE(pPage->getList()->count(), iBefore + 2);

        QVERIFY(SharedPages::applyAll(f));
        // The stored list holds sort keys, while the page shows name and path, so the two sides
        // are checked with different strings.
        QVERIFY(pPerson->getStandIns().getAllStandIns().contains(pDepartment->getSortKey()));
        // A second apply keeps the sub-department.
        pPage->changeHdl();
        QVERIFY(SharedPages::applyAll(f));
        QCOMPARE(pPerson->getStandIns().getAllStandIns().count(), iBefore + 2);
        QVERIFY(pPerson->getStandIns().getAllStandIns().contains(pDepartment->getSortKey()));
        QVERIFY(pPerson->isDirty());

        // Copied before the reload. Afterwards the person is looked up again by name, not reached
        // through pPerson.
        const QStringList strListApplied = pPerson->getStandIns().getAllStandIns();
        QVERIFY(SharedPages::saveAndReload(f));
        QCOMPARE(f.person(QStringLiteral("Amira Albrecht"))->getStandIns().getAllStandIns(), strListApplied);
    }

    void cancelledPickerStillShowsApply()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabStandIns>();
        const int iBefore = pPage->getList()->count();
        ModalDriver aDriver;
        aDriver.queue([](DlgSelectStandIns* pDialog) { pDialog->getCancelButton()->click(); });
        pPage->getAddButton()->click();
        QCOMPARE(aDriver.countOf<DlgSelectStandIns>(), 1);
        QCOMPARE(pPage->getList()->count(), iBefore);
        // Apply is offered although the row count is unchanged: opening the picker is enough, even
        // when it is cancelled.
        QVERIFY(SharedPages::applyShown(f));
    }

    void removeAllStoresNoStandIns()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        Person* pStandIn = otherPerson(f.pOrgaDB, pPerson);
        // Stored directly on the person by plain name before the page is shown, so there is
        // exactly one row to remove.
        QVERIFY(pPerson->setStandIns({pStandIn->getName(false, false, false)}));
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabStandIns>();
        QCOMPARE(pPage->getList()->count(), 1);
        // The row leads back to the item itself and does not just carry its text.
        QCOMPARE(PropertyTab::getEntryItem(pPage->getList()->item(0)), pStandIn);
        pPage->getRemoveAllButton()->click();
        QVERIFY(SharedPages::applyAll(f));
        QVERIFY(pPerson->getStandIns().getAllStandIns().isEmpty());
    }

    void pickerKeepsTheChosenListAcrossKinds()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // Built without a parent and never run modally, so the test works its controls directly
        // and needs no ModalDriver.
        DlgSelectStandIns aDialog(nullptr, f.pOrgaDB);
        QCOMPARE(aDialog.size(), QSize(368, 384));
        QVERIFY(aDialog.getPersonsRadio()->isChecked());
        // The persons list is unfiltered: it has as many rows as the database has persons.
        QCOMPARE(aDialog.getCandidateList()->count(), f.pOrgaDB->getPersons().getMembersAsList(false).count());
        aDialog.getCandidateList()->item(0)->setSelected(true);
        aDialog.getAddButton()->click();
        // Adding clears the selection, so a second click would not pick the same row again.
        QVERIFY(aDialog.getCandidateList()->selectedItems().isEmpty());
        aDialog.getRolesRadio()->click();
        // Switching to roles changes the candidates but leaves the person chosen before in place.
        QCOMPARE(aDialog.getChosenList()->count(), 1);
        QCOMPARE(aDialog.getSelectedStandIns().count(), 1);
        // A second dialog starts empty while the first still holds a choice, so choices belong to
        // one dialog and are not shared.
        DlgSelectStandIns aEmpty(nullptr, f.pOrgaDB);
        QVERIFY(aEmpty.getSelectedStandIns().isEmpty());
    }
};
