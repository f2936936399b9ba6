/*
 * Supplies what one table cell shows, edits and sorts by, either from an item or from a pending
 * edit row. Values and icons are worked out on first use and cached; invalidate() drops them, and
 * a modified item is read anew each time. An edit goes through setData, which writes into the item
 * or the edit row and then tells the Browser, so that the row can be sorted into place. Which
 * getter or setter is used depends on the item's type, and the column number selects the property.
 * The static helpers split typed lists into their parts.
 */
#include "Browser/BrowserCell.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "Browser/BrowserEditRow.h"
#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "log4cxx/LogMacros.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

namespace
{
// A count or capacity sorts as a number, everything else as text.
bool isNumber(const QVariant& aValue)
{
    // Other types count as text, even a string of digits: as texts "10" comes before "9".
    const int iType = aValue.userType();
    return iType == QMetaType::Int || iType == QMetaType::Double;
}

// Texts are compared without regard to case first, so that "berg" and
// "Berg" stand together, and independently of the process locale.
int compareTexts(const QString& strLeft, const QString& strRight)
{
    // "berg" and "Berg" tie in the first comparison, and the second puts "Berg" first, because
    // capitals have the lower codes. Different texts therefore never count as equal, which keeps
    // the sort order stable between runs.
    const int iResult = QString::compare(strLeft, strRight, Qt::CaseInsensitive);
    return iResult != 0 ? iResult : QString::compare(strLeft, strRight, Qt::CaseSensitive);
}
} // namespace

BrowserCell::BrowserCell(Item* pNewItem, BrowserEditRow* pNewBrowserEditRow, int iNewColumn)
    : QTableWidgetItem(BROWSER_CELL_TYPE), pItem(pNewItem), pBrowserEditRow(pNewBrowserEditRow), iColumn(iNewColumn)
{
    if (!pItem)
    {
        // One icon is shared by all cells without an item. It is created on first use, when the
        // application object that icons need is there.
        static const QIcon aEditIcon(QStringLiteral(":/images/win/dialogs/Resources/Edit16x16.png"));
        aIcon = aEditIcon;
        bIconComputed = true;
    }
}

// The edit row is asked first because its cells have no item to tell the kind. With neither, the
// cell falls back to persons.
BROWSER_TYPES BrowserCell::getBrowserType() const
{
    if (pBrowserEditRow)
        return pBrowserEditRow->getBrowserType();
    if (!pItem)
        return BT_PERSONS;
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_MATERIAL:
        return BT_MATERIALS;
    case ORGA_ITEM_WORKGROUP:
        return BT_WORKGROUPS;
    case ORGA_ITEM_DEPARTMENT:
        return BT_DEPARTMENTS;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return BT_ROLES;
    default:
        return BT_PERSONS;
    }
}

// Looked up on each call; the result can be null, and the callers here test for it.
const BrowserColumn* BrowserCell::column() const
{
    return getBrowserColumn(getBrowserType(), iColumn);
}

bool BrowserCell::isCountColumn() const
{
    const BrowserColumn* pColumn = column();
    return pColumn && pColumn->bCount;
}

// An invalid QVariant means "not computed yet". Cells of an edit row are skipped, since their
// cache holds what the user typed.
void BrowserCell::invalidate()
{
    if (!pItem)
        return;
    aCachedValue = QVariant();
    aIcon = QIcon();
    bIconComputed = false;
}

// Needs an item; ensureValue and setData check that before they call it.
QVariant BrowserCell::computeValue() const
{
    QM_GUARD_BEGIN
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        return getPersonData();
    case ORGA_ITEM_MATERIAL:
        return getMaterialData();
    case ORGA_ITEM_WORKGROUP:
        return getWorkgroupData();
    case ORGA_ITEM_DEPARTMENT:
        return getDepartmentData();
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        return getRoleData();
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
        return QStringLiteral("####");
    }
    QM_GUARD_END(QStringLiteral("####"))
}

