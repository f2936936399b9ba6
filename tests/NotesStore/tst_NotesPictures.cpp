/*
 * Writes pictures into Notes records and reads them back in three forms: imported into a rich-text
 * item, attached inside one, or attached to the note as a whole. Small JSON databases are built
 * and opened through NotesDatabaseFixture and records fetched by formula; a picture is then
 * checked on the same record or, after a save, on one fetched anew. Other tests cover attachment
 * names, temporary files, refused bitmaps and a department photo loaded through Databases. Faults
 * and the call journal are shared state in NotesControl, so init and cleanup reset them around
 * each test.
 */
#include "tst_NotesPictures.h"

#include "LogCapture.h"
#include "NotesDatabaseFixture.h"
#include "NotesStoreTest.h"
#include "TestSupport.h"

#include "DBInterfaces/DBDatabase.h"
#include "DBInterfaces/DBMapper/DBMapper.h"
#include "DBInterfaces/FieldDef.h"
#include "DBInterfaces/NSF/DataSetNSF.h"
#include "Databases/Databases.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace
{
// Paths start at the source tree and not at the working directory, so the tests can be run from
// anywhere. QM_SOURCE_DIR has to expand to a string literal for QStringLiteral to accept it.
QString sourceFile(const QString& strPath)
{
    return QStringLiteral(QM_SOURCE_DIR) + QLatin1Char('/') + strPath;
}

// One plain colour at a fixed size; looksLike repeats the 40 by 30, so the two have to change
// together.
QPixmap picture(const QColor& aColor)
{
    QPixmap aPixmap(40, 30);
    aPixmap.fill(aColor);
    return aPixmap;
}

QString pngBase64(const QColor& aColor)
{
    // The buffer writes straight into aBytes, so the bytes are complete after save without closing
    // it. PNG keeps the colour exactly.
    QByteArray aBytes;
    QBuffer aBuffer(&aBytes);
    aBuffer.open(QIODevice::WriteOnly);
    picture(aColor).save(&aBuffer, "PNG");
    return QString::fromLatin1(aBytes.toBase64());
}

// Of the size written and about the colour (JPEG is not exact).
bool looksLike(const QPixmap& aPixmap, const QColor& aColor)
{
    // A null pixmap has no size and fails here, so a picture that could not be read counts as
    // different without a separate check.
    if (aPixmap.size() != QSize(40, 30))
        return false;
    // Takes one pixel from the middle and allows each channel to be off by up to 23. A red read
    // back as 254, 0, 0 passes against 255, 0, 0, while blue differs by 255 in two channels and
    // fails.
    const QColor aRead = aPixmap.toImage().pixelColor(20, 15);
    return qAbs(aRead.red() - aColor.red()) < 24 && qAbs(aRead.green() - aColor.green()) < 24 &&
           qAbs(aRead.blue() - aColor.blue()) < 24;
}

QJsonObject attachment(const QString& strName, const QByteArray& aBytes)
{
    return {{QStringLiteral("name"), strName}, {QStringLiteral("base64"), QString::fromLatin1(aBytes.toBase64())}};
}

// The runs given by the tests are objects with a "text", a "graphic", or an "attachment" together
// with its "base64" content.
QJsonObject richText(const QJsonArray& aRuns)
{
    return {{QStringLiteral("type"), QStringLiteral("richtext")}, {QStringLiteral("runs"), aRuns}};
}

// The person "Lee" with the given extra items and attachments, and a group.
QJsonObject picturesDatabase(const QJsonObject& aExtraItems = QJsonObject(),
                             const QJsonArray& aAttachments = QJsonArray())
{
    QJsonObject aItems{{QStringLiteral("Form"), QStringLiteral("Person")},
                       {QStringLiteral("Type"), QStringLiteral("Person")},
                       {QStringLiteral("LastName"), QStringLiteral("Lee")},
                       {QStringLiteral("FullName"), QJsonArray{QStringLiteral("Ann Lee")}}};
    // Added after the basic items, so an extra item with the same name replaces the basic one.
    for (auto it = aExtraItems.begin(); it != aExtraItems.end(); ++it)
        aItems.insert(it.key(), it.value());
    QJsonObject aLee{{QStringLiteral("form"), QStringLiteral("Person")}, {QStringLiteral("items"), aItems}};
    if (!aAttachments.isEmpty())
        aLee.insert(QStringLiteral("attachments"), aAttachments);
    const QJsonObject aGroup{
        {QStringLiteral("form"), QStringLiteral("Group")},
        {QStringLiteral("items"), QJsonObject{{QStringLiteral("Form"), QStringLiteral("Group")},
                                              {QStringLiteral("Type"), QStringLiteral("Group")},
                                              {QStringLiteral("ListName"), QStringLiteral("Team")}}}};
    // One layout serves two ways of opening: catalogueChoosesTheForm opens the same file first
    // without and then with a mapping file.
    return {{QStringLiteral("views"),
             QJsonArray{view(QStringLiteral("(OrgaAgentLastName)"), QStringLiteral("Person"), {QStringLiteral("LastName")}),
                        view(QStringLiteral("($VIMPeopleByLastName)"), QStringLiteral("Person"),
                             {QStringLiteral("LastName")}),
                        view(QStringLiteral("($VIMGroups)"), QStringLiteral("Group"), {QStringLiteral("ListName")})}},
            {QStringLiteral("documents"), QJsonArray{aLee, aGroup}}};
}

std::unique_ptr<DataSetNSF> record(DBDatabase* pDB, const QString& strFormula, DATA_SET_TYPE eType)
{
    std::unique_ptr<DataSet> pDataSet(pDB->getDocumentBySearchFormula(strFormula, eType));
    // A unique_ptr cannot be cast in place, so the raw pointer is released, cast and wrapped
    // again; the caller owns the result. A null pointer stays null through the cast.
    return std::unique_ptr<DataSetNSF>(qobject_cast<DataSetNSF*>(pDataSet.release()));
}

std::unique_ptr<DataSetNSF> lee(DBDatabase* pDB)
{
    return record(pDB, QStringLiteral("SELECT LastName = \"Lee\""), DATA_SET_PERSON);
}

// Returned by value because savePixmap and attachFile take the address of a definition: the caller
// has to hold it in a variable for the length of the call.
FieldDef richTextDef(const QString& strName)
{
    FieldDef aDef;
    aDef.setValues(strName, FIELD_TYPE_RICH_TEXT, 0, QString());
    return aDef;
}

// The file a journal line handed to the library (its first quoted argument).
QString fileOf(const std::string& strLine)
{
    // Takes what stands between the quote right after a bracket and the next quote: a line
    // starting with LNNote::CreateItem("body", 1 gives "body". Without a match the result is an
    // empty string.
    const QRegularExpressionMatch aMatch =
        QRegularExpression(QStringLiteral("\\(\"([^\"]*)\"")).match(QString::fromStdString(strLine));
    return aMatch.captured(1);
}

QStringList attachmentNamesOnly(DataSetNSF* pRecord)
{
    QStringList strList;
    const QStringList strListPairs = pRecord->getAttachmentNames();
    // The list alternates name and size, so a step of two keeps the names: "a.jpg", "1000",
    // "b.gif", "20" gives "a.jpg" and "b.gif".
    for (int i = 0; i < strListPairs.size(); i += 2)
        strList << strListPairs.at(i);
    return strList;
}

// Passed around as int, so the data tables can hold it without a metatype declaration.
enum PICTURE_FORM
{
    FORM_IMPORT,
    FORM_RICH_TEXT_ATTACHMENT,
    FORM_GLOBAL_ATTACHMENT
};

// Gives savePixmap exactly one target and leaves the other two null or empty, so the form is fixed
// by the argument that is set. strOldName is the attachment to be replaced, empty for a first
// picture; "Person.Lee" is the hint from which a rich-text attachment gets its name.
bool savePicture(DataSetNSF* pRecord, int iForm, const QString& strOldName, const QColor& aColor)
{
    FieldDef aImport = richTextDef(QStringLiteral("Photo"));
    FieldDef aAttach = richTextDef(QStringLiteral("PhotoFile"));
    return pRecord->savePixmap(iForm == FORM_IMPORT ? &aImport : nullptr,
                               iForm == FORM_RICH_TEXT_ATTACHMENT ? &aAttach : nullptr,
                               iForm == FORM_GLOBAL_ATTACHMENT ? QStringLiteral("ContactPhoto") : QString(),
                               strOldName, QStringLiteral("Person.Lee"), picture(aColor));
}

// The counterpart of savePicture, with the same item and attachment names. loadPixmap takes the
// rich-text item first and the global attachment second, and one of the two is left empty.
QPixmap readPicture(DataSetNSF* pRecord, int iForm)
{
    switch (iForm)
    {
    case FORM_IMPORT:
        return pRecord->getFirstBitmapInRichtextField(QStringLiteral("Photo"));
    case FORM_RICH_TEXT_ATTACHMENT:
        return pRecord->loadPixmap(QStringLiteral("PhotoFile"), QString());
    default:
        return pRecord->loadPixmap(QString(), QStringLiteral("ContactPhoto"));
    }
}
} // namespace

