/*
 * Collects log events in memory by hooking an appender into the "MyApp" logger for the lifetime of
 * a LogCapture. The constructor attaches it and the destructor takes it off again; in between,
 * append() turns each event into a Line at the end of a list that the appender and the capture
 * share. The query methods filter that list without changing it, and clear() empties it while
 * capturing goes on.
 */
#include "LogCapture.h"

#include <QList>

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/helpers/transcoder.h>
#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

struct LogCapture::Private
{
    QList<Line> listLines;
};

namespace
{
class CapturingAppender : public log4cxx::AppenderSkeleton
{
public:
    // Shares ownership of the list, so append() has a valid target for as long as the appender
    // exists.
    explicit CapturingAppender(std::shared_ptr<LogCapture::Private> pTarget) : pTargetLines(std::move(pTarget)) {}

    void append(const log4cxx::spi::LoggingEventPtr& pEvent, log4cxx::helpers::Pool&) override
    {
        std::string strLevel;
        log4cxx::helpers::Transcoder::encode(pEvent->getLevel()->toString(), strLevel);
        std::string strMessage;
        log4cxx::helpers::Transcoder::encode(pEvent->getMessage(), strMessage);
        LogCapture::Line aLine;
        aLine.iLevel = pEvent->getLevel()->toInt();
        aLine.strLevel = QString::fromStdString(strLevel);
        aLine.strMessage = QString::fromLocal8Bit(strMessage.c_str());
        pTargetLines->listLines.append(aLine);
    }
    void close() override {}
    // The message text is stored unformatted, so no layout is needed.
    bool requiresLayout() const override { return false; }

private:
    std::shared_ptr<LogCapture::Private> pTargetLines;
};

// One slot for the whole process, so captures have to follow one another and not overlap.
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
    // The logger finds the appender by this pointer, so it is removed before the slot is emptied.
    log4cxx::Logger::getLogger("MyApp")->removeAppender(currentAppender());
    currentAppender().reset();
}

QStringList LogCapture::lines() const
{
    QStringList strList;
    for (const Line& rLine : qAsConst(pPrivate->listLines))
        strList << rLine.strLevel + QLatin1Char(' ') + rLine.strMessage;
    return strList;
}

// Both texts must match in full: "WARN" with only the beginning of a message finds nothing.
bool LogCapture::contains(const QString& strLevel, const QString& strText) const
{
    for (const Line& rLine : qAsConst(pPrivate->listLines))
        if (rLine.strLevel == strLevel && rLine.strMessage == strText)
            return true;
    return false;
}

QStringList LogCapture::messages() const
{
    QStringList strList;
    for (const Line& rLine : qAsConst(pPrivate->listLines))
        strList << rLine.strMessage;
    return strList;
}

QStringList LogCapture::messages(int iLevel) const
{
    QStringList strList;
    for (const Line& rLine : qAsConst(pPrivate->listLines))
        if (rLine.iLevel == iLevel)
            strList << rLine.strMessage;
    return strList;
}

QStringList LogCapture::warnings() const
{
    return messages(log4cxx::Level::WARN_INT);
}

QStringList LogCapture::errors() const
{
    return messages(log4cxx::Level::ERROR_INT);
}

// The comparison is case-sensitive, and an empty prefix counts every warning.
int LogCapture::countWarnings(const QString& strPrefix) const
{
    int iCount = 0;
    for (const QString& strWarning : warnings())
        if (strWarning.startsWith(strPrefix))
            ++iCount;
    return iCount;
}

int LogCapture::count() const
{
    return pPrivate->listLines.count();
}

void LogCapture::clear()
{
    pPrivate->listLines.clear();
}
