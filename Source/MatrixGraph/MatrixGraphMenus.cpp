// The two context menus of the perspective graph (the canvas and a text
// box), built afresh for every right click, and the slots behind the
// entries that open pages and tools. A database that cannot be saved gets
// no entry that changes the grid, its boxes or its items.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "DragAndDrop/DragListDlg.h"
#include "Graph/MenuEntry.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

#include <memory>

namespace
{
// Gives the path of a menu picture in the Qt resources: "Rotate90.png" becomes
// ":/images/win/Menu/Resources/Rotate90.png". The name must be Latin-1.
QString menuIcon(const char* pszFile)
{
    return QStringLiteral(":/images/win/Menu/Resources/") + QLatin1String(pszFile);
}
} // namespace

// Builds the canvas menu. aPos, in widget coordinates, decides only whether the Notes entry
// appears; the slots are not given it. The workspace is the menu's parent, so a caller that does
// not delete the menu after use leaves it there until the workspace itself goes.
QMenu* MatrixGraphWorkspace::createPopupMenu(const QPoint& aPos)
{
    QM_GUARD_BEGIN
    auto* pMenu = new QMenu(this);
    // Asked once, so that the two blocks of editing entries below agree.
    const bool bEdit = canBeEdited();
    // The method has a second form with arguments, so qOverload<> names the one without, which
    // also opens a hidden box. The bool that triggered sends is dropped.
    connect(MenuEntry::add(pMenu, tr("&Properties..."), tr("Change appearance of the persepctive graph")),
            &QAction::triggered, this, qOverload<>(&MatrixGraphWorkspace::showCurrentItemInPropertyBox));
    pMenu->addSeparator();
    // The test looks at the cell under aPos, but openItemInLotusNotes opens the item of the focus
    // cell. The two are the same only if the focus has been moved to the clicked cell before the
    // entry is chosen.
    if (isLotusNotesDatabase() && isAnItemAtThisPosition(aPos))
        connect(MenuEntry::add(pMenu, tr("Open this Item in IBM Notes")), &QAction::triggered, this,
                &MatrixGraphWorkspace::openItemInLotusNotes);
    // Offered for empty cells too: openRelationsGraph finds out itself whether there is something
    // to show.
    connect(MenuEntry::add(pMenu, tr("Show Item &Relations")), &QAction::triggered, this,
            &MatrixGraphWorkspace::openRelationsGraph);
    pMenu->addSeparator();
    if (bEdit)
    {
        connect(MenuEntry::add(pMenu, tr("Create Text Box..."),
                               tr("Create a text box to enter a plain text or show a picture.")),
                &QAction::triggered, this, qOverload<>(&MatrixGraphWorkspace::createTextBox));
        connect(MenuEntry::add(pMenu, tr("Add a Picture Box..."), tr("Create a box which shows a picture.")),
                &QAction::triggered, this, &MatrixGraphWorkspace::createPictureBox);
        pMenu->addSeparator();
        connect(MenuEntry::add(pMenu, tr("Clear Perspective"),
                               tr("Remove all items from the perspective. Please be careful, there will be no undo "
                                  "functionality.")),
                &QAction::triggered, this, &MatrixGraphWorkspace::clearMatrix);
        // Inside the block, so that a menu without the editing entries does not get two separators
        // in a row.
        pMenu->addSeparator();
    }
    connect(MenuEntry::add(pMenu, tr("Highlight..."), tr("Highlight where an item is involved or related to.")),
            &QAction::triggered, this, &MatrixGraphWorkspace::showHighlightProperties);
    if (isFilterUsed())
        connect(MenuEntry::add(pMenu, tr("Clear Highlight"),
                               tr("Clears the filtered view and shows all items in regular shape.")),
                &QAction::triggered, this, &MatrixGraphWorkspace::resetFilter);
    pMenu->addSeparator();
    connect(MenuEntry::add(pMenu, tr("Import..."), tr("Clear the perspective and/or import items")),
            &QAction::triggered, this, &MatrixGraphWorkspace::showImportProperties);
    pMenu->addSeparator();
    connect(MenuEntry::add(pMenu, tr("Copy as &Picture"), tr("Copy the graphic to system wide clipboard")),
            &QAction::triggered, this, &MatrixGraphWorkspace::copyMatrixGraphicToClipboard);
    pMenu->addSeparator();
    if (bEdit)
    {
        // addMenu makes the submenu a child of pMenu, so the submenus go when the menu is deleted.
        QMenu* pRow = pMenu->addMenu(tr("Row..."));
        connect(MenuEntry::add(pRow, tr("Insert"), tr("Insert an empty row below the current one")),
                &QAction::triggered, this, &MatrixGraphWorkspace::insertNewRow);
        connect(MenuEntry::add(pRow, tr("Append"), tr("Append an empty row at the top")), &QAction::triggered, this,
                &MatrixGraphWorkspace::appendRow);
        connect(MenuEntry::add(pRow, tr("Clear..."), tr("Empty the current row")), &QAction::triggered, this,
                &MatrixGraphWorkspace::clearCurrentRow);
        connect(MenuEntry::add(pRow, tr("Delete..."), tr("Delete the current row")), &QAction::triggered, this,
                &MatrixGraphWorkspace::deleteCurrentRow);
        QMenu* pColumn = pMenu->addMenu(tr("Column..."));
        connect(MenuEntry::add(pColumn, tr("Insert"), tr("Insert an empty column left of the current one")),
                &QAction::triggered, this, &MatrixGraphWorkspace::insertNewColumn);
        connect(MenuEntry::add(pColumn, tr("Append"), tr("Append an empty column at the right")),
                &QAction::triggered, this, &MatrixGraphWorkspace::appendColumn);
        connect(MenuEntry::add(pColumn, tr("Clear..."), tr("Empty the current column")), &QAction::triggered, this,
                &MatrixGraphWorkspace::clearCurrentColumn);
        connect(MenuEntry::add(pColumn, tr("Delete..."), tr("Delete the current column")), &QAction::triggered,
                this, &MatrixGraphWorkspace::deleteCurrentColumn);
        pMenu->addSeparator();
        QMenu* pRotate = pMenu->addMenu(tr("Rotate..."));
        // tr reads the literal as UTF-8, so this file has to be saved in that encoding for the
        // degree sign to show.
        connect(MenuEntry::add(pRotate, tr("90°"), tr("Rotate content by 90°"), menuIcon("Rotate90.png")),
                &QAction::triggered, this, &MatrixGraphWorkspace::rotate90);
        connect(MenuEntry::add(pRotate, tr("180°"), tr("Rotate content by 180°"), menuIcon("Rotate180.png")),
                &QAction::triggered, this, &MatrixGraphWorkspace::rotate180);
        connect(MenuEntry::add(pRotate, tr("270°"), tr("Rotate content by 270°"), menuIcon("Rotate270.png")),
                &QAction::triggered, this, &MatrixGraphWorkspace::rotate270);
        pMenu->addSeparator();
        QMenu* pMirror = pMenu->addMenu(tr("Mirror..."));
        connect(MenuEntry::add(pMirror, tr("Horizontally"), tr("Mirror content horizontally"),
                               menuIcon("MirrorHorizontally.png")),
                &QAction::triggered, this, &MatrixGraphWorkspace::mirrorHorizontally);
        connect(MenuEntry::add(pMirror, tr("Vertically"), tr("Mirror content vertically"),
                               menuIcon("MirrorVertically.png")),
                &QAction::triggered, this, &MatrixGraphWorkspace::mirrorVertically);
        connect(MenuEntry::add(pMirror, tr("Interchange rows and columns"), QString(), menuIcon("MirrorDiag.png")),
                &QAction::triggered, this, &MatrixGraphWorkspace::mirrorDiag);
        pMenu->addSeparator();
        connect(MenuEntry::add(pMenu, tr("&Shrink to Fit..."),
                               tr("Remove empty rows on top and empty columns on the right")),
                &QAction::triggered, this, &MatrixGraphWorkspace::shrinkToFit);
        pMenu->addSeparator();
    }
    // In a menu text && shows one ampersand, while the single & before Drag makes D the shortcut
    // key.
    connect(MenuEntry::add(pMenu, tr("Open a &Drag && Drop Tool"), tr("Display a list box for fast drag & drop "
                                                                       "insertions")),
            &QAction::triggered, this, &MatrixGraphWorkspace::openADragAndDropTool);
    return pMenu;
    QM_GUARD_END(nullptr)
}

