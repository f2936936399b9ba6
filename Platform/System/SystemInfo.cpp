/*
 * Reports the machine's physical memory and Windows version, asking the system on each call unless
 * a simulated value is set. The simulate calls store values and raise a flag that the getters test
 * first; clearSimulation lowers both flags. Memory and version are simulated independently of each
 * other.
 */
#include "System/SystemInfo.h"

#include <QSysInfo>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace
{
bool bMemorySimulated = false;
SystemInfo::PhysicalMemory aSimulatedMemory;
bool bVersionSimulated = false;
int iSimulatedVersion = 0;
} // namespace

SystemInfo::PhysicalMemory SystemInfo::getPhysicalMemory()
{
    if (bMemorySimulated)
        return aSimulatedMemory;
    PhysicalMemory aMemory;
#if defined(Q_OS_WIN)
    MEMORYSTATUSEX aStatus;
    // GlobalMemoryStatusEx fails unless the size is filled in beforehand.
    aStatus.dwLength = sizeof(aStatus);
    if (GlobalMemoryStatusEx(&aStatus))
    {
        aMemory.uTotalBytes = aStatus.ullTotalPhys;
        aMemory.uAvailableBytes = aStatus.ullAvailPhys;
    }
#elif defined(Q_OS_UNIX) && defined(_SC_PHYS_PAGES) && defined(_SC_AVPHYS_PAGES)
    const long iPageSize = sysconf(_SC_PAGESIZE);
    const long iPages = sysconf(_SC_PHYS_PAGES);
    const long iAvailablePages = sysconf(_SC_AVPHYS_PAGES);
    // sysconf gives -1 for a value it cannot supply, which the cast would turn into a huge count.
    // Widening before multiplying keeps a 32-bit long from overflowing: 1048576 pages of 4096
    // bytes are 4 GiB.
    if (iPageSize > 0 && iPages > 0)
        aMemory.uTotalBytes = quint64(iPages) * quint64(iPageSize);
    if (iPageSize > 0 && iAvailablePages > 0)
        aMemory.uAvailableBytes = quint64(iAvailablePages) * quint64(iPageSize);
#endif
    return aMemory;
}

int SystemInfo::getWindowsVersion()
{
    if (bVersionSimulated)
        return iSimulatedVersion;
#if defined(Q_OS_WIN)
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return int(QSysInfo::windowsVersion());
    QT_WARNING_POP
#else
    return 0;
#endif
}

void SystemInfo::simulatePhysicalMemory(quint64 uTotalBytes, quint64 uAvailableBytes)
{
    bMemorySimulated = true;
    aSimulatedMemory.uTotalBytes = uTotalBytes;
    aSimulatedMemory.uAvailableBytes = uAvailableBytes;
}

void SystemInfo::simulateWindowsVersion(int iVersion)
{
    bVersionSimulated = true;
    iSimulatedVersion = iVersion;
}

void SystemInfo::clearSimulation()
{
    bMemorySimulated = false;
    bVersionSimulated = false;
}
