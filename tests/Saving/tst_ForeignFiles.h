/*
 * Drives loading and saving with files written on the spot and judges the outcome by three things:
 * what the call returns, which prompts were recorded, and the bytes left on disk. The tests create
 * their file through TestSupport, open it with a local Databases object and read it back with the
 * static helpers. Answers to questions must be queued before the call that asks, because the
 * question comes up inside that call. The prompt log is shared by all tests, so init() empties it
 * before a test looks at it.
 */
#pragma once
// Files of other programs: a well-formed XML file whose root element is not
// the program's is refused when it is opened, and a save never writes over
// such a file without the user's yes.

#include "Databases/Databases.h"
#include "Items/Person.h"
#include "OrganizationDB/OrganizationDB.h"
#include "TestSupport.h"

#include <QFile>
#include <QtTest>

class TestForeignFiles : public QObject
{
    Q_OBJECT

    static QByteArray readAll(const QString& strFile)
    {
        // A file that can not be opened gives the same empty array as an empty file. The callers
        // compare with content that is not empty, so a missing file still fails their check.
        QFile aFile(strFile);
        return aFile.open(QIODevice::ReadOnly) ? aFile.readAll() : QByteArray();
    }
    static bool writeAll(const QString& strFile, const QByteArray& aContent)
    {
        QFile aFile(strFile);
        // write() returns -1 on an error, which can not equal the size. The local QFile is closed
        // when the function returns, so the content is on disk before the caller goes on.
        return aFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && aFile.write(aContent) == aContent.size();
    }
    static QByteArray svgPicture()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">\n"
               "  <circle cx=\"32\" cy=\"32\" r=\"30\" fill=\"#3465a4\"/>\n"
               "</svg>\n";
    }