// Builds the menu of the current text box. It can come out empty: when the property box already
// shows this box and the database cannot be edited, neither entry is added. The caller has to test
// for that.
QMenu* MatrixGraphWorkspace::createTextBoxPopupMenu()
{
    QM_GUARD_BEGIN
    auto* pMenu = new QMenu(this);
    if (!isPropertyBoxShowingThis(pCurrentTextBox))
    {
        connect(MenuEntry::add(pMenu, tr("&Properties..."), tr("Edit text box")), &QAction::triggered, this,
                qOverload<>(&MatrixGraphWorkspace::showCurrentItemInPropertyBox));
        pMenu->addSeparator();
    }
    // qOverload<> is needed here because deleteTextBox also exists with the box to delete as its
    // argument.
    if (canBeEdited())
        connect(MenuEntry::add(pMenu, tr("Delete"), tr("Delete this text box")), &QAction::triggered, this,
                qOverload<>(&MatrixGraphWorkspace::deleteTextBox));
    return pMenu;
    QM_GUARD_END(nullptr)
}

void MatrixGraphWorkspace::executePopupMenu(const QPoint& aPos)
{
    // The pointer deletes the menu at the end of the call. exec returns only when the menu is
    // closed and the chosen slot has run, so nothing needs the menu by then; without the deletion
    // each right click would leave another child with the workspace.
    QM_GUARD_BEGIN
    std::unique_ptr<QMenu> pMenu(createPopupMenu(aPos));
    // exec wants screen coordinates, while aPos is relative to the widget.
    if (pMenu)
        pMenu->exec(mapToGlobal(aPos));
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::executeTextBoxPopupMenu(const QPoint& aPos)
{
    QM_GUARD_BEGIN
    std::unique_ptr<QMenu> pMenu(createTextBoxPopupMenu());
    // Without the test for entries, a box already shown in the property box of a read-only
    // database would open a blank menu.
    if (pMenu && !pMenu->isEmpty())
        pMenu->exec(mapToGlobal(aPos));
    QM_GUARD_END_VOID
}

// ---- pages and tools ----

void MatrixGraphWorkspace::showDatabaseProperties()
{
    QM_GUARD_BEGIN
    if (PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr)
        pPropertyBox->setMode(PROP_DATABASE, true, -1);
    QM_GUARD_END_VOID
}

// Opens the property box at one of the graph's pages; showCurrentItemInPropertyBox passes -1 in
// that place instead. The 3 and 2 passed by the two methods below have to match the box's
// numbering of these pages.
void MatrixGraphWorkspace::showGraphPage(int iPage)
{
    QM_GUARD_BEGIN
    PropertyBox* pPropertyBox = pAppWin ? pAppWin->getPropertyBox(true) : nullptr;
    if (pPropertyBox && pMatrixGraph)
        pPropertyBox->setMode(pMatrixGraph, true, true, iPage);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::showImportProperties()
{
    showGraphPage(3);
}

void MatrixGraphWorkspace::showHighlightProperties()
{
    showGraphPage(2);
}

void MatrixGraphWorkspace::closeMatrixGraph()
{
    if (pMatrixGraph)
        pMatrixGraph->close();
}

void MatrixGraphWorkspace::openADragAndDropTool()
{
    QM_GUARD_BEGIN
    DragListDlg* pTool = pAppWin ? pAppWin->createNewDragDropBoxInstance(pOrgaDB) : nullptr;
    // The pointer is null also when there is no main window, so the warning covers both cases.
    if (!pTool)
    {
        QM_LOG_WARN("There is not enough memory to open another Drag&Drop tool.");
        return;
    }
    // The new tool gets its mode only here, after it was created: it starts with
    // DRAG_MODE_WORKGROUPS on this workspace's database.
    pTool->setMode(DRAG_MODE_WORKGROUPS, pOrgaDB);
    QM_GUARD_END_VOID
}
