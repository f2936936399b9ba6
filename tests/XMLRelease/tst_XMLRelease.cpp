// Documents freed by the releasing thread: the handle is empty at once,
// nodes taken out of the document before stay usable, and waiting returns
// once everything handed over is freed.

#include "DBInterfaces/XML/XMLDocumentRelease.h"
#include "TestSupport.h"

#include <QDomElement>
#include <QtTest>

class TestXMLRelease : public QObject
{
    Q_OBJECT

private slots:
    void releasedLater();
    void releasedNow();
};

namespace
{
QDomDocument makeDocument(int iRecords)
{
    QDomDocument aDocument;
    QDomElement aRoot = aDocument.createElement(QStringLiteral("OrganizationDB"));
    aDocument.appendChild(aRoot);
    for (int i = 0; i < iRecords; ++i)
    {
        QDomElement aRecord = aDocument.createElement(QStringLiteral("Person"));
        aRecord.appendChild(aDocument.createTextNode(QString::number(i)));
        aRoot.appendChild(aRecord);
    }
    return aDocument;
}
} // namespace

void TestXMLRelease::releasedLater()
{
    for (int iRound = 0; iRound < 3; ++iRound)
    {
        QDomDocument aDocument = makeDocument(20000);
        XMLDocumentRelease::releaseLater(&aDocument);
        QVERIFY(aDocument.isNull());
    }
    XMLDocumentRelease::waitUntilReleased();
    // Nothing pending: waiting again returns at once; a null handle is no work.
    QDomDocument aNull;
    XMLDocumentRelease::releaseLater(&aNull);
    XMLDocumentRelease::waitUntilReleased();
    QVERIFY(aNull.isNull());
}

void TestXMLRelease::releasedNow()
{
    QDomDocument aDocument = makeDocument(100);
    const QDomElement aKept = aDocument.documentElement().firstChildElement().cloneNode(true).toElement();
    XMLDocumentRelease::releaseNow(&aDocument);
    QVERIFY(aDocument.isNull());
    QCOMPARE(aKept.text(), QStringLiteral("0"));
}

QM_TEST_MAIN(TestXMLRelease)
#include "tst_XMLRelease.moc"
