/*
 * Tests how department trees grow from hierarchical names such as Anna Berg/Sales/Acme/DE, where
 * the units stand before the organization and the country. One dialog asks during the loading of a
 * database and stores its choices in the settings; the other asks about a single person, and
 * OrganizationDB can keep its answer in static state. Both stores outlive a test function, so
 * init() resets them. A modal exec() blocks, so a ModalDriver gets its actions before the call
 * that opens the dialog. Paths in the dialogs run from the lowest unit up with slashes, sort keys
 * from the top down with backslashes.
 */
#include "tst_HierNameDialogs.h"

#include "TestSupport.h"

#include "ModalDriver.h"

#include "Databases/Databases.h"
#include "Dialogs/DlgAskGenerateDepartmentsFromIDs.h"
#include "Dialogs/DlgTakeDepartmentFromHierID.h"
#include "Items/Group/Department.h"
#include "Items/Person.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{
// QM_TEST_DATA_DIR has to be a string literal set by the build, since QStringLiteral takes nothing
// else.
QString dataFile(const QString& strName)
{
    return QStringLiteral(QM_TEST_DATA_DIR) + QLatin1Char('/') + strName;
}

// The answer of DlgTakeDepartmentFromHierID: the boxes to check, then the
// button to press.
ModalDriver::ActionFor<DlgTakeDepartmentFromHierID> take(bool bOrganization, bool bCountry, bool bAlways)
{
    // The flags are captured by value because the driver runs this after take() has returned.
    return [=](DlgTakeDepartmentFromHierID* pDialog) {
        // click() toggles, so a true flag means a checked box only because the dialog opens with
        // both boxes off.
        if (bOrganization)
            pDialog->getOrganizationBox()->click();
        if (bCountry)
            pDialog->getCountryBox()->click();
        (bAlways ? pDialog->getAlwaysButton() : pDialog->getYesButton())->click();
    };
}

// Builds the key that getDepartmentBySortKey() looks up, top level first: DE, Acme and Sales
// become DE\Acme\Sales.
QString path(const QStringList& strListLevels)
{
    return strListLevels.join(QLatin1Char('\\'));
}
} // namespace

void TestHierNameDialogs::init()
{
    TestSupport::resetSettings();
    // Answers queued by an earlier test and not used up would otherwise be given to the prompts of
    // this one.
    TestSupport::prompts().clear();
    // The answer is static and shared by all databases. Without this reset an "always" or "never"
    // from one test would keep the question from coming up in the next.
    OrganizationDB::setEvaluateHierID(DlgTakeDepartmentFromHierID::ANSWER_NOT_ASKED);
}

