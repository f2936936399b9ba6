// The debug report offered at shut-down after errors: the system summary
// written into the log, the question, the log mailed through IBM Notes or
// the system's mail interface, and where the log file is found.

#include "AppWin/AppWin.h"

#include "DBInterfaces/NSF/NotesInterface.h"
#include "Dialogs/DlgSendDebugReport.h"
#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "System/SystemInfo.h"
#include "log4cxx/LogMacros.h"
#include "log4cxx/SendLogByMapi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostInfo>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>

#include <memory>

namespace
{
// Collects facts about the system, finds the log file and sends it by mail. askAndSendErrorReport
// runs the whole course: it looks for the log without asking, writes the system summary into it,
// asks the user, takes the counts, gets a recipient, ends logging and then tries IBM Notes first
// and MAPI second. The order matters, because the summary can reach the log only while logging is
// on. The remaining methods supply single pieces of text and use fallbacks where the system gives
// no value.
QString productName()
{
    return QString::fromLatin1(ApplicationInfo::PRODUCT_NAME);
}

// A variable that is not set gives an empty string, the same as one set to nothing. The callers
// rely on this and test with isEmpty() before they go on to the next source.
QString environmentVariable(const char* pszName)
{
    return QString::fromLocal8Bit(qgetenv(pszName));
}
} // namespace

// Counts of zero are left out. With 0 fatal errors, 1234 errors and 2 warnings the text has the
// lines "Errors: 1,234" and "Warnings: 2" in an English locale; %L1 puts in the group separators.
QString AppWin::getErrorReportBody(int iFatal, int iErrors, int iWarnings)
{
    QString strBody = tr("The application reports some errors. Please read the attached log.\n");
    if (iFatal > 0)
        strBody += tr("\nFatal errors: %L1").arg(iFatal);
    if (iErrors > 0)
        strBody += tr("\nErrors: %L1").arg(iErrors);
    if (iWarnings > 0)
        strBody += tr("\nWarnings: %L1").arg(iWarnings);
    strBody += QStringLiteral("\n\n");
    return strBody;
}

// Builds the summary as lines of plain text, each piece opening with its own line break. Values
// that cannot be found are shown as empty or zero, except for the memory line, which is dropped.
QString AppWin::getSystemSummary()
{
    QM_GUARD_BEGIN
    QString strUser = environmentVariable("USER");
    if (strUser.isEmpty())
        strUser = environmentVariable("USERNAME");
    // A desktop session without either still has a login name and a home.
    if (strUser.isEmpty())
        strUser = environmentVariable("LOGNAME");
    // The last part of the home path, so "/home/work" gives "work".
    if (strUser.isEmpty())
        strUser = QDir::home().dirName();
    QString strSummary = productName() + QStringLiteral("\nVersion: ") + QCoreApplication::applicationVersion() +
                         QStringLiteral(" (Release)");
    strSummary += QStringLiteral("\nOperating system: ") + getOperatingSystemAsString();
    strSummary += QStringLiteral("\nUser: ") + strUser;
    strSummary += QStringLiteral("\nOS language settings (keyboard etc.): ") + getOSLanguageString();
    strSummary += QStringLiteral("\nCountry: ") + getOSCountryString();
    strSummary += QStringLiteral("\nCPU: ") + getCPUTypeAsString();
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    // Without a screen the empty rectangle gives "0 x 0", and the summary is still written.
    const QRect aScreen = pScreen ? pScreen->geometry() : QRect();
    strSummary += QStringLiteral("\nScreen size: %L1 x %L2").arg(aScreen.width()).arg(aScreen.height());
    strSummary += QStringLiteral("\nComputer name: ") + QHostInfo::localHostName();
    const SystemInfo::PhysicalMemory aMemory = SystemInfo::getPhysicalMemory();
    const quint64 uMegaByte = 1048576;
    // Both values at zero are taken as "not known" and the line is left out. Otherwise whole
    // megabytes are shown, rounded down: 8589934592 bytes / 1048576 = 8192.
    if (aMemory.uTotalBytes != 0 || aMemory.uAvailableBytes != 0)
        strSummary += QStringLiteral("\nSystem RAM: %L1 MB, available: %L2 MB")
                          .arg(aMemory.uTotalBytes / uMegaByte)
                          .arg(aMemory.uAvailableBytes / uMegaByte);
    return strSummary;
    QM_GUARD_END(QString())
}

