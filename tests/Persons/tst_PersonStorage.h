/*
 * Checks that a person survives saving and loading. A round trip builds a person in a source
 * fixture, saves it to a new XML file through the database interface, reopens that file and builds
 * a second person for a target fixture's database; both are then read through one table of named
 * extractors and compared as text. Other tests fill single record fields by number, or take vCard
 * lines, and construct a person directly from them to pin down the loading rules. Where a person
 * is constructed from a record, the receiving database's bLoading flag is raised for just that
 * call.
 */
#pragma once
// A person written to an XML record and read back, field by field; the
// loading rules of the stored record; a person read from a vCard.

#include "LogCapture.h"
#include "ModalDriver.h"
#include "PersonsFixture.h"
#include "TestSupport.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBInterface.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/DBTable.h"
#include "DBInterfaces/DataSet.h"
#include "Dialogs/DlgUnnamedObject.h"
#include "VCFiles/VCFObject.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

class TestPersonStorage : public QObject
{
    Q_OBJECT

    using Extract = std::function<QString(const Person*)>;

    // Turns each property into text, so one comparison serves strings, lists, dates, colours and
    // numbers alike. The labels double as test row names: a new entry here adds a row by itself,
    // while a label used twice would lose one of its entries, since a QMap keeps one value per
    // key.
    static QMap<QString, Extract> fieldExtractors()
    {
        // Joining makes order and count matter: the two telephone numbers become "+1 555 1234|+1
        // 555 4321", and a swapped or lost number changes the text.
        auto list = [](const QStringList& strList) { return strList.join(QLatin1Char('|')); };
        return {
            {"first name", [](const Person* p) { return p->getFirstName(); }},
            {"middle initials", [](const Person* p) { return p->getMiddleInitials(); }},
            {"last name", [](const Person* p) { return p->getLastName(); }},
            {"full names", [list](const Person* p) { return list(p->getFullNames()); }},
            {"short names", [list](const Person* p) { return list(p->getShortNames()); }},
            {"ID", [](const Person* p) { return p->getId(); }},
            {"universal ID", [](const Person* p) { return p->getUNID(); }},
            {"employee ID", [](const Person* p) { return p->getEmployeeID(); }},
            {"login", [](const Person* p) { return p->getLogin(); }},
            {"e-mail", [](const Person* p) { return p->getEMailAddress(); }},
            {"telephone numbers", [list](const Person* p) { return list(p->getTelephoneNumbers()); }},
            {"fax", [](const Person* p) { return p->getFax(); }},
            {"mobile", [](const Person* p) { return p->getMobileNumber(); }},
            {"web address", [](const Person* p) { return p->getURL(); }},
            {"locations", [list](const Person* p) { return list(p->getLocations()); }},
            {"company", [](const Person* p) { return p->getCompany(); }},
            {"salutation", [](const Person* p) { return p->getSalutation(); }},
            {"title", [](const Person* p) { return p->getTitle(); }},
            {"sex", [](const Person* p) { return QString::number(int(p->getSex())); }},
            {"status", [](const Person* p) { return QString::number(p->getStatus()); }},
            {"position", [](const Person* p) { return p->getPosition(); }},
            {"birthday", [](const Person* p) { return p->getBirthday().toString(Qt::ISODate); }},
            {"comments", [](const Person* p) { return p->getComments(); }},
            {"background colour", [](const Person* p) { return p->getBkdColor().name(); }},
            {"icon", [](const Person* p) { return QString::number(const_cast<Person*>(p)->getIcon()); }},
            {"stand-ins enabled", [](const Person* p) { return QString::number(p->getStandIns().isEnabled()); }},
            {"stand-in names", [list](const Person* p) { return list(p->getStandIns().getTempNames()); }},
            {"stand-ins resolved", [list](const Person* p) {
                 // The loaded person keeps the names until the second pass.
                 const QStringList strList = p->getStandIns().getAllStandIns();
                 return list(strList.isEmpty() ? p->getStandIns().getTempNames() : strList);
             }},
            {"keywords", [list](const Person* p) { return list(p->getKeywordsAsStringList(true)); }},
            {"categories", [list](const Person* p) { return list(p->getCategoriesAsStringList(true)); }},
            {"cost rates", [](const Person* p) { return p->getCostRates().toString(); }},
        };
    }

