// The Notes session: starting and ending it, and what it tells about the
// user, the servers, the location and the data directory.

#include "DBInterfaces/NSF/NotesInterface.h"

#include "AppWin/AppWin.h"
#include "Prompt/Prompter.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <stdexcept>

namespace
{
// The interface version the calls of the Notes store are written for.
const LNINT NOTES_API_VERSION = 802;

QString programName()
{
    return QString::fromLatin1(ApplicationInfo::APPLICATION_NAME);
}

// A session that did not start is shown to the user once per run.
bool bStartFailureReported = false;

// The load's Cancel for the long reads of the library: while a load shows
// its progress, the events run now and then (every 100 ms at most) inside a
// read, so that the Cancel action can be clicked, and its request stops the
// read. A database that never ends (a foreign file) is left that way.
LNBOOL isLoadCancelled()
{
    // Without a main window there is no progress bar to ask, so the read simply goes on.
    if (!pAppWin)
        return FALSE;
    // Kept between calls and invalid until its first start, so the first check under a visible
    // progress bar runs the events at once.
    static QElapsedTimer aSinceEvents;
    // A check 40 ms after the last event run skips this block, one after 120 ms enters it.
    if (pAppWin->isProgressBarVisible() && (!aSinceEvents.isValid() || aSinceEvents.elapsed() >= 100))
    {
        // Handlers of the clicked actions run here, inside the library's read. Socket events stay
        // queued, and 20 ms bounds the time spent on processing.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 20);
        // Restarted after the events have run, so the 100 ms count from the end of the processing
        // and not from its beginning.
        aSinceEvents.start();
    }
    // Asked on every check, also when no events were run this time, so a request already made
    // stops the read without waiting for the next interval.
    return AppWin::isCancelRequested() ? TRUE : FALSE;
}

// A status thrown by the library, as an exception for the fatal log.
std::runtime_error thrownStatus(LNSTATUS uStatus)
{
    // The fatal log is given a std::exception, which a bare status is not; the code and its
    // meaning become the exception's text.
    return std::runtime_error(NotesInterface::getErrorCodeText(uStatus).toStdString());
}
} // namespace

