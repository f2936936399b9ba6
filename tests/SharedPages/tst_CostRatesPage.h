/*
 * Widget values travel to the item and on to the file, and stored values travel back to the
 * widgets. Every test builds its own PropertyBoxFixture on the sample database. Where an item is
 * shown, showItem comes first and f.page then finds the page. What is typed or set there reaches
 * the item only through SharedPages::applyAll, and the file only through saveAndReload. Values
 * meant to be displayed are therefore put into the CostRates before showItem.
 */
#pragma once
// The cost rates page of persons and material resources.

#include "SharedPagesFixture.h"

#include "CostRates/CostRates.h"
#include "Items/Material.h"
#include "PropertyBox/PropertyTab/PropertyTabCostRates.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>

class TestCostRatesPage : public QObject
{
    Q_OBJECT

    static Material* firstMaterial(OrganizationDB* pOrgaDB)
    {
        // The cast below relies on getMaterials holding nothing but materials. An empty list gives
        // nullptr, which the caller checks before it uses the result.
        const QList<Item*> listMaterials = pOrgaDB->getMaterials().getMembersAsList(false);
        return listMaterials.isEmpty() ? nullptr : static_cast<Material*>(listMaterials.first());
    }

    static void type(QLineEdit* pEdit, const QString& strText)
    {
        // keyClicks inserts at the cursor, so the old text has to go first; otherwise "CC-42"
        // would be added to whatever the field already held. Real key events also make the line
        // edit emit textEdited, which setText would not.
        pEdit->selectAll();
        QTest::keyClick(pEdit, Qt::Key_Delete);
        QTest::keyClicks(pEdit, strText);
    }

private slots:
    // QTest calls this before each test and before each data row, so no setting leaks from one to
    // the next.
    void init() { TestSupport::resetSettings(); }

    void everyFieldReachesThePersonAndTheFile()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabCostRates>();
        QVERIFY(pPage);
        QVERIFY(f.tabLabels().contains(QStringLiteral("&Costs")));
        // isVisibleTo asks whether the box would show if the page did, so the answer does not
        // depend on the page being the current tab.
        QVERIFY(pPage->getInvoiceLimitBox()->isVisibleTo(pPage));

        pPage->getStandardRateBox()->setValue(120.5);
        pPage->getCurrencyBox()->setCurrentIndex(pPage->getCurrencyBox()->findText(QStringLiteral("Yen")));
        // The three labels follow the currency box at once, before anything is applied.
        QCOMPARE(pPage->getInvoiceCurrencyLabel()->text(), QStringLiteral("Yen"));
        QCOMPARE(pPage->getOvertimeCurrencyLabel()->text(), QStringLiteral("Yen"));
        QCOMPARE(pPage->getAssignmentCurrencyLabel()->text(), QStringLiteral("Yen"));
        pPage->getRateUnitBox()->setCurrentIndex(pPage->getRateUnitBox()->findText(QStringLiteral("/week")));
        pPage->getDueDateBox()->setCurrentIndex(pPage->getDueDateBox()->findText(QStringLiteral("end")));
        pPage->getInvoiceLimitBox()->setValue(5000);
        pPage->getOvertimeMultiplierBox()->setValue(1.5);
        pPage->getOvertimeRateBox()->setValue(180);
        pPage->getOvertimeUnitBox()->setCurrentIndex(pPage->getOvertimeUnitBox()->findText(QStringLiteral("/day")));
        pPage->getCostPerAssignmentBox()->setValue(75);
        type(pPage->getCostCenterEdit(), QStringLiteral("CC-42"));
        type(pPage->getBaseCalendarEdit(), QStringLiteral("Night shift"));
        QVERIFY(SharedPages::applyAll(f));
        QVERIFY(pPerson->isDirty());
        QVERIFY(f.pOrgaDB->isThereSomethingToSave());

        // The expected rates are built apart from the page and compared as text. Whatever toString
        // holds beyond the values set here must still equal the default of a new CostRates.
        CostRates aExpected;
        aExpected.setCurrency(QStringLiteral("Yen"));
        aExpected.setStandardRate(120.5);
        aExpected.setStandardRateUnit(TIME_UNIT_WEEK);
        aExpected.setDueDateRule(ACCRUE_AT_END);
        aExpected.setInvoiceLimit(5000);
        aExpected.setOvertimeMultiplier(1.5);
        aExpected.setOvertimeRate(180);
        aExpected.setOvertimeRateUnit(TIME_UNIT_DAY);
        aExpected.setCostPerAssignment(75);
        aExpected.setCostCenter(QStringLiteral("CC-42"));
        aExpected.setBaseCalendar(QStringLiteral("Night shift"));
        QCOMPARE(pPerson->getCostRates().toString(), aExpected.toString());

