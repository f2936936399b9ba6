/*
 * Turns the selected rows of the tool window into a drag. A row carries under Qt::UserRole either
 * a pointer to its object or a text key; guardItems adds a guarded pointer to the rows of items,
 * through which itemOf later reads them. startDrag leads to startDragOfSelection, where
 * fillDragPool puts the selection into the main window's drag pool according to the window's kind
 * and supplies the cursors. The drag itself carries empty mime data, so the pool is what holds the
 * dragged objects.
 */
#include "DragAndDrop/DragListWidget.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragExecutor.h"
#include "DragAndDrop/DragListDlg.h"
#include "DragAndDrop/DragPool.h"
#include "Items/Item.h"
#include "log4cxx/LogMacros.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>

DragListWidget::DragListWidget(DragListDlg* pNewDragListDlg) : QListWidget(pNewDragListDlg), pDragListDlg(pNewDragListDlg)
{
    QM_GUARD_BEGIN
    setAttribute(Qt::WA_NoSystemBackground);
    // With these two attributes Qt does not fill the background before a paint event, so the
    // painting has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QM_GUARD_END_VOID
}

// Tells a header row from an entry by its text alone, in the form that headerText builds, such as
// "NAMES:" with its quotes.
bool DragListWidget::isAddressbook(const QString& strText)
{
    return strText.startsWith(QLatin1Char('"')) && strText.endsWith(QLatin1String(":\""));
}

void* DragListWidget::pointerOf(const QListWidgetItem* pEntry)
{
    if (!pEntry)
        return nullptr;
    const QVariant aData = pEntry->data(Qt::UserRole);
    // Rows of address books hold a text here, so the type is checked before the value is taken as
    // a pointer.
    return aData.userType() == QMetaType::VoidStar ? aData.value<void*>() : nullptr;
}

// Reads the guard and not the plain pointer. QPointer turns null when its object is deleted, so a
// row whose item is gone gives null and not a dangling address. Rows that guardItems has not
// handled give null as well.
Item* DragListWidget::itemOf(const QListWidgetItem* pEntry)
{
    if (!pEntry)
        return nullptr;
    const QVariant aGuard = pEntry->data(GUARDED_ITEM_ROLE);
    if (!aGuard.isValid())
        return nullptr;
    return qobject_cast<Item*>(aGuard.value<QPointer<QObject>>().data());
}

// Has to run after a fill while the listed items still exist, because it turns the stored
// addresses into objects again.
void DragListWidget::guardItems()
{
    QM_GUARD_BEGIN
    // Only rows of items get a guard; countries and languages are not items
    // and live as long as the program.
    for (int iRow = 0; iRow < count(); ++iRow)
    {
        QListWidgetItem* pEntry = item(iRow);
        void* pPointer = pointerOf(pEntry);
        if (!pPointer || pDragListDlg->getMode() == DRAG_MODE_COUNTRIES ||
            pDragListDlg->getMode() == DRAG_MODE_LANGUAGES)
            continue;
        // A void pointer may only be cast back to the type it was made from. It therefore goes to
        // Item first and from there to QObject; a direct cast could give a wrong address.
        pEntry->setData(GUARDED_ITEM_ROLE,
                        QVariant::fromValue(QPointer<QObject>(static_cast<QObject*>(static_cast<Item*>(pPointer)))));
    }
    QM_GUARD_END_VOID
}

// Either target may be null when the caller does not want that part. On failure both targets keep
// what they held before.
bool DragListWidget::myGetEntry(int iRow, QString* pStrText, QString* pStrData) const
{
    QM_GUARD_BEGIN
    if (iRow < 0 || iRow >= count())
    {
        QM_LOG_WARN(QStringLiteral("iRow is out of range: %L1").arg(iRow));
        return false;
    }
    const QListWidgetItem* pEntry = item(iRow);
    if (!pEntry)
    {
        QM_LOG_WARN("pListWidgetItem is NULL");
        return false;
    }
    if (pStrText)
        *pStrText = pEntry->text();
    if (pStrData)
        *pStrData = pEntry->data(Qt::UserRole).toString();
    return true;
    QM_GUARD_END(false)
}