    // The person every round trip writes.
    static Person* richPerson(PersonsFixture& rFixture)
    {
        // The telephone, fax and mobile numbers all differ, as do the other texts, so two fields
        // mixed up on saving or loading fail their rows instead of matching by accident.
        Person* pPerson = rFixture.keep(new Person(
            rFixture.db(), "Ann", "B.", "Smith", {"Ann B. Smith/Sales/Acme", "ASmith"}, {"ASM"}, "asmith",
            "ann@acme.example", {"+1 555 1234", "+1 555 4321"}, "+1 555 9999", "+1 555 7777", "Likes tea", false,
            false, {"Bob Jones"}, {}, QPixmap(), QString(), QColor(255, 128, 0), "Ms.", "Dr.", SEX_MALE, 2, {},
            nullptr, "Engineer", "https://acme.example/ann", {"Room 4", "Building 2"}, "Acme", QDate(1980, 5, 17),
            {}, {}, 7));
        rFixture.person("Bob", "Jones");
        pPerson->getStandIns().computeStandIns(rFixture.db());
        // These values are set here because the constructor call above leaves them out. A field
        // left empty on both sides would compare equal even if it were neither saved nor loaded.
        pPerson->setId("P-17");
        pPerson->setEmployeeID("E-42");
        pPerson->setKeywords(QStringList{"Skills\\C++", "Skills\\Qt"}, true);
        pPerson->setCategories(QStringList{"Staff"}, true);
        pPerson->getCostRates().setCurrency("EUR");
        pPerson->getCostRates().setStandardRate(85.5);
        pPerson->getCostRates().setInvoiceLimit(1000);
        pPerson->getCostRates().setCostCenter("CC-1");
        return pPerson;
    }

    // Writes the person into a new XML file and reads the first record back
    // into a second database, as the loader does.
    static Person* roundTrip(PersonsFixture& rSource, Person* pPerson, PersonsFixture& rTarget, QString* pError)
    {
        // On failure the function returns null and puts the reason into pError. On success pError
        // stays untouched, so callers test the pointer and not the text.
        const QString strFile = TestSupport::newEmptyDir("roundtrip") + "/persons.xml";
        DBInterface aInterface(INTF_XML);
        {
            // The inner block ends the writing database's life before the file is opened again, so
            // what is read back comes from the file and not from an object still in memory.
            std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
            DBTable* pTable = pDatabase ? pDatabase->loadPersonsTable(true) : nullptr;
            if (!pTable)
            {
                *pError = "no persons table";
                return nullptr;
            }
            // The text "a.xml;b.xml" is what savingMarksAndIdentity later looks for in the target
            // database. The false at the end asks for the kind of save that clears the new and
            // modified marks; saveAsKeepsMarks passes true there.
            if (!pPerson->save(pDatabase.get(), pTable, true, nullptr, "Tester", "a.xml;b.xml", false))
            {
                *pError = "save failed";
                return nullptr;
            }
            // The table is closed while its database is still open, then the database itself, and
            // only then is the file opened for reading.
            pDatabase->closeTable(pTable);
            pDatabase->close();
        }
        Q_UNUSED(rSource)
        std::unique_ptr<DBDatabase> pDatabase(aInterface.openDatabase(QString(), strFile, QString(), nullptr, false));
        DBTable* pTable = pDatabase ? pDatabase->loadPersonsTable(false) : nullptr;
        // The file holds the one person saved above, so the first record is the one wanted. It
        // comes as a raw pointer that this function has to delete.
        DataSet* pRecord = pTable ? pTable->getFirstDocument() : nullptr;
        if (!pRecord)
        {
            *pError = "no record read back";
            return nullptr;
        }
        // The flag sits on the database, not on the person. If it stayed raised after the
        // constructor, later work on the target database would still count as loading.
        rTarget.db()->bLoading = true;
        Person* pLoaded = rTarget.keep(new Person(pRecord, "Persons", pDatabase.get(), false, rTarget.db()));
        rTarget.db()->bLoading = false;
        // The record goes here and the reading database goes when the function returns. The
        // comparisons run after that, so the person has to hold its own copies of all it read.
        delete pRecord;
        pDatabase->closeTable(pTable);
        return pLoaded;
    }

private slots:
    // Qt Test calls init before each test function and again before each data row. The settings
    // and the recorded prompts are shared between tests, and several checks below count prompts or
    // take the last one, so leftovers would upset them.
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    // The rows come straight from the extractor table. QMap returns its keys sorted, so they run
    // in alphabetical order and not in the order of the table.
    void roundTripKeepsEveryField_data()
    {
        QTest::addColumn<QString>("strField");
        for (const QString& strField : fieldExtractors().keys())
            QTest::newRow(qPrintable(strField)) << strField;
    }
    // Repeats the whole round trip for each field. A failed QCOMPARE ends the current row only, so
    // one run shows all the fields that differ and not just the first.
    void roundTripKeepsEveryField()
    {
        QFETCH(QString, strField);
        PersonsFixture aSource;
        PersonsFixture aTarget;
        Person* pPerson = richPerson(aSource);
        QString strError;
        Person* pLoaded = roundTrip(aSource, pPerson, aTarget, &strError);
        QVERIFY2(pLoaded, qPrintable(strError));
        QVERIFY(pLoaded->isValid());
        // The label was taken from the same table, so value() finds it. An unknown label would
        // give an empty std::function, and calling that throws.
        const Extract fnExtract = fieldExtractors().value(strField);
        QCOMPARE(fnExtract(pLoaded), fnExtract(pPerson));
    }

