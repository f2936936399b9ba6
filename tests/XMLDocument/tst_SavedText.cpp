// What a save writes: the text the toolkit writes for the document it
// reads from that very file (our writer's text, pictures inside the file).

#include "tst_SavedText.h"

#include "TestSupport.h"

#include "SampleOrganization.h"

#include "Databases/Databases.h"
#include "MySettings/MySettings.h"
#include "OrganizationDB/OrganizationDB.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>

namespace
{
QByteArray fileBytes(const QString& strFile)
{
    QFile aFile(strFile);
    return aFile.open(QIODevice::ReadOnly) ? aFile.readAll() : QByteArray();
}
} // namespace

void TestSavedText::init()
{
    TestSupport::resetSettings();
    TestSupport::prompts().clear();
}

void TestSavedText::savedDatabaseIsTheToolkitsText()
{
    // A whole database through the program's save: the file is the text
    // the toolkit writes for the document it reads from that file.
    const QString strDir = TestSupport::newEmptyDir(QStringLiteral("database"));
    const QString strSample = strDir + QStringLiteral("/Sample.xml");
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = 150;
    aOptions.iPhotos = 3;
    QString strError;
    QVERIFY2(SampleOrganization::write(strSample, aOptions, &strError), qPrintable(strError));
    Databases aDatabases;
    OrganizationDB* pOrgaDB = aDatabases.loadXMLDatabase(strSample);
    QVERIFY(pOrgaDB);
    const QString strSaved = strDir + QStringLiteral("/Saved.xml");
    pOrgaDB->setPath(strSaved);
    pOrgaDB->setXMLOptions(XML_ENCODING_UTF8, true, true);
    MySettings().setCheckOrgaDBOnSaving(false);
    QVERIFY(pOrgaDB->save(false));
    QByteArray aSaved = fileBytes(strSaved);
    QDomDocument aDocument;
    QVERIFY(aDocument.setContent(aSaved, false));
    QByteArray aToolkits;
    {
        QTextStream aStream(&aToolkits);
        aStream.setCodec("UTF-8");
        aDocument.save(aStream, 4, QDomNode::EncodingFromDocument);
    }
    // The declaration comes back from the parser in apostrophes; below it
    // the texts are the same.
    QVERIFY(aSaved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    aSaved.remove(0, aSaved.indexOf('\n'));
    aToolkits.remove(0, aToolkits.indexOf('\n'));
    QCOMPARE(aSaved.size(), aToolkits.size());
    if (aSaved != aToolkits)
    {
        int i = 0;
        while (i < aSaved.size() && aSaved.at(i) == aToolkits.at(i))
            ++i;
        QFAIL(qPrintable(QStringLiteral("first difference at %1:\n saved: %2\n toolkit: %3")
                             .arg(i)
                             .arg(QString::fromUtf8(aSaved.mid(qMax(0, i - 80), 160)),
                                  QString::fromUtf8(aToolkits.mid(qMax(0, i - 80), 160)))));
    }
    aDatabases.closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
