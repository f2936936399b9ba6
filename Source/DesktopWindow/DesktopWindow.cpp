// DesktopWindow: construction, the three rows filled from the recent lists,
// their arrangement and scrolling, selection and the keyboard.

#include "DesktopWindow/DesktopWindow.h"

#include "AppWin/AppWin.h"
#include "DesktopWindow/DesktopWindowItem.h"
#include "Functions/Functions.h"
#include "RecentThings/RecentThing.h"
#include "RecentThings/RecentThings.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSettings>

namespace
{
const char* const SETTINGS_GROUP = "DesktopWindow";
// One entry per row, 162 pixels apart; the icons start 34 pixels below their caption, as in 172
// and 206 for the middle row.
const int aCaptionTops[3] = {10, 172, 334};
const int aIconTops[3] = {44, 206, 368};

bool isRow(int iRow)
{
    return iRow >= DESKTOP_ROW_RECENT_DATABASES && iRow <= DESKTOP_ROW_RECENTLY_DROPPED_ITEMS;
}
} // namespace

int DesktopWindow::getCaptionTop(int iRow)
{
    return isRow(iRow) ? aCaptionTops[iRow] : 9;
}

int DesktopWindow::getIconTop(int iRow)
{
    return isRow(iRow) ? aIconTops[iRow] : 9;
}

QFont DesktopWindow::makeLabelFont()
{
    QFont aFont(QStringLiteral("Arial"), 9, QFont::Light, false);
    return aFont;
}

QFont DesktopWindow::makeTypeFont()
{
    return QFont(QStringLiteral("Arial"), 8, QFont::Light, false);
}

// The order matters. The scroll bar must exist before the rows are filled, because updateRow ends
// in setScrollBarMaximum, and iHorizontalOffset must be 0 before reloadItems places icons by it.
// The window stays hidden until the rows stand.
DesktopWindow::DesktopWindow(QWidget* pParent)
    : QWidget(pParent, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint)
{
    QM_GUARD_BEGIN
    // 1.
    aTexture = QPixmap(QStringLiteral(":/images/win/Resources/TexturedWorkspace.png"));
    if (aTexture.isNull())
        aTexture = makeTexture();
    pScrollBar = new QScrollBar(Qt::Horizontal, this);
    aLabelFont = makeLabelFont();
    aTypeFont = makeTypeFont();
    aShadowBrush = QBrush(Qt::black, Qt::SolidPattern);

    // 2.
    hide();
    setAttribute(Qt::WA_NoMousePropagation);
    setMinimumSize(200, 150);
    setFont(aLabelFont);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Recent Items"));
    setAutoFillBackground(true);
    iHorizontalOffset = 0;

    // 3. and 4.
    QSettings aSettings;
    aSettings.beginGroup(QLatin1String(SETTINGS_GROUP));
    bTextured = aSettings.value(QStringLiteral("TexturedWorkspace"), false).toBool();
    QBrush aBrush(getDefaultBkdColor(), Qt::SolidPattern);
    if (bTextured)
        aBrush = QBrush(aTexture);
    else
    {
        const QString strColor = aSettings.value(QStringLiteral("BkdColor")).toString();
        if (!strColor.isEmpty())
            aBrush = QBrush(Functions::getColorFromString(strColor, QLatin1Char(';')), Qt::SolidPattern);
    }
    aSettings.endGroup();
    setBkdBrush(aBrush, false, bTextured);

    // 5.
    connect(pScrollBar, &QScrollBar::valueChanged, this, &DesktopWindow::scrollHdl);
    pScrollBar->setMouseTracking(true);
    pScrollBar->setSingleStep(5);
    pScrollBar->hide();

    // 6.
    updateRow(DESKTOP_ROW_RECENT_DATABASES);
    updateRow(DESKTOP_ROW_RECENTLY_DROPPED_ITEMS);
    updateRow(DESKTOP_ROW_RECENTLY_VIEWED_ITEMS);
    arrange();
    setScrollBarMaximum();
    show();

    // 7.
    pActionOpenDatabase = new QAction(tr("Open Database..."), this);
    pActionTexture = new QAction(tr("Textured Background"), this);
    pActionTexture->setCheckable(true);
    pActionDefaultColor = new QAction(tr("Default Background Color"), this);
    pActionChooseColor = new QAction(tr("Choose Background Color..."), this);
    connect(pActionOpenDatabase, &QAction::triggered, this, &DesktopWindow::openDatabase);
    connect(pActionTexture, &QAction::triggered, this, &DesktopWindow::toggleShowTexture);
    connect(pActionDefaultColor, &QAction::triggered, this, &DesktopWindow::setDefaultBkdColor);
    connect(pActionChooseColor, &QAction::triggered, this, &DesktopWindow::chooseBkdColor);

    // 8.
    if (pAppWin)
        pAppWin->myWait(false, QString());
    QM_GUARD_END_VOID
}

