/*
 * Resets the state that the Notes tests share and makes databases through a short session of their
 * own, independent of the storage classes.
 */
#include "NotesStoreTest.h"

#include "TestSupport.h"

#include "DBInterfaces/NSF/NotesInterface.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>

namespace NotesStoreTest
{
void reset()
{
    NotesControl::reset();
    TestSupport::prompts().clear();
    TestSupport::resetSettings();
    log4cxx::Logger::getLogger("MyApp")->setLevel(log4cxx::Level::getDebug());
}

QString createDatabase(const NotesTestEnvironment& rEnvironment, const QString& strPath, const QString& strServer)
{
    LNNotesSession aSession;
    if (!startSession(&aSession, rEnvironment))
        return QString();
    QString strReplicaID;
    {
        // The block destroys the database object before Term ends the session it was created in.
        LNDatabase aDatabase;
        if (aSession.CreateDatabase(toLN(strPath), &aDatabase, toLN(strServer)) != LNNOERROR)
            return QString();
        const TIMEDATE aReplica = aDatabase.GetReplicaID();
        // Words[1] comes first and each word is padded to eight digits: 0xC1257A2B and 0x0036F1E4
        // give C1257A2B0036F1E4.
        strReplicaID = QStringLiteral("%1%2").arg(aReplica.Words[1], 8, 16, QLatin1Char('0')).arg(aReplica.Words[0], 8, 16, QLatin1Char('0')).toUpper();
        aDatabase.Close();
    }
    aSession.Term(1);
    return strReplicaID;
}

QString code(LNSTATUS uStatus)
{
    return QString::number(uStatus);
}

QString meaning(LNSTATUS uStatus)
{
    return NotesInterface::getErrorMessage(uStatus);
}
} // namespace NotesStoreTest
