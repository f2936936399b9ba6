#include "NotesLink/NotesLink.h"

#include "log4cxx/LogMacros.h"

#include <QDomDocument>
#include <QUrl>

namespace
{
QString withoutColons(QString strText)
{
    return strText.remove(QLatin1Char(':'));
}
} // namespace

NotesLink::NotesLink(const QString& strNewServer, const QString& strPath, const QString& strNewReplicaID,
                     const QString& strNewTitle, const QString& strView, const QString& strViewSecondHalf,
                     const QString& strDocumentFirstHalf, const QString& strDocumentSecondHalf)
    : strServer(strNewServer), strFilePath(strPath), strTitle(strNewTitle)
{
    QM_GUARD_BEGIN
    strReplicaID = withoutColons(strNewReplicaID);
    strViewID = withoutColons(strView) + withoutColons(strViewSecondHalf);
    strDocumentUNID = withoutColons(strDocumentFirstHalf) + withoutColons(strDocumentSecondHalf);
    bValid = true;
    buildURL();
    QM_GUARD_END_VOID
}

NotesLink::NotesLink(const QString& strXML)
{
    QM_GUARD_BEGIN
    if (strXML.isEmpty())
    {
        QM_LOG_EMPTY(strXML);
        return;
    }
    QDomDocument aDocument;
    if (!aDocument.setContent(strXML))
        return;
    strURL = aDocument.documentElement().firstChildElement(QStringLiteral("id")).text().simplified();
    if (strURL.isEmpty())
        strURL = aDocument.elementsByTagName(QStringLiteral("id")).item(0).toElement().text().simplified();
    strTitle = aDocument.elementsByTagName(QStringLiteral("title")).item(0).toElement().text();
    bValid = !strURL.isEmpty();
    QM_GUARD_END_VOID
}

bool NotesLink::isValid() const
{
    return bValid && (!strReplicaID.isEmpty() || !strURL.isEmpty());
}

void NotesLink::buildURL()
{
    // notes://server/replica[/view[/document]]; a link with neither server
    // nor replica has no URL.
    if (strReplicaID.isEmpty())
        return;
    const QString strHost = strServer.section(QLatin1Char('/'), 0, 0).section(QLatin1Char('='), -1);
    strURL = QStringLiteral("notes://") + strHost + QLatin1Char('/') + strReplicaID;
    if (!strViewID.isEmpty())
    {
        strURL += QLatin1Char('/') + strViewID;
        if (!strDocumentUNID.isEmpty())
            strURL += QLatin1Char('/') + strDocumentUNID;
    }
    else if (!strDocumentUNID.isEmpty())
        strURL += QStringLiteral("/0/") + strDocumentUNID;
}
