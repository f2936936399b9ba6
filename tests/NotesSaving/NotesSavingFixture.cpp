/*
 * Turns Notes databases and the call journal into plain values that the saving tests can compare.
 * On the way in, sampleDescription delivers the JSON from which a database is built and
 * withKeywordGroup adds a keyword document to it. On the way out, describe gives a database file
 * as text, documents splits that text by note ID, and changedDocuments and itemLine work on the
 * blocks. The remaining helpers read the journal of NotesControl, so they see just what was logged
 * since it was last cleared.
 */
#include "NotesSavingFixture.h"

#include "TestSupport.h"

#include "Notes/NotesControl.h"
#include "Notes/NotesDbBuilder.h"
#include "SampleNotesDescription.h"
#include "SampleOrganization.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace NotesSavingFixture
{
QString sourceFile(const QString& strPath)
{
    return QStringLiteral(QM_SOURCE_DIR) + QLatin1Char('/') + strPath;
}

// An empty array stands for each kind of failure, be it an unreadable file or a sample that could
// not be written, so callers should check for it before building.
QByteArray sampleDescription(bool bSmall)
{
    if (!bSmall)
    {
        QFile aFile(sourceFile(QStringLiteral("samples/SampleNotes.json")));
        return aFile.open(QIODevice::ReadOnly) ? aFile.readAll() : QByteArray();
    }
    const QString strXML = TestSupport::newEmptyDir(QStringLiteral("small-sample")) + QStringLiteral("/small.xml");
    SampleOrganizationOptions aOptions;
    aOptions.iPersons = 20;
    aOptions.iPhotos = 0;
    QString strError;
    if (!SampleOrganization::write(strXML, aOptions, &strError))
        return QByteArray();
    return SampleNotesDescription::fromXMLDatabase(strXML, &strError);
}

QJsonObject withKeywordGroup(const QByteArray& aDescription)
{
    // Input that is no valid JSON gives an empty object here, and the result would then hold the
    // keyword document alone.
    QJsonObject aSample = QJsonDocument::fromJson(aDescription).object();
    QJsonArray aDocuments = aSample.value(QStringLiteral("documents")).toArray();
    aDocuments.append(QJsonObject{
        {QStringLiteral("form"), QStringLiteral("AdminKeywords")},
        {QStringLiteral("items"), QJsonObject{{QStringLiteral("Form"), QStringLiteral("AdminKeywords")},
                                              {QStringLiteral("Subject"), QStringLiteral("Skills")},
                                              {QStringLiteral("Status"), QStringLiteral("1")},
                                              {QStringLiteral("Type"), QStringLiteral("1")},
                                              {QStringLiteral("value"), QJsonArray{QStringLiteral("Welding")}}}}});
    // toArray returned a copy, so the extended array has to be put back into the object.
    aSample.insert(QStringLiteral("documents"), aDocuments);
    return aSample;
}

QString describe(const QString& strFile)
{
    QString strText, strError;
    // A failure comes back as text, which makes a comparison fail with the reason in view. It has
    // no note header, so documents turns it into an empty map.
    if (!NotesDbBuilder::describe(strFile, &strText, &strError))
        return QStringLiteral("<not described: ") + strError + QLatin1Char('>');
    QStringList strListLines = strText.split(QLatin1Char('\n'));
    strListLines.erase(std::remove_if(strListLines.begin(), strListLines.end(),
                                      [](const QString& strLine) { return strLine.startsWith(QLatin1String("Created: ")); }),
                       strListLines.end());
    return strListLines.join(QLatin1Char('\n'));
}

QMap<int, QString> documents(const QString& strDescription)
{
    QMap<int, QString> mapDocuments;
    static const QRegularExpression aStart(QStringLiteral("^- note (\\d+)"));
    // Stays 0 until the first header, which drops the lines about the database itself. A line such
    // as "- note 12" opens block 12 and is part of it, and the lines after it belong to 12 until
    // the next header.
    int iNoteID = 0;
    for (const QString& strLine : strDescription.split(QLatin1Char('\n')))
    {
        const QRegularExpressionMatch aMatch = aStart.match(strLine);
        if (aMatch.hasMatch())
            iNoteID = aMatch.captured(1).toInt();
        if (iNoteID > 0 && !strLine.isEmpty())
            mapDocuments[iNoteID] += strLine + QLatin1Char('\n');
    }
    return mapDocuments;
}

QList<int> changedDocuments(const QMap<int, QString>& mapBefore, const QMap<int, QString>& mapAfter)
{
    QList<int> listChanged;
    QList<int> listIDs = mapBefore.keys();
    for (int iNoteID : mapAfter.keys())
        if (!mapBefore.contains(iNoteID))
            listIDs << iNoteID;
    // The IDs found only in the second map were appended behind the others, so sorting is needed
    // for an ascending result.
    std::sort(listIDs.begin(), listIDs.end());
    // value() gives an empty string for an ID that a map does not have. A block holds at least its
    // header line, so a document present on one side only counts as changed.
    for (int iNoteID : qAsConst(listIDs))
        if (mapBefore.value(iNoteID) != mapAfter.value(iNoteID))
            listChanged << iNoteID;
    return listChanged;
}

QString itemLine(const QString& strBlock, const QString& strItem)
{
    // The " [" after the name keeps an item from matching a longer name that begins the same way.
    // The first matching line wins.
    const QString strStart = QStringLiteral("    ") + strItem + QStringLiteral(" [");
    for (const QString& strLine : strBlock.split(QLatin1Char('\n')))
        if (strLine.startsWith(strStart))
            return strLine.trimmed();
    return QString();
}

QList<int> deletedNotes()
{
    QList<int> listNoteIDs;
    for (const std::string& strLine : NotesControl::journalOf("LNDatabase::DeleteNote"))
        listNoteIDs << QString::fromStdString(strLine).section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).toInt();
    return listNoteIDs;
}

bool called(const char* pszCall)
{
    return !NotesControl::journalOf(pszCall).empty();
}

QStringList distinctCalls()
{
    QStringList strListCalls;
    for (const std::string& strLine : NotesControl::journal())
    {
        // The text before the first "(" is the call's name, so calls that differ only in their
        // arguments are listed once.
        const QString strCall = QString::fromStdString(strLine).section(QLatin1Char('('), 0, 0);
        if (!strListCalls.contains(strCall))
            strListCalls << strCall;
    }
    return strListCalls;
}
} // namespace NotesSavingFixture