// A modified item is read on every call, because it may have changed again without an
// invalidate(). The price is one computation per paint and per comparison while the item stays
// dirty.
void BrowserCell::ensureValue() const
{
    if (pItem && (!aCachedValue.isValid() || pItem->isDirty()))
        aCachedValue = computeValue();
    // A pending row rebuilt by a refill shows what was typed into it.
    else if (!pItem && pBrowserEditRow && !aCachedValue.isValid())
        aCachedValue = pBrowserEditRow->columnValue(iColumn);
}

QVariant BrowserCell::data(int iRole) const
{
    QM_GUARD_BEGIN
    switch (iRole)
    {
    case ITEM_ROLE:
        return QVariant::fromValue(static_cast<QObject*>(pItem));
    case Qt::DisplayRole:
        ensureValue();
        if (!aCachedValue.isValid())
            return QStringLiteral("?");
        // A material resource without capacity stores -1: an empty cell.
        if (aCachedValue.userType() == QMetaType::Double && aCachedValue.toDouble() < 0)
            return QString();
        return aCachedValue.toString();
    case Qt::EditRole:
        ensureValue();
        // An empty column 3 opens its editor with a proposed name. The display role does not use
        // the proposal, so the cell looks empty until the value is committed.
        if (pBrowserEditRow && pBrowserEditRow->isDefiningAPerson() && iColumn == 3 &&
            aCachedValue.toString().isEmpty())
            return computePersonFullNameProposal();
        // A double reaches the editor as a number, and a negative one is passed on as it is,
        // unlike in the display. Everything else, integers included, is handed over as text.
        if (aCachedValue.userType() == QMetaType::Double)
            return aCachedValue;
        return aCachedValue.toString();
    case SORT_ROLE:
        ensureValue();
        // Numbers are returned raw, so an empty capacity of -1 sorts before 0 although the cell
        // shows nothing.
        if (isNumber(aCachedValue))
            return aCachedValue;
        return data(Qt::DisplayRole);
    case Qt::DecorationRole:
        getIcon();
        // No picture: no room is kept for one.
        return aIcon.isNull() ? QVariant() : QVariant(aIcon);
    case Qt::TextAlignmentRole:
        if (const BrowserColumn* pColumn = column())
            return static_cast<int>(pColumn->eAlignment);
        return QTableWidgetItem::data(iRole);
    case Qt::BackgroundRole:
        // Count columns are shaded in item rows and edit rows alike, and the foreground below
        // leaves them out, so only columns that can be filled in turn blue.
        if (isCountColumn())
        {
            static const QBrush aCountBrush(QColor(235, 235, 235));
            return aCountBrush;
        }
        return QTableWidgetItem::data(iRole);
    case Qt::ForegroundRole:
        if (pBrowserEditRow && !isCountColumn())
        {
            static const QBrush aEditBrush(Qt::blue);
            return aEditBrush;
        }
        return QTableWidgetItem::data(iRole);
    default:
        return QTableWidgetItem::data(iRole);
    }
    QM_GUARD_END(QStringLiteral("####"))
}