    // Follows the universal ID and the marks through a save. setNew leaves the ID empty; saving
    // fills it in on the source person itself, not just in the record, and takes both marks off.
    void savingMarksAndIdentity()
    {
        PersonsFixture aSource;
        PersonsFixture aTarget;
        Person* pPerson = richPerson(aSource);
        pPerson->setNew();
        QVERIFY(pPerson->getUNID().isEmpty());
        QString strError;
        Person* pLoaded = roundTrip(aSource, pPerson, aTarget, &strError);
        QVERIFY2(pLoaded, qPrintable(strError));
        // A new universal ID is made once and kept.
        QVERIFY(!pPerson->getUNID().isEmpty());
        // The generated ID must not be built from the person's first name.
        QVERIFY(!pPerson->getUNID().contains("Ann"));
        QVERIFY(!pPerson->isDirty());
        QVERIFY(!pPerson->isNew());
        // The loaded person is neither new nor modified (it has short names).
        QVERIFY(!pLoaded->isDirty());
        // The source text given to save travels through the record into the target database and
        // stays one entry: the semicolon does not split it into two.
        QCOMPARE(aTarget.db()->getSourceDBField(), QStringList({"a.xml;b.xml"}));
    }

    // Reads the raw XML instead of loading it. A round trip would also pass if saving and loading
    // agreed on a wrong code, and other readers of the file depend on the codes themselves.
    void storedForms()
    {
        // The stored codes: sex "2" for male, status -1 empty, white empty.
        PersonsFixture aFixture;
        // Status and background colour stay as the fixture made them, so the last two checks look
        // at how these defaults are stored.
        Person* pPerson = aFixture.person("Ann", "Smith");
        pPerson->setSex(SEX_MALE);
        const QString strFile = TestSupport::newEmptyDir("forms") + "/persons.xml";
        DBInterface aInterface(INTF_XML);
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
        DBTable* pTable = pDatabase->loadPersonsTable(true);
        QVERIFY(pPerson->save(pDatabase.get(), pTable, true, nullptr, QString(), QString(), false));
        // Table and database are closed before the file is read, so the text checked is the
        // finished file.
        pDatabase->closeTable(pTable);
        pDatabase->close();
        QFile aFile(strFile);
        QVERIFY(aFile.open(QIODevice::ReadOnly));
        const QString strXML = QString::fromUtf8(aFile.readAll());
        // The whole XML serves as the failure message, so a failed run shows what was written
        // instead of the expected element.
        QVERIFY2(strXML.contains("<Sex>2</Sex>"), qPrintable(strXML));
        QVERIFY(!strXML.contains("<Status>-1</Status>"));
        // White is 255 in each of its channels. This looks for a BackgroundBrush element whose
        // content begins with that number, which must not be written for white.
        QVERIFY(!strXML.contains("BackgroundBrush>255"));
    }

    // Covers the two other outcomes of save: one that succeeds and leaves the person modified, and
    // one that is refused for want of a table.
    void saveAsKeepsMarks()
    {
        PersonsFixture aFixture;
        Person* pPerson = aFixture.person("Ann", "Smith");
        pPerson->setDirty(false);
        const QString strFile = TestSupport::newEmptyDir("saveas") + "/persons.xml";
        DBInterface aInterface(INTF_XML);
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
        DBTable* pTable = pDatabase->loadPersonsTable(true);
        QVERIFY(pPerson->save(pDatabase.get(), pTable, true, nullptr, QString(), QString(), true));
        // With true as the last argument the person still counts as modified after a successful
        // save; with false, as in roundTrip, the mark is gone.
        QVERIFY(pPerson->isDirty());
        // The capture has to exist before the failing call, or the message would be missed. For
        // the XML interface a null table makes save return false and log exactly this text.
        LogCapture aLog;
        QVERIFY(!pPerson->save(pDatabase.get(), nullptr, true, nullptr, QString(), QString(), false));
        QVERIFY(aLog.messages().contains("For INTF_XML, the pDBTable must not be NULL"));
        pDatabase->closeTable(pTable);
    }

