/*
 * Writes a Qt message twice: as a line with its source position on standard error, and as a log
 * entry of the matching level. Types without a case of their own, such as QtInfoMsg, go to
 * neither.
 */
#include "Startup/MessageHandler.h"

#include "log4cxx/LogMacros.h"

#include <cstdio>

void noisyFailureMsgHandler(QtMsgType eType, const QMessageLogContext& rContext, const QString& strMessage)
{
    // Qt calls this function from its own code, which is not built to let exceptions pass, so they
    // are caught here.
    try
    {
        // Kept in a variable so that the pointer from constData stays valid for both outputs.
        const QByteArray aMessage = strMessage.toLocal8Bit();
        // Some builds leave the context empty; print empty texts then.
        const char* strFile = rContext.file ? rContext.file : "";
        const char* strFunction = rContext.function ? rContext.function : "";
        const unsigned int iLine = static_cast<unsigned int>(rContext.line);
        switch (eType)
        {
        case QtDebugMsg:
            fprintf(stderr, "Debug: %s (%s:%u, %s)\n", aMessage.constData(), strFile, iLine, strFunction);
            logDebug(aMessage.constData(), __FILE__, Q_FUNC_INFO, __LINE__);
            break;
        case QtWarningMsg:
            fprintf(stderr, "Warning: %s (%s:%u, %s)\n", aMessage.constData(), strFile, iLine, strFunction);
            logWarn(aMessage.constData(), __FILE__, Q_FUNC_INFO, __LINE__);
            break;
        case QtCriticalMsg:
            fprintf(stderr, "Critical: %s (%s:%u, %s)\n", aMessage.constData(), strFile, iLine, strFunction);
            logError(aMessage.constData(), __FILE__, Q_FUNC_INFO, __LINE__);
            break;
        case QtFatalMsg:
            fprintf(stderr, "Fatal: %s (%s:%u, %s)\n", aMessage.constData(), strFile, iLine, strFunction);
            // Qt ends the program after a fatal message, so both outputs are made before
            // returning.
            logError(QByteArray("Fatal: " + aMessage).constData(), __FILE__, Q_FUNC_INFO, __LINE__);
            break;
        default:
            break;
        }
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}
