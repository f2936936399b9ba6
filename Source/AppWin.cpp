#include "AppWin.h"

#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QStatusBar>

AppWin* pAppWin = nullptr;

AppWin::AppWin()
{
    QM_GUARD_BEGIN
    setWindowTitle(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME));
    aMdiArea.setParent(this);
    setCentralWidget(&aMdiArea);
    statusBar()->showMessage(tr("Ready"));
    aGarbageCollector.initialize();
    readCommandLine(QCoreApplication::arguments());
    resize(1024, 768);
    QM_GUARD_END_VOID
}

AppWin::~AppWin()
{
    // The MDI area is a member: take it from the widget tree before the
    // window's children are deleted.
    takeCentralWidget();
}

void AppWin::showLoggingEnvironmentNotInitializedMessage()
{
    QM_GUARD_BEGIN
    Prompter::information(nullptr, tr("Startup Error"),
                          tr("The logging environment could not be initialized.\n"
                             "The application will not log any messages or errors."),
                          QMessageBox::Ok);
    QM_GUARD_END_VOID
}

void AppWin::initializeCountries()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Initializing countries..."));
    myWait(false, QString());
    QM_GUARD_END_VOID
}

void AppWin::initializeLanguages()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Initializing languages..."));
    myWait(false, QString());
    QM_GUARD_END_VOID
}

bool AppWin::createDesktopWindow()
{
    QM_GUARD_BEGIN
    myWait(true, tr("Loading recent items..."));
    myWait(false, QString());
    return true;
    QM_GUARD_END(false)
}

void AppWin::readCommandLine(const QStringList& strListArguments)
{
    QM_GUARD_BEGIN
    for (int i = 1; i < strListArguments.count(); ++i)
    {
        const QString& strArgument = strListArguments.at(i);
        if (strArgument.startsWith(QStringLiteral("-DB="), Qt::CaseInsensitive))
        {
            const QString strValue = strArgument.mid(4);
            const int iSeparator = strValue.indexOf(QStringLiteral("!!"));
            if (iSeparator >= 0)
            {
                strCommandLineServer = strValue.left(iSeparator);
                strCommandLinePath = strValue.mid(iSeparator + 2);
            }
            else
            {
                strCommandLineServer.clear();
                strCommandLinePath = strValue;
            }
        }
        else if (strArgument.startsWith(QStringLiteral("-INI="), Qt::CaseInsensitive))
        {
            strNotesIniPath = strArgument.mid(5);
        }
    }
    QM_GUARD_END_VOID
}

bool AppWin::loadCommandLineDatabase()
{
    QM_GUARD_BEGIN
    if (strCommandLinePath.isEmpty())
        return true;
    QM_LOG_WARN(QStringLiteral("Opening databases is not available yet: ") + strCommandLinePath);
    return false;
    QM_GUARD_END(false)
}

void AppWin::myWait(bool bWait, const QString& strText, int iTimeOut)
{
    QM_GUARD_BEGIN
    if (bWait != bWaiting)
    {
        if (bWait)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        bWaiting = bWait;
    }
    statusBar()->showMessage(strText.isEmpty() ? tr("Ready") : strText, iTimeOut);
    QM_GUARD_END_VOID
}

void AppWin::clearStatusText()
{
    statusBar()->clearMessage();
}

QString AppWin::getOSTempDir()
{
    static const QString strTempDir = [] {
        const QString strDir = QDir::fromNativeSeparators(QDir::tempPath());
        if (!QDir(strDir).exists())
            logError(QStringLiteral("TEMP directory could not be found: ") + strDir, __FILE__, Q_FUNC_INFO,
                     __LINE__);
        return strDir;
    }();
    return strTempDir;
}

bool AppWin::closeAllDatabasesAndWindows()
{
    QM_GUARD_BEGIN
    aMdiArea.closeAllSubWindows();
    return aMdiArea.subWindowList().isEmpty();
    QM_GUARD_END(false)
}

bool AppWin::askAndSendErrorReport()
{
    QM_GUARD_BEGIN
    logInfoForced(QStringLiteral("%1 Version %2 Build %3")
                      .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME),
                           QString::fromLatin1(ApplicationInfo::VERSION_NUMBER))
                      .arg(ApplicationInfo::BUILD_NUMBER)
                      .toLocal8Bit()
                      .constData());
    const QMessageBox::StandardButton eAnswer = Prompter::question(
        nullptr, tr("Send Error Report..."),
        tr("Errors were logged while %1 was running.\nDo you want to send the log file as an error report?")
            .arg(QString::fromLatin1(ApplicationInfo::PRODUCT_NAME)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (eAnswer == QMessageBox::Cancel || eAnswer == QMessageBox::NoButton)
        return false;
    if (eAnswer == QMessageBox::No)
        return true;
    terminateLog4cxx();
    // No mail route is configured in this build: the answer is the one of a
    // missing mail runtime.
    Prompter::information(nullptr, tr("Send Error Report..."),
                          tr("Sending the error log failed.\n\nA MAPI runtime (for sending e-mails) could not be "
                             "started."),
                          QMessageBox::Ok);
    return true;
    QM_GUARD_END(false)
}

void AppWin::saveWindowState()
{
    QM_GUARD_BEGIN
    aSettings.saveAppWindowState(saveState(0));
    QM_GUARD_END_VOID
}

void AppWin::closeEvent(QCloseEvent* pEvent)
{
    try
    {
        bClosing = true;
        if (!closeAllDatabasesAndWindows())
        {
            bClosing = false;
            pEvent->ignore();
            return;
        }
        const bool bSendReports = aSettings.isErrorReportingEnabled();
        if (bSendReports && (getFatalCount() >= 1 || getErrorCount() >= 1))
        {
            if (!askAndSendErrorReport())
            {
                bClosing = false;
                pEvent->ignore();
                return;
            }
        }
        terminateLog4cxx();
        aGarbageCollector.terminate();
        saveWindowState();
        pEvent->accept();
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
        pEvent->accept();
    }
}
