// Opening Notes databases through the session, by path or by replica ID,
// and reading a replica ID.

#include "DBInterfaces/NSF/NotesInterface.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Prompt/Prompter.h"
#include "log4cxx/LogMacros.h"

namespace
{
// How a failure of the opening is logged.
enum OPEN_LOG_LEVEL
{
    // A failure with this level is still shown when asked; only its log line is left out.
    OLL_NONE,
    OLL_DEBUG,
    OLL_WARN,
    OLL_ERROR
};

// One failure text of the opening, with its arguments: shown translated,
// logged as written.
struct OpenFailure
{
    const char* strText = nullptr; // null: nothing to tell
    // Filled in the order of the place holders, %1 first. text() handles up to four entries, so a
    // text with a fifth place holder needs another case there.
    QStringList strListArguments;
    OPEN_LOG_LEVEL eLogLevel = OLL_NONE;

    QString text(bool bTranslated) const
    {
        // The literal is looked up in the translations at run time, in the context NotesInterface.
        // For that reason the texts built outside the class are marked with QT_TRANSLATE_NOOP and
        // that same context; a text marked with another context would be shown untranslated.
        QString str = bTranslated ? NotesInterface::tr(strText) : QString::fromLatin1(strText);
        // One pass over all arguments, so that a '%' inside a path or a
        // server name is never taken for a place holder.
        switch (strListArguments.count())
        {
        // Texts without a place holder must not go through arg(), which warns about a missing
        // place holder at run time.
        case 0: return str;
        case 1: return str.arg(strListArguments.at(0));
        case 2: return str.arg(strListArguments.at(0), strListArguments.at(1));
        case 3: return str.arg(strListArguments.at(0), strListArguments.at(1), strListArguments.at(2));
        default:
            // Reached with exactly four arguments, as openDatabaseByReplicaID builds them: server,
            // replica ID, code and meaning. Fewer than four never get here, because the cases
            // above take them.
            return str.arg(strListArguments.at(0), strListArguments.at(1), strListArguments.at(2),
                           strListArguments.at(3));
        }
    }
};

// Logs the failure at its level, then ends the wait state and shows it
// when asked. The log line carries the caller's place.
void reportOpenFailure(const OpenFailure& rFailure, bool bShowErrors, const char* strFile, const char* strSignature,
                       int iLine)
{
    // An empty failure leaves at once: no log line, no message, and the wait state stays as it is.
    if (!rFailure.strText)
        return;
    const QString strLogText = rFailure.text(false);
    switch (rFailure.eLogLevel)
    {
    case OLL_DEBUG: logDebug(strLogText, strFile, strSignature, iLine); break;
    case OLL_WARN: logWarn(strLogText, strFile, strSignature, iLine); break;
    case OLL_ERROR: logError(strLogText, strFile, strSignature, iLine); break;
    case OLL_NONE: break;
    }
    // Done before the message box, which waits for the user, and also when nothing is shown. After
    // a reported failure the caller can no longer count on its wait state.
    AppWin::endWait();
    if (bShowErrors)
        Prompter::information(pAppWin, NotesInterface::tr("Accessing Database Failed..."), rFailure.text(true),
                              QMessageBox::Ok);
}

// Has to be a macro: __FILE__, Q_FUNC_INFO and __LINE__ expand where it is used, so the log names
// the opening method. Inside reportOpenFailure they would name that function for each failure.
#define QM_REPORT_OPEN_FAILURE(failure, show) reportOpenFailure((failure), (show), __FILE__, Q_FUNC_INFO, __LINE__)

QString code(LNSTATUS uStatus)
{
    // QString::number sets no group separators, whatever the locale: 1028 stays "1028" and can be
    // looked up as it is.
    return QString::number(uStatus);
}

// Shared by two ways into the same text: the default case of pathFailure and a status that
// openDatabase catches as thrown. Both are logged as errors.
OpenFailure otherPathFailure(LNSTATUS uStatus)
{
    return {QT_TRANSLATE_NOOP("NotesInterface", "Database could not be opend. IBM Notes error code: %1, which means: %2"),
            {code(uStatus), NotesInterface::getErrorMessage(uStatus)},
            OLL_ERROR};
}

// What opening by path tells for the status of LNDatabase::Open.
OpenFailure pathFailure(LNSTATUS uStatus, const QString& strServer, const QString& strFilePath)
{
    // Statuses with a text of their own are logged at debug level only; whatever is not listed
    // falls to the default and is logged as an error. A new case therefore also decides how loud
    // the log gets.
    switch (uStatus)
    {
    case LNERR_FILE_DOES_NOT_EXIST:
        return {QT_TRANSLATE_NOOP("NotesInterface", "The database '%1' does not exist."), {strFilePath}, OLL_DEBUG};
    // The code is part of the literal here, so the argument list is empty and text() returns the
    // string unchanged.
    case LNERR_INVALID_NSF_VERSION:
        return {QT_TRANSLATE_NOOP("NotesInterface",
                                  "The database cannot be opened. IBM Notes reports error '537', which means the "
                                  "database has an unknown or invalid nsf version.\n\nAre you trying to access a "
                                  "newer database with an older version of IBM Notes?"),
                {},
                OLL_DEBUG};
    case LNERR_NOT_AUTHORIZED:
        return {QT_TRANSLATE_NOOP("NotesInterface",
                                  "The database has local access protection and you are not authorized to access it."),
                {},
                OLL_DEBUG};
    case LNERR_SERVER_NOT_FOUND:
        return {QT_TRANSLATE_NOOP("NotesInterface", "The server '%1' could not be found."), {strServer}, OLL_DEBUG};
    case LNERR_OPERATION_CANCELLED:
        // The empty braces leave strText null, which is what makes reportOpenFailure return
        // without doing anything. The caller of openDatabase still gets a null database.
        return {}; // the user cancelled: nothing to tell
    default:
        return otherPathFailure(uStatus);
    }
}

// The same by replica ID; 537 and 2051 have no text of their own here.
OpenFailure replicaFailure(LNSTATUS uStatus, const QString& strServer, const QString& strReplicaID)
{
    switch (uStatus)
    {
    // Unlike the text by path, this one names the server too: %1 is the replica ID, %2 the server.
    case LNERR_FILE_DOES_NOT_EXIST:
        return {QT_TRANSLATE_NOOP("NotesInterface", "The database '%1' does not exist in this server: %2."),
                {strReplicaID, strServer},
                OLL_DEBUG};
    case LNERR_NOT_AUTHORIZED:
        return {QT_TRANSLATE_NOOP("NotesInterface",
                                  "The database has local access protection and you are not authorized to access it."),
                {},
                OLL_DEBUG};
    case LNERR_OPERATION_CANCELLED:
        return {};
    // A server that is not found and an invalid nsf version end here as well, so by replica ID
    // they are logged as errors, while by path they are debug lines.
    default:
        return {QT_TRANSLATE_NOOP("NotesInterface",
                                  "The IBM Notes database '%1' could not be opened. IBM Notes error code: %2, which "
                                  "means: %3"),
                {strReplicaID, code(uStatus), NotesInterface::getErrorMessage(uStatus)},
                OLL_ERROR};
    }
}
} // namespace