// The flag starts as true, and each failure path below sets it to false. A failed start is
// therefore told by bInitialized and not by an exception: a returned status, a thrown status and a
// standard exception all end inside the constructor.
NotesInterface::NotesInterface(const QString& strIniFile) : QObject(nullptr), bInitialized(true)
{
    const char* const strFailed = "Initializing IBM Notes background classes failed.";
    try
    {
        // Failures come back as statuses, not as thrown ones.
        LNSetThrowAllErrorsGlobal(0);
        // Set before Initialize and taken back in the destructor before the session is terminated.
        LNSetCancelCheck(isLoadCancelled);
        LNSTATUS uStatus = LNNOERROR;
        if (strIniFile.isEmpty())
        {
            // With no ini file given, a null pointer is passed in its place.
            uStatus = aNotesSession.Initialize(NOTES_API_VERSION, 0, nullptr, 1, nullptr);
        }
        else
        {
            // The converted path needs a name of its own: the pointer handed to Initialize points
            // into this string, which has to live until the call returns.
            const LNString aIniFile = getLNString(strIniFile);
            uStatus = aNotesSession.Initialize(NOTES_API_VERSION, 0, nullptr, 1, aIniFile.GetPlatformTextPtr());
        }
        if (uStatus != LNNOERROR)
        {
            // The literal is only marked for translation here, because it is used twice:
            // translated for the user's dialog and untranslated for the log.
            const char* const strText = QT_TR_NOOP(
                "Initializing IBM Notes background classes failed. IBM Notes error code: %1, which means: %2");
            // Code and meaning go into one arg call below, which fills both places in a single
            // pass. A "%1" inside the library's message is then left as it is, while chained calls
            // could replace it.
            const QString strCode = QString::number(uStatus);
            const QString strMeaning = getErrorMessage(uStatus);
            // The flag holds back only the dialog. A second failed start in the same run is still
            // logged and still clears bInitialized.
            if (!bStartFailureReported)
            {
                AppWin::endWait();
                Prompter::warning(pAppWin, programName(), tr(strText).arg(strCode, strMeaning), QMessageBox::Ok);
                bStartFailureReported = true;
            }
            QM_LOG_ERROR(QString::fromLatin1(strText).arg(strCode, strMeaning));
            bInitialized = false;
        }
    }
    catch (LNSTATUS uStatus)
    {
        // A thrown failure is logged as fatal without a dialog, so it leaves the report flag as it
        // was.
        bInitialized = false;
        logFatalException(thrownStatus(uStatus), strFailed, __FILE__, Q_FUNC_INFO, __LINE__);
    }
    catch (const std::exception& rException)
    {
        bInitialized = false;
        logFatalException(rException, strFailed, __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

bool NotesInterface::isStartFailureReported()
{
    // True only after the dialog was shown, so a start that failed by an exception alone does not
    // count as reported.
    return bStartFailureReported;
}

void NotesInterface::forgetStartFailureReport()
{
    // The next start that fails with a returned status shows its dialog again.
    bStartFailureReported = false;
}

NotesInterface::~NotesInterface()
{
    try
    {
        // Set again because the switch is global to the library; the branches below expect Term to
        // return its status.
        LNSetThrowAllErrorsGlobal(0);
        // Removed before Term, so that ending the session cannot call back into the event loop or
        // the main window.
        LNSetCancelCheck(nullptr);
        // Also for a session that never started: the library cleans up
        // what Initialize left.
        const LNSTATUS uStatus = aNotesSession.Term(1);
        // Objects left alive are told apart from a real failure: they give a warning, any other
        // status an error.
        if (uStatus == LNERR_UNDELETED_OBJECTS)
        {
            QM_LOG_WARN(QStringLiteral("Terminating IBM Notes session reported memory leaks (= undeleted objects). "
                                       "Error code: %1, which means: %2")
                            .arg(QString::number(uStatus), getErrorMessage(uStatus)));
        }
        else if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(QStringLiteral("Terminating IBM Notes session failed. Error code: %1, which means: %2")
                             .arg(QString::number(uStatus), getErrorMessage(uStatus)));
        }
    }
    catch (LNSTATUS uStatus)
    {
        // The session is ended before the log is written. Building the log text still asks for the
        // message of the status, which getErrorMessage answers with an empty text if that throws.
        endAfterFailure();
        logFatalException(thrownStatus(uStatus), "Terminating IBM Notes background classes", __FILE__, Q_FUNC_INFO,
                          __LINE__);
    }
    catch (const std::exception& rException)
    {
        endAfterFailure();
        logFatalException(rException, "Terminating IBM Notes background classes", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

void NotesInterface::endAfterFailure()
{
    // Ends the session without the check for objects left alive; nothing
    // may escape a destructor.
    try
    {
        // The returned status is dropped, as the failure that led here is logged by the caller.
        aNotesSession.Term(0);
    }
    catch (...)
    {
    }
}

// Gives an empty string when the name cannot be read. A failed abbreviation is milder: it is
// logged, and the full name is returned.
QString NotesInterface::getUserName(bool bAbbreviated)
{
    try
    {
        LNString aName = aNotesSession.GetUserNameText();
        if (bAbbreviated)
        {
            LNString aAbbreviated;
            const LNSTATUS uStatus = aNotesSession.AbbreviateName(aName, &aAbbreviated);
            // The result goes into a second string first, so aName still holds the full name when
            // the call fails.
            if (uStatus == LNNOERROR)
                aName = aAbbreviated;
            else
                QM_LOG_WARN(QStringLiteral("The user name could not be abbreviated. ") + getErrorCodeText(uStatus));
        }
        return getStringFromLNString(aName);
    }
    catch (LNSTATUS uStatus)
    {
        const char* const strText =
            QT_TR_NOOP("Current user's name could not be queried. IBM Notes error code: %1, which means: '%2'");
        AppWin::endWait();
        const QString strCode = QString::number(uStatus);
        const QString strMeaning = getErrorMessage(uStatus);
        Prompter::warning(pAppWin, programName(), tr(strText).arg(strCode, strMeaning), QMessageBox::Ok);
        QM_LOG_ERROR(QString::fromLatin1(strText).arg(strCode, strMeaning));
    }
    catch (const std::exception& rException)
    {
        AppWin::endWait();
        Prompter::warning(pAppWin, programName(),
                          tr("Current user's name could not be queried. IBM Notes reported an error."),
                          QMessageBox::Ok);
        logFatalException(rException, "Current user's name could not be queried.", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return QString();
}

// A returned status is shown to the user and logged, a thrown one is only logged. Both give an
// empty list, which a caller cannot tell from a search that found no servers.
QStringList NotesInterface::getServerNames()
{
    try
    {
        LNText aServerNames;
        const LNSTATUS uStatus = aNotesSession.GetServerNames(&aServerNames);
        if (uStatus != LNNOERROR)
        {
            AppWin::endWait();
            const char* const strText = QT_TR_NOOP("Searching available servers failed.\n\nIBM Notes error message:\n'%1'");
            QM_LOG_WARN(QString::fromLatin1(strText).arg(getErrorMessage(uStatus)));
            Prompter::warning(pAppWin, tr("Searching IBM Notes Servers"),
                              tr(strText).arg(getErrorMessage(uStatus)) +
                                  tr("\n\nHint: If your server is local, you can try typing its name or IP address "
                                     "into the server field of the 'Open Database' dialog."),
                              QMessageBox::Ok);
            return QStringList();
        }
        QStringList strListServers;
        const LNINT iCount = aServerNames.GetCount();
        for (LNINT i = 0; i < iCount; ++i)
            strListServers << getStringFromLNString(aServerNames[i]);
        return strListServers;
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("Error while querying a list of attached servers. ") + getErrorCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "Error while querying a list of attached servers.", __FILE__, Q_FUNC_INFO,
                          __LINE__);
    }
    return QStringList();
}

QString NotesInterface::getLocationName()
{
    try
    {
        LNDocument aLocation;
        LNSTATUS uStatus = aNotesSession.GetLocationDocument(&aLocation);
        // Opened only if the document was obtained; the single check below then covers both calls,
        // with the status of whichever failed first.
        if (uStatus == LNNOERROR)
            uStatus = aLocation.Open(0);
        if (uStatus != LNNOERROR)
        {
            QM_LOG_ERROR(QStringLiteral("Location could not be queried. ") + getErrorCodeText(uStatus));
            return QString();
        }
        const QString strName = getTextField(&aLocation, QStringLiteral("Name"));
        // The name is read before the document is closed, and the QString outlives it.
        aLocation.Close();
        return strName;
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("location could not be queried. ") + getErrorCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "The IBM Notes location could not be queried.", __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return QString();
}

QString NotesInterface::getDataDirectory()
{
    try
    {
        return getStringFromLNString(aNotesSession.GetDataDirectory());
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("The IBM Notes data directory could not be queried. ") +
                     getErrorCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "The IBM Notes data directory could not be queried.", __FILE__, Q_FUNC_INFO,
                          __LINE__);
    }
    return QString();
}

// Called from the catch blocks and, through them, from the destructor, so it lets no exception
// out: whatever is thrown here ends as an empty text.
QString NotesInterface::getErrorMessage(unsigned long uStatus)
{
    try
    {
        char szText[512];
        // If the library writes nothing, the buffer still reads as an empty text.
        szText[0] = '\0';
        LNGetErrorMessageText(static_cast<LNSTATUS>(uStatus), szText, static_cast<LNINT>(sizeof(szText)), 0);
        // Forces an end within the buffer even if the message filled it, so at most 511 bytes are
        // converted.
        szText[sizeof(szText) - 1] = '\0';
        return QString::fromUtf8(szText);
    }
    catch (...)
    {
        return QString();
    }
}

QString NotesInterface::getErrorCodeText(unsigned long uStatus)
{
    // The code is written in decimal, so a status of 0x0103 reads as 259. If no message is found,
    // the text just ends after "which means: ".
    return QStringLiteral("IBM Notes error code: %1, which means: %2").arg(QString::number(uStatus), getErrorMessage(uStatus));
}