private slots:
    void init()
    {
        // Qt Test calls init() before each data row too, so a prompt or answer left over from one
        // row can not reach the next.
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }

    void aForeignFileIsRefusedOnOpening_data()
    {
        // The values of a row are matched to the columns by their order: the content, the root's
        // name as it is written in the file, and the line of the root counted from 1.
        QTest::addColumn<QByteArray>("aContent");
        QTest::addColumn<QString>("strRoot");
        QTest::addColumn<int>("iLine");
        QTest::newRow("a picture renamed .xml") << svgPicture() << "svg" << 2;
        QTest::newRow("a build tool's site descriptor")
            << QByteArray("<?xml version=\"1.0\"?>\n<!-- site -->\n\n<project name=\"site\">\n  <body><menu/></body>\n"
                          "</project>\n")
            << "project" << 4;
        // XML names are case sensitive, so this root differs from the program's although it reads
        // the same.
        QTest::newRow("the root in another letter case")
            << QByteArray("<organizationdb><Title>x</Title></organizationdb>") << "organizationdb" << 1;
        // The prefix is bound to a namespace, so the file is well-formed. The local name is the
        // program's, but the root is refused and reported with its prefix.
        QTest::newRow("a prefixed root") << QByteArray("<q:OrganizationDB xmlns:q=\"urn:q\"/>") << "q:OrganizationDB"
                                         << 1;
    }

    void aForeignFileIsRefusedOnOpening()
    {
        QFETCH(QByteArray, aContent);
        QFETCH(QString, strRoot);
        QFETCH(int, iLine);
        const QString strFile = TestSupport::newFile(QStringLiteral("foreign"), QStringLiteral("other.xml"), aContent);
        QVERIFY(!strFile.isEmpty());
        Databases aDatabases;
        QVERIFY(!aDatabases.loadXMLDatabase(strFile));
        QCOMPARE(aDatabases.count(), 0);
        // Prompts with other titles are passed over. Without this flag the loop would check
        // nothing, and the test would pass, if the expected message had not come up at all.
        bool bShown = false;
        for (const PromptRecord& rRecord : TestSupport::prompts().records())
        {
            if (rRecord.strTitle != QLatin1String("Reading XML File Failed"))
                continue;
            bShown = true;
            QVERIFY2(rRecord.strText.contains(QStringLiteral("can not properly be read")), qPrintable(rRecord.strText));
            QVERIFY2(rRecord.strText.contains(QLatin1Char('<') + strRoot + QLatin1Char('>')), qPrintable(rRecord.strText));
            // The comma belongs to the searched text: "row 1," is not found in "row 12,", so a
            // wrong line number can not match by its first digit.
            QVERIFY2(rRecord.strText.contains(QStringLiteral("row %1,").arg(iLine)), qPrintable(rRecord.strText));
        }
        QVERIFY(bShown);
        // Refusing the file must also leave its bytes as they were.
        QCOMPARE(readAll(strFile), aContent);
    }

    void theProgramsOwnFileStillOpens()
    {
        // The comment in front of the root must not make the program take its own file for a
        // foreign one.
        const QString strFile = TestSupport::newFile(
            QStringLiteral("own"), QStringLiteral("own.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- written by hand -->\n<OrganizationDB><Title>Own</Title>"
            "</OrganizationDB>\n");
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        QVERIFY(pOrgaDB);
        QCOMPARE(pOrgaDB->getTitle(), QStringLiteral("Own"));
        QVERIFY(TestSupport::prompts().records().isEmpty());
    }

    // The database's file was replaced by another program's since it was
    // loaded: the save asks, and only a yes writes over it.
    void aSaveOverAForeignFileAsks_data()
    {
        // The answer travels as an int and is cast back when it is queued. NoButton serves as the
        // mark for a row in which no answer is queued.
        QTest::addColumn<int>("iAnswer");
        QTest::addColumn<QByteArray>("aForeign");
        QTest::newRow("no keeps the picture") << int(QMessageBox::No) << svgPicture();
        QTest::newRow("no answer keeps it") << int(QMessageBox::NoButton) << svgPicture();
        QTest::newRow("yes replaces it") << int(QMessageBox::Yes) << svgPicture();
        // This content is not XML at all, so there is no root element to compare, and the question
        // has to come up all the same.
        QTest::newRow("no keeps a text file") << int(QMessageBox::No) << QByteArray("just some words\n");
    }

    void aSaveOverAForeignFileAsks()
    {
        QFETCH(int, iAnswer);
        QFETCH(QByteArray, aForeign);
        const QString strFile = TestSupport::newFile(
            QStringLiteral("replaced"), QStringLiteral("org.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB><Title>Org</Title></OrganizationDB>\n");
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        QVERIFY(pOrgaDB);
        // The new person gives the save something to write, and gives the refused cases something
        // that must stay pending.
        QVERIFY(pOrgaDB->createAPerson(QStringLiteral("Ann Smith"), nullptr));
        // The file is swapped after loading, so the database still holds this path as its own when
        // it saves.
        QVERIFY(writeAll(strFile, aForeign));
        // Prompts from the loading are dropped here, so that the count of 1 below speaks of the
        // save alone.
        TestSupport::prompts().clear();
        // With NoButton the queue stays empty, and the save has to end as it does with No.
        if (iAnswer != QMessageBox::NoButton)
            TestSupport::prompts().queueButton(static_cast<QMessageBox::StandardButton>(iAnswer));
        const bool bSaved = pOrgaDB->save(false);
        QCOMPARE(TestSupport::prompts().records().count(), 1);
        const PromptRecord aRecord = TestSupport::prompts().records().first();
        QCOMPARE(aRecord.strTitle, QStringLiteral("Saving Database..."));
        QVERIFY2(aRecord.strText.contains(strFile), qPrintable(aRecord.strText));
        // No is the preset button, so confirming the question without reading it keeps the other
        // program's file.
        QCOMPARE(aRecord.eDefaultButton, QMessageBox::No);
        if (iAnswer == QMessageBox::Yes)
        {
            QVERIFY(bSaved);
            QVERIFY(readAll(strFile).contains("<OrganizationDB>"));
            QVERIFY(!pOrgaDB->isDirty());
        }
        else
        {
            // A refused save reports failure, leaves the foreign bytes alone and keeps the changes
            // pending, so the user can still save them.
            QVERIFY(!bSaved);
            QCOMPARE(readAll(strFile), aForeign);
            QVERIFY(pOrgaDB->isThereSomethingToSave());
        }
    }

    // The database's own file is written without a question.
    void aSaveOverItsOwnFileDoesNotAsk()
    {
        const QString strFile = TestSupport::newFile(
            QStringLiteral("ownsave"), QStringLiteral("org.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrganizationDB><Title>Org</Title></OrganizationDB>\n");
        Databases aDatabases;
        OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strFile);
        QVERIFY(pOrgaDB);
        // The file as created does not contain "Ann", so finding it at the end proves that the
        // save really wrote.
        QVERIFY(pOrgaDB->createAPerson(QStringLiteral("Ann Smith"), nullptr));
        QVERIFY(pOrgaDB->save(false));
        QVERIFY(TestSupport::prompts().records().isEmpty());
        QVERIFY(readAll(strFile).contains("Ann"));
    }
};