// Works in two steps that can fail separately: GetDatabase sets up the object for path and server,
// Open then opens it. A status is handled whether the library returns it or throws it. Only a
// successful Open hands out the object; each other way out returns a fresh, null LNDatabase.
LNDatabase NotesInterface::openDatabase(const QString& strServer, const QString& strFilePath, bool bShowErrors)
{
    try
    {
        // An empty path is turned away before the session is asked for anything.
        if (strFilePath.isEmpty())
        {
            QM_LOG_EMPTY(strFilePath);
            return LNDatabase();
        }
        LNDatabase aDatabase;
        // A failure at this step gets the general text with code and meaning; the texts of
        // pathFailure are used only for the status of Open.
        LNSTATUS uStatus = aNotesSession.GetDatabase(getLNString(strFilePath), &aDatabase, getLNString(strServer));
        if (uStatus != LNNOERROR)
        {
            // QT_TR_NOOP is enough here: inside a member function the context is the class itself,
            // the same one text() looks in.
            const OpenFailure aFailure{
                QT_TR_NOOP("Database could not be opened. IBM Notes error code: %1, which means: %2"),
                {code(uStatus), getErrorMessage(uStatus)},
                OLL_WARN};
            QM_REPORT_OPEN_FAILURE(aFailure, bShowErrors);
            return LNDatabase();
        }
        uStatus = aDatabase.Open();
        if (uStatus == LNNOERROR)
            return aDatabase;
        // Falls through to the return at the end, so the object that failed to open is dropped and
        // never reaches the caller.
        QM_REPORT_OPEN_FAILURE(pathFailure(uStatus, strServer, strFilePath), bShowErrors);
    }
    catch (LNSTATUS uStatus)
    {
        // A thrown status is told as a status without a text of its own.
        QM_REPORT_OPEN_FAILURE(otherPathFailure(uStatus), bShowErrors);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, QStringLiteral("The IBM Notes database '") + strFilePath +
                                          QStringLiteral("' could not be opened."),
                          __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return LNDatabase();
}

LNDatabase NotesInterface::openDatabaseByReplicaID(const QString& strServer, const QString& strReplicaID,
                                                   bool bShowErrors)
{
    try
    {
        // getTIMEDATE writes to this only when it succeeds, so the zeros are never used for a
        // lookup.
        TIMEDATE aReplicaID{{0, 0}};
        if (!getTIMEDATE(strReplicaID, aReplicaID))
        {
            // Never looked up: a malformed ID would name some other database.
            const OpenFailure aFailure{
                QT_TR_NOOP("The replica ID '%1' is not valid. A replica ID consists of 16 hexadecimal digits."),
                {strReplicaID},
                OLL_WARN};
            QM_REPORT_OPEN_FAILURE(aFailure, bShowErrors);
            return LNDatabase();
        }
        LNDatabase aDatabase;
        // The type of the first argument picks the overload that searches by replica ID instead of
        // by path.
        LNSTATUS uStatus = aNotesSession.GetDatabase(aReplicaID, &aDatabase, getLNString(strServer));
        if (uStatus != LNNOERROR)
        {
            const OpenFailure aFailure{QT_TR_NOOP("Database could not be opened. Server: %1, Replica-ID: %2. IBM "
                                                  "Notes error code: %3, which means: %4"),
                                       {strServer, strReplicaID, code(uStatus), getErrorMessage(uStatus)},
                                       OLL_DEBUG};
            QM_REPORT_OPEN_FAILURE(aFailure, bShowErrors);
            return LNDatabase();
        }
        uStatus = aDatabase.Open();
        if (uStatus == LNNOERROR)
            return aDatabase;
        QM_REPORT_OPEN_FAILURE(replicaFailure(uStatus, strServer, strReplicaID), bShowErrors);
    }
    catch (LNSTATUS uStatus)
    {
        QM_LOG_ERROR(QStringLiteral("The IBM Notes database '") + strReplicaID + QStringLiteral("' could not be opened. ") +
                     getErrorCodeText(uStatus));
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, QStringLiteral("The IBM Notes database '") + strReplicaID +
                                          QStringLiteral("' could not be opened."),
                          __FILE__, Q_FUNC_INFO, __LINE__);
    }
    return LNDatabase();
}