// Reads the count from the environment. toInt() gives 0 for a missing or unreadable value, which
// becomes 1, as do negative numbers; the result is therefore at least 1.
int AppWin::getCPUCount()
{
    QM_GUARD_BEGIN
    const int iCount = environmentVariable("NUMBER_OF_PROCESSORS").toInt();
    return iCount < 1 ? 1 : iCount;
    QM_GUARD_END(1)
}

// The result spans three lines, so it takes up more than one line in the system summary.
QString AppWin::getCPUTypeAsString()
{
    QM_GUARD_BEGIN
    // Where the system names neither, the toolkit's name of the processor
    // architecture stands in, and an identifier says that none is known.
    QString strArchitecture = environmentVariable("PROCESSOR_ARCHITECTURE");
    if (strArchitecture.isEmpty())
        strArchitecture = QSysInfo::currentCpuArchitecture();
    QString strIdentifier = environmentVariable("PROCESSOR_IDENTIFIER");
    if (strIdentifier.isEmpty())
        strIdentifier = QStringLiteral("unknown (") + QSysInfo::currentCpuArchitecture() + QLatin1Char(')');
    return QStringLiteral("Architecture:%1 \nNumber of Processors:%L2 \nProcessor Identifier:%3")
        .arg(strArchitecture)
        .arg(getCPUCount())
        .arg(strIdentifier);
    QM_GUARD_END(QString())
}

// Asks for the system's locale and not the default one of the program, which may have been set to
// something else. The name comes back in English, whatever the language of the user interface.
QString AppWin::getOSCountryString()
{
    QM_GUARD_BEGIN
    return QLocale::countryToString(QLocale::system().country());
    QM_GUARD_END(QString())
}

QString AppWin::getOSLanguageString()
{
    QM_GUARD_BEGIN
    return QLocale::languageToString(QLocale::system().language());
    QM_GUARD_END(QString())
}

QString AppWin::getOperatingSystemAsString()
{
    QM_GUARD_BEGIN
    const int iVersion = SystemInfo::getWindowsVersion();
    // Zero means that no Windows version was found, so Qt's own name of the system is used, as on
    // other platforms.
    if (iVersion == 0)
        return QSysInfo::prettyProductName();
    return getWindowsVersionAsString(iVersion);
    QM_GUARD_END(QString())
}

// The number is compared as a whole and not as a set of bits: 0x0003 is Windows 98, not a mix of
// 0x0001 and 0x0002.
QString AppWin::getWindowsVersionAsString(int iVersion)
{
    switch (iVersion)
    {
    case 0x0001:
        return QStringLiteral("Windows 3.11 with Win32s");
    case 0x0002:
        return QStringLiteral("Windows 95");
    case 0x0003:
        return QStringLiteral("Windows 98");
    case 0x0004:
        return QStringLiteral("Windows Me");
    case 0x0010:
        return QStringLiteral("Windows NT (operating system version 4.0)");
    case 0x0020:
        return QStringLiteral("Windows 2000 (operating system version 5.0)");
    case 0x0030:
        return QStringLiteral("Windows XP (operating system version 5.1)");
    case 0x0040:
        return QStringLiteral("Windows Server 2003, Windows Server 2003 R2, Windows Home Server, Windows XP "
                              "Professional x64 Edition (operating system version 5.2)");
    case 0x0080:
        return QStringLiteral("Windows Vista, Windows Server 2008 (operating system version 6.0)");
    case 0x0090:
        return QStringLiteral("Windows 7, Windows Server 2008 R2 (operating system version 6.1)");
    case 0x00a0:
        return QStringLiteral("Windows 8");
    case 0x00b0:
        return QStringLiteral("Windows 8.1");
    case 0x00c0:
        return QStringLiteral("Windows 10");
    case 0x0100:
        return QStringLiteral("Windows CE");
    case 0x0200:
        return QStringLiteral("Windows CE .NET");
    case 0x0300:
        return QStringLiteral("Windows CE 5.x");
    case 0x0400:
        return QStringLiteral("Windows CE 6.x");
    default:
        // The number is written in decimal, so an unlisted 0x00d0 appears as 208 and has to be
        // converted before it is looked up among the cases above.
        return QStringLiteral("Unknown Windows version: %1").arg(iVersion);
    }
}