DesktopWindow::~DesktopWindow()
{
    for (int iRow = 0; iRow < 3; ++iRow)
    {
        qDeleteAll(aRows[iRow]);
        aRows[iRow].clear();
    }
    if (pAppWin)
        pAppWin->setDesktopWindow(this);
}

QList<DesktopWindowItem*>* DesktopWindow::getRowList(int iRow)
{
    if (!isRow(iRow))
    {
        QM_LOG_WARN(QStringLiteral("Unhandled iRow: %1").arg(iRow));
        return nullptr;
    }
    return &aRows[iRow];
}

bool DesktopWindow::clearDesktopWindowItemList(int iRow)
{
    QM_GUARD_BEGIN
    QList<DesktopWindowItem*>* pRowList = getRowList(iRow);
    if (!pRowList)
        return false;
    qDeleteAll(*pRowList);
    pRowList->clear();
    return true;
    QM_GUARD_END(false)
}

// Makes a visible icon but enters it in no list: the caller has to put it into the row, through
// which it is deleted later.
DesktopWindowItem* DesktopWindow::createItem(const QString& strKey, DESKTOP_WINDOW_ROW eRow, int x)
{
    const RecentThing aEntry(strKey, DesktopWindowItem::getHistoryGroupType(eRow));
    DesktopWindowItem* pItem = new DesktopWindowItem(
        this, strKey, eRow == DESKTOP_ROW_RECENT_DATABASES ? DESKTOP_ITEM_DATABASE : DESKTOP_ITEM_UNKNOWN,
        aEntry.getPixmap(), eRow);
    pItem->setGeometry(x, getIconTop(eRow), ITEM_WIDTH, ITEM_HEIGHT);
    // Qt does not by itself show a child that is added to a visible parent.
    pItem->show();
    pItem->raise();
    return pItem;
}

// Rebuilds the row from its recent list. All icons are new objects, so pointers to the old ones
// are invalid, while the scroll offset stays and goes into the new positions.
bool DesktopWindow::reloadItems(DESKTOP_WINDOW_ROW eRow)
{
    QM_GUARD_BEGIN
    // 1.
    if (!isRow(eRow))
    {
        QM_LOG_ERROR(QStringLiteral("Unhandled eType: %1").arg(eRow));
        return false;
    }
    // 2.
    if (!aRows[eRow].isEmpty())
        clearDesktopWindowItemList(eRow);
    // 3.
    RecentThings aRecent(DesktopWindowItem::getHistoryGroupType(eRow));
    const int iCount = aRecent.count();
    aRows[eRow].reserve(iCount);
    // 4.
    int x = ITEM_LEFT - iHorizontalOffset;
    for (int i = 0; i < iCount; ++i)
    {
        // An entry without a key takes no room, as x moves on only after an icon is made: with
        // keys A, empty, C, the icon of C stands one pitch after A.
        const QString strKey = aRecent.getEntry(i);
        if (strKey.isEmpty())
            continue;
        aRows[eRow].append(createItem(strKey, eRow, x));
        x += ITEM_PITCH;
    }
    distinguishSameTitles(eRow);
    return true;
    QM_GUARD_END(false)
}

