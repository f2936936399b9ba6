/*
 * Hooks an appender into the log4cxx logger named MyApp for the life of a LogCapture and keeps
 * each line it receives as text with a warning mark. The constructor adds the appender and the
 * destructor removes it. In between append() fills listLines, and the reading methods copy from it
 * under the same mutex.
 */
#include "LogCapture.h"

#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <mutex>

class LogCapture::Appender : public log4cxx::AppenderSkeleton
{
public:
    struct Line
    {
        bool bWarning;
        QString strMessage;
    };

    void append(const log4cxx::spi::LoggingEventPtr& pEvent, log4cxx::helpers::Pool&) override
    {
        std::string strUtf8;
        // log4cxx keeps messages in a character type that depends on its build; the way through
        // UTF-8 preserves umlauts.
        log4cxx::helpers::Transcoder::encodeUTF8(pEvent->getRenderedMessage(), strUtf8);
        std::lock_guard<std::mutex> aLock(aMutex);
        // Exactly WARN: an error line is stored, but warnings() leaves it out.
        listLines.push_back({pEvent->getLevel()->toInt() == log4cxx::Level::WARN_INT,
                             QString::fromStdString(strUtf8)});
    }
    void close() override {}
    bool requiresLayout() const override { return false; }

    std::mutex aMutex;
    std::vector<Line> listLines;
};

namespace
{
log4cxx::LoggerPtr programLogger()
{
    return log4cxx::Logger::getLogger("MyApp");
}
} // namespace

LogCapture::LogCapture() : pAppender(std::make_shared<Appender>())
{
    programLogger()->addAppender(pAppender);
}

LogCapture::~LogCapture()
{
    programLogger()->removeAppender(pAppender);
}

QStringList LogCapture::warnings() const
{
    std::lock_guard<std::mutex> aLock(pAppender->aMutex);
    QStringList strList;
    for (const auto& rLine : pAppender->listLines)
        if (rLine.bWarning)
            strList << rLine.strMessage;
    return strList;
}

QStringList LogCapture::messages() const
{
    std::lock_guard<std::mutex> aLock(pAppender->aMutex);
    QStringList strList;
    for (const auto& rLine : pAppender->listLines)
        strList << rLine.strMessage;
    return strList;
}

int LogCapture::countWarnings(const QString& strPrefix) const
{
    int iCount = 0;
    // Takes no lock here, since warnings() locks the mutex itself and a std::mutex must not be
    // locked twice by one thread.
    for (const QString& strWarning : warnings())
        if (strWarning.startsWith(strPrefix))
            ++iCount;
    return iCount;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> aLock(pAppender->aMutex);
    pAppender->listLines.clear();
}