// Tries the places in order and returns the first that is an existing regular file; an empty
// result means none was found. With bAsk set, the user may choose a file as the last resort, so a
// call with false never opens a dialog.
QString AppWin::getErrorLogFile(bool bAsk)
{
    QM_GUARD_BEGIN
    const QString strProgramDir = QCoreApplication::applicationDirPath();
    // 1. What the logger writes to, as it names it.
    for (const QString& strFile : getLog4cxxFileAppenderFiles())
    {
        if (strFile.isEmpty())
            continue;
        // A relative name is taken from the program's folder, not from the current directory,
        // which depends on how the program was started.
        const QString strCandidate =
            QFileInfo(strFile).isAbsolute() ? strFile : strProgramDir + QLatin1Char('/') + strFile;
        if (QFileInfo(strCandidate).isFile())
            return strCandidate;
    }
    // 2. to 4.
    const QStringList strListCandidates{aSettings.getLoggingTargetFile(),
                                        getOSTempDir() + QStringLiteral("/Quillmont.log"),
                                        strProgramDir + QStringLiteral("/Quillmont.log")};
    // The empty test is needed for the setting, which may hold no file name.
    for (const QString& strCandidate : strListCandidates)
        if (!strCandidate.isEmpty() && QFileInfo(strCandidate).isFile())
            return QDir::toNativeSeparators(strCandidate);
    if (!bAsk)
        // An answer that names no file would be attached as nothing.
        return QString();
    // 5.
    QFileDialog aDialog(nullptr, tr("Open Log File:"), strProgramDir, QStringLiteral("Log files (*.log)"));
    aDialog.setFileMode(QFileDialog::ExistingFile);
    aDialog.setViewMode(QFileDialog::Detail);
    if (aDialog.exec() != QDialog::Accepted || aDialog.selectedFiles().isEmpty())
        return QString();
    const QString strChosen = aDialog.selectedFiles().first();
    // Checked again after the dialog, so that the callers can rely on one rule: the result is
    // empty or names a file that was there a moment ago.
    if (!QFileInfo(strChosen).isFile())
        return QString();
    return QDir::toNativeSeparators(strChosen);
    QM_GUARD_END(QString())
}

// askAndSendErrorReport compares the result with QMessageBox::Yes and No, so the dialog has to end
// with these codes and not with Accepted or Rejected.
int AppWin::execSendDebugReportDialog(const QString& strLogFile)
{
    QM_GUARD_BEGIN
    DlgSendDebugReport aDialog(this, strLogFile);
    return aDialog.exec();
    QM_GUARD_END(0)
}

