/*
 * Tests two paths that start from a person shown in the box. The first switches the relation on
 * the working-relations page, checks who is listed, and follows a double click to that person. The
 * second leaves a typed title unapplied and sends the main window a close event, with the answers
 * to both expected questions queued beforehand.
 */
#pragma once
// The working-relations page, and unapplied edits when the main window
// closes.

#include "PropertyBoxFixture.h"

#include "PropertyBox/PropertyTab/PropertyTabPersonBasics.h"
#include "PropertyBox/PropertyTab/PropertyTabPersonWorkingRelations.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

class TestRelationsAndClosing : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::resetSettings(); }

    void theRelationsPageListsWhatIsChosen()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabPersonWorkingRelations>();
        QVERIFY(pPage->getDepartmentsRadio()->isChecked());
        // No relation chosen: nothing listed, also with the teams included.
        pPage->getIncludeCheckBox()->click();
        QCOMPARE(pPage->getList()->count(), 0);
        // The second click takes the teams out again, so the co-worker list below starts from the
        // initial setting.
        pPage->getIncludeCheckBox()->click();
        QVERIFY(pPage->apply());

        pPage->getCoWorkerRadio()->click();
        QListWidget* pList = pPage->getList();
        // A filled list is required first; otherwise the loop would pass without checking anything
        // and item(0) would be null.
        QVERIFY(pList->count() > 0);
        for (int i = 0; i < pList->count(); ++i)
            QVERIFY(PropertyTab::getEntryItem(pList->item(i)) != pPerson);
        // Choosing a relation changes the view, not the person, so there is nothing to apply.
        QVERIFY(!f.box()->getApplyButton()->isVisibleTo(f.box()));

        // A double click shows the person listed.
        Item* pListed = PropertyTab::getEntryItem(pList->item(0));
        QVERIFY(pListed);
        pPage->personDoubleClickHdl(pList->item(0));
        QTRY_COMPARE(f.box()->getCurrentObject(), static_cast<void*>(pListed));
    }

    void closingTheMainWindowOffersUnappliedEditsFirst()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        QVERIFY(f.showItem(pPerson));
        auto* pBasics = f.page<PropertyTabPersonBasics>();
        pBasics->getTitleEdit()->selectAll();
        QTest::keyClicks(pBasics->getTitleEdit(), QStringLiteral("Dr. h.c."));
        // Starts the record afresh, so index 0 below is the first question asked by closing.
        TestSupport::prompts().clear();
        // Answers are used in the order queued: Yes goes to the box's question, the Cancel below
        // to the database's.
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        // The database's own question then covers the applied edit.
        TestSupport::prompts().queueButton(QMessageBox::Cancel);
        QCloseEvent aEvent;
        QCoreApplication::sendEvent(f.window(), &aEvent);
        // A close event starts out accepted, so this shows that Cancel really stopped the closing.
        QVERIFY(!aEvent.isAccepted());
        QCOMPARE(TestSupport::prompts().records().at(0).strTitle, QStringLiteral("Confirm Changes"));
        QCOMPARE(TestSupport::prompts().count(), 2);
        // Cancel does not take back the edit: the title stays in the person, and the database
        // still has something to save.
        QCOMPARE(pPerson->getTitle(), QStringLiteral("Dr. h.c."));
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());
    }
};