        QVERIFY(SharedPages::saveAndReload(f));
        // The person is looked up anew, since pPerson belongs to the state before the reload.
        QCOMPARE(f.person(QStringLiteral("Amira Albrecht"))->getCostRates().toString(), aExpected.toString());
    }

    void materialHidesTheInvoiceLimit()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Material* pMaterial = firstMaterial(f.pOrgaDB);
        QVERIFY(pMaterial);
        QVERIFY(f.showItem(pMaterial));
        auto* pPage = f.page<PropertyTabCostRates>();
        QVERIFY(pPage);
        // The limit disappears as a whole: box, label and currency.
        QVERIFY(!pPage->getInvoiceLimitBox()->isVisibleTo(pPage));
        QVERIFY(!pPage->getInvoiceLimitLabel()->isVisibleTo(pPage));
        QVERIFY(!pPage->getInvoiceCurrencyLabel()->isVisibleTo(pPage));
        pPage->getStandardRateBox()->setValue(9);
        QVERIFY(SharedPages::applyAll(f));
        QCOMPARE(pMaterial->getCostRates()->getStandardRate(), 9.0);
    }

    // Stored values the page shows and keeps: units it had no entry for,
    // a currency it does not list, the rule "start", an empty calendar.
    void storedValuesSurviveAnApplyOfTheRate_data()
    {
        // The unit travels as an int, a type QTest can store and print without further
        // declaration, and is cast back to the enum in the test.
        QTest::addColumn<int>("iUnit");
        QTest::addColumn<QString>("strUnitText");
        QTest::newRow("per day") << int(TIME_UNIT_DAY) << QStringLiteral("/day");
        QTest::newRow("per month") << int(TIME_UNIT_MONTH) << QStringLiteral("/month");
        QTest::newRow("per year") << int(TIME_UNIT_YEAR) << QStringLiteral("/year");
    }
    void storedValuesSurviveAnApplyOfTheRate()
    {
        QFETCH(int, iUnit);
        QFETCH(QString, strUnitText);
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        // A reference into the person: the setters below change the stored rates directly, and the
        // checks at the end read through it what the page has written.
        CostRates& rRates = pPerson->getCostRates();
        rRates.setStandardRateUnit(static_cast<ENUM_TIME_UNIT>(iUnit));
        rRates.setOvertimeRateUnit(static_cast<ENUM_TIME_UNIT>(iUnit));
        rRates.setCurrency(QStringLiteral("CHF"));
        rRates.setDueDateRule(ACCRUE_AT_START);
        rRates.setBaseCalendar(QString());
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabCostRates>();
        QCOMPARE(pPage->getRateUnitBox()->currentText(), strUnitText);
        QCOMPARE(pPage->getOvertimeUnitBox()->currentText(), strUnitText);
        QCOMPARE(pPage->getCurrencyBox()->currentText(), QStringLiteral("CHF"));
        QCOMPARE(pPage->getInvoiceCurrencyLabel()->text(), QStringLiteral("CHF"));
        QCOMPARE(pPage->getDueDateBox()->currentText(), QStringLiteral("start"));
        QCOMPARE(pPage->getBaseCalendarEdit()->text(), QString());
        // Filling the widgets from stored values must not count as an edit.
        QVERIFY(!SharedPages::applyShown(f));

        // Only the rate is changed, yet applying writes from the page. In the "per month" row both
        // units must come back as TIME_UNIT_MONTH, which fails if a box could not represent the
        // stored value.
        pPage->getStandardRateBox()->setValue(33);
        QVERIFY(SharedPages::applyAll(f));
        QCOMPARE(rRates.getStandardRate(), 33.0);
        QCOMPARE(int(rRates.getStandardRateUnit()), iUnit);
        QCOMPARE(int(rRates.getOvertimeRateUnit()), iUnit);
        QCOMPARE(rRates.getCurrency(), QStringLiteral("CHF"));
        QCOMPARE(rRates.getDueDateRule(), ACCRUE_AT_START);
        QCOMPARE(rRates.getBaseCalendar(), QString());
    }

    void standardCalendarIsStoredEmpty()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        Person* pPerson = f.person(QStringLiteral("Amira Albrecht"));
        // Starting from "Old" makes the empty result below proof that the page wrote it, rather
        // than a value that was empty all along.
        pPerson->getCostRates().setBaseCalendar(QStringLiteral("Old"));
        QVERIFY(f.showItem(pPerson));
        auto* pPage = f.page<PropertyTabCostRates>();
        type(pPage->getBaseCalendarEdit(), QStringLiteral("Standard"));
        QVERIFY(SharedPages::applyAll(f));
        QCOMPARE(pPerson->getCostRates().getBaseCalendar(), QString());
    }

    void withoutItemThePageIsEmpty()
    {
        PropertyBoxFixture f;
        QVERIFY(f.loadSample());
        // Built by hand with no item. It is declared after the fixture and so destroyed before it,
        // while the box still exists.
        PropertyTabCostRates aPage(f.box(), nullptr, false);
        QVERIFY(!aPage.isEnabled());
        QCOMPARE(aPage.getBaseCalendarEdit()->text(), QStringLiteral("Standard"));
        QCOMPARE(aPage.getRateUnitBox()->currentText(), QStringLiteral("/hour"));
        QCOMPARE(aPage.getDueDateBox()->currentText(), QStringLiteral("prorated"));
        // With no item there is nothing to write, and apply reports that as success.
        QVERIFY(aPage.apply());
    }
};