// Returns true when the user declines or gives no recipient, and false when the question is
// answered in another way or no log file can be found. Once sending is tried, the result is that
// of terminateLog4cxx, whether or not the mail went out.
bool AppWin::askAndSendErrorReport()
{
    QM_GUARD_BEGIN
    // 1. and 2.
    QString strLogFile = getErrorLogFile(false);
    // Ends a wait state that may still be on before the dialog asks for input.
    myWait(false, QString());
    // Written as it is: names outside Latin-1 stay readable.
    logInfo(getSystemSummary(), __FILE__, Q_FUNC_INFO, __LINE__, true);

    // 3.
    const int iAnswer = execSendDebugReportDialog(strLogFile);
    if (iAnswer == QMessageBox::No)
        return true;
    // Any answer but Yes and No, such as a dialog that was closed, ends here with logging still
    // on.
    if (iAnswer != QMessageBox::Yes)
        return false;

    // 4. The counts are taken before logging ends; logging ends only once
    // recipient and log file are known, right before the mail goes out: a
    // report given up on the way leaves the program logging.
    const int iFatal = getFatalCount();
    const int iErrors = getErrorCount();
    const int iWarnings = getWarnCount();
    // 5. No address is built in: without a stored one the user is asked.
    QString strRecipient = aSettings.getErrorReportEMailAddress().trimmed();
    QCoreApplication::processEvents();
    if (strRecipient.isEmpty())
    {
        bool bOk = false;
        strRecipient = Prompter::getText(nullptr, tr("Send Error Report..."),
                                         tr("E-mail address to send the error report to:"), QLineEdit::Normal,
                                         QString(), &bOk)
                           .trimmed();
        // Closing goes on unsent; the main window ends logging.
        if (!bOk || strRecipient.isEmpty())
            return true;
    }
    // 6.
    if (strLogFile.isEmpty())
    {
        // The second search may ask, since the user has agreed to send by now. It is made only if
        // the first search found nothing.
        strLogFile = getErrorLogFile(true);
        if (strLogFile.isEmpty())
            return false;
    }
    // From here on messages no longer reach the log, so what goes wrong below is told to the user
    // in message boxes.
    const bool bResult = terminateLog4cxx();
    // 7. and 8.
    const QString strSubject = tr("Error report generated by the '%1'").arg(productName());
    const QString strBody = getErrorReportBody(iFatal, iErrors, iWarnings);

    // 9.
    const std::unique_ptr<NotesInterface> pNotesInterface =
        std::make_unique<NotesInterface>(aSettings.getLotusNotesIniFile());
    // If Notes cannot be started, or if it fails to send, the code goes on to MAPI below; only a
    // mail that was sent returns from this block.
    if (pNotesInterface->isInitialized())
    {
        const bool bSent = pNotesInterface->sendLogAsEMail(strRecipient, strLogFile, strSubject, strBody);
        myWait(false, QString());
        if (bSent)
        {
            Prompter::information(this, tr("Error Report has been Sent"),
                                  tr("Thank you! - The log file has been sent to\n%1\nusing IBM Notes.\n\n"
                                     "It has also been saved in your e-mail database.")
                                      .arg(strRecipient),
                                  QMessageBox::Ok);
            return bResult;
        }
    }
    // 10. and 11.
    const unsigned long iCode = sendLogAsMAPIEMail(strRecipient, strLogFile, strSubject, strBody);
    // Zero is success and needs no message here. Any other code is put into words for the user,
    // with a separate text for a missing MAPI runtime.
    if (iCode != 0)
    {
        QString strText;
        if (iCode == MAPI_RESULT_NO_RUNTIME)
            strText = tr("Sending the error log failed.\n\nA MAPI runtime (for sending e-mails) could not be started.");
        else
            strText = tr("Sending the error log failed.\n\nYour e-mail system shows the error: %1, which means: '%2'.")
                          .arg(iCode)
                          .arg(QString::fromLatin1(getMAPIErrorString(iCode)));
        // Names the file in each failure text, so that the user can still send it by hand.
        strText += tr("\n\nWe kindly ask you to send us the file '%1'.").arg(strLogFile);
        if (iCode == MAPI_RESULT_NO_STANDARD_CLIENT)
            strText += tr("\n\nHint:\nYou can set the default e-mail client in the Microsoft Windows registry.\n"
                          "The key is 'HKEY_CURRENT_USER\\Software\\Clients\\Mail'.\nYou can set the (Standard) value "
                          "to the name of your e-mail application. For example: 'Lotus Notes'.");
        // A failed mail is reported but does not change the return value.
        Prompter::warning(nullptr, tr("Sending Error Report Failed"), strText, QMessageBox::Ok);
    }
    // 12. The session ends with pNotesInterface.
    return bResult;
    QM_GUARD_END(false)
}
