#pragma once
// The figures of the machine that the system's memory status and version
// calls give: total and available physical memory, and the Windows version
// value (the numbers of QSysInfo::WinVersion). Tests can put figures of
// their own in place of the machine's.

#include <QtGlobal>

namespace SystemInfo
{
struct PhysicalMemory
{
    quint64 uTotalBytes = 0;
    quint64 uAvailableBytes = 0;
};

// Both 0 when the system does not tell.
PhysicalMemory getPhysicalMemory();
// The Windows version value; 0 where there is no Windows.
int getWindowsVersion();

// Figures used instead of the machine's until cleared.
void simulatePhysicalMemory(quint64 uTotalBytes, quint64 uAvailableBytes);
void simulateWindowsVersion(int iVersion);
void clearSimulation();
} // namespace SystemInfo
