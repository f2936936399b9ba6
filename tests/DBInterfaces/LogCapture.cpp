/*
 * Collects what the log4cxx logger "MyApp" emits as plain text lines that a test can search. The
 * constructor hooks an appender to the logger, each event reaching it adds one line to a list
 * shared with the LogCapture, and the destructor unhooks it. The appender sits in a single static
 * slot, so two instances must not live at the same time.
 */
#include "LogCapture.h"

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

struct LogCapture::Private
{
    QStringList strListLines;
};

namespace
{
class CapturingAppender : public log4cxx::AppenderSkeleton
{
public:
    explicit CapturingAppender(std::shared_ptr<LogCapture::Private> pTarget) : pTargetLines(std::move(pTarget)) {}

    void append(const log4cxx::spi::LoggingEventPtr& pEvent, log4cxx::helpers::Pool&) override
    {
        std::string strLevel;
        log4cxx::helpers::Transcoder::encode(pEvent->getLevel()->toString(), strLevel);
        std::string strMessage;
        log4cxx::helpers::Transcoder::encode(pEvent->getMessage(), strMessage);
        // Level and text are joined by one blank, as in "WARN Out of range"; contains() builds its
        // search line the same way.
        pTargetLines->strListLines.append(QString::fromStdString(strLevel) + QLatin1Char(' ') +
                                          QString::fromLocal8Bit(strMessage.c_str()));
    }
    void close() override {}
    // The line is put together in append(), so no layout is needed.
    bool requiresLayout() const override { return false; }

private:
    std::shared_ptr<LogCapture::Private> pTargetLines;
};

std::shared_ptr<CapturingAppender>& currentAppender()
{
    static std::shared_ptr<CapturingAppender> pAppender;
    return pAppender;
}
} // namespace

LogCapture::LogCapture() : pPrivate(std::make_shared<Private>())
{
    currentAppender() = std::make_shared<CapturingAppender>(pPrivate);
    log4cxx::Logger::getLogger("MyApp")->addAppender(currentAppender());
}

LogCapture::~LogCapture()
{
    log4cxx::Logger::getLogger("MyApp")->removeAppender(currentAppender());
    currentAppender().reset();
}

QStringList LogCapture::lines() const
{
    return pPrivate->strListLines;
}

bool LogCapture::contains(const QString& strLevel, const QString& strText) const
{
    // The whole line must match, so part of a message is not found.
    const QString strLine = strLevel + QLatin1Char(' ') + strText;
    for (const QString& strLogged : pPrivate->strListLines)
        if (strLogged == strLine)
            return true;
    return false;
}

void LogCapture::clear()
{
    pPrivate->strListLines.clear();
}