    // A database of the one-full-name kind: only there the parts and the
    // question name an unnamed record (XML files warn, see below).
    static QString oneNameMapperFile()
    {
        const QString strFile = TestSupport::newEmptyDir("onename") + "/One.fil";
        QFile aFile(strFile);
        if (aFile.open(QIODevice::WriteOnly))
            aFile.write("Version=20140101\nPersonsAndWorkgroupsHaveMultipleFullNames=0\n");
        // The destructor of aFile closes it on return, so the text is on disk before the caller
        // hands the path to a DBMapper.
        return strFile;
    }

    // A first name alone does not make an XML record loadable. No mapper is set here, so the
    // missing full names lead to a prompt and an invalid person, not to a name computed from the
    // parts.
    void recordWithoutFullNamesInXML()
    {
        const QString strFile = TestSupport::newEmptyDir("nofullname") + "/persons.xml";
        DBInterface aInterface(INTF_XML);
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
        DBTable* pTable = pDatabase->loadPersonsTable(true);
        // The record is declared after the database and is therefore destroyed before it. Its
        // contents go straight to the Person constructor, without reopening the file.
        std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
        pRecord->saveTextField(2, "Ann");
        QVERIFY(pRecord->save());
        PersonsFixture aFixture;
        aFixture.db()->bLoading = true;
        Person* pPerson = aFixture.keep(new Person(pRecord.get(), "Persons", pDatabase.get(), false, aFixture.db()));
        aFixture.db()->bLoading = false;
        QVERIFY(!pPerson->isValid());
        // init emptied the prompts, so the last one was raised by this load.
        const PromptRecord aRecord = TestSupport::prompts().last();
        QCOMPARE(aRecord.strTitle, QString("Loading..."));
        // Just the start and the end of the text are compared, because the database name between
        // them depends on the test directory.
        QVERIFY2(aRecord.strText.startsWith("Persons can not be loaded.\nThe database '"), qPrintable(aRecord.strText));
        QVERIFY(aRecord.strText.endsWith("\n\nA view or table 'Persons' with a field: 'FullNames' must be available."));
        QCOMPARE(aRecord.eButtons, QMessageBox::Ok | QMessageBox::Cancel);
        pDatabase->closeTable(pTable);
    }

    // The flag steers the reply and is also the expected result: a typed name gives a valid
    // person, a dropped one an invalid person.
    void unnamedRecordAsksForAName_data()
    {
        QTest::addColumn<bool>("bAnswer");
        QTest::newRow("name typed") << true;
        QTest::newRow("person dropped") << false;
    }
    void unnamedRecordAsksForAName()
    {
        QFETCH(bool, bAnswer);
        const QString strFile = TestSupport::newEmptyDir("unnamed") + "/persons.xml";
        DBInterface aInterface(INTF_XML);
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
        DBTable* pTable = pDatabase->loadPersonsTable(true);
        std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
        // The e-mail address is the sole field filled. Neither a stored full name nor name parts
        // are there to build a name from, so the loader has to ask.
        pRecord->saveTextField(24, "nobody@acme.example");
        QVERIFY(pRecord->save());
        // Any other dialog is rejected, so that it fails the test instead
        // of hanging it.
        ModalDriver aDriver;
        // The dialog opens inside the Person constructor and holds it up until it is answered, so
        // the reply has to be queued beforehand. bAnswer is captured by value, as the function
        // runs later.
        aDriver.queue([bAnswer](DlgUnnamedObject* pDialog) {
            if (bAnswer)
            {
                pDialog->getNameEdit()->setText("Typed Name");
                pDialog->getOKButton()->click();
            }
            else
                pDialog->getDeleteButton()->click();
        });
        // The mapper is declared before the fixture and so outlives the database that is given a
        // pointer to it.
        DBMapper aMapper(oneNameMapperFile());
        PersonsFixture aFixture;
        aFixture.db()->setDBMapper(&aMapper);
        aFixture.db()->bLoading = true;
        Person* pPerson = aFixture.keep(new Person(pRecord.get(), "Persons", pDatabase.get(), false, aFixture.db()));
        aFixture.db()->bLoading = false;
        // Comparing the whole list also proves that no second dialog came up.
        QCOMPARE(aDriver.strListTitles, QStringList(QString("Person Without a Name")));
        QCOMPARE(pPerson->isValid(), bAnswer);
        if (bAnswer)
            QCOMPARE(pPerson->getFullNames(), QStringList("Typed Name"));
        pDatabase->closeTable(pTable);
    }

