#pragma once
// Short forms of the log calls with the caller's location, and the guard
// that every method body carries: a caught exception is logged at fatal
// level and the method returns its failure value.

#include "log4cxx/Log4cxxInterface.h"

#include <QtGlobal>
#include <exception>

#define QM_LOG_DEBUG(msg) logDebug((msg), __FILE__, Q_FUNC_INFO, __LINE__)
#define QM_LOG_INFO(msg) logInfo((msg), __FILE__, Q_FUNC_INFO, __LINE__)
#define QM_LOG_WARN(msg) logWarn((msg), __FILE__, Q_FUNC_INFO, __LINE__)
#define QM_LOG_ERROR(msg) logError((msg), __FILE__, Q_FUNC_INFO, __LINE__)

// "pOrgaDB is NULL", "strFileName is empty"
#define QM_LOG_NULL(name) logError(#name " is NULL", __FILE__, Q_FUNC_INFO, __LINE__)
#define QM_LOG_EMPTY(name) logError(#name " is empty", __FILE__, Q_FUNC_INFO, __LINE__)
#define QM_WARN_NULL(name) logWarn(#name " is NULL", __FILE__, Q_FUNC_INFO, __LINE__)
#define QM_WARN_EMPTY(name) logWarn(#name " is empty", __FILE__, Q_FUNC_INFO, __LINE__)

#define QM_GUARD_BEGIN try {
#define QM_GUARD_END(failureValue)                                         \
    }                                                                      \
    catch (const std::exception& rException)                               \
    {                                                                      \
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__); \
        return failureValue;                                               \
    }
#define QM_GUARD_END_VOID                                                  \
    }                                                                      \
    catch (const std::exception& rException)                               \
    {                                                                      \
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__); \
        return;                                                            \
    }
