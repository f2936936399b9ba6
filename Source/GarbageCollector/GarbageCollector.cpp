/*
 * Keeps two counters and a list of live pointers for each tracked kind and turns them into a text
 * report. created() and deleted() feed aRecords, and terminate() writes toString() to the report
 * file only while some list still holds a pointer. initialize() removes that file, so it has to
 * run before terminate(), or it would delete the report just written.
 */
#include "GarbageCollector/GarbageCollector.h"

#include "AppWin/AppWin.h"
#include "log4cxx/LogMacros.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace
{
// Indexed by TRACKED_KIND, so the order must match the enum: a label inserted in the wrong place
// shifts the names of the rows after it.
const char* const ROW_LABELS[GarbageCollector::GC_KIND_COUNT] = {
    "QSettings: ", "Persons: ", "Workgroups: ", "Departments: ", "Roles: ", "Materials: ", "Items: ",
    "QTimer: ", "QStringLists: ", "QColors: ", "CharPointers (don't care, they're cached by Qt): ",
    "QWidgets: ", "QPixmaps: ", "DragPools: ", "NotesInterfaces: ", "FieldDefs: ", "DataSets: ",
    "DBInterfaces: ", "DBDatabases: ", "DBTables: ", "MissingObjectsOnStart: ", "Perspectives: ",
    "BusinessCardControls: ", "BusinessCardControlsItemGraph: ", "DepartmentControls: ", "MatrixItems: ",
    "MatrixTextBoxes: ", "DepartmentGraphWorkspaces: ", "DepartmentGraphs: ", "WorkgroupGraphs: ",
    "DesktopWindowItem: ", "QRects: ", "WorkgroupControls: ", "PersonControls: ", "Lines: ", "Keywords: ",
    "Categories: ", "MatrixRows: ", "NotesLinks: ", "ints: ", "DBMappers: ", "Positions: ",
    "MyClipboards: ", "TableElements: ", "CardWindows: ", "DragListDlg: ", "QActions: ",
    "Person browsers: ", "Role browsers: ", "Material browsers: ", "Workgroup browsers: ",
    "Department browsers: ", "OrganizationDBs: "};
} // namespace

QString GarbageCollector::reportFileName()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/GarbageLog.txt");
}

bool GarbageCollector::initialize()
{
    QM_GUARD_BEGIN
    QFile aFile(reportFileName());
    // A missing file counts as success; false is left for a file that exists but cannot be
    // removed.
    if (!aFile.exists())
        return true;
    return aFile.remove();
    QM_GUARD_END(false)
}

bool GarbageCollector::isThereSomethingNotDeleted() const
{
    for (const Record& rRecord : aRecords)
        if (!rRecord.listAlive.isEmpty())
            return true;
    return false;
}

bool GarbageCollector::terminate()
{
    QM_GUARD_BEGIN
    if (!isThereSomethingNotDeleted())
        return true;
    QFile aFile(reportFileName());
    if (!aFile.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        QM_LOG_ERROR("Could not write GarbageLog.txt");
        return false;
    }
    QTextStream aStream(&aFile);
    aStream << toString();
    // QTextStream buffers its text, so it must reach the file before close(); the stream itself
    // outlives the open file.
    aStream.flush();
    aFile.close();
    if (pAppWin)
        pAppWin->clearStatusText();
    return true;
    QM_GUARD_END(false)
}

QString GarbageCollector::toString() const
{
    QString strResult = QStringLiteral("Statistics, ") + QDateTime::currentDateTime().toString() + QLatin1Char(':');
    for (int i = 0; i < GC_KIND_COUNT; ++i)
        strResult += createRow(QString::fromLatin1(ROW_LABELS[i]), aRecords[i].iCreated, aRecords[i].iDeleted,
                               aRecords[i].listAlive.count());
    return strResult;
}

// Balanced kinds give an empty string and so take no line in the report. With 5 created, 3 deleted
// and 2 alive the row ends in "5 - 3 = 2"; with 1 alive it takes the "!=" form.
QString GarbageCollector::createRow(const QString& strLabel, int iCreated, int iDeleted, int iCount)
{
    QM_GUARD_BEGIN
    if (iCreated == iDeleted)
        return QString();
    if (iCreated - iDeleted == iCount)
        return QLatin1Char('\n') + strLabel +
               QStringLiteral("%L1 - %L2 = %L3").arg(iCreated).arg(iDeleted).arg(iCreated - iDeleted);
    return QLatin1Char('\n') + strLabel +
           QStringLiteral(" iCreated - iDeleted != iCount -> %L1 - %L2  != %L3").arg(iCreated).arg(iDeleted).arg(iCount);
    QM_GUARD_END(QStringLiteral("Error"))
}

// The pointer is stored as a mere address and not dereferenced. Registering it twice stores it
// twice, and each deleted() takes out one entry.
void GarbageCollector::created(TRACKED_KIND eKind, const void* pObject)
{
    if (eKind < 0 || eKind >= GC_KIND_COUNT)
        return;
    aRecords[eKind].iCreated++;
    aRecords[eKind].listAlive.append(pObject);
}

void GarbageCollector::deleted(TRACKED_KIND eKind, const void* pObject)
{
    if (eKind < 0 || eKind >= GC_KIND_COUNT)
        return;
    aRecords[eKind].iDeleted++;
    // An unknown pointer removes nothing, yet iDeleted has already grown; this is how the counters
    // and the list come to disagree.
    aRecords[eKind].listAlive.removeOne(pObject);
}