// Adds one icon at the front instead of rebuilding the row, so the icons that stay remain the same
// objects. The recent list must hold the new entry already, since its entry 0 is what gets shown.
bool DesktopWindow::addNewFirstItem(DESKTOP_WINDOW_ROW eRow)
{
    QM_GUARD_BEGIN
    // 1.
    if (!isRow(eRow))
    {
        QM_LOG_ERROR(QStringLiteral("Unhandled eType: %1").arg(eRow));
        return false;
    }
    // 2.
    RecentThings aRecent(DesktopWindowItem::getHistoryGroupType(eRow));
    // Nothing was recorded (an object that no list takes): no new icon.
    if (aRecent.count() == 0)
        return false;
    const QString strKey = aRecent.getEntry(0);
    if (strKey.isEmpty())
        return false;
    // 3.
    QList<DesktopWindowItem*>& rRow = aRows[eRow];
    rRow.prepend(createItem(strKey, eRow, NEW_ITEM_LEFT - iHorizontalOffset));
    // 4. The older icon of the same entry goes, the others shift right.
    const QStringList strListKey = DesktopWindowItem::splitKey(strKey);
    int x = NEW_ITEM_LEFT - iHorizontalOffset;
    // The loop header has no step, because removing an icon brings the next one to the same index.
    // With the new A before B, old A and C: B moves one pitch behind the new icon, old A goes at
    // index 2, and C, now at 2, takes the second pitch.
    for (int i = 1; i < rRow.count();)
    {
        DesktopWindowItem* pItem = rRow.at(i);
        if (pItem->showsThis(strListKey))
        {
            rRow.removeAt(i);
            delete pItem;
            continue;
        }
        x += ITEM_PITCH;
        pItem->move(x + (pItem->isSelected() ? 2 : 0), pItem->y());
        ++i;
    }
    // The list keeps at most its own count of entries: the oldest icon goes
    // with the entry that made room for the new one.
    const int iCount = aRecent.count();
    // With 10 entries in the list and 11 icons in the row, one goes from the end. The second test
    // keeps the icon just made even if the list reports none.
    while (rRow.count() > iCount && rRow.count() > 1)
        delete rRow.takeLast();
    distinguishSameTitles(eRow);
    // 5.
    setScrollBarMaximum();
    if (pAppWin)
        pAppWin->myWait(false, QString());
    return true;
    QM_GUARD_END(false)
}

// Puts the file name behind database titles that occur more than once. It looks at the whole row
// after a reload or an addition, because one icon coming or going can make the title of another
// double or single.
void DesktopWindow::distinguishSameTitles(DESKTOP_WINDOW_ROW eRow)
{
    QM_GUARD_BEGIN
    if (eRow != DESKTOP_ROW_RECENT_DATABASES)
        return;
    // Counting has to finish before the first suffix is set: of two icons with one title, the
    // first would otherwise still count 1.
    QHash<QString, int> aTitleCounts;
    for (const DesktopWindowItem* pItem : qAsConst(aRows[eRow]))
        ++aTitleCounts[pItem->getDBTitle()];
    for (DesktopWindowItem* pItem : qAsConst(aRows[eRow]))
    {
        QString strFile = pItem->getDBPathAndFilename();
        // QFileInfo takes a backslash as a separator on Windows only, so the path is brought to
        // slashes first.
        strFile.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // A title that occurs once gets an empty suffix, which clears one left from an earlier
        // double.
        pItem->setTitleSuffix(aTitleCounts.value(pItem->getDBTitle()) > 1 ? QFileInfo(strFile).fileName() : QString());
    }
    QM_GUARD_END_VOID
}

bool DesktopWindow::itemAdded(DESKTOP_WINDOW_ROW eRow)
{
    QM_GUARD_BEGIN
    if (!isRow(eRow))
    {
        QM_LOG_WARN(QStringLiteral("Unhandled eRow: %1").arg(eRow));
        return false;
    }
    return addNewFirstItem(eRow);
    QM_GUARD_END(false)
}