void TestHierNameDialogs::cleanup()
{
    // Objects passed to deleteLater() wait for an event loop to delete them. Sending the deferred
    // deletes here keeps them from living on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHierNameDialogs::askDialogStartsFromSettings()
{
    // First start: the organisation and the order are on, the country off, so
    // the order box is disabled.
    DlgAskGenerateDepartmentsFromIDs aDialog(nullptr, true, QStringLiteral("Anna Berg/Sales/Acme/DE"));
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Loading Database..."));
    // The full name is quoted as the example, and the box texts below pick Acme and DE out of the
    // same name.
    QVERIFY(aDialog.getQuestionLabel()->text().contains(QStringLiteral("(For example 'Anna Berg/Sales/Acme/DE'.)")));
    QCOMPARE(aDialog.getOrganizationBox()->text(),
             QStringLiteral("Include 2nd highest level (normally the organization, e.g. 'Acme')"));
    QCOMPARE(aDialog.getCountryBox()->text(), QStringLiteral("Include highest entry (normally the country, e.g. 'DE')"));
    QCOMPARE(aDialog.getCountryBelowOrganizationBox()->text(),
             QStringLiteral("Arrange country below organization, e. g. 'Acme\\DE'"));
    QVERIFY(aDialog.getOrganizationBox()->isChecked());
    QVERIFY(!aDialog.getCountryBox()->isChecked());
    // The order box is checked but disabled: its stored choice is shown, yet an order needs both
    // levels to be included.
    QVERIFY(aDialog.getCountryBelowOrganizationBox()->isChecked());
    QVERIFY(!aDialog.getCountryBelowOrganizationBox()->isEnabled());

    aDialog.getCountryBox()->click();
    QVERIFY(aDialog.getCountryBelowOrganizationBox()->isEnabled());
    // Without the organisation there is no order; the box keeps its state.
    aDialog.getOrganizationBox()->click();
    QVERIFY(!aDialog.getCountryBelowOrganizationBox()->isEnabled());
    QVERIFY(aDialog.getCountryBelowOrganizationBox()->isChecked());
}

void TestHierNameDialogs::askDialogStoresChoicesOnNo()
{
    ModalDriver aDriver;
    aDriver.queue([](DlgAskGenerateDepartmentsFromIDs* pDialog) {
        // From the first-start state one click each turns the country on and the order off, so
        // both differ from their defaults.
        pDialog->getCountryBox()->click();
        pDialog->getCountryBelowOrganizationBox()->click();
        pDialog->getNoButton()->click();
    });
    {
        // The dialog is gone at the end of this block, so the checks below read what was stored
        // and not the state of its boxes.
        DlgAskGenerateDepartmentsFromIDs aDialog(nullptr, true, QStringLiteral("Anna Berg/Sales/Acme/DE"));
        // "No" refuses the departments, but the box choices are still written to the settings.
        QCOMPARE(aDialog.exec(), int(QMessageBox::No));
    }
    MySettings aSettings;
    QVERIFY(aSettings.isIncludeOrganizationFromHierIDs());
    QVERIFY(aSettings.isIncludeCountryFromHierIDs());
    QVERIFY(!aSettings.isIncludeCountryBelowOrganization());

    // The next question starts from them.
    DlgAskGenerateDepartmentsFromIDs aNext(nullptr, true, QStringLiteral("Ben Kraus/Lab/Acme/DE"));
    // The defaults are country off and order on, so these two checks pass only if the new dialog
    // read the stored choices.
    QVERIFY(aNext.getCountryBox()->isChecked());
    QVERIFY(!aNext.getCountryBelowOrganizationBox()->isChecked());
}

void TestHierNameDialogs::askDialogRemarkWhenNotSaved()
{
    DlgAskGenerateDepartmentsFromIDs aSaved(nullptr, true, QStringLiteral("A/B/C"));
    // Without a need for the remark the label is not created at all, so getRemarkLabel() can
    // return null.
    QVERIFY(!aSaved.getRemarkLabel());
    DlgAskGenerateDepartmentsFromIDs aNotSaved(nullptr, false, QStringLiteral("A/B/C"));
    QVERIFY(aNotSaved.getRemarkLabel());
    QVERIFY(aNotSaved.getRemarkLabel()->text().contains(
        QStringLiteral("The database does not support saving departments.")));
}

void TestHierNameDialogs::loadOffersDepartments_data()
{
    QTest::addColumn<bool>("bOrganization");
    QTest::addColumn<bool>("bCountry");
    QTest::addColumn<bool>("bBelow");
    QTest::addColumn<QString>("strSales");
    QTest::newRow("country and organisation") << true << true << false << path({"DE", "Acme", "Sales"});
    QTest::newRow("country below organisation") << true << true << true << path({"Acme", "DE", "Sales"});
    // bBelow is true here and in the next row but changes nothing, because with one of the two
    // levels left out there is no order to choose.
    QTest::newRow("organisation only") << true << false << true << path({"Acme", "Sales"});
    QTest::newRow("country only") << false << true << true << path({"DE", "Sales"});
    QTest::newRow("neither") << false << false << false << path({"Sales"});
}

void TestHierNameDialogs::loadOffersDepartments()
{
    QFETCH(bool, bOrganization);
    QFETCH(bool, bCountry);
    QFETCH(bool, bBelow);
    QFETCH(QString, strSales);
    Databases aDatabases;
    ModalDriver aDriver;
    // The question comes up inside loadXMLDatabase(), so the action has to be queued first.
    // setChecked() sets a state instead of toggling it, so the row's values hold whatever the
    // settings started with.
    aDriver.queue([=](DlgAskGenerateDepartmentsFromIDs* pDialog) {
        pDialog->getOrganizationBox()->setChecked(bOrganization);
        pDialog->getCountryBox()->setChecked(bCountry);
        pDialog->getCountryBelowOrganizationBox()->setChecked(bBelow);
        pDialog->getYesButton()->click();
    });
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(dataFile(QStringLiteral("hiernames.xml")));
    QVERIFY(pOrgaDB);
    // One question covers the whole file, although it yields members for more than one unit.
    QCOMPARE(aDriver.countOf<DlgAskGenerateDepartmentsFromIDs>(), 1);

    Department* pSales = pOrgaDB->getDepartmentBySortKey(strSales);
    QVERIFY2(pSales, qPrintable(strSales));
    // The second unit differs only in its last level: DE\Acme\Sales becomes DE\Acme\Lab.
    QString strLab = strSales;
    strLab.replace(QStringLiteral("Sales"), QStringLiteral("Lab"));
    Department* pLab = pOrgaDB->getDepartmentBySortKey(strLab);
    QVERIFY2(pLab, qPrintable(strLab));
    Person* pAnna = pOrgaDB->getPersonByFullName(QStringLiteral("Anna Berg/Sales/Acme/DE"), true);
    QVERIFY(pAnna);
    // The departments must also be filled: Anna Berg has Sales in her name and so has to be a
    // member of it.
    QVERIFY(pSales->getMembers().hasMember(pAnna));
    // Both units hang below the same upper levels.
    QCOMPARE(pSales->getParentDepartment(), pLab->getParentDepartment());
    // Two backslashes in DE\Acme\Sales mean three levels.
    const int iLevels = strSales.count(QLatin1Char('\\')) + 1;
    // The upper levels are shared and the two units come on top: three levels give 3 - 1 + 2 = 4
    // departments, and Sales alone gives 1 - 1 + 2 = 2. A higher count would mean that an upper
    // level was created twice.
    QCOMPARE(pOrgaDB->getDepartments().count(), iLevels - 1 + 2);
    // The generated departments are changes: closing asks, and No discards.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(aDatabases.closeAll());
}

void TestHierNameDialogs::takeDialogPath_data()
{
    QTest::addColumn<bool>("bOrganization");
    QTest::addColumn<bool>("bCountry");
    QTest::addColumn<QString>("strPath");
    // The units are part of every path; a checked box adds its level behind them, the country
    // after the organization.
    QTest::newRow("units") << false << false << "East/Sales";
    QTest::newRow("organisation") << true << false << "East/Sales/Acme";
    QTest::newRow("country") << false << true << "East/Sales/DE";
    QTest::newRow("both") << true << true << "East/Sales/Acme/DE";
}

void TestHierNameDialogs::takeDialogPath()
{
    QFETCH(bool, bOrganization);
    QFETCH(bool, bCountry);
    QFETCH(QString, strPath);
    // The name comes in its labelled form, while country, organization and units are passed
    // already split. The group box title shows the name with CN=, OU=, O= and C= removed.
    DlgTakeDepartmentFromHierID aDialog(nullptr, QStringLiteral("CN=Anna Berg/OU=East/OU=Sales/O=Acme/C=DE"),
                                        QStringLiteral("DE"), QStringLiteral("Acme"), QStringLiteral("East/Sales"));
    QCOMPARE(aDialog.windowTitle(), QStringLiteral("Inserting Person..."));
    QCOMPARE(aDialog.getGroupBox()->title(), QStringLiteral("Anna Berg/East/Sales/Acme/DE"));
    // The dots follow the name even when nothing was cut, as with the four letters of Acme.
    QCOMPARE(aDialog.getOrganizationBox()->text(),
             QStringLiteral("The organization 'Acme... ' defines the highest department"));
    // Read before any click, this shows that both boxes start off and that the path then holds
    // just the units.
    QCOMPARE(aDialog.getDepartmentPath(), QStringLiteral("East/Sales"));
    if (bOrganization)
        aDialog.getOrganizationBox()->click();
    if (bCountry)
        aDialog.getCountryBox()->click();
    QCOMPARE(aDialog.getDepartmentPath(), strPath);
}

void TestHierNameDialogs::takeDialogWithoutOrganization()
{
    DlgTakeDepartmentFromHierID aDialog(nullptr, QStringLiteral("Anna Berg/Sales/DE"), QStringLiteral("DE"),
                                        QString(), QStringLiteral("Sales"));
    // With an empty organization there is no level to add, so the box is off and the country
    // follows the units directly.
    QVERIFY(!aDialog.getOrganizationBox()->isEnabled());
    aDialog.getCountryBox()->click();
    QCOMPARE(aDialog.getDepartmentPath(), QStringLiteral("Sales/DE"));

    // A long organisation is cut to ten characters.
    DlgTakeDepartmentFromHierID aLong(nullptr, QStringLiteral("Anna Berg/Sales/Amalgamated Widgets/DE"),
                                      QStringLiteral("DE"), QStringLiteral("Amalgamated Widgets"),
                                      QStringLiteral("Sales"));
    // Amalgamated has eleven letters, so the cut at ten drops its last one and the whole second
    // word.
    QCOMPARE(aLong.getOrganizationBox()->text(),
             QStringLiteral("The organization 'Amalgamate... ' defines the highest department"));
}

void TestHierNameDialogs::takeDialogEditDisablesAlways()
{
    DlgTakeDepartmentFromHierID aDialog(nullptr, QStringLiteral("Anna Berg/Sales/Acme/DE"), QStringLiteral("DE"),
                                        QStringLiteral("Acme"), QStringLiteral("Sales"));
    QVERIFY(aDialog.getAlwaysButton()->isEnabled());
    // An "always" answer records which levels to add, not a path, so a path typed by hand cannot
    // be kept that way and the button goes off.
    QTest::keyClicks(aDialog.getPathEdit(), QStringLiteral("/Extra"));
    QVERIFY(!aDialog.getAlwaysButton()->isEnabled());
    // A box rewrites the typed path.
    aDialog.getCountryBox()->click();
    // The path is built anew from the units given to the constructor, so the typed /Extra is lost.
    QCOMPARE(aDialog.getDepartmentPath(), QStringLiteral("Sales/DE"));
    // "Always" stays off although the path is again one that the boxes alone could give.
    QVERIFY(!aDialog.getAlwaysButton()->isEnabled());
}

void TestHierNameDialogs::takeDialogAnswers_data()
{
    QTest::addColumn<QString>("strButton");
    QTest::addColumn<bool>("bOrganization");
    QTest::addColumn<bool>("bCountry");
    QTest::addColumn<int>("iResult");
    QTest::addColumn<int>("iAnswer");
    // The answers are written as plain numbers, so changing the values behind the answer names
    // would fail here.
    QTest::newRow("yes") << "yes" << false << false << int(QMessageBox::Yes) << 0;
    QTest::newRow("no") << "no" << false << false << int(QMessageBox::No) << 1;
    // Closing the window counts as "No", in the result as well as in the answer.
    QTest::newRow("close") << "close" << false << false << int(QMessageBox::No) << 1;
    QTest::newRow("never") << "never" << false << false << int(QMessageBox::Cancel) << 2;
    // The "always" rows share the result Ok; the boxes decide the answer: 3 for the country, 4 for
    // the organization, 5 for both and 6 for the units alone.
    QTest::newRow("always, country") << "always" << false << true << int(QMessageBox::Ok) << 3;
    QTest::newRow("always, organisation") << "always" << true << false << int(QMessageBox::Ok) << 4;
    QTest::newRow("always, both") << "always" << true << true << int(QMessageBox::Ok) << 5;
    QTest::newRow("always, units") << "always" << false << false << int(QMessageBox::Ok) << 6;
}

void TestHierNameDialogs::takeDialogAnswers()
{
    QFETCH(QString, strButton);
    QFETCH(bool, bOrganization);
    QFETCH(bool, bCountry);
    QFETCH(int, iResult);
    QFETCH(int, iAnswer);
    ModalDriver aDriver;
    aDriver.queue([=](DlgTakeDepartmentFromHierID* pDialog) {
        // The boxes come before the button, since pressing a button ends the dialog.
        if (bOrganization)
            pDialog->getOrganizationBox()->click();
        if (bCountry)
            pDialog->getCountryBox()->click();
        if (strButton == "yes")
            pDialog->getYesButton()->click();
        else if (strButton == "no")
            pDialog->getNoButton()->click();
        else if (strButton == "never")
            pDialog->getNeverButton()->click();
        else if (strButton == "always")
            pDialog->getAlwaysButton()->click();
        else
            pDialog->close();
    });
    DlgTakeDepartmentFromHierID aDialog(nullptr, QStringLiteral("Anna Berg/Sales/Acme/DE"), QStringLiteral("DE"),
                                        QStringLiteral("Acme"), QStringLiteral("Sales"));
    QCOMPARE(aDialog.exec(), iResult);
    // exec() only tells the button; getAnswer() adds the levels and is read while the dialog
    // object still exists.
    QCOMPARE(aDialog.getAnswer(), iAnswer);
}

void TestHierNameDialogs::alwaysIsNotAskedAgain()
{
    OrganizationDB aDB(nullptr, nullptr, true, true);
    ModalDriver aDriver;
    aDriver.queue(take(true, true, true));
    // The question opens inside this call, which returns the sort key of the lowest department. DE
    // is on top although the reset settings place the country below the organization, so that
    // setting is not applied here.
    QCOMPARE(aDB.askGenerateDepartmentsFromThisID(QStringLiteral("DE"), QStringLiteral("Acme"),
                                                  QStringLiteral("Sales"), QStringLiteral("Anna Berg/Sales/Acme/DE"),
                                                  nullptr),
             path({"DE", "Acme", "Sales"}));
    // The checked boxes are kept as one static value, which is what the second database below
    // picks up.
    QCOMPARE(OrganizationDB::getEvaluateHierID(), int(DlgTakeDepartmentFromHierID::ANSWER_ALWAYS_WITH_BOTH));
    // The call not only returns the path but also creates the departments along it.
    QVERIFY(aDB.getDepartmentBySortKey(path({"DE", "Acme", "Sales"})));

    // The next person, in another database too, takes the same levels unasked.
    OrganizationDB aOther(nullptr, nullptr, true, true);
    // The units are given lowest first, so East/Lab turns round: Lab lies below Acme, and East
    // below Lab.
    QCOMPARE(aOther.askGenerateDepartmentsFromThisID(QStringLiteral("FR"), QStringLiteral("Acme"),
                                                     QStringLiteral("East/Lab"),
                                                     QStringLiteral("Ben Kraus/East/Lab/Acme/FR"), nullptr),
             path({"FR", "Acme", "Lab", "East"}));
    // The count is still 1 after two calls, so the second one was answered from the kept value.
    QCOMPARE(aDriver.countOf<DlgTakeDepartmentFromHierID>(), 1);
    QVERIFY(aOther.getDepartmentBySortKey(path({"FR", "Acme", "Lab", "East"})));
}

void TestHierNameDialogs::neverIsNotAskedAgain()
{
    OrganizationDB aDB(nullptr, nullptr, true, true);
    ModalDriver aDriver;
    aDriver.queue([](DlgTakeDepartmentFromHierID* pDialog) { pDialog->getNeverButton()->click(); });
    // An empty path means that no department is to be used; the caller has to expect it.
    QVERIFY(aDB.askGenerateDepartmentsFromThisID(QStringLiteral("DE"), QStringLiteral("Acme"), QStringLiteral("Sales"),
                                                 QStringLiteral("Anna Berg/Sales/Acme/DE"), nullptr)
                .isEmpty());
    QVERIFY(aDB.askGenerateDepartmentsFromThisID(QStringLiteral("DE"), QStringLiteral("Acme"), QStringLiteral("Lab"),
                                                 QStringLiteral("Ben Kraus/Lab/Acme/DE"), nullptr)
                .isEmpty());
    // Unlike "No", "never" is kept: the second person gets an empty path without a second
    // question.
    QCOMPARE(aDriver.countOf<DlgTakeDepartmentFromHierID>(), 1);
    QCOMPARE(aDB.getDepartments().count(), 0);
}

void TestHierNameDialogs::createdPersonJoinsDepartment()
{
    OrganizationDB aDB(nullptr, nullptr, true, true);
    ModalDriver aDriver;
    // "No" asks again: the second person is offered the question too.
    aDriver.queue([](DlgTakeDepartmentFromHierID* pDialog) { pDialog->getNoButton()->click(); });
    // The driver uses its actions in the order they were queued: this one is for Ben Kraus, the
    // "No" before it for Anna Berg.
    aDriver.queue(take(true, false, false));
    Person* pAnna = aDB.createAPerson(QStringLiteral("Anna Berg/Sales/Acme/DE"), nullptr);
    QVERIFY(pAnna);
    // Refusing the departments does not stop the person from being created.
    QCOMPARE(pAnna->getDepartments().count(), 0);
    Person* pBen = aDB.createAPerson(QStringLiteral("Ben Kraus/Lab/Acme/DE"), nullptr);
    QVERIFY(pBen);
    QCOMPARE(aDriver.countOf<DlgTakeDepartmentFromHierID>(), 2);
    // Only the organization was checked, so the country is missing from the key: Acme\Lab.
    Department* pLab = aDB.getDepartmentBySortKey(path({"Acme", "Lab"}));
    QVERIFY(pLab);
    // Membership is kept on both sides, so the person has to know the department and the
    // department the person.
    QVERIFY(pBen->getDepartments().hasMember(pLab));
    QVERIFY(pLab->getMembers().hasMember(pBen));
    // A plain name is not asked about.
    QVERIFY(aDB.createAPerson(QStringLiteral("Cara Lee"), nullptr));
    // Cara Lee has no slash in the name and so no levels to offer, which leaves the count at 2.
    QCOMPARE(aDriver.countOf<DlgTakeDepartmentFromHierID>(), 2);
}