// Rows whose item has been deleted are left out, so the list can be shorter than the selection.
// The number on the drag cursor comes from this list.
QList<Item*> DragListWidget::getSelectedItemsAsList() const
{
    QM_GUARD_BEGIN
    QList<Item*> aListItems;
    for (const QListWidgetItem* pEntry : selectedItems())
        if (Item* pItem = itemOf(pEntry))
            aListItems.append(pItem);
    return aListItems;
    QM_GUARD_END(QList<Item*>())
}

// The cast relies on the window listing languages; with rows of another kind the pointers would be
// of the wrong type.
QList<Language*> DragListWidget::getSelectedLanguagesAsList() const
{
    QM_GUARD_BEGIN
    QList<Language*> aListLanguages;
    for (const QListWidgetItem* pEntry : selectedItems())
        if (void* pPointer = pointerOf(pEntry))
            aListLanguages.append(static_cast<Language*>(pPointer));
    return aListLanguages;
    QM_GUARD_END(QList<Language*>())
}

// The country list allows one selected row, so the first is the whole selection. Null means that
// nothing is selected.
Country* DragListWidget::getSelectedCountry() const
{
    QM_GUARD_BEGIN
    const QList<QListWidgetItem*> aListSelected = selectedItems();
    return aListSelected.isEmpty() ? nullptr : static_cast<Country*>(pointerOf(aListSelected.first()));
    QM_GUARD_END(nullptr)
}

// Appends one name and one key per row, so the two lists stay equally long and belong together by
// index. Nothing selected is no error: the result is true and the caller has to look whether the
// lists are empty.
bool DragListWidget::addSelectedItems(QStringList* pStrListNames, QStringList* pStrListKeys) const
{
    QM_GUARD_BEGIN
    if (!pStrListNames || !pStrListKeys)
    {
        QM_LOG_NULL(pStrListNames);
        return false;
    }
    for (const QListWidgetItem* pEntry : selectedItems())
    {
        QString strName;
        int iNumber = -1;
        // Every key carries its own row's rest, never that of an earlier row.
        QString strRest;
        if (const Item* pItem = itemOf(pEntry))
        {
            strName = pItem->getName(false, false, false);
            iNumber = pItem->getNoteID();
        }
        else
        {
            strName = pEntry->text();
            // The data "2314;names.nsf" gives the number 2314 and the rest "names.nsf", and so the
            // same key again. Data that does not start with a number gives -1, and without a
            // semicolon the key is "-1;".
            const QString strData = pEntry->data(Qt::UserRole).toString();
            bool bOk = false;
            const int iParsed = strData.section(QLatin1Char(';'), 0, 0).toInt(&bOk);
            iNumber = bOk ? iParsed : -1;
            strRest = strData.section(QLatin1Char(';'), 1, 1);
        }
        // A row is dropped only when it has neither a name nor a positive number; one of the two
        // is enough to identify it.
        if (strName.isEmpty() && iNumber <= 0)
            continue;
        pStrListNames->append(strName);
        pStrListKeys->append(QString::number(iNumber) + QLatin1Char(';') + strRest);
    }
    return true;
    QM_GUARD_END(false)
}

// Gathers the entries of a whole book, opening it first if need be. The keys are passed on as
// stored, since the rows already hold them in the form of number and book.
bool DragListWidget::getThisAddressBookAsStringLists(int iRow, QStringList* pStrListNames, QStringList* pStrListKeys)
{
    QM_GUARD_BEGIN
    if (!pStrListNames || !pStrListKeys)
    {
        QM_LOG_NULL(pStrListNames);
        return false;
    }
    QString strTitle;
    QString strName;
    // The result need not be tested: for a bad row the title stays empty and the next check ends
    // the call.
    myGetEntry(iRow, &strTitle, &strName);
    if (strTitle.isEmpty())
    {
        QM_LOG_WARN("strAddressbookTitle is empty");
        return false;
    }
    int iHeader = iRow;
    if (!pDragListDlg->isAddressbookOpen(strTitle, strName))
    {
        if (!pDragListDlg->openAddressbook(strTitle, strName))
        {
            QM_LOG_ERROR(QStringLiteral("Addressbook could not be loaded: ") + strTitle + QStringLiteral(", path: ") +
                         strName);
            return false;
        }
        // Opening a book closes the other one and rebuilds the list, so the old row number no
        // longer holds. With 50 entries open under a first header at row 0, the second header
        // stood at row 51; afterwards it is at row 1 and its own entries start at row 2.
        const QList<QListWidgetItem*> aListFound = findItems(strTitle, Qt::MatchExactly);
        if (aListFound.isEmpty())
        {
            QM_LOG_WARN(QStringLiteral("Not found after reopening: ") + strTitle);
            return false;
        }
        iHeader = row(aListFound.first());
    }
    // The book's entries reach to the next header or to the end of the list.
    for (int iEntry = iHeader + 1; iEntry < count(); ++iEntry)
    {
        QString strText;
        QString strData;
        if (!myGetEntry(iEntry, &strText, &strData) || isAddressbook(strText))
            break;
        pStrListNames->append(strText);
        pStrListKeys->append(strData);
    }
    return true;
    QM_GUARD_END(false)
}