void BrowserCell::setData(int iRole, const QVariant& aValue)
{
    QM_GUARD_BEGIN
    if (iRole != Qt::EditRole)
    {
        QTableWidgetItem::setData(iRole, aValue);
        return;
    }
    if (pItem)
    {
        // An unchanged value writes nothing: a list editor committed without
        // a choice must not store its first entry.
        aCachedValue = computeValue();
        QVariant aNewValue = aValue;
        // The gender list's "-" stands for the empty cell of no sex.
        const BrowserColumn* pColumn = column();
        // The text must be translated in the context "BrowserEditDelegate", otherwise it would not
        // match the entry of the list in a translated program.
        if (pColumn && pColumn->eEditMode == EM_SEX &&
            aValue.toString() == QCoreApplication::translate("BrowserEditDelegate", "-"))
            aNewValue = QString();
        // Two numbers are compared by value, so 5 and 5.0 are equal. A number and a typed text are
        // compared as texts, so 5 and "5" also count as unchanged.
        const bool bUnchanged = isNumber(aCachedValue) && isNumber(aNewValue)
                                    ? aCachedValue.toDouble() == aNewValue.toDouble()
                                    : aCachedValue.toString() == aNewValue.toString();
        if (!bUnchanged)
        {
            switch (pItem->getItemType())
            {
            case ORGA_ITEM_PERSON:
                setPersonData(aNewValue);
                break;
            case ORGA_ITEM_MATERIAL:
                setMaterialData(aValue);
                break;
            case ORGA_ITEM_WORKGROUP:
                setWorkgroupData(aValue);
                break;
            case ORGA_ITEM_DEPARTMENT:
                setDepartmentData(aValue);
                break;
            case ORGA_ITEM_ROLE:
            case ORGA_ITEM_DUMMY_ROLE:
                setRoleData(aValue);
                break;
            default:
                QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
                break;
            }
        }
        // The cell shows what the item holds, also after a refusal.
        invalidate();
    }
    else if (pBrowserEditRow)
    {
        // The value goes into both the cell and the edit row: the cell may be deleted by a refill,
        // and its successor reads the value back from the row.
        aCachedValue = aValue;
        pBrowserEditRow->setColumnValue(aValue, iColumn);
    }
    else
        QM_LOG_WARN(QStringLiteral("Both pItem and pBrowserEditRow are empty"));
    // The toolkit's notifications (the repaint) follow the new value, and
    // the table puts the row in place when it is sorted by this column.
    QTableWidgetItem::setData(iRole, aValue);
    // The cast gives null for a cell that is in no table yet, and then there is no row to move.
    if (Browser* pBrowser = qobject_cast<Browser*>(tableWidget()))
        pBrowser->cellEdited(this);
    QM_GUARD_END_VOID
}

bool BrowserCell::operator<(const QTableWidgetItem& rOther) const
{
    if (rOther.type() != BROWSER_CELL_TYPE)
        return QTableWidgetItem::operator<(rOther);
    const BrowserCell& rCell = static_cast<const BrowserCell&>(rOther);
    ensureValue();
    rCell.ensureValue();
    // Both sides must be numbers for a numeric comparison. If only one is, both are compared as
    // texts, so 10 comes before "9".
    if (isNumber(aCachedValue) && isNumber(rCell.aCachedValue))
        return aCachedValue.toDouble() < rCell.aCachedValue.toDouble();
    // The same "?" that the display shows for a missing value, so the order matches what is seen.
    const QString strLeft = aCachedValue.isValid() ? aCachedValue.toString() : QStringLiteral("?");
    const QString strRight = rCell.aCachedValue.isValid() ? rCell.aCachedValue.toString() : QStringLiteral("?");
    return compareTexts(strLeft, strRight) < 0;
}

// ---- icons ----

