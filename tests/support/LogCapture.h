#pragma once
// Records what the program logs through "MyApp" while an instance lives, so
// tests can check the exact warnings and errors an operation gives.

#include <QString>
#include <QStringList>

#include <memory>

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // "WARN text", "ERROR text", ... in the order logged.
    QStringList lines() const;
    bool contains(const QString& strLevel, const QString& strText) const;
    // The messages of every level, or of exactly one level (log4cxx values:
    // WARN 30000, ERROR 40000), in order.
    QStringList messages() const;
    QStringList messages(int iLevel) const;
    QStringList warnings() const;
    QStringList errors() const;
    // How many warnings begin with strPrefix.
    int countWarnings(const QString& strPrefix) const;
    int count() const;
    void clear();

    struct Line
    {
        int iLevel = 0;
        QString strLevel;
        QString strMessage;
    };
    struct Private;

private:
    std::shared_ptr<Private> pPrivate;
};