// The left eight digits become Words[1], the right eight Words[0]. "C1257A3B:004F2D10" gives
// Words[1] = 0xC1257A3B and Words[0] = 0x004F2D10.
bool NotesInterface::getTIMEDATE(const QString& strReplicaID, TIMEDATE& rTimeDate)
{
    QM_GUARD_BEGIN
    QString strDigits = strReplicaID;
    // Colons are dropped wherever they stand, so the length check counts the remaining characters
    // only.
    strDigits.remove(QLatin1Char(':'));
    // left(8) and right(8) below split the text without gap or overlap only at exactly 16
    // characters.
    if (strDigits.length() != 16)
        return false;
    // Compares against the ASCII ranges on purpose narrowly: QChar::isDigit would also let digits
    // of other scripts through, which neither toLatin1 nor hexToInt can handle.
    for (const QChar c : qAsConst(strDigits))
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    // hexToInt reads the first character as the least significant digit.
    const QByteArray aSecondWord = Functions::reverseString(strDigits.left(8)).toLatin1();
    const QByteArray aFirstWord = Functions::reverseString(strDigits.right(8)).toLatin1();
    // Both words are written after the last check, which keeps rTimeDate unchanged whenever false
    // is returned.
    rTimeDate.Words[1] = hexToInt(aSecondWord.constData());
    rTimeDate.Words[0] = hexToInt(aFirstWord.constData());
    return true;
    QM_GUARD_END(false)
}

// Adds digit times factor, the factor growing by 16 per character. "F1" gives 15 * 1 + 1 * 16 =
// 31, which is 0x1F, so a number in normal notation has to be reversed first.
unsigned int NotesInterface::hexToInt(const char* pszHex)
{
    // Null gives 0, just like an empty text or "0"; the result alone does not tell them apart.
    if (!pszHex)
        return 0;
    unsigned int uValue = 0;
    unsigned int uFactor = 1;
    for (const char* p = pszHex; *p; ++p)
    {
        int iDigit = 0;
        if (*p >= 'A' && *p <= 'F')
            iDigit = *p - 'A' + 10;
        else if (*p >= 'a' && *p <= 'f')
            iDigit = *p - 'a' + 10;
        else
            iDigit = *p - '0';
        uValue += static_cast<unsigned int>(iDigit) * uFactor;
        // With a 32-bit unsigned int the factor wraps to 0 after eight digits and further
        // characters would add nothing. getTIMEDATE therefore converts eight digits at a time.
        uFactor *= 16u;
    }
    return uValue;
}