bool DesktopWindow::updateRow(DESKTOP_WINDOW_ROW eRow)
{
    QM_GUARD_BEGIN
    // 1.
    bool bResult = true;
    if (isRow(eRow))
        bResult = reloadItems(eRow);
    else
        QM_LOG_WARN(QStringLiteral("Unhandled eRow: %1").arg(eRow));
    // 2.
    if (!isRow(eRow))
        QM_LOG_WARN(QStringLiteral("Unhandled row: %1").arg(eRow));
    update(0, getIconTop(eRow), width(), ROW_BAND_HEIGHT);
    // 3.
    setScrollBarMaximum();
    return bResult;
    QM_GUARD_END(false)
}

// Renews the icons of a changed photo. The database row is left out because it holds no items. The
// result is also true when neither row shows the item.
bool DesktopWindow::photoChanged(Item* pItem)
{
    QM_GUARD_BEGIN
    bool bResult = true;
    for (DESKTOP_WINDOW_ROW eRow : {DESKTOP_ROW_RECENTLY_VIEWED_ITEMS, DESKTOP_ROW_RECENTLY_DROPPED_ITEMS})
    {
        if (!doesRowContainThisItem(eRow, pItem))
            continue;
        // The recent list hears of the photo first, because reloadItems makes the new icons from
        // that list's entries.
        RecentThings(DesktopWindowItem::getHistoryGroupType(eRow)).photoChanged(pItem);
        // The call stands before the &&, so the second row is reloaded even if the first failed.
        bResult = reloadItems(eRow) && bResult;
        update(0, getIconTop(eRow), width(), ROW_BAND_HEIGHT);
    }
    return bResult;
    QM_GUARD_END(false)
}

bool DesktopWindow::doesRowContainThisItem(DESKTOP_WINDOW_ROW eRow, Item* pItem)
{
    QM_GUARD_BEGIN
    if (!pItem)
    {
        QM_LOG_WARN("pItem is NULL");
        return false;
    }
    switch (eRow)
    {
    case DESKTOP_ROW_RECENT_DATABASES:
        QM_LOG_WARN("eType == DESKTOP_ROW_RECENT_DATABASES, should not be used as the row does not contain items.");
        return false;
    case DESKTOP_ROW_RECENTLY_VIEWED_ITEMS:
    case DESKTOP_ROW_RECENTLY_DROPPED_ITEMS:
        for (const DesktopWindowItem* pIcon : qAsConst(aRows[eRow]))
            if (pIcon->showsThis(pItem))
                return true;
        return false;
    default: QM_LOG_ERROR(QStringLiteral("Unhandled eType: %1").arg(eRow)); return false;
    }
    QM_GUARD_END(false)
}

