#pragma once
// Records what the program logs while an instance lives, so tests can check
// the guard and warning texts.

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
    void clear();

    struct Private;

private:
    std::shared_ptr<Private> pPrivate;
};
