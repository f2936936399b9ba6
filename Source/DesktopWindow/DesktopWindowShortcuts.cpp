// DesktopWindow: IBM Notes shortcuts dropped on the desktop. Internet
// shortcut files (".url"), Notes shortcut files (".shb") and the Notes
// client's drag data become a Notes link, which the main window opens after
// the drop has finished.
//
// The files come from anywhere: a link is built only from what has the
// form of a Notes link (the scheme "notes", IDs of hexadecimal digits), and
// a shortcut file is read only up to a size no real shortcut reaches.

#include "DesktopWindow/DesktopWindow.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Functions/ShortcutFiles.h"
#include "NotesLink/NotesLink.h"
#include "log4cxx/LogMacros.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <memory>

namespace
{
const qint64 MAX_SHB_FILE_SIZE = ShortcutFiles::MAX_FILE_SIZE;
const int GROUP_LENGTH = 16;

bool isHex(const QString& strText, int iLength)
{
    static const QRegularExpression aHex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return strText.length() == iLength && aHex.match(strText).hasMatch();
}
} // namespace

bool DesktopWindow::dropLotusNotesShortcutFile(const QString& strFile)
{
    QM_GUARD_BEGIN
    // 1.
    if (strFile.isEmpty())
    {
        QM_LOG_EMPTY(strFile);
        return false;
    }
    // 2.
    const QString strSuffix = strFile.right(4).toLower();
    std::unique_ptr<NotesLink> pNotesLink;
    if (strSuffix == QLatin1String(".shb"))
        pNotesLink.reset(getNotesLinkFromSHBFile(strFile));
    else if (strSuffix == QLatin1String(".url"))
        pNotesLink.reset(getNotesLinkFromURLFile(strFile));
    else
    {
        QM_LOG_WARN(QStringLiteral("Invalid or not-supported IBM Notes shortcut file: ") + strFile);
        return false;
    }
    // 3.
    if (!pNotesLink)
        return false;
    if (!pAppWin)
    {
        QM_WARN_NULL(pAppWin);
        return false;
    }
    return pAppWin->startDroppedLotusNotesLinkTimer(pNotesLink.release());
    QM_GUARD_END(false)
}

bool DesktopWindow::dropLotusNotesXMLShortcut(const QString& strXMLContent)
{
    QM_GUARD_BEGIN
    if (strXMLContent.isEmpty())
    {
        QM_LOG_EMPTY(strXMLContent);
        return false;
    }
    std::unique_ptr<NotesLink> pNotesLink = std::make_unique<NotesLink>(strXMLContent);
    // Only a link that can be opened goes on: a text without one would
    // replace a link still waiting from an earlier drop.
    if (!pNotesLink->isValid())
    {
        QM_LOG_WARN(QStringLiteral("The dropped IBM Notes data holds no valid link."));
        return false;
    }
    if (!pAppWin)
    {
        QM_WARN_NULL(pAppWin);
        return false;
    }
    return pAppWin->startDroppedLotusNotesLinkTimer(pNotesLink.release());
    QM_GUARD_END(false)
}

NotesLink* DesktopWindow::getNotesLinkFromURLFile(const QString& strFile)
{
    QM_GUARD_BEGIN
    // 1.
    if (strFile.isEmpty())
    {
        QM_WARN_EMPTY(strFile);
        return nullptr;
    }
    // 2.
    const QUrl aUrl = Functions::getUrlFromLocalUrlFile(strFile);
    if (!aUrl.isValid())
        return nullptr;
    // 3.
    const QString strURL = aUrl.toString();
    const QStringList strListParts = strURL.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (strListParts.count() < 6)
    {
        QM_LOG_WARN(QStringLiteral("aURL is too short: ") + strURL);
        return nullptr;
    }
    // 4.
    const QString strReplicaID = QString(strListParts.at(3)).remove(QLatin1Char(':'));
    const QString strView = strListParts.at(4);
    const QString strDocument = strListParts.at(5).section(QLatin1Char('?'), 0, 0);
    if (aUrl.scheme().compare(QLatin1String("notes"), Qt::CaseInsensitive) != 0 || !isHex(strReplicaID, GROUP_LENGTH) ||
        !(strView == QLatin1String("0") || isHex(strView, 2 * GROUP_LENGTH)) ||
        !(strDocument.isEmpty() || isHex(strDocument, 2 * GROUP_LENGTH)))
    {
        QM_LOG_WARN(QStringLiteral("Not an IBM Notes link; the shortcut is not opened: ") + strURL);
        return nullptr;
    }
    return new NotesLink(strListParts.at(2), QString(), strReplicaID, QString(), strView, QString(), strDocument,
                         QString());
    QM_GUARD_END(nullptr)
}

NotesLink* DesktopWindow::getNotesLinkFromSHBFile(const QString& strSHBFile)
{
    QM_GUARD_BEGIN
    // 1.
    if (strSHBFile.isEmpty())
    {
        QM_WARN_EMPTY(strSHBFile);
        return nullptr;
    }
    // 2.
    QFile aFile(strSHBFile);
    if (!aFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    if (aFile.size() > MAX_SHB_FILE_SIZE)
    {
        QM_LOG_WARN(QStringLiteral("Too large for an IBM Notes shortcut; not read: ") + strSHBFile);
        return nullptr;
    }
    QString strText = QString::fromLocal8Bit(aFile.read(MAX_SHB_FILE_SIZE));
    aFile.close();
    // 3. and 4.
    strText.replace(QChar(0), QLatin1Char('_'));
    const int iMarker = strText.indexOf(QLatin1String("Notes.Link"), 0, Qt::CaseSensitive);
    if (iMarker < 0)
        return nullptr;
    // 5.
    strText.remove(0, iMarker + 36);
    strText.remove(QLatin1Char('~'));
    // 6.
    QStringList strListGroups;
    for (int i = 0; i < 5; ++i)
    {
        const QString strGroup = strText.mid(i * GROUP_LENGTH, GROUP_LENGTH);
        if (!isHex(strGroup, GROUP_LENGTH))
        {
            QM_LOG_WARN(QStringLiteral("Not an IBM Notes shortcut; its link is not read: ") + strSHBFile);
            return nullptr;
        }
        strListGroups.append(correctNotesUNID(strGroup));
    }
    // 7.
    return new NotesLink(QString(), QString(), strListGroups.at(0), QString(), strListGroups.at(1), strListGroups.at(2),
                         strListGroups.at(3), strListGroups.at(4));
    QM_GUARD_END(nullptr)
}

QString DesktopWindow::correctNotesUNID(const QString& strGroup)
{
    QM_GUARD_BEGIN
    // The eight bytes of the value are stored in reverse order.
    QString strResult(GROUP_LENGTH, QChar(0));
    for (int k = 0; k < GROUP_LENGTH / 2; ++k)
    {
        const int iHigh = 14 - 2 * k;
        const int iLow = 15 - 2 * k;
        strResult[2 * k] = iHigh < strGroup.length() ? strGroup.at(iHigh) : QChar(0);
        strResult[2 * k + 1] = iLow < strGroup.length() ? strGroup.at(iLow) : QChar(0);
    }
    return strResult;
    QM_GUARD_END(QString())
}
