#pragma once
// What the graph benchmarks share: a process of their own (offscreen
// unless a platform is set, settings in a temporary directory, never the
// user's), the median of timed runs, and their output stream.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <functional>

namespace BenchRuns
{
// Before the application object: the offscreen platform unless one is set.
inline void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After the application object, for the program's whole run: the settings
// the benchmark reads and writes lie in a temporary directory.
class PrivateSettings
{
public:
    PrivateSettings()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvik"));
        QCoreApplication::setApplicationName(QStringLiteral("QuillmontBench"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, aDir.path());
    }
    // A directory the benchmark may write its own files into.
    QString path() const { return aDir.path(); }

private:
    QTemporaryDir aDir;
};

inline QTextStream& out()
{
    static QTextStream aStream(stdout);
    return aStream;
}

// The median of the times; 0 without any. Of an even count the mean of
// the two middle ones, so that two runs do not give the slower of them.
inline double median(QVector<double> aTimes)
{
    if (aTimes.isEmpty())
        return 0;
    std::sort(aTimes.begin(), aTimes.end());
    const int iMiddle = aTimes.size() / 2;
    return aTimes.size() % 2 ? aTimes.at(iMiddle) : (aTimes.at(iMiddle - 1) + aTimes.at(iMiddle)) / 2;
}

// The median in ms of iRuns timed runs after one untimed warm-up;
// rPrepare runs untimed before each run, with the run's number (-1 for the
// warm-up), and so does rWork.
inline double medianOf(int iRuns, const std::function<void(int)>& rPrepare, const std::function<void(int)>& rWork)
{
    rPrepare(-1);
    rWork(-1);
    QVector<double> aTimes;
    for (int i = 0; i < iRuns; ++i)
    {
        rPrepare(i);
        QElapsedTimer aTimer;
        aTimer.start();
        rWork(i);
        aTimes.append(double(aTimer.nsecsElapsed()) / 1e6);
    }
    return median(aTimes);
}

// The same without a preparation.
inline double timeIt(int iRuns, const std::function<void()>& rWork)
{
    return medianOf(
        iRuns, [](int) {}, [&](int) { rWork(); });
}
} // namespace BenchRuns