void TestNotesPictures::init()
{
    NotesStoreTest::reset();
}

void TestNotesPictures::cleanup()
{
    // The records and databases of a test are destroyed before this runs, so a count above zero
    // means that something was not released.
    QCOMPARE(NotesControl::liveObjectCount(), 0);
    NotesControl::reset();
}

void TestNotesPictures::eachFormIsReadBack_data()
{
    QTest::addColumn<int>("iForm");
    // Names the library call that is handed the picture's file; its journal line is where the test
    // learns the temporary path.
    QTest::addColumn<QString>("strFileCall");
    QTest::newRow("imported picture") << int(FORM_IMPORT) << QStringLiteral("LNRichText::Import");
    QTest::newRow("rich-text attachment") << int(FORM_RICH_TEXT_ATTACHMENT)
                                          << QStringLiteral("LNRichText::CreateAttachment");
    QTest::newRow("global attachment") << int(FORM_GLOBAL_ATTACHMENT) << QStringLiteral("LNNote::CreateAttachment");
}

void TestNotesPictures::eachFormIsReadBack()
{
    QFETCH(int, iForm);
    QFETCH(QString, strFileCall);
    NotesDatabaseFixture aFixture(QStringLiteral("pic-forms"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase()));
    // Fixture, database and record are declared in this order so that they are destroyed in
    // reverse: the record before its database, the database before the fixture. The other tests
    // follow the same order.
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee);
    NotesControl::setJournalEnabled(true);
    QVERIFY(savePicture(pLee.get(), iForm, QString(), Qt::red));
    const QString strName = pLee->getPhotoAttachmentName();
    switch (iForm)
    {
    case FORM_IMPORT:
        QVERIFY(strName.isEmpty());
        break;
    case FORM_RICH_TEXT_ATTACHMENT:
        // The hint's three-letter ending gives way to the picture's.
        QVERIFY2(QRegularExpression(QStringLiteral("^Person\\w{6}\\.jpg$")).match(strName).hasMatch(),
                 qPrintable(strName));
        break;
    default:
        // Named as configured, without an ending.
        QCOMPARE(strName, QStringLiteral("ContactPhoto"));
        break;
    }
    // The picture went through a file of the temporary directory, gone now.
    const std::vector<std::string> listCalls = NotesControl::journalOf(strFileCall.toStdString());
    // Checked before front() is used, and it also shows that the picture was handed over once.
    QCOMPARE(listCalls.size(), size_t(1));
    const QFileInfo aTempFile(fileOf(listCalls.front()));
    // Both paths are cleaned, so a doubled or trailing slash in the temporary path makes no
    // difference.
    QCOMPARE(QDir::cleanPath(aTempFile.absolutePath()), QDir::cleanPath(QDir::tempPath()));
    QVERIFY(!aTempFile.exists());
    QVERIFY(pLee->save());
    // The record is dropped before the next fetch, so the picture compared below has to come from
    // the saved document and not from this object.
    pLee.reset();

    std::unique_ptr<DataSetNSF> pAgain = lee(pDB.get());
    QVERIFY(pAgain);
    QVERIFY(looksLike(readPicture(pAgain.get(), iForm), Qt::red));
}

