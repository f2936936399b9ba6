// What the user does with a table besides editing cells: keys, cursor
// movement, the context menu, drops from outside the program, closing.

#include "Browser/Browser.h"

#include "AppWin/AppWin.h"
#include "Browser/BrowserCell.h"
#include "DBInterfaces/InterfaceType.h"
#include "Functions/Functions.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

// ---- keys and cursor ----

void Browser::keyPressEvent(QKeyEvent* pEvent)
{
    // Home and End on the numeric keypad carry the keypad modifier, so it is masked out for the
    // comparisons with eModifiers. Return is compared with the unmasked modifiers.
    QM_GUARD_BEGIN
    const Qt::KeyboardModifiers eModifiers = pEvent->modifiers() & ~Qt::KeypadModifier;
    const int iLastRow = rowCount() - 1;
    const int iLastColumn = columnCount() - 1;
    // In a table without rows or columns the last index is -1, so the move is skipped. NoUpdate
    // moves the current cell and leaves the selection as it was.
    const auto fnMoveTo = [this](int iRow, int iColumn) {
        if (iRow >= 0 && iColumn >= 0)
            selectionModel()->setCurrentIndex(model()->index(iRow, iColumn), QItemSelectionModel::NoUpdate);
    };
    if (pEvent->matches(QKeySequence::Copy))
        editCopy();
    else if (pEvent->matches(QKeySequence::Cut))
        editCut();
    else if (pEvent->matches(QKeySequence::Paste))
        editPaste();
    else if (pEvent->key() == Qt::Key_Return && pEvent->modifiers() == Qt::NoModifier)
    {
        // With an editor already open, Return starts nothing, but the key still counts as handled
        // and is accepted below.
        if (!isInEditingState())
            editCell();
    }
    else if (pEvent->key() == Qt::Key_Delete)
        editDelete(false);
    else if (pEvent->key() == Qt::Key_Home && eModifiers == Qt::ControlModifier)
        fnMoveTo(0, 0);
    else if (pEvent->key() == Qt::Key_End && eModifiers == Qt::ControlModifier)
        fnMoveTo(iLastRow, iLastColumn);
    else if (pEvent->key() == Qt::Key_Home && eModifiers == Qt::NoModifier)
        fnMoveTo(currentRow(), 0);
    else if (pEvent->key() == Qt::Key_End && eModifiers == Qt::NoModifier)
        fnMoveTo(currentRow(), iLastColumn);
    else if (pEvent->key() == Qt::Key_A && eModifiers == Qt::ControlModifier)
        selectAll(true);
    else
    {
        // The base class takes the remaining keys and asks moveCursor() for the target of the
        // cursor keys. Returning here leaves it to the base class whether the event is accepted.
        QTableWidget::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
    QM_GUARD_END_VOID
}

QModelIndex Browser::moveCursor(CursorAction eCursorAction, Qt::KeyboardModifiers)
{
    // Only computes the target cell; it changes neither the current cell nor the selection. At an
    // edge of the table the position stays as it is, so the returned index is valid whenever the
    // table has cells.
    QM_GUARD_BEGIN
    const int iLastRow = rowCount() - 1;
    const int iLastColumn = columnCount() - 1;
    if (iLastRow < 0 || iLastColumn < 0)
        return QModelIndex();
    // Without a current cell both values are -1 and count as 0. In a table of 5 rows, MoveDown
    // then leads to row 1, not row 0.
    int iRow = qMax(0, currentRow());
    int iColumn = qMax(0, currentColumn());
    switch (eCursorAction)
    {
    case MoveUp:
        if (iRow > 0)
            --iRow;
        break;
    case MoveDown:
        if (iRow < iLastRow)
            ++iRow;
        break;
    case MoveLeft:
        if (iColumn > 0)
            --iColumn;
        break;
    case MoveRight:
        if (iColumn < iLastColumn)
            ++iColumn;
        break;
    case MoveHome:
        iRow = 0;
        iColumn = 0;
        break;
    case MoveEnd:
        iRow = iLastRow;
        iColumn = iLastColumn;
        break;
    case MovePageUp:
    case MovePageDown:
        break;
    // Runs on into the next row: with 4 columns, row 2 column 3 is followed by row 3 column 0. The
    // last cell of the table has no successor and stays.
    case MoveNext:
        if (iColumn < iLastColumn)
            ++iColumn;
        else if (iRow < iLastRow)
        {
            ++iRow;
            iColumn = 0;
        }
        break;
    // The mirror of MoveNext: with 4 columns, row 3 column 0 goes back to row 2 column 3, and the
    // first cell stays.
    case MovePrevious:
        if (iColumn > 0)
            --iColumn;
        else if (iRow > 0)
        {
            --iRow;
            iColumn = iLastColumn;
        }
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unsupported cursor action: %1").arg(eCursorAction));
        break;
    }
    // The view makes it current, with the selection the keys ask for.
    return model()->index(iRow, iColumn);
    QM_GUARD_END(QModelIndex())
}

// ---- context menu ----

QMenu* Browser::createContextMenu()
{
    // Builds the menu for the state of the table at this moment, so it is made anew for each
    // request. The menu is a child of the table; whoever shows it must see to its deletion, or it
    // lives as long as the table.
    QM_GUARD_BEGIN
    QMenu* pMenu = new QMenu(this);
    const auto fnAdd = [pMenu](const QString& strText, const QString& strTip) {
        QAction* pAction = pMenu->addAction(strText);
        if (!strTip.isEmpty())
        {
            pAction->setToolTip(strTip);
            pAction->setStatusTip(strTip);
        }
        return pAction;
    };
    // Null when the current cell belongs to a row that defines a new item, or when there is no
    // current cell. The entries that need an item are then left out, whereas New and Edit stay
    // visible and are only disabled when editing is not possible.
    Item* pCurrent = getCurrentItem();
    const bool bCanEdit = canBeEdited();
    QAction* pNew =
        fnAdd(tr("&New..."), tr("Inserts a new empty row at the beginning where you can define a new entry."));
    pNew->setEnabled(bCanEdit);
    connect(pNew, &QAction::triggered, this, &Browser::defineNewObject);
    pMenu->addSeparator();
    if (pCurrent)
    {
        connect(fnAdd(tr("&Properties..."), tr("Show properties of the current item")), &QAction::triggered, this,
                &Browser::showProperties);
        connect(fnAdd(tr("Show Item &Relations"), QString()), &QAction::triggered, this,
                &Browser::openRelationsGraph);
        if (pOrgaDB && pOrgaDB->getInterfaceType() == INTF_NOTES)
            connect(fnAdd(tr("Open this Item in IBM Notes"), QString()), &QAction::triggered, this,
                    &Browser::openItemInLotusNotes);
    }
    pMenu->addSeparator();
    QAction* pEdit = fnAdd(tr("&Edit..."), tr("Edit the current cell."));
    pEdit->setEnabled(bCanEdit);
    connect(pEdit, &QAction::triggered, this, &Browser::editCell);
    pMenu->addSeparator();
    // Cutting and copying rows needs both a current item and selected rows, since a cell can be
    // current without its row being selected.
    if (pCurrent && areThereSelectedRows())
    {
        connect(fnAdd(tr("Cut Selected Rows"), tr("Cut selected items to the application's clipboard")),
                &QAction::triggered, this, &Browser::slotEditCut);
        connect(fnAdd(tr("Copy Selected Rows"), tr("Copy selected items to the application's clipboard")),
                &QAction::triggered, this, &Browser::slotEditCopy);
    }
    // A current cell without an item stands in a row that defines a new item. qOverload<>() picks
    // the removeEditRow() without parameters, which works on the current row; the other overload
    // takes the edit row to remove.
    if (!pCurrent && currentItem())
        connect(fnAdd(tr("Remove This Row"), tr("Cancel defining this new item.")), &QAction::triggered, this,
                qOverload<>(&Browser::removeEditRow));
    if (isPastePossible())
        connect(fnAdd(tr("Paste"), tr("Paste clipboard content")), &QAction::triggered, this,
                &Browser::slotEditPaste);
    pMenu->addSeparator();
    connect(fnAdd(tr("&Reset"),
                  tr("Reset to standard column sorting, column widths, and navigate to top left cell.")),
            &QAction::triggered, this, &Browser::resetFormatting);
    return pMenu;
    QM_GUARD_END(nullptr)
}

void Browser::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QM_GUARD_BEGIN
    QMenu* pMenu = createContextMenu();
    if (!pMenu)
        return;
    // popup() returns at once, so the menu cannot be deleted here. It deletes itself when it
    // closes; otherwise one more menu would stay with the table after each right click.
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->popup(pEvent->globalPos());
    pEvent->accept();
    QM_GUARD_END_VOID
}

