#pragma once
// Records the lines written to the program's logger while it lives, so that
// tests can look for the exact warnings a parser gives.

#include <QString>
#include <QStringList>

#include <log4cxx/appenderskeleton.h>

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages at warning level, in order.
    QStringList warnings() const;
    // The messages of every level, in order.
    QStringList messages() const;
    // How many warnings begin with strPrefix.
    int countWarnings(const QString& strPrefix) const;
    void clear();

private:
    class Appender;
    std::shared_ptr<Appender> pAppender;
};