QIcon BrowserCell::computeIcon() const
{
    QM_GUARD_BEGIN
    QPixmap aPixmap;
    // The column numbers below are positions in the kind's column table. Moving a column there
    // means changing them here too, or the picture appears beside the wrong text.
    switch (pItem->getItemType())
    {
    case ORGA_ITEM_PERSON:
        if (iColumn == 0)
            aPixmap = pItem->getPhoto(false, false, false);
        else if (iColumn == 11)
            aPixmap = pItem->getNationalFlag();
        break;
    case ORGA_ITEM_MATERIAL:
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        if (iColumn == 0)
            aPixmap = pItem->getPhoto(false, false, false);
        break;
    case ORGA_ITEM_WORKGROUP:
    {
        // The item type checked by the switch is what makes this cast valid.
        const Workgroup* pWorkgroup = static_cast<const Workgroup*>(pItem);
        if (iColumn == 0)
            aPixmap = pItem->getPhoto(false, false, false);
        else if (iColumn == 1 && pWorkgroup->getManager())
            aPixmap = pWorkgroup->getManager()->getPhoto(false, true, false);
        else if (iColumn == 3 && pAppWin)
            aPixmap = pAppWin->getPixmapWorkgroup(pWorkgroup->getWorkgroupType(), true);
        break;
    }
    case ORGA_ITEM_DEPARTMENT:
    {
        const Department* pDepartment = static_cast<const Department*>(pItem);
        if (iColumn == 0)
            aPixmap = pItem->getPhoto(false, false, false);
        else if (iColumn == 1 && pDepartment->getParentDepartment())
            aPixmap = pDepartment->getParentDepartment()->getPhoto(false, false, false);
        else if (iColumn == 2 && pDepartment->getManager())
            aPixmap = pDepartment->getManager()->getPhoto(false, true, false);
        else if (iColumn == 7)
            aPixmap = pItem->getNationalFlag();
        break;
    }
    default:
        QM_LOG_ERROR(QStringLiteral("Unhandled ORGA_ITEM_xxx: %1").arg(pItem->getItemType()));
        break;
    }
    // A missing picture becomes a null icon, which data() turns into no decoration at all.
    return aPixmap.isNull() ? QIcon() : QIcon(aPixmap);
    QM_GUARD_END(QIcon())
}

bool BrowserCell::getIcon() const
{
    QM_GUARD_BEGIN
    // Worked out once; again after the item changed (invalidate) or while
    // a modified item has none yet.
    if (pItem && (!bIconComputed || (aIcon.isNull() && pItem->isDirty())))
    {
        const QIcon aNewIcon = computeIcon();
        // An empty result does not overwrite an icon that is already there.
        if (!aNewIcon.isNull())
            aIcon = aNewIcon;
        // Also set when no picture was found, so that an unmodified item without one is not asked
        // again at each paint.
        bIconComputed = true;
    }
    return true;
    QM_GUARD_END(false)
}

// ---- typed lists ----

QStringList BrowserCell::splitNames(const QString& strText, bool bKeepEmptyParts)
{
    QStringList strListParts;
    // Blank text gives an empty list even when empty parts are to be kept, not a list with one
    // empty entry.
    if (strText.trimmed().isEmpty())
        return strListParts;
    QString strSeparated = strText;
    // Commas and semicolons separate alike. "Berg; Eva,,Max" gives Berg, Eva, an empty part and
    // Max with bKeepEmptyParts, and the three names without it.
    strSeparated.replace(QLatin1Char(','), QLatin1Char(';'));
    const QStringList strListRaw = strSeparated.split(QLatin1Char(';'));
    for (const QString& strPart : strListRaw)
    {
        const QString strTrimmed = strPart.trimmed();
        if (bKeepEmptyParts || !strTrimmed.isEmpty())
            strListParts.append(strTrimmed);
    }
    return strListParts;
}

// Only semicolons separate here, so a comma stays inside its number. Empty parts are kept and hold
// their position: "12;;34" gives three entries with an empty one in the middle.
QStringList BrowserCell::splitTelephoneNumbers(const QString& strText)
{
    QStringList strListParts;
    if (strText.trimmed().isEmpty())
        return strListParts;
    const QStringList strListRaw = strText.split(QLatin1Char(';'));
    for (const QString& strPart : strListRaw)
        strListParts.append(strPart.trimmed());
    return strListParts;
}

QString BrowserCell::computePersonFullNameProposal() const
{
    QM_GUARD_BEGIN
    if (!pBrowserEditRow)
        return QString();
    QStringList strListParts;
    // The order of the columns is the order of the words. With "Berg" in column 0, "Eva" in column
    // 1 and nothing in column 2 the result is "Eva Berg"; blank parts are left out, so no double
    // space appears.
    for (int iPart : {1, 2, 0})
    {
        const QString strPart = pBrowserEditRow->columnText(iPart).trimmed();
        if (!strPart.isEmpty())
            strListParts.append(strPart);
    }
    return strListParts.join(QLatin1Char(' '));
    QM_GUARD_END(QString())
}