    // Loads a record with unusable and missing values and expects defaults instead of a failure:
    // "boss" ends as status -1, and "not a date" as 1 January 1900, a date that isBirthdaySet
    // reports as not set.
    void loadingRules()
    {
        const QString strFile = TestSupport::newEmptyDir("rules") + "/persons.xml";
        DBInterface aInterface(INTF_XML);
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
        DBTable* pTable = pDatabase->loadPersonsTable(true);
        std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
        pRecord->saveTextField(2, "Ann");
        pRecord->saveTextField(4, "Smith");
        pRecord->saveTextField(36, "boss");
        pRecord->saveTextField(45, "not a date");
        QVERIFY(pRecord->save());
        DBMapper aMapper(oneNameMapperFile());
        PersonsFixture aFixture;
        aFixture.db()->setDBMapper(&aMapper);
        aFixture.db()->bLoading = true;
        Person* pPerson = aFixture.keep(new Person(pRecord.get(), "Persons", pDatabase.get(), false, aFixture.db()));
        aFixture.db()->bLoading = false;
        QVERIFY(pPerson->isValid());
        // No full name stored: computed from the parts.
        QCOMPARE(pPerson->getFullNames(), QStringList("Ann Smith"));
        QCOMPARE(pPerson->getStatus(), -1);
        QCOMPARE(pPerson->getBirthday(), QDate(1900, 1, 1));
        QVERIFY(!pPerson->isBirthdaySet());
        QCOMPARE(pPerson->getBkdColor(), QColor(Qt::white));
        // Rates missing from the record equal those of a CostRates newly made for the same
        // database, so the expected value follows that database's own defaults.
        QCOMPARE(pPerson->getCostRates(), CostRates(aFixture.db()));
        // With a mapping file a missing short name is not derived.
        QVERIFY(!pPerson->isDirty());
        // In recordWithoutFullNamesInXML missing full names raise a prompt. With the one-name
        // mapper and both name parts present, the name is computed silently.
        QVERIFY(TestSupport::prompts().records().isEmpty());
        pDatabase->closeTable(pTable);
    }

    // The company is cut off only together with its dash: with "Sales" as the company, "Ann Smith
    // - Sales" becomes "Ann Smith", while "Acme Sales" stays whole.
    void trailingCompany_data()
    {
        QTest::addColumn<QString>("strStored");
        QTest::addColumn<QString>("strLoaded");
        QTest::newRow("name, dash and company") << "Ann Smith - Sales" << "Ann Smith";
        // Ending with the company's letters alone is no suffix.
        QTest::newRow("company letters only") << "Acme Sales" << "Acme Sales";
        // A name that equals the company must not be cut down to nothing.
        QTest::newRow("name is the company") << "Sales" << "Sales";
    }
    void trailingCompany()
    {
        QFETCH(QString, strStored);
        QFETCH(QString, strLoaded);
        const QString strFile = TestSupport::newEmptyDir("company") + "/persons.xml";
        DBInterface aInterface(INTF_XML);
        std::unique_ptr<DBDatabase> pDatabase(aInterface.createDatabase(QString(), strFile, nullptr));
        DBTable* pTable = pDatabase->loadPersonsTable(true);
        std::unique_ptr<DataSet> pRecord(pDatabase->createDataSet(pTable, DATA_SET_PERSON, QString()));
        pRecord->saveTextList(5, "FullName", {strStored}, false);
        QVERIFY(pRecord->save());
        PersonsFixture aFixture;
        // The person starts with no names at all, so the full names found afterwards can only come
        // from the record. Calling the loading method directly keeps the other loading rules out
        // of this test.
        Person* pPerson = aFixture.keep(
            new Person(aFixture.db(), QString(), QString(), QString(), {}, nullptr, nullptr, false, true, -1));
        QVERIFY(pPerson->loadFullNameFromDataSet(pRecord.get(), "Persons", pDatabase.get(), nullptr, "Sales", true));
        QCOMPARE(pPerson->getFullNames(), QStringList(strLoaded));
        pDatabase->closeTable(pTable);
    }