void Browser::showProperties()
{
    QM_GUARD_BEGIN
    Item* pItem = getCurrentItem();
    // The row may define a new item and so have none to show.
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    if (!pAppWin)
        return;
    if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(true))
        pPropertyBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, true, true, -1);
    QM_GUARD_END_VOID
}

void Browser::openRelationsGraph()
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    Item* pItem = getCurrentItem();
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    if (pAppWin)
        pAppWin->startShowItemRelationsTimer(pItem);
    QM_GUARD_END_VOID
}

void Browser::openItemInLotusNotes()
{
    QM_GUARD_BEGIN
    Item* pItem = getCurrentItem();
    if (!pItem)
    {
        QM_WARN_NULL(pItem);
        return;
    }
    if (pAppWin)
        pAppWin->openInLotusNotes(pItem);
    QM_GUARD_END_VOID
}

void Browser::editCell()
{
    // Reached by the Return key and by the context menu. The flag is checked first because Qt
    // prints a warning when it is told to edit a cell that does not allow it.
    QM_GUARD_BEGIN
    if (QTableWidgetItem* pCell = currentItem())
        if (pCell->flags() & Qt::ItemIsEditable)
            editItem(pCell);
    QM_GUARD_END_VOID
}

// ---- drops from outside ----

bool Browser::acceptsDrop(const QMimeData* pMimeData) const
{
    // While the database cannot be changed no drop is taken, whatever it carries. The drag
    // handlers and dropEvent() all ask here, so a new kind of drop has to be added to this test as
    // well as to its handling.
    if (!pMimeData || !canBeEdited())
        return false;
    // Files come as the shell's file name or, as desktops other than
    // Windows drop them, as a list of file URLs.
    return Functions::containsSupportedPictureFile(pMimeData) || Functions::containsVCFile(pMimeData) ||
           Functions::containsSupportedPictureURL(pMimeData) || Functions::containsEmbeddedPictureUrl(pMimeData) ||
           Functions::containsOneOfTheseFileTypes(pMimeData, QStringList(QStringLiteral("url"))) ||
           !Functions::getVCFiles(pMimeData).isEmpty() || !Functions::getSupportedPictureFiles(pMimeData).isEmpty();
}