DesktopWindowItem* DesktopWindow::getSelectedItem(int iRow)
{
    QM_GUARD_BEGIN
    const QList<DesktopWindowItem*>* pRowList = getRowList(iRow);
    if (!pRowList)
        return nullptr;
    for (DesktopWindowItem* pItem : *pRowList)
        if (pItem->isSelected())
            return pItem;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// The item rows are asked before the databases, so a selected database counts only if neither of
// them has a selection.
DesktopWindowItem* DesktopWindow::getCurrentDesktopWindowItem()
{
    QM_GUARD_BEGIN
    for (int iRow : {1, 2, 0})
        if (DesktopWindowItem* pItem = getSelectedItem(iRow))
            return pItem;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// Takes the selection away whatever the flag says; a null pExcept spares no icon. pExcept is not
// selected here: moveFocus and keyPressEvent do that themselves.
void DesktopWindow::selectAll(bool, DesktopWindowItem* pExcept)
{
    QM_GUARD_BEGIN
    for (int iRow = 0; iRow < 3; ++iRow)
        for (DesktopWindowItem* pItem : qAsConst(aRows[iRow]))
            if (pItem != pExcept)
                pItem->setSelected(false);
    QM_GUARD_END_VOID
}

void DesktopWindow::setMouseOverItems(bool, DesktopWindowItem*)
{
    QM_GUARD_BEGIN
    for (int iRow = 0; iRow < 3; ++iRow)
        for (DesktopWindowItem* pItem : qAsConst(aRows[iRow]))
            pItem->setMouseOver(false);
    QM_GUARD_END_VOID
}

// Starts from the first selected icon, searching from the top row down, or from row 0, column 0 if
// there is none. If no icon can be reached, it returns false and leaves the selection as it was.
bool DesktopWindow::moveFocus(int iRowDelta, int iColumnDelta)
{
    QM_GUARD_BEGIN
    // 1.
    int iRow = 0;
    int iColumn = 0;
    bool bFound = false;
    for (int iScan = 0; iScan < 3 && !bFound; ++iScan)
        for (int i = 0; i < aRows[iScan].count(); ++i)
            if (aRows[iScan].at(i)->isSelected())
            {
                iRow = iScan;
                iColumn = i;
                bFound = true;
                break;
            }
    // 2.
    iRow = qBound(0, iRow + iRowDelta, 2);
    // Only the lower bound is applied here; the upper one depends on the row finally reached.
    iColumn = qMax(0, iColumn + iColumnDelta);
    // 3. An empty middle row is jumped over.
    if (aRows[iRow].isEmpty())
    {
        if (iRow != DESKTOP_ROW_RECENTLY_VIEWED_ITEMS)
            return false;
        // The same step once more keeps the direction: down goes from 0 over 1 to 2, up from 2
        // over 1 to 0.
        iRow = qBound(0, iRow + iRowDelta, 2);
        if (aRows[iRow].isEmpty())
            return false;
    }
    // 4.
    iColumn = qMin(iColumn, aRows[iRow].count() - 1);
    // Coming from column 4 into a row of 2 icons, the column has been cut to 1, the last one.
    DesktopWindowItem* pItem = aRows[iRow].at(iColumn);
    selectAll(false, pItem);
    pItem->setSelected(true);
    return ensureVisible(pItem, iRow);
    QM_GUARD_END(false)
}

// Works out from the scroll offset, not from the widgets, which icons are in view. iFirst is the
// first icon wholly inside the window, iLast the last whose right edge is inside. Both stay -1
// when no right edge is inside.
LRange DesktopWindow::getVisibleItems(int iRow)
{
    QM_GUARD_BEGIN
    const QList<DesktopWindowItem*>* pRowList = getRowList(iRow);
    if (!pRowList)
    {
        QM_LOG_WARN("pRowList is NULL");
        return LRange(-1, -1);
    }
    if (pRowList->isEmpty())
    {
        QM_LOG_WARN("pRowList is empty");
        return LRange(-1, -1);
    }
    LRange aRange(-1, -1);
    int x = ITEM_LEFT - iHorizontalOffset;
    for (int i = 0; i < pRowList->count(); ++i, x += ITEM_PITCH)
    {
        const int iRight = x + ITEM_WIDTH;
        if (aRange.iFirst < 0 && x > 0 && iRight < width())
            aRange.iFirst = i;
        if (iRight > 0 && iRight < width())
            aRange.iLast = i;
    }
    return aRange;
    QM_GUARD_END(LRange(-1, -1))
}

// Scrolls only if the icon is out of view. The icon has to be in the given row, since its index
// there decides the direction.
bool DesktopWindow::ensureVisible(DesktopWindowItem* pItem, int iRow)
{
    QM_GUARD_BEGIN
    // 1.
    const QList<DesktopWindowItem*>* pRowList = getRowList(iRow);
    if (!pRowList)
    {
        QM_LOG_WARN("pRowList is NULL");
        return false;
    }
    if (pRowList->isEmpty())
    {
        QM_LOG_WARN("pRowList is empty");
        return false;
    }
    // 2.
    const LRange aVisible = getVisibleItems(iRow);
    if (aVisible.iFirst == -1 && aVisible.iLast == -1)
    {
        // Nothing is in view, so the rows go back to their start. setValue signals only a changed
        // value: with the bar at 0 already, scrollHdl does not run, and arrange has to be called
        // here.
        iHorizontalOffset = 0;
        pScrollBar->setValue(0);
        arrange();
        return true;
    }
    // 3.
    const int i = pRowList->indexOf(pItem);
    // With 2 to 5 in view, icon 7 adds two pitches to the offset and icon 0 takes two off.
    if (i < aVisible.iFirst)
        iHorizontalOffset += (i - aVisible.iFirst) * ITEM_PITCH;
    else if (i > aVisible.iLast)
        iHorizontalOffset += (i - aVisible.iLast) * ITEM_PITCH;
    else
        return true;
    iHorizontalOffset = qMax(0, iHorizontalOffset);
    // 4. The scroll bar's range is the row extent; a value beyond it would
    // be cut, so the range grows first.
    const int iOffset = iHorizontalOffset;
    // iOffset keeps the target meanwhile, as setValue can run scrollHdl, which writes
    // iHorizontalOffset.
    if (pScrollBar->maximum() < iOffset)
        pScrollBar->setMaximum(iOffset);
    pScrollBar->setValue(iOffset);
    iHorizontalOffset = iOffset;
    arrange();
    return true;
    QM_GUARD_END(false)
}

// Places each icon by its index and the offset alone, so it has to run after a change of
// iHorizontalOffset.
void DesktopWindow::arrange()
{
    QM_GUARD_BEGIN
    for (int iRow = 0; iRow < 3; ++iRow)
        for (int i = 0; i < aRows[iRow].count(); ++i)
            aRows[iRow].at(i)->move(ITEM_LEFT - iHorizontalOffset + ITEM_PITCH * i, getIconTop(iRow));
    QM_GUARD_END_VOID
}

int DesktopWindow::getMaxDesktopItemExtend()
{
    QM_GUARD_BEGIN
    int iExtent = 0;
    for (int iRow = 0; iRow < 3; ++iRow)
        if (!aRows[iRow].isEmpty())
            iExtent = qMax(iExtent, aRows[iRow].last()->x());
    return iExtent + ITEM_PITCH;
    QM_GUARD_END(width())
}

void DesktopWindow::setScrollBarMaximum()
{
    QM_GUARD_BEGIN
    const int iExtent = getMaxDesktopItemExtend();
    if (iExtent > width())
    {
        pScrollBar->show();
        pScrollBar->setMaximum(iExtent - width());
    }
    else
    {
        pScrollBar->hide();
    }
    QM_GUARD_END_VOID
}

void DesktopWindow::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QWidget::resizeEvent(pEvent);
    pScrollBar->setGeometry(0, height() - SCROLL_BAR_HEIGHT, width(), SCROLL_BAR_HEIGHT);
    // A page is four fifths of the width, 800 of 1000 pixels, so part of the old view stays
    // visible.
    pScrollBar->setPageStep(static_cast<int>(0.8 * width()));
    // createItem raises each new icon, which could otherwise cover the bar.
    pScrollBar->raise();
    setScrollBarMaximum();
    QM_GUARD_END_VOID
}

// Keeps the icons in step with the bar. It runs for the user's scrolling and for setValue, and
// also when a smaller maximum cuts the bar's value.
void DesktopWindow::scrollHdl(int iNewValue)
{
    QM_GUARD_BEGIN
    iHorizontalOffset = iNewValue;
    arrange();
    QM_GUARD_END_VOID
}

void DesktopWindow::keyPressEvent(QKeyEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pEvent->modifiers() != Qt::NoModifier && pEvent->modifiers() != Qt::KeypadModifier)
    {
        // Arrow keys of the keypad carry KeypadModifier, so that one alone is let through; with
        // Shift or Ctrl the key goes to the base class.
        QWidget::keyPressEvent(pEvent);
        return;
    }
    switch (pEvent->key())
    {
    case Qt::Key_Home:
        // Home leads to the first database icon whichever row has the selection; without databases
        // the selection stays.
        if (!aRows[0].isEmpty())
        {
            DesktopWindowItem* pFirst = aRows[0].first();
            selectAll(false, pFirst);
            pFirst->setSelected(true);
            ensureVisible(pFirst, 0);
        }
        break;
    case Qt::Key_Left: moveFocus(0, -1); break;
    case Qt::Key_Right: moveFocus(0, 1); break;
    case Qt::Key_Up: moveFocus(-1, 0); break;
    case Qt::Key_Down: moveFocus(1, 0); break;
    // Returns before accept(), so the base class decides about the event. Arrow keys and Home are
    // accepted even if the selection could not move.
    default: QWidget::keyPressEvent(pEvent); return;
    }
    pEvent->accept();
    QM_GUARD_END_VOID
}
