#pragma once
// What every benchmark measures with: the process's processor time and the
// fastest of several rounds (other work on the machine only ever adds time).

#include <QtGlobal>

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