// Replaces the drag that Qt would build from the rows' own data; the offered actions are not used.
void DragListWidget::startDrag(Qt::DropActions)
{
    startDragOfSelection();
}

// Returns true only when the pool has accepted something to drop; on false no drag starts. The
// main window and its pool must exist, which the caller has checked.
bool DragListWidget::fillDragPool(const QListWidgetItem* pCurrent, QCursor* pMoveCursor, QCursor* pCopyCursor)
{
    OrganizationDB* pOrgaDB = pDragListDlg->getOrgaDB();
    DragPool* pDragPool = pAppWin->getDragPool();
    // Read for every kind, but only the five item kinds below use it. The other kinds collect
    // texts, a country or languages of their own.
    const QList<Item*> aListItems = getSelectedItemsAsList();
    const int iItems = aListItems.count();
    const int eMode = pDragListDlg->getMode();
    QStringList strListNames;
    QStringList strListKeys;
    switch (eMode)
    {
    case DRAG_MODE_DEPARTMENTS:
        *pMoveCursor = pAppWin->getCursorDepartments(iItems, false);
        *pCopyCursor = pAppWin->getCursorDepartments(iItems, true);
        return pDragPool->insertItems(pOrgaDB, DP_DEPARTMENTS, aListItems, QPoint());
    case DRAG_MODE_WORKGROUPS:
        *pMoveCursor = pAppWin->getCursorWorkgroups(iItems, false);
        *pCopyCursor = pAppWin->getCursorWorkgroups(iItems, true);
        return pDragPool->insertItems(pOrgaDB, DP_WORKGROUPS, aListItems, QPoint());
    case DRAG_MODE_PERSONS:
        *pMoveCursor = pAppWin->getCursorPersons(iItems, false);
        *pCopyCursor = pAppWin->getCursorPersons(iItems, true);
        return pDragPool->insertItems(pOrgaDB, DP_PERSONS, aListItems, QPoint());
    case DRAG_MODE_ROLES:
        *pMoveCursor = pAppWin->getCursorRoles(iItems, false);
        *pCopyCursor = pAppWin->getCursorRoles(iItems, true);
        return pDragPool->insertItems(pOrgaDB, DP_ROLES, aListItems, QPoint());
    case DRAG_MODE_MATERIALS:
        *pMoveCursor = pAppWin->getCursorMaterials(iItems, false);
        *pCopyCursor = pAppWin->getCursorMaterials(iItems, true);
        return pDragPool->insertItems(pOrgaDB, DP_MATERIALS, aListItems, QPoint());
    case DRAG_MODE_ADDRESSBOOK_PERSONS:
    case DRAG_MODE_ADDRESSBOOK_WORKGROUPS:
    {
        // Dragging a header means the whole book, whatever else is selected. If the book has to be
        // opened for this, the list is rebuilt and pCurrent is deleted, so it must not be used
        // after this branch.
        if (isAddressbook(pCurrent->text()))
            getThisAddressBookAsStringLists(row(pCurrent), &strListNames, &strListKeys);
        else
            addSelectedItems(&strListNames, &strListKeys);
        const bool bPersons = eMode == DRAG_MODE_ADDRESSBOOK_PERSONS;
        const int iNames = strListNames.count();
        *pMoveCursor = bPersons ? pAppWin->getCursorPersons(iNames, false) : pAppWin->getCursorWorkgroups(iNames, false);
        *pCopyCursor = bPersons ? pAppWin->getCursorPersons(iNames, true) : pAppWin->getCursorWorkgroups(iNames, true);
        // The emptiness test comes first, so an empty book or selection never reaches the pool.
        return !strListNames.isEmpty() &&
               pDragPool->insertStrings(pOrgaDB, bPersons ? DP_ADDRESS_BOOK_PERSONS : DP_ADDRESS_BOOK_WORKGROUPS,
                                        strListNames, strListKeys, QPoint());
    }
    case DRAG_MODE_KEYWORDS:
    case DRAG_MODE_CATEGORIES:
        addSelectedItems(&strListNames, &strListKeys);
        *pMoveCursor = pAppWin->getCursorTags(strListNames.count(), false);
        *pCopyCursor = pAppWin->getCursorTags(strListNames.count(), true);
        return !strListNames.isEmpty() &&
               pDragPool->insertStrings(pOrgaDB, eMode == DRAG_MODE_KEYWORDS ? DP_KEYWORDS : DP_CATEGORIES,
                                        strListNames, strListKeys, QPoint());
    case DRAG_MODE_COUNTRIES:
    {
        // Without a selected country there is nothing to drop.
        Country* pCountry = getSelectedCountry();
        if (!pCountry)
            return false;
        *pMoveCursor = pAppWin->getCursorCountry(false);
        *pCopyCursor = pAppWin->getCursorCountry(true);
        return pDragPool->setCountry(pCountry);
    }
    case DRAG_MODE_LANGUAGES:
    {
        const QList<Language*> aListLanguages = getSelectedLanguagesAsList();
        *pMoveCursor = pAppWin->getCursorLanguages(aListLanguages.count(), false);
        *pCopyCursor = pAppWin->getCursorLanguages(aListLanguages.count(), true);
        return !aListLanguages.isEmpty() && pDragPool->insertLanguages(aListLanguages);
    }
    default:
        // A drag with whatever an earlier drag left in the pool would drop
        // the wrong things: none starts.
        QM_LOG_WARN(QStringLiteral("Unhandled DRAG_xxx: ") + QString::number(eMode));
        return false;
    }
}

