/*
 * Attaches its own appender to the logger on construction and detaches it on destruction; in
 * between, each event the appender receives is stored as level number and text, in order of
 * arrival. The queries read that one list, so messages() keeps the logging order and count() spans
 * all levels. Create the object before the call under test, because earlier lines are not
 * captured.
 */
#pragma once
// Collects the lines written to the "MyApp" logger while it lives, so tests
// can check the exact warnings and errors an operation logs.

#include <QString>
#include <QStringList>

#include <log4cxx/appenderskeleton.h>
#include <log4cxx/level.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <memory>

class LogCapture
{
public:
    struct Line
    {
        int iLevel = 0;
        QString strMessage;
    };

    LogCapture()
        : pAppender(std::make_shared<CaptureAppender>())
    {
        log4cxx::Logger::getLogger("MyApp")->addAppender(pAppender);
    }

    // A failing QCOMPARE leaves the test early, and detaching here covers that path too.
    ~LogCapture()
    {
        log4cxx::Logger::getLogger("MyApp")->removeAppender(pAppender);
    }

    // A copy would share pAppender, and the first of the two destroyed would detach it for both.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages at exactly this level (log4cxx values: WARN 30000, ERROR 40000).
    QStringList messages(int iLevel) const
    {
        QStringList strList;
        for (const Line& rLine : pAppender->listLines)
        {
            // Exact match, so a FATAL line (50000) does not show up in errors().
            if (rLine.iLevel == iLevel)
                strList.append(rLine.strMessage);
        }
        return strList;
    }
    QStringList warnings() const { return messages(log4cxx::Level::WARN_INT); }
    QStringList errors() const { return messages(log4cxx::Level::ERROR_INT); }
    int count() const { return pAppender->listLines.count(); }
    void clear() { pAppender->listLines.clear(); }

private:
    class CaptureAppender : public log4cxx::AppenderSkeleton
    {
    public:
        QList<Line> listLines;

        void append(const log4cxx::spi::LoggingEventPtr& pEvent, log4cxx::helpers::Pool&) override
        {
            listLines.append(Line{pEvent->getLevel()->toInt(), QString::fromStdString(pEvent->getMessage())});
        }
        void close() override {}
        bool requiresLayout() const override { return false; }
    };

    std::shared_ptr<CaptureAppender> pAppender;
};
