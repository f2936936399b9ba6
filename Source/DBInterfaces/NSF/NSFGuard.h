#pragma once
// The guard of the Notes store's method bodies: the class library may throw
// a status instead of returning it, and a thrown status is told like a
// returned one (an error with the status report), a standard exception at
// fatal level. Both end the method with its failure value.

#include "DBInterfaces/NSF/NotesInterface.h"
#include "log4cxx/LogMacros.h"

#define QM_NSF_GUARD_BEGIN try {
// strContext: the text before the status report; an empty one logs the report alone.
#define QM_NSF_GUARD_END(failureValue, strContext)                                                   \
    }                                                                                                \
    catch (LNSTATUS uThrownStatus)                                                                   \
    {                                                                                                \
        logError(QString(strContext) + NotesInterface::getErrorCodeText(uThrownStatus), __FILE__,    \
                 Q_FUNC_INFO, __LINE__);                                                             \
        return failureValue;                                                                         \
    }                                                                                                \
    catch (const std::exception& rException)                                                         \
    {                                                                                                \
        logFatalException(rException, QString(strContext).trimmed(), __FILE__, Q_FUNC_INFO, __LINE__); \
        return failureValue;                                                                         \
    }
#define QM_NSF_GUARD_END_VOID(strContext)                                                            \
    }                                                                                                \
    catch (LNSTATUS uThrownStatus)                                                                   \
    {                                                                                                \
        logError(QString(strContext) + NotesInterface::getErrorCodeText(uThrownStatus), __FILE__,    \
                 Q_FUNC_INFO, __LINE__);                                                             \
        return;                                                                                      \
    }                                                                                                \
    catch (const std::exception& rException)                                                         \
    {                                                                                                \
        logFatalException(rException, QString(strContext).trimmed(), __FILE__, Q_FUNC_INFO, __LINE__); \
        return;                                                                                      \
    }
