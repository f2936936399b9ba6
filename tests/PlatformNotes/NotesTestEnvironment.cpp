/*
 * Lays out a small Notes installation on disk and offers the conversions and the session start
 * that the tests share. make() creates the directories first and then writes a notes.ini that
 * refers to them; startSession() passes that file's path to Initialize.
 */
#include "NotesTestEnvironment.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

NotesTestEnvironment NotesTestEnvironment::make(const QString& strName, const QString& strExtraIniLines)
{
    NotesTestEnvironment aEnvironment;
    aEnvironment.strRoot = TestSupport::newEmptyDir(strName);
    QDir aRoot(aEnvironment.strRoot);
    aRoot.mkpath(QStringLiteral("data/mail"));
    aRoot.mkpath(QStringLiteral("servers/alpha"));
    aRoot.mkpath(QStringLiteral("servers/beta"));
    aEnvironment.strData = aRoot.filePath(QStringLiteral("data"));
    aEnvironment.strServerAlpha = aRoot.filePath(QStringLiteral("servers/alpha"));
    aEnvironment.strServerBeta = aRoot.filePath(QStringLiteral("servers/beta"));
    aEnvironment.strOutbox = aRoot.filePath(QStringLiteral("outbox"));
    aEnvironment.strIni = aRoot.filePath(QStringLiteral("notes.ini"));
    QFile aFile(aEnvironment.strIni);
    aFile.open(QIODevice::WriteOnly | QIODevice::Text);
    QTextStream aStream(&aFile);
    // Alpha is given by full name and relative directory, Beta by short name and absolute
    // directory, so both spellings get read. Extra lines come last and fall into the same section.
    aStream << "[Notes]\n"
            << "; test configuration\n"
            << "Directory=data\n"
            << "UserName=CN=Anna Lee/OU=Sales/O=Tarvik\n"
            << "Location=Office\n"
            << "MailFile=mail/alee.nsf\n"
            << "MailOutbox=outbox\n"
            << "Server=CN=Alpha/O=Tarvik|servers/alpha\n"
            << "Server=Beta/Tarvik|" << aEnvironment.strServerBeta << "\n"
            << strExtraIniLines;
    return aEnvironment;
}

QByteArray statusText(LNSTATUS uStatus)
{
    char szText[512];
    LNGetErrorMessageText(uStatus, szText, sizeof(szText), 0);
    // The number is hexadecimal without a prefix: status 26 would begin with "1a ".
    return QByteArray::number(static_cast<qulonglong>(uStatus), 16) + " " + szText;
}

QString toQ(const LNString& rText)
{
    return QString::fromUtf8(rText.GetPlatformTextPtr());
}

LNString toLN(const QString& strText)
{
    return LNString(strText.toUtf8().toStdString());
}

bool startSession(LNNotesSession* pSession, const NotesTestEnvironment& rEnvironment)
{
    return pSession->Initialize(802, 0, nullptr, 1, rEnvironment.iniPath().constData()) == LNNOERROR;
}
