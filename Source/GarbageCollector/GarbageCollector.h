#pragma once
// Leak statistic kept by the main window: per tracked kind the created and
// deleted counts and the live objects. Nothing registers with it today, so
// its only visible effect is removing the report of an earlier run.

#include <QList>
#include <QString>

class GarbageCollector
{
public:
    // The tracked kinds, in report order.
    enum TRACKED_KIND
    {
        GC_QSETTINGS, GC_PERSONS, GC_WORKGROUPS, GC_DEPARTMENTS, GC_ROLES, GC_MATERIALS, GC_ITEMS, GC_QTIMER,
        GC_QSTRINGLISTS, GC_QCOLORS, GC_CHAR_POINTERS, GC_QWIDGETS, GC_QPIXMAPS, GC_DRAG_POOLS,
        GC_NOTES_INTERFACES, GC_FIELD_DEFS, GC_DATA_SETS, GC_DB_INTERFACES, GC_DB_DATABASES, GC_DB_TABLES,
        GC_MISSING_OBJECTS_ON_START, GC_PERSPECTIVES, GC_BUSINESS_CARD_CONTROLS,
        GC_BUSINESS_CARD_CONTROLS_ITEM_GRAPH, GC_DEPARTMENT_CONTROLS, GC_MATRIX_ITEMS, GC_MATRIX_TEXT_BOXES,
        GC_DEPARTMENT_GRAPH_WORKSPACES, GC_DEPARTMENT_GRAPHS, GC_WORKGROUP_GRAPHS, GC_DESKTOP_WINDOW_ITEM,
        GC_QRECTS, GC_WORKGROUP_CONTROLS, GC_PERSON_CONTROLS, GC_LINES, GC_KEYWORDS, GC_CATEGORIES,
        GC_MATRIX_ROWS, GC_NOTES_LINKS, GC_INTS, GC_DB_MAPPERS, GC_POSITIONS, GC_MY_CLIPBOARDS,
        GC_TABLE_ELEMENTS, GC_CARD_WINDOWS, GC_DRAG_LIST_DLG, GC_QACTIONS, GC_PERSON_BROWSERS,
        GC_ROLE_BROWSERS, GC_MATERIAL_BROWSERS, GC_WORKGROUP_BROWSERS, GC_DEPARTMENT_BROWSERS,
        GC_ORGANIZATION_DBS,
        GC_KIND_COUNT
    };

    GarbageCollector() = default;

    // Deletes "GarbageLog.txt" in the program directory if it exists.
    bool initialize();
    bool isThereSomethingNotDeleted() const;
    // Writes the report when something is still alive.
    bool terminate();
    QString toString() const;
    static QString createRow(const QString& strLabel, int iCreated, int iDeleted, int iCount);

    // Bookkeeping for a tracked kind.
    void created(TRACKED_KIND eKind, const void* pObject);
    void deleted(TRACKED_KIND eKind, const void* pObject);

    static QString reportFileName();

private:
    struct Record
    {
        QList<const void*> listAlive;
        int iCreated = 0;
        int iDeleted = 0;
    };
    Record aRecords[GC_KIND_COUNT];
};