void TestNotesPictures::catalogueChoosesTheForm()
{
    NotesDatabaseFixture aFixture(QStringLiteral("pic-catalogue"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase()));
    {
        // The standard layout: the photo is imported into "Photo".
        std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
        QVERIFY(pDB);
        std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
        // This overload takes numbers in place of field definitions, and the layout with which the
        // database was opened decides which form is written. Here the picture is found again under
        // 40 and nothing under 41.
        QVERIFY(pLee->savePixmap(40, 41, 42, QString(), QStringLiteral("Person.Lee"), picture(Qt::red)));
        QVERIFY(pLee->save());
        // The new record is fetched before the old one is destroyed, so the save has to come first
        // for the picture to be found.
        pLee = lee(pDB.get());
        QVERIFY(looksLike(pLee->exportPixmap(40), Qt::red));
        QVERIFY(pLee->loadPixmap(41, QString()).isNull());
        QVERIFY(pLee->getAttachmentNames().isEmpty());
    }
    // The address book's mapping file: a person's photo is attached in
    // "PhotoFile", a group's is the global attachment "GroupPhoto".
    DBMapper aMapper(sourceFile(QStringLiteral("Filters/NotesDirectory.fil")));
    QVERIFY(aMapper.isValid());
    // The first database was closed at the end of the block above, before the same file is opened
    // again. The mapper is declared before pDB and so outlives the database that was given its
    // address.
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf"), &aMapper));
    QVERIFY(pDB);
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(pLee->savePixmap(40, 41, 42, QString(), QStringLiteral("Person.Lee"), picture(Qt::blue)));
    // Kept from before the save: the name has generated characters, so the fresh record can be
    // compared with nothing else.
    const QString strAttached = pLee->getPhotoAttachmentName();
    QVERIFY(pLee->save());
    pLee = lee(pDB.get());
    // The picture imported by the first part is still in the document but is no attachment, so the
    // list has one name.
    QCOMPARE(attachmentNamesOnly(pLee.get()), QStringList{strAttached});
    QVERIFY(looksLike(pLee->loadPixmap(41, QString()), Qt::blue));

    std::unique_ptr<DataSetNSF> pTeam =
        record(pDB.get(), QStringLiteral("SELECT ListName = \"Team\""), DATA_SET_WORKGROUP);
    QVERIFY(pTeam);
    QVERIFY(pTeam->savePixmap(23, 24, 25, QString(), QStringLiteral("Workgroup.Team"), picture(Qt::green)));
    QCOMPARE(pTeam->getPhotoAttachmentName(), QStringLiteral("GroupPhoto"));
    QVERIFY(pTeam->save());
    pTeam = record(pDB.get(), QStringLiteral("SELECT ListName = \"Team\""), DATA_SET_WORKGROUP);
    // Asks the record for the attachment name of this type, which checks the name used for reading
    // as well as the one used for writing.
    QVERIFY(looksLike(pTeam->loadPixmap(QString(), pTeam->getGlobalAttachmentName4Photos(DATA_SET_WORKGROUP)),
                      Qt::green));
}