    void personFromVCard()
    {
        QFile aFile(QStringLiteral(QM_TEST_DATA_DIR) + "/ann.vcf");
        QVERIFY(aFile.open(QIODevice::ReadOnly));
        // The optional carriage return lets the card be split alike with Windows and Unix line
        // ends.
        const QStringList strListLines = QString::fromUtf8(aFile.readAll()).split(QRegularExpression("\r?\n"));
        VCFObject aCard(strListLines);
        QVERIFY(aCard.isValid());
        PersonsFixture aFixture;
        // Support exists beforehand and raises no question. Of the card's two roles only Trainer
        // is asked about, then the department Acme\Sales, then its parent Acme, which makes the
        // three answers queued and the three prompts counted below.
        aFixture.role("Support");
        // The missing role is created, the missing department and its
        // missing parent too.
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        TestSupport::prompts().queueButton(QMessageBox::Yes);
        // The questions come up while the constructor runs, so the answers had to be queued before
        // this line.
        Person* pPerson = aFixture.keep(new Person(&aCard, false, aFixture.db()));
        QVERIFY(pPerson->isValid());
        QCOMPARE(pPerson->getFullNames(), QStringList("Ann Smith"));
        QCOMPARE(pPerson->getFirstName(), QString("Ann"));
        QCOMPARE(pPerson->getMiddleInitials(), QString("B."));
        QCOMPARE(pPerson->getLastName(), QString("Smith"));
        QCOMPARE(pPerson->getTitle(), QString("Dr."));
        QCOMPARE(pPerson->getShortNames(), QStringList("annie"));
        QCOMPARE(pPerson->getSex(), SEX_FEMALE);
        QCOMPARE(pPerson->getStatus(), -1);
        QCOMPARE(pPerson->getId(), QString("uid-17"));
        // The address keeps its vCard type.
        QCOMPARE(pPerson->getEMailAddress(), QString("ann@acme.example(WORK)"));
        QCOMPARE(pPerson->getURL(), QString("https://acme.example/ann"));
        QCOMPARE(pPerson->getPosition(), QString("Engineer"));
        QCOMPARE(pPerson->getCompany(), QString("Acme"));
        QCOMPARE(pPerson->getBirthday(), QDate(1980, 5, 17));
        QCOMPARE(pPerson->getComments(), QString("Likes tea"));
        QCOMPARE(pPerson->getBkdColor(), QColor(Qt::white));
        QCOMPARE(pPerson->getRoles().count(), 2);
        // Two departments are created, but the person joins only Acme\Sales; the parent Acme is
        // not counted among the person's departments.
        QCOMPARE(pPerson->getDepartments().count(), 1);
        QCOMPARE(TestSupport::prompts().records().count(), 3);
        // The prompts are checked by position, so the order of the questions is fixed too: role,
        // department, parent department.
        QCOMPARE(TestSupport::prompts().records().at(0).strTitle, QString("Importing Person..."));
        QCOMPARE(TestSupport::prompts().records().at(0).strText,
                 QString("The role 'Trainer' is missing.\n\nShall it be created?"));
        QCOMPARE(TestSupport::prompts().records().at(1).strText,
                 QString("The department 'Acme\\Sales' is missing.\n\nShall it be created?"));
        QCOMPARE(TestSupport::prompts().records().at(2).strTitle, QString("Create Parent Department?"));
        QVERIFY(aFixture.db()->getDepartmentBySortKey("Acme\\Sales"));
        // Items made by the import belong to the test.
        aFixture.keep(aFixture.db()->getRoleByName("Trainer"));
        aFixture.keep(aFixture.db()->getDepartmentBySortKey("Acme\\Sales"));
        aFixture.keep(aFixture.db()->getDepartmentBySortKey("Acme"));
    }

    // The card has a usable name in its FN line, so it is the kind "group" that makes the person
    // invalid. The refusal is logged as a single warning.
    void cardThatIsNoPerson()
    {
        VCFObject aCard(QStringList{"BEGIN:VCARD", "VERSION:4.0", "KIND:group", "FN:Team", "END:VCARD"});
        PersonsFixture aFixture;
        LogCapture aLog;
        Person* pPerson = aFixture.keep(new Person(&aCard, false, aFixture.db()));
        QVERIFY(!pPerson->isValid());
        QCOMPARE(aLog.countWarnings("Not a person, but: "), 1);
    }
};
