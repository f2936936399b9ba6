#pragma once
// The kinds of item tables and the editors of their columns.

#include <QtCore/qnamespace.h>

// The kind of items a table lists.
enum BROWSER_TYPES
{
    BT_PERSONS = 0,
    BT_ROLES = 1,
    BT_MATERIALS = 2,
    BT_DEPARTMENTS = 3,
    BT_WORKGROUPS = 4
};

// The editor of a column.
enum BROWSER_CELL_EDIT_MODES
{
    EM_NONE = 0,
    EM_LINE_EDIT = 1,
    EM_YES_NO = 2,
    EM_SEX = 3,
    EM_PERSON_STATUS = 4,
    EM_COUNTRY = 5,
    EM_LANGUAGE = 6,
    EM_DEPARTMENT = 7,
    EM_WORKGROUP = 8,
    EM_ROLE = 9,
    EM_WORKGROUP_TYPE = 10,
    EM_MATERIAL_TYPE = 11,
    EM_PERSON = 12,
    EM_DOUBLE = 13
};

// One column of a table: its header (and the header used where the
// database allows only one value), width, alignment, editor, and whether
// it is a read-only count.
struct BrowserColumn
{
    const char* pszHeader;
    const char* pszSingleHeader; // Null: always pszHeader.
    int iWidth;
    Qt::Alignment eAlignment;
    BROWSER_CELL_EDIT_MODES eEditMode;
    bool bCount;
};

// The column table of a kind of table; *piCount receives its length.
const BrowserColumn* getBrowserColumns(BROWSER_TYPES eType, int* piCount);
// One column of it, null outside the table.
const BrowserColumn* getBrowserColumn(BROWSER_TYPES eType, int iColumn);