void TestNotesPictures::replacingKeepsOnePicture()
{
    NotesDatabaseFixture aFixture(QStringLiteral("pic-replace"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    for (int iForm : {int(FORM_RICH_TEXT_ATTACHMENT), int(FORM_GLOBAL_ATTACHMENT)})
    {
        // Empty again for each form, so the first picture of the second form does not name an
        // attachment of the first.
        QString strOld;
        for (const QColor& aColor : {QColor(Qt::red), QColor(Qt::blue), QColor(Qt::green)})
        {
            QVERIFY(savePicture(pLee.get(), iForm, strOld, aColor));
            // Rich-text attachments get a new name with each write, so the current name has to be
            // carried to the next round, where it says what to replace.
            strOld = pLee->getPhotoAttachmentName();
        }
        QVERIFY(looksLike(readPicture(pLee.get(), iForm), Qt::green));
    }
    // A global attachment named again is replaced, not duplicated; the
    // rich-text item shows the last attachment alone.
    QCOMPARE(attachmentNamesOnly(pLee.get()).size(), 2);
    // Six pictures were written, three in each form, and two attachments remain. The global one
    // keeps its configured name through the three writes.
    QVERIFY(attachmentNamesOnly(pLee.get()).contains(QStringLiteral("ContactPhoto")));
}

void TestNotesPictures::failedWriteKeepsTheOldPicture_data()
{
    QTest::addColumn<int>("iForm");
    QTest::addColumn<QString>("strCall");
    QTest::addColumn<bool>("bThrown");
    // Each form fails once by a returned status and once by a thrown one, because the two take
    // different ways out of the library call.
    QTest::newRow("import") << int(FORM_IMPORT) << QStringLiteral("LNRichText::Import") << false;
    QTest::newRow("import, thrown") << int(FORM_IMPORT) << QStringLiteral("LNRichText::Import") << true;
    QTest::newRow("rich-text attachment") << int(FORM_RICH_TEXT_ATTACHMENT)
                                          << QStringLiteral("LNRichText::CreateAttachment") << false;
    QTest::newRow("rich-text attachment, thrown")
        << int(FORM_RICH_TEXT_ATTACHMENT) << QStringLiteral("LNRichText::CreateAttachment") << true;
    QTest::newRow("global attachment") << int(FORM_GLOBAL_ATTACHMENT) << QStringLiteral("LNNote::CreateAttachment")
                                       << false;
    QTest::newRow("global attachment, thrown")
        << int(FORM_GLOBAL_ATTACHMENT) << QStringLiteral("LNNote::CreateAttachment") << true;
}

void TestNotesPictures::failedWriteKeepsTheOldPicture()
{
    QFETCH(int, iForm);
    QFETCH(QString, strCall);
    QFETCH(bool, bThrown);
    NotesDatabaseFixture aFixture(QStringLiteral("pic-fails"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QVERIFY(savePicture(pLee.get(), iForm, QString(), Qt::red));
    const QString strOld = pLee->getPhotoAttachmentName();
    QVERIFY(pLee->save());
    // Fetched anew, so the failing write starts from the saved red picture and not from what this
    // object remembers.
    pLee = lee(pDB.get());

    // Armed after the red picture is stored; earlier, the fault would hit that first write
    // instead.
    if (bThrown)
        NotesControl::injectThrownStatus(strCall.toStdString(), LNERR_FILE_READ);
    else
        NotesControl::injectStatus(strCall.toStdString(), LNERR_FILE_READ);
    {
        LogCapture aLog;
        QVERIFY(!savePicture(pLee.get(), iForm, strOld, Qt::blue));
        const QString strErrors = aLog.errors().join(QLatin1Char('\n'));
        // Looks for the code within the joined errors, so additional error lines do not matter.
        QVERIFY2(strErrors.contains(QStringLiteral("IBM Notes error code: ") + NotesStoreTest::code(LNERR_FILE_READ)),
                 qPrintable(strErrors));
    }
    // Cleared so that the save and the reading below run undisturbed and test the record alone.
    NotesControl::clearFaults();
    // Saving after the failed write is the point of the test: had the old picture been removed
    // before the new one was in place, its loss would now be permanent and the red check below
    // would fail.
    QVERIFY(pLee->save());
    pLee = lee(pDB.get());
    QVERIFY(looksLike(readPicture(pLee.get(), iForm), Qt::red));
}

void TestNotesPictures::attachmentNamesInPairs()
{
    NotesDatabaseFixture aFixture(QStringLiteral("pic-pairs"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"),
                           picturesDatabase(QJsonObject(), QJsonArray{attachment(QStringLiteral("a.jpg"), QByteArray(1000, 'a')),
                                                                      attachment(QStringLiteral("b.gif"), QByteArray(20, 'b'))})));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    // Sizes are given as decimal text in bytes: 1000 and 20 are the lengths of the arrays attached
    // above.
    QCOMPARE(pLee->getAttachmentNames(),
             (QStringList{QStringLiteral("a.jpg"), QStringLiteral("1000"), QStringLiteral("b.gif"), QStringLiteral("20")}));
    std::unique_ptr<DataSetNSF> pTeam =
        record(pDB.get(), QStringLiteral("SELECT ListName = \"Team\""), DATA_SET_WORKGROUP);
    QVERIFY(pTeam->getAttachmentNames().isEmpty());
}

void TestNotesPictures::photoFilename_data()
{
    QTest::addColumn<QStringList>("strListAttachments");
    QTest::addColumn<QString>("strExpected");
    // The test asks for "Smith", and the matching name is found although another file comes first.
    QTest::newRow("expected name, case ignored") << QStringList{QStringLiteral("cv.pdf"), QStringLiteral("smith.jpg")}
                                                 << QStringLiteral("smith.jpg");
    // This row and the next hold the same two files in opposite order: without a matching name,
    // the picture is taken when it is first and not when the CV is.
    QTest::newRow("a CV before the picture") << QStringList{QStringLiteral("cv.pdf"), QStringLiteral("portrait.jpg")}
                                             << QString();
    QTest::newRow("the picture before a CV") << QStringList{QStringLiteral("portrait.jpg"), QStringLiteral("cv.pdf")}
                                             << QStringLiteral("portrait.jpg");
    // A four-letter ending in capitals counts as a picture, and the name is returned as it was
    // spelled.
    QTest::newRow("long ending") << QStringList{QStringLiteral("scan.TIFF")} << QStringLiteral("scan.TIFF");
    QTest::newRow("no picture") << QStringList{QStringLiteral("notes.txt")} << QString();
}

void TestNotesPictures::photoFilename()
{
    QFETCH(QStringList, strListAttachments);
    QFETCH(QString, strExpected);
    QJsonArray aAttachments;
    // The content is a single letter and no image, so the choice can rest on the names alone.
    for (const QString& strName : strListAttachments)
        aAttachments.append(attachment(strName, QByteArray("x")));
    NotesDatabaseFixture aFixture(QStringLiteral("pic-filename"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase(QJsonObject(), aAttachments)));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    QCOMPARE(pLee->getPhotoFilename(QStringLiteral("Smith"), 35), strExpected);
}

void TestNotesPictures::pngBecomesJpeg()
{
    NotesDatabaseFixture aFixture(QStringLiteral("pic-png"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    FieldDef aAttach = richTextDef(QStringLiteral("PhotoFile"));
    NotesControl::setJournalEnabled(true);
    // The old name ends in ".png" and is not attached to this record, which does not make the call
    // fail.
    QVERIFY(pLee->attachFile(&aAttach, QStringLiteral("Lee.png"), QStringLiteral("Lee"), picture(Qt::red), true));
    QVERIFY2(pLee->getPhotoAttachmentName().endsWith(QStringLiteral(".jpg")), qPrintable(pLee->getPhotoAttachmentName()));
    QVERIFY(pLee->attachGlobally(QStringLiteral("Lee.png"), QStringLiteral("Portrait"), picture(Qt::red), false));
    // The name reported now belongs to the later of the two attachments, not to the rich-text one
    // made before.
    QCOMPARE(pLee->getPhotoAttachmentName(), QStringLiteral("Portrait"));
    // One entry, because the first picture was attached through the rich-text call. The attachment
    // is called "Portrait" without an ending, so the format shows in the name of the temporary
    // file.
    const std::vector<std::string> listCalls = NotesControl::journalOf("LNNote::CreateAttachment");
    QCOMPARE(listCalls.size(), size_t(1));
    QVERIFY2(fileOf(listCalls.front()).endsWith(QStringLiteral(".jpg")), listCalls.front().c_str());
    // JPEG indeed, whatever the old ending said.
    QVERIFY(looksLike(pLee->loadPixmap(QString(), QStringLiteral("Portrait")), Qt::red));
}

void TestNotesPictures::nullPictureRemovesTheAttachments()
{
    // The text run between the two attachments makes sure that the removal goes on past other
    // content and does not stop after the first one.
    const QJsonArray aRuns{
        QJsonObject{{QStringLiteral("attachment"), QStringLiteral("x.jpg")}, {QStringLiteral("base64"), pngBase64(Qt::red)}},
        QJsonObject{{QStringLiteral("text"), QStringLiteral("caption")}},
        QJsonObject{{QStringLiteral("attachment"), QStringLiteral("y.jpg")}, {QStringLiteral("base64"), pngBase64(Qt::blue)}}};
    NotesDatabaseFixture aFixture(QStringLiteral("pic-null"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"),
                           picturesDatabase(QJsonObject{{QStringLiteral("PhotoFile"), richText(aRuns)}},
                                            QJsonArray{attachment(QStringLiteral("keep.pdf"), QByteArray("pdf"))})));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    // Two attachments sit in the rich-text item and one on the note; the names cover both kinds.
    QCOMPARE(attachmentNamesOnly(pLee.get()).size(), 3);
    FieldDef aAttach = richTextDef(QStringLiteral("PhotoFile"));
    QVERIFY(pLee->attachFile(&aAttach, QString(), QString(), QPixmap(), true));
    // Removal is confined to the given item, so the file attached to the note stays.
    QCOMPARE(attachmentNamesOnly(pLee.get()), QStringList{QStringLiteral("keep.pdf")});
    // A field that is not there has nothing to remove.
    FieldDef aNone = richTextDef(QStringLiteral("NoSuchField"));
    QVERIFY(pLee->attachFile(&aNone, QString(), QString(), QPixmap(), true));

    LogCapture aLog;
    // A global attachment has no item to be emptied, so a null picture is refused with a warning
    // instead of removing anything.
    QVERIFY(!pLee->attachGlobally(QString(), QString(), QPixmap(), false));
    QVERIFY(aLog.contains(QStringLiteral("WARN"), QStringLiteral("aPixmap is NULL")));
    QCOMPARE(attachmentNamesOnly(pLee.get()), QStringList{QStringLiteral("keep.pdf")});
}

void TestNotesPictures::missingGlobalAttachmentIsQuiet()
{
    NotesDatabaseFixture aFixture(QStringLiteral("pic-missing"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    // Starts after the record is fetched, so what opening the database may log is not counted.
    LogCapture aLog;
    QVERIFY(pLee->loadPixmap(QString(), QStringLiteral("ContactPhoto")).isNull());
    QVERIFY(!pLee->detachGlobalAttachment(QStringLiteral("ContactPhoto"), QDir::tempPath() + QStringLiteral("/x")));
    QVERIFY(pLee->exportPixmap(40).isNull());
    // A person without a photo is an ordinary case: loading, detaching and exporting report it by
    // their results, and not one log line is written at any level.
    QCOMPARE(aLog.lines(), QStringList());
}

void TestNotesPictures::hintCannotChooseADirectory()
{
    NotesDatabaseFixture aFixture(QStringLiteral("pic-hint"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase()));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    FieldDef aAttach = richTextDef(QStringLiteral("PhotoFile"));
    NotesControl::setJournalEnabled(true);
    // Both the old name and the hint hold path separators and blanks. Of the hint, "etc/Lee Ann|x"
    // has to come out as "etcLeeAnnx": the letters are kept and the other characters dropped.
    QVERIFY(pLee->attachFile(&aAttach, QStringLiteral("../up/old.j p/g"), QStringLiteral("../../etc/Lee Ann|x"),
                             picture(Qt::red), true));
    const QString strName = pLee->getPhotoAttachmentName();
    QVERIFY2(!strName.contains(QLatin1Char('/')) && !strName.contains(QLatin1Char(' ')) &&
                 !strName.contains(QLatin1Char('|')) && strName.contains(QStringLiteral("etcLeeAnnx")),
             qPrintable(strName));
    const std::vector<std::string> listCalls = NotesControl::journalOf("LNRichText::CreateAttachment");
    QCOMPARE(listCalls.size(), size_t(1));
    const QFileInfo aTempFile(fileOf(listCalls.front()));
    // The attachment's name and the path of the temporary file are two different results of the
    // hint, so the folder is checked separately from the name.
    QCOMPARE(QDir::cleanPath(aTempFile.absolutePath()), QDir::cleanPath(QDir::tempPath()));
    QVERIFY(!aTempFile.exists());
}

void TestNotesPictures::corruptedBitmapAsksOncePerDocument()
{
    const QJsonArray aRuns{QJsonObject{{QStringLiteral("graphic"), pngBase64(Qt::red)}}};
    NotesDatabaseFixture aFixture(QStringLiteral("pic-bitmap"));
    QVERIFY(aFixture.build(QStringLiteral("pic.nsf"), picturesDatabase(QJsonObject{{QStringLiteral("Photo"), richText(aRuns)}})));
    std::unique_ptr<DBDatabase> pDB(aFixture.open(QStringLiteral("pic.nsf")));
    std::unique_ptr<DataSetNSF> pLee = lee(pDB.get());
    // Loads once without a fault, so the failures below come from the refused records and not from
    // the picture.
    QVERIFY(looksLike(pLee->exportPixmap(40), Qt::red));

    // Many small records, every one refused.
    NotesControl::setGraphicSegmentSize(16);
    NotesControl::setJournalEnabled(true);
    NotesControl::injectStatus("NotesC_BitmapFeed", LNERR_BITMAP_INVALID, -1);
    // Queued before the call, since the box is answered while exportPixmap runs. One answer is
    // enough for the two exports because the second must not ask.
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pLee->exportPixmap(40).isNull());
    QVERIFY(pLee->exportPixmap(40).isNull());
    // More than four refused records and two exports still lead to one box, so the question is
    // bound to the document and not to the record or the call.
    QVERIFY(NotesControl::journalOf("NotesC_BitmapFeed").size() > 4);
    QCOMPARE(TestSupport::prompts().count(), 1);
    const PromptRecord aBox = TestSupport::prompts().last();
    QCOMPARE(aBox.strTitle, QStringLiteral("Bitmap cannot be loaded."));
    QCOMPARE(aBox.strText, QStringLiteral("An IBM Notes document contains an invalid or corrupted embedded bitmap.\n\n"
                                          "Would you like to see this document in IBM Notes?"));
    QCOMPARE(aBox.eDefaultButton, QMessageBox::No);

    // The record moved on to the next document of a view walk (here the
    // same person read again): that document asks once more.
    std::unique_ptr<DataSetNSF> pAgain = lee(pDB.get());
    // The arrow calls the record's own reset, which moves it to another document; with a dot it
    // would be the smart pointer's, which destroys the record. pAgain stays in scope until the end
    // of the test.
    QVERIFY(pLee->reset(pAgain->getDocument()));
    TestSupport::prompts().queueButton(QMessageBox::No);
    QVERIFY(pLee->exportPixmap(40).isNull());
    QCOMPARE(TestSupport::prompts().count(), 2);
}

void TestNotesPictures::importedDepartmentPhotoIsLoaded()
{
    // The Notes sample with a picture imported into the first department's
    // "Photo", the form a Notes organisation database saves.
    QFile aFile(sourceFile(QStringLiteral("samples/SampleNotes.json")));
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    QJsonObject aSample = QJsonDocument::fromJson(aFile.readAll()).object();
    QJsonArray aDocuments = aSample.value(QStringLiteral("documents")).toArray();
    // Serves as the loop's stop sign too: once a unit's name has been taken it is no longer empty,
    // so later departments stay without a photo.
    QString strUnit;
    for (int i = 0; i < aDocuments.size() && strUnit.isEmpty(); ++i)
    {
        QJsonObject aDocument = aDocuments.at(i).toObject();
        if (aDocument.value(QStringLiteral("form")).toString() != QLatin1String("Unit"))
            continue;
        // Qt's JSON classes hand out copies. The changed items have to be put back into the
        // document, the document into the array and the array into the sample, or the photo would
        // be lost.
        QJsonObject aItems = aDocument.value(QStringLiteral("items")).toObject();
        strUnit = aItems.value(QStringLiteral("Unit")).toString();
        aItems.insert(QStringLiteral("Photo"),
                      richText(QJsonArray{QJsonObject{{QStringLiteral("graphic"), pngBase64(Qt::red)}}}));
        aDocument.insert(QStringLiteral("items"), aItems);
        aDocuments.replace(i, aDocument);
    }
    aSample.insert(QStringLiteral("documents"), aDocuments);
    NotesDatabaseFixture aFixture(QStringLiteral("pic-department"));
    QVERIFY(aFixture.build(QStringLiteral("SampleNotes.nsf"), aSample));
    // Loads through the list of open databases, so the photo takes the whole way from the document
    // to a department item instead of being read from a record.
    Databases aDatabases;
    OrganizationDB* pNotes = aDatabases.loadDatabase(QString(), QString(), QStringLiteral("SampleNotes.nsf"), QString(),
                                                     QString(), INTF_NOTES, false);
    QVERIFY(pNotes);
    int iWithPhoto = 0;
    for (Item* pItem : pNotes->getDepartmentsAsList())
    {
        if (!pItem->hasPhoto())
            continue;
        ++iWithPhoto;
        // The photo has to arrive at the department that was changed, not just at some department.
        QCOMPARE(pItem->getName(false, false, false), strUnit);
        QVERIFY(looksLike(pItem->getPhoto(false, false, false), Qt::red));
    }
    // The checks in the loop are skipped when no department has a photo, so the count is what
    // makes the test fail in that case.
    QCOMPARE(iWithPhoto, 1);
    aDatabases.closeAll();
    // Objects given to deleteLater are destroyed when this event is delivered. No event loop runs
    // at this point, so it is done by hand before cleanup counts the live library objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