void Browser::dragEnterEvent(QDragEnterEvent* pEvent)
{
    // source() is set only when the drag began in a widget of this program.
    QM_GUARD_BEGIN
    // Drags inside the program go through the drag pool, never to a table.
    if (pEvent->source() || !acceptsDrop(pEvent->mimeData()))
    {
        pEvent->ignore();
        return;
    }
    pEvent->acceptProposedAction();
    QM_GUARD_END_VOID
}

void Browser::dragMoveEvent(QDragMoveEvent* pEvent)
{
    QM_GUARD_BEGIN
    if (pEvent->source())
    {
        if (itemAt(pEvent->pos()))
            pEvent->accept();
        else
            pEvent->ignore();
        return;
    }
    if (acceptsDrop(pEvent->mimeData()))
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

void Browser::dropEvent(QDropEvent* pEvent)
{
    QM_GUARD_BEGIN
    QTableWidgetItem* pTableWidgetItem = itemAt(pEvent->pos());
    // A cell must lie under the mouse, even for visit cards, which do not depend on the row. A
    // drop below the last row is refused.
    if (!pTableWidgetItem)
    {
        QM_WARN_NULL(pTableWidgetItem);
        pEvent->ignore();
        return;
    }
    if (pEvent->source() || !acceptsDrop(pEvent->mimeData()))
    {
        pEvent->ignore();
        return;
    }
    const QStringList strListVCFiles = Functions::getVCFiles(pEvent->mimeData());
    bool bAccepted = false;
    // Visit cards go first: when the data holds both cards and pictures, only the cards are
    // handled and the row's item gets no picture.
    if (!strListVCFiles.isEmpty())
        bAccepted = dropVisitCardFiles(strListVCFiles);
    else
        bAccepted = dropOnRow(pEvent, rowAt(pEvent->pos().y()));
    // The answer tells the source of the drag whether its data was taken, so it follows the result
    // of the handling and not merely the kind of data.
    if (bAccepted)
        pEvent->acceptProposedAction();
    else
        pEvent->ignore();
    QM_GUARD_END_VOID
}

bool Browser::dropOnRow(QDropEvent* pEvent, int iRow)
{
    QM_GUARD_BEGIN
    // An edit row has no item to take a picture.
    Item* pItem = iRow >= 0 ? getItem(iRow) : nullptr;
    // The false makes dropEvent() ignore the event.
    if (!pItem)
        return false;
    const QMimeData* pMimeData = pEvent->mimeData();
    // Picture files are tried first, then picture URLs, then the URL inside a dropped URL file.
    // The first one the item takes ends the search, so a drop sets at most one: if the first of
    // three files is refused and the second taken, the third is not tried.
    for (const QString& strFile : Functions::getSupportedPictureFiles(pMimeData))
        if (pItem->dropPictureFile(strFile))
            return true;
    for (const QUrl& aUrl : Functions::getPictureURLs(pMimeData))
        if (pItem->dropPictureURL(aUrl))
            return true;
    const QUrl aUrl = Functions::getUrlFromLocalUrlFile(pMimeData);
    return aUrl.isValid() && Functions::isSupportedPictureUrl(aUrl) && pItem->dropPictureURL(aUrl);
    QM_GUARD_END(false)
}

bool Browser::dropVisitCardFiles(const QStringList& strListFiles)
{
    QM_GUARD_BEGIN
    if (strListFiles.isEmpty())
    {
        QM_WARN_EMPTY(strListFiles);
        return false;
    }
    if (!pOrgaDB)
    {
        QM_WARN_NULL(pOrgaDB);
        return false;
    }
    // The cards go to the database as a whole, not to a row; its result decides whether the drop
    // is accepted.
    return pOrgaDB->dropVisitCardFiles(strListFiles);
    QM_GUARD_END(false)
}

// ---- closing ----

void Browser::closeEvent(QCloseEvent* pEvent)
{
    // Rows that define new items exist only in this table until they are created, so closing would
    // lose them. The user is asked only when there are such rows.
    QM_GUARD_BEGIN
    if (listBrowserEditRows.isEmpty())
    {
        QTableWidget::closeEvent(pEvent);
        return;
    }
    AppWin::endWait();
    const QMessageBox::StandardButton eAnswer =
        Prompter::question(this, tr("Cancel Defining New Item(s)?"),
                           tr("You are defining one or more new items.\n\nShall they be discarded?"),
                           QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    // Anything but Ok keeps the table open with its pending rows, including closing the question
    // without an answer.
    if (eAnswer != QMessageBox::Ok)
    {
        pEvent->ignore();
        return;
    }
    // Takes the table rows out before it deletes their edit rows, and leaves the list empty, so a
    // further close event would not ask again.
    deleteAllEditRows();
    pEvent->accept();
    QM_GUARD_END_VOID
}