// Runs a drag from start to end. Since the event loop runs during the drag, what is needed
// afterwards is read before it, and the main window is tested again after it.
void DragListWidget::startDragOfSelection()
{
    QM_GUARD_BEGIN
    QListWidgetItem* pCurrent = currentItem();
    if (!pCurrent || !pAppWin || !pAppWin->getDragPool())
        return;
    // A database is required for every kind, even for countries and languages.
    if (!pDragListDlg->getOrgaDB())
    {
        QM_LOG_ERROR("pOrgaDB is nothing");
        return;
    }
    // Held by an object, the flag is cleared on each way out from here, also after an exception.
    // The destructor tests pAppWin because the main window may go away during the drag.
    struct DragFlag
    {
        DragFlag() { pAppWin->bDragInProgress = true; }
        ~DragFlag()
        {
            if (pAppWin)
                pAppWin->bDragInProgress = false;
        }
    } aDragFlag;
    QCursor aMoveCursor;
    QCursor aCopyCursor;
    if (fillDragPool(pCurrent, &aMoveCursor, &aCopyCursor))
    {
        // The window, and this list with it, can be destroyed while the drag runs. The code after
        // the drag therefore works with these local values and the guarded pointer and touches no
        // member.
        const QPointer<DragListDlg> pWindow(pDragListDlg);
        const int eModeAtStart = pDragListDlg->getMode();
        OrganizationDB* pOrgaDB = pDragListDlg->getOrgaDB();
        auto* pDrag = new QDrag(pDragListDlg);
        pDrag->setMimeData(new QMimeData);
        pDrag->setDragCursor(aMoveCursor.pixmap(), Qt::MoveAction);
        pDrag->setDragCursor(aCopyCursor.pixmap(), Qt::CopyAction);
        const Qt::DropAction eResult = DragExecutor::exec(pDrag, Qt::MoveAction, Qt::MoveAction);
        // The drag is a child of the window. If the window is gone, it has already deleted the
        // drag, and deleting it again would touch freed memory.
        if (pWindow)
            pDrag->deleteLater();
        // A drop may have changed the department tree.
        if (pWindow && eResult != Qt::IgnoreAction && eModeAtStart == DRAG_MODE_DEPARTMENTS)
            pWindow->updateEntries(DRAG_MODE_NONE, pOrgaDB, false, false, false, false, false, false);
    }
    // Reached after a drop, after a cancelled drag and also when fillDragPool refused, because
    // filling may have put something into the pool already.
    if (pAppWin && pAppWin->getDragPool())
        pAppWin->getDragPool()->clearDatabaseConnections();
    QM_GUARD_END_VOID
}
