/*
 * Builds Notes URLs from their parts and reads links back out of shortcut XML with getTag. Both
 * constructors fill the same fields and turn a standard exception into a log entry and a cleared
 * bValid, so a caller learns of failure from isValid. bValid alone does not make a link valid:
 * isValid also wants a replica ID or a URL. The text form of isNotesURL is independent of any link
 * and serves the member form too.
 */
#include "NotesLink/NotesLink.h"

#include "log4cxx/LogMacros.h"

#include <QStringList>

namespace
{
const char* const SCHEME = "Notes://";

// IDs may come written with colons, while URLs carry them without: "C1257A00:0012" becomes
// "C1257A000012". Works on a copy, so the caller's text stays as it was.
QString withoutColons(const QString& strText)
{
    QString str = strText;
    str.remove(QLatin1Char(':'));
    return str;
}
} // namespace

NotesLink::NotesLink(const QString& strNewServer, const QString& strNewFilePath, const QString& strNewReplicaID,
                     const QString& strNewTitle, const QString& strViewID, const QString& strViewIDSecondHalf,
                     const QString& strDocumentID, const QString& strDocumentIDSecondHalf)
{
    try
    {
        bValid = true;
        strServer = strNewServer;
        strFilePath = strNewFilePath;
        strTitle = strNewTitle;
        strReplicaID = withoutColons(strNewReplicaID);
        strDocumentUNID = withoutColons(strDocumentID) + withoutColons(strDocumentIDSecondHalf);
        const QString strView = withoutColons(strViewID) + withoutColons(strViewIDSecondHalf);
        const QString strDocument = strDocumentUNID;

        if (!strFilePath.isEmpty())
        {
            // A local link has no server and so begins with three slashes.
            QString strNewURL = QLatin1String(SCHEME) + strServer + QLatin1Char('/') + strFilePath;
            // A document's place in the URL is behind a view, so "/0" fills the gap when only the
            // document is known. Without both, nothing is added here.
            if (!strView.isEmpty())
                strNewURL += QLatin1Char('/') + strView;
            else if (!strDocument.isEmpty())
                strNewURL += QLatin1String("/0"); // the database's default view
            if (!strDocument.isEmpty())
                strNewURL += QLatin1Char('/') + strDocument + QLatin1String("?OpenDocument");
            else
                strNewURL += strView.isEmpty() ? QLatin1String("?OpenDatabase") : QLatin1String("?OpenView");
            // Done on the finished URL only: strFilePath keeps the backslashes it was given.
            strNewURL.replace(QLatin1Char('\\'), QLatin1Char('/'));
            strURL = strNewURL;
        }
        else if (!strReplicaID.isEmpty())
        {
            // Without a document the link stays valid through its replica ID,
            // but gets no URL; its users open it by the replica ID.
            if (!strDocument.isEmpty())
            {
                // The replica ID stands in the path and again in the query, where the XML
                // constructor looks for it first.
                strURL = QLatin1String(SCHEME) + strServer + QLatin1Char('/') + strReplicaID + QLatin1Char('/') +
                         (strView.isEmpty() ? QStringLiteral("0") : strView) + QLatin1Char('/') + strDocument +
                         QLatin1String("?replicaid=") + strReplicaID;
            }
        }
        else
        {
            bValid = false;
        }
    }
    catch (const std::exception& rException)
    {
        bValid = false;
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// Server and file path stay empty for a link read from XML; only URL, title, replica ID and
// document ID are taken. A text without an "id" element leaves bValid true, yet isValid is false,
// as both URL and replica ID are empty.
NotesLink::NotesLink(const QString& strXML)
{
    try
    {
        if (strXML.isEmpty())
        {
            QM_LOG_EMPTY(strXML);
            bValid = false;
            return;
        }
        bValid = true;
        // Clipboard texts of Windows end their lines with CR LF: both go, so
        // that no line break stays inside the URL.
        QString strText = strXML;
        strText.remove(QLatin1Char('\n'));
        strText.remove(QLatin1Char('\r'));
        strURL = getTag(strText, QStringLiteral("id"));
        strTitle = getTag(strText, QStringLiteral("title"));

        // "Notes://server/replica/view/document?OpenDocument"
        const QString strBeforeQuery = strURL.section(QLatin1Char('?'), 0, 0);
        if (strBeforeQuery.count(QLatin1Char('/')) >= 5)
            strDocumentUNID = strBeforeQuery.mid(strBeforeQuery.lastIndexOf(QLatin1Char('/')) + 1);

        const QString strQuery = strURL.section(QLatin1Char('?'), 1, 1);
        if (strQuery.startsWith(QLatin1String("replicaid="), Qt::CaseInsensitive))
            strReplicaID = strQuery.mid(10);
        // Reached when the query names no replica ID, as with "?OpenDocument". Cutting at '?'
        // matters for a URL that ends with this part: "R1?OpenDatabase" gives "R1".
        if (strReplicaID.isEmpty())
        {
            // "Notes:", "", the server, then the replica ID
            const QStringList strListSections = strURL.split(QLatin1Char('/'));
            if (strListSections.count() >= 4)
                strReplicaID = strListSections.at(3).section(QLatin1Char('?'), 0, 0);
        }
    }
    catch (const std::exception& rException)
    {
        bValid = false;
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

// For "<id>X</id>" and "id" the name ends at index 3, the rest is "X</id>" and the result "X". The
// name may also be given with leading '<' characters; a name of nothing else is logged and gives
// an empty text.
QString NotesLink::getTag(const QString& strText, const QString& strTagName)
{
    QM_GUARD_BEGIN
    QString strName = strTagName;
    while (strName.startsWith(QLatin1Char('<')))
        strName.remove(0, 1);
    if (strName.isEmpty())
    {
        QM_LOG_EMPTY(strTagName);
        return QString();
    }
    const int iStart = strText.indexOf(QLatin1Char('<') + strName, 0, Qt::CaseSensitive);
    if (iStart < 0)
        return QString();
    const int iAfterName = iStart + 1 + strName.length();
    if (iAfterName >= strText.length())
        return QString();
    const QChar cAfterName = strText.at(iAfterName);
    if (cAfterName == QLatin1Char('/') || cAfterName == QLatin1Char('\\'))
        return QString(); // an empty element
    const QString strRest = strText.mid(iAfterName + 1);
    const int iEnd = strRest.indexOf(QLatin1String("</") + strName, 0, Qt::CaseSensitive);
    // Without its closing tag the element has no value: the rest of the
    // text is never taken for one.
    if (iEnd < 0)
        return QString();
    return strRest.left(iEnd);
    QM_GUARD_END(QString())
}

bool NotesLink::isValid() const
{
    return bValid && (!strReplicaID.isEmpty() || !strURL.isEmpty());
}

bool NotesLink::isNotesURL() const
{
    return isNotesURL(strURL);
}

// The scheme test covers "notes:" alone, without the slashes. A blank (0x20) is allowed; tabs,
// line breaks and 0x7F are not.
bool NotesLink::isNotesURL(const QString& strText)
{
    static const QLatin1String aScheme("notes:");
    if (!strText.startsWith(aScheme, Qt::CaseInsensitive))
        return false;
    // No control characters: the text goes to a program as one argument.
    for (const QChar c : strText)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

// The title counts as well: two links to the same document under different titles are not equal.
bool NotesLink::operator==(const NotesLink& rOther) const
{
    return strURL == rOther.strURL && strServer == rOther.strServer && strFilePath == rOther.strFilePath &&
           strTitle == rOther.strTitle && strReplicaID == rOther.strReplicaID &&
           strDocumentUNID == rOther.strDocumentUNID && bValid == rOther.bValid;
}

QString NotesLink::toString() const
{
    // One arg call with all the texts replaces the markers in a single pass, so a "%1" inside a
    // title or path stays as it is.
    return QStringLiteral("NotesLink(url \"%1\", server \"%2\", path \"%3\", title \"%4\", replica \"%5\", "
                          "document \"%6\", %7)")
        .arg(strURL, strServer, strFilePath, strTitle, strReplicaID, strDocumentUNID,
             bValid ? QStringLiteral("valid") : QStringLiteral("not valid"));
}
