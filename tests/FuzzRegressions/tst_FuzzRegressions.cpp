// Every input that ever made a fuzz target fail, run through the same reader
// by the normal suite (no clang needed): data/<target>/ holds them, one file
// each. A reader must come back from each, with its data intact or a clear
// message; under the sanitizers of the fuzz build this is also checked for
// memory faults.

#include "FuzzEntries.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::resetSettings();
        TestSupport::prompts().clear();
    }
    void inputs_data();
    void inputs();
};

namespace
{
using Entry = std::function<int(const uint8_t*, size_t)>;

Entry entryOf(const QString& strTarget)
{
    if (strTarget == QLatin1String("xml_database"))
        return FuzzEntries::xmlDatabase;
    if (strTarget == QLatin1String("vcard"))
        return FuzzEntries::vcard;
    if (strTarget == QLatin1String("mapping_file"))
        return FuzzEntries::mappingFile;
    if (strTarget == QLatin1String("drop_payloads"))
        return FuzzEntries::dropPayloads;
    if (strTarget == QLatin1String("recent_keys"))
        return FuzzEntries::recentKeys;
    if (strTarget == QLatin1String("notes_description"))
        return FuzzEntries::notesDescription;
    if (strTarget == QLatin1String("picture"))
        return FuzzEntries::picture;
    if (strTarget == QLatin1String("notes_database"))
        return FuzzEntries::notesDatabase;
    return Entry();
}
} // namespace

void TestFuzzRegressions::inputs_data()
{
    QTest::addColumn<QString>("strTarget");
    QTest::addColumn<QString>("strFile");
    const QDir aData(QStringLiteral(QM_TEST_DATA_DIR));
    for (const QString& strTarget : aData.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& strName : QDir(aData.filePath(strTarget)).entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(strTarget + QLatin1Char('/') + strName))
                << strTarget << aData.filePath(strTarget + QLatin1Char('/') + strName);
}

void TestFuzzRegressions::inputs()
{
    QFETCH(QString, strTarget);
    QFETCH(QString, strFile);
    const Entry fnEntry = entryOf(strTarget);
    QVERIFY2(fnEntry, qPrintable(QStringLiteral("no reader for the directory ") + strTarget));
    QFile aFile(strFile);
    QVERIFY(aFile.open(QIODevice::ReadOnly));
    const QByteArray aInput = aFile.readAll();
    QCOMPARE(fnEntry(reinterpret_cast<const uint8_t*>(aInput.constData()), static_cast<size_t>(aInput.size())), 0);
}

QM_TEST_MAIN(TestFuzzRegressions)
#include "tst_FuzzRegressions.moc"
