// The columns of the five item tables. The cells and the editors read
// alignment, edit mode and the count flag from here, so nothing of it is
// stored per cell.

#include "Browser/BrowserTypes.h"

#include <QCoreApplication>

namespace
{
// Qt keeps horizontal and vertical alignment in separate flags, so each constant sets both.
constexpr Qt::Alignment LEFT = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment RIGHT = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment CENTRE = Qt::AlignHCenter | Qt::AlignVCenter;

// The position of an entry is its column number, on which getPersonData and setPersonData switch,
// so the order here may not change alone. QT_TRANSLATE_NOOP only marks a text for translation and
// leaves the source text in the table, since these tables can be set up before a translator is
// installed. Whoever shows a text has to translate it in the context "Browser". The second text is
// a singular form, or null where there is none.
const BrowserColumn aPersonColumns[] = {
    {QT_TRANSLATE_NOOP("Browser", "Last Name"), nullptr, 90, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "First Name"), nullptr, 70, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Initials"), nullptr, 55, CENTRE, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Full Name(s)"), QT_TRANSLATE_NOOP("Browser", "Full Name"), 160, LEFT,
     EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Short Name(s)"), QT_TRANSLATE_NOOP("Browser", "Short Name"), 90, LEFT,
     EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Gender"), nullptr, 65, LEFT, EM_SEX, false},
    {QT_TRANSLATE_NOOP("Browser", "Position"), nullptr, 80, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Telephone"), nullptr, 90, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Mobile Phone"), nullptr, 90, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "E-mail"), nullptr, 120, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Status"), nullptr, 100, LEFT, EM_PERSON_STATUS, false},
    {QT_TRANSLATE_NOOP("Browser", "Country"), nullptr, 100, LEFT, EM_COUNTRY, false},
    {QT_TRANSLATE_NOOP("Browser", "Pref. Language"), nullptr, 100, LEFT, EM_LANGUAGE, false},
    {QT_TRANSLATE_NOOP("Browser", "Depts."), QT_TRANSLATE_NOOP("Browser", "Dept."), 45, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "WGs."), nullptr, 45, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "Roles"), nullptr, 45, RIGHT, EM_NONE, true},
};

// The number of a column is used in getDepartmentData and setDepartmentData. If an entry were put
// before "Members", for example, "Members" would move from 4 to 5 and show the count of sub
// departments until both switches were adapted.
const BrowserColumn aDepartmentColumns[] = {
    {QT_TRANSLATE_NOOP("Browser", "Name"), nullptr, 200, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Parent Dept."), nullptr, 200, LEFT, EM_DEPARTMENT, false},
    {QT_TRANSLATE_NOOP("Browser", "Manager"), nullptr, 200, LEFT, EM_PERSON, false},
    {QT_TRANSLATE_NOOP("Browser", "Is Staff Pos."), nullptr, 75, CENTRE, EM_YES_NO, false},
    {QT_TRANSLATE_NOOP("Browser", "Members"), nullptr, 60, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "Sub Depts."), nullptr, 70, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "Company"), nullptr, 140, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Country"), nullptr, 140, LEFT, EM_COUNTRY, false},
    {QT_TRANSLATE_NOOP("Browser", "Description"), nullptr, 180, LEFT, EM_LINE_EDIT, false},
};

// "Available" is aligned to the right like the counts, but it holds a capacity that can be edited:
// its mode is EM_DOUBLE and its count flag is false. Alignment therefore doesn't tell whether a
// column is a count; the flag does.
const BrowserColumn aMaterialColumns[] = {
    {QT_TRANSLATE_NOOP("Browser", "Name"), nullptr, 170, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Short Name"), nullptr, 170, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Type"), nullptr, 120, LEFT, EM_MATERIAL_TYPE, false},
    {QT_TRANSLATE_NOOP("Browser", "Available"), nullptr, 70, RIGHT, EM_DOUBLE, false},
    {QT_TRANSLATE_NOOP("Browser", "Department(s)"), QT_TRANSLATE_NOOP("Browser", "Department"), 84, RIGHT, EM_NONE,
     true},
    {QT_TRANSLATE_NOOP("Browser", "Workgroups"), nullptr, 80, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "Description"), nullptr, 270, LEFT, EM_LINE_EDIT, false},
};

