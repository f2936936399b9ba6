#pragma once
// What every benchmark measures with: the process's processor time and the
// fastest of several rounds (other work on the machine only ever adds time);
// and the process's peak memory.

#include <QFile>
#include <QtGlobal>

#include <sys/resource.h>
#include <time.h>

namespace BenchTimes
{
// Processor time of the process (user and system), in milliseconds.
inline double processorMs()
{
    timespec aTime = {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &aTime);
    return double(aTime.tv_sec) * 1000.0 + double(aTime.tv_nsec) / 1e6;
}

// The high-water mark of the resident memory of this process image, in
// kilobytes (VmHWM; the rusage maximum, used where there is none, survives
// exec and may be the parent's).
inline long peakKilobytes()
{
    QFile aStatus(QStringLiteral("/proc/self/status"));
    if (aStatus.open(QIODevice::ReadOnly))
    {
        for (const QByteArray& aLine : aStatus.readAll().split('\n'))
            if (aLine.startsWith("VmHWM:"))
                return aLine.mid(6).trimmed().split(' ').first().toLong();
    }
    struct rusage aUsage = {};
    getrusage(RUSAGE_SELF, &aUsage);
    return aUsage.ru_maxrss;
}

// The fastest wall and processor times of the rounds kept so far; -1 before
// the first.
struct Fastest
{
    double fWallMs = -1;
    double fCpuMs = -1;
    void keep(double fWall, double fCpu)
    {
        fWallMs = fWallMs < 0 ? fWall : qMin(fWallMs, fWall);
        fCpuMs = fCpuMs < 0 ? fCpu : qMin(fCpuMs, fCpu);
    }
};
} // namespace BenchTimes