// The positions 0 to 3 are the cases of getRoleData and setRoleData. Only "Holders", at 2, is a
// count.
const BrowserColumn aRoleColumns[] = {
    {QT_TRANSLATE_NOOP("Browser", "Name"), nullptr, 200, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Parameter"), nullptr, 200, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Holders"), nullptr, 60, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "Description"), nullptr, 230, LEFT, EM_LINE_EDIT, false},
};

// As in the other tables, EM_NONE and a true count flag go together: a count has no editor, and
// the setter refuses its column. An entry that changes one of the two should be checked against
// the other and against setWorkgroupData.
const BrowserColumn aWorkgroupColumns[] = {
    {QT_TRANSLATE_NOOP("Browser", "Name"), nullptr, 200, LEFT, EM_LINE_EDIT, false},
    {QT_TRANSLATE_NOOP("Browser", "Manager"), nullptr, 200, LEFT, EM_PERSON, false},
    {QT_TRANSLATE_NOOP("Browser", "Members"), nullptr, 70, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "Type"), nullptr, 150, LEFT, EM_WORKGROUP_TYPE, false},
    {QT_TRANSLATE_NOOP("Browser", "Parent WGs"), nullptr, 75, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "Sub WGs"), nullptr, 75, RIGHT, EM_NONE, true},
    {QT_TRANSLATE_NOOP("Browser", "Description"), nullptr, 230, LEFT, EM_LINE_EDIT, false},
};
} // namespace

// Returns the first entry of a static table, which stays valid for the whole run and must not be
// freed. The tables have no end mark, so a caller that walks through one needs the count; piCount
// may be null if it is not wanted.
const BrowserColumn* getBrowserColumns(BROWSER_TYPES eType, int* piCount)
{
    // These values are the answer for a type without a case below: null and a count of 0. As the
    // switch has no default, a compiler that checks enum switches can point out a type that was
    // added without a table.
    int iCount = 0;
    const BrowserColumn* pColumns = nullptr;
    switch (eType)
    {
    case BT_PERSONS:
        pColumns = aPersonColumns;
        // The count follows the table when entries are added; at present it is 16 for persons. The
        // size has to be taken from the array itself, because pColumns is a pointer and its size
        // says nothing about the number of entries.
        iCount = int(sizeof(aPersonColumns) / sizeof(BrowserColumn));
        break;
    case BT_ROLES:
        pColumns = aRoleColumns;
        iCount = int(sizeof(aRoleColumns) / sizeof(BrowserColumn));
        break;
    case BT_MATERIALS:
        pColumns = aMaterialColumns;
        iCount = int(sizeof(aMaterialColumns) / sizeof(BrowserColumn));
        break;
    case BT_DEPARTMENTS:
        pColumns = aDepartmentColumns;
        iCount = int(sizeof(aDepartmentColumns) / sizeof(BrowserColumn));
        break;
    case BT_WORKGROUPS:
        pColumns = aWorkgroupColumns;
        iCount = int(sizeof(aWorkgroupColumns) / sizeof(BrowserColumn));
        break;
    }
    // The count is written for an unknown type too, so the caller's variable never keeps an old
    // value.
    if (piCount)
        *piCount = iCount;
    return pColumns;
}

// Finds one column by type and number. Callers have to expect null, which is the answer for an
// unknown type and for a number outside the table.
const BrowserColumn* getBrowserColumn(BROWSER_TYPES eType, int iColumn)
{
    int iCount = 0;
    const BrowserColumn* pColumns = getBrowserColumns(eType, &iCount);
    // The range is checked before the pointer is moved. The material table has 7 entries, so 0 to
    // 6 are found and 7 gives null, as does -1, the column of an invalid QModelIndex.
    if (!pColumns || iColumn < 0 || iColumn >= iCount)
        return nullptr;
    return pColumns + iColumn;
}
