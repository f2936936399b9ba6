/*
 * Lets the user select workgroup types in a list and passes the complete selection to the database
 * after each change, so OK has nothing left to store. Two copies of the opening state are kept:
 * one is what the list showed, for Reset, the other what the database really held, for Cancel. The
 * buttons change the list with its signals blocked and then call selectHdl once themselves. The
 * window size is kept in the settings from one use to the next.
 */
#include "Dialogs/DlgSelectGroupTypes.h"

#include "Functions/Placed.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>

QString DlgSelectGroupTypes::sizeKey()
{
    return QStringLiteral("Windows") + QStringLiteral("/DlgSelectGroupTypes/size");
}

DlgSelectGroupTypes::DlgSelectGroupTypes(QWidget* pParent, OrganizationDB* pNewOrgaDB)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    setObjectName(QStringLiteral("DlgSelectGroupTypes"));
    setWindowTitle(tr("Select Group Types to Highlight"));
    setMinimumSize(200, 150);
    setSizeGripEnabled(true);

    pListWidget = placed(new QListWidget(this), 2, 2, 211, 246);
    pListWidget->setSortingEnabled(true);
    pListWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pListWidget->setAlternatingRowColors(true);
    pButtonSelectAll = placed(new QPushButton(tr("&Select all"), this), 219, 33, 92, 23);
    pButtonDeselectAll = placed(new QPushButton(tr("&Deselect all"), this), 219, 66, 92, 23);
    pButtonReset = placed(new QPushButton(tr("&Reset"), this), 219, 107, 92, 23);
    pButtonCancel = placed(
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this), 219, 172, 92, 23);
    pButtonOK = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this), 219,
                       205, 92, 23);
    pButtonOK->setFocus();

    resize(296, 253);
    // The size stored by the destructor last time, or the default at first use; the minimum size
    // set above still bounds it.
    resize(QSettings().value(sizeKey(), QSize(296, 253)).toSize());

    if (pOrgaDB)
    {
        strListDatabaseOpening = pOrgaDB->getHighlightedGroupTypes();
        strListOpening = strListDatabaseOpening;
        // Nothing highlighted means every type is shown: the dialog says so
        // by selecting them all, without changing the database's list.
        if (strListOpening.isEmpty())
            strListOpening = pOrgaDB->getWorkgroupTypeDisplayStrings();
        // The rows must exist before selectEntries runs, as it finds the types by the text of
        // their rows.
        pOrgaDB->addWorkgroupTypes(pListWidget, false);
    }
    else
        QM_LOG_NULL(pOrgaDB);
    selectEntries(strListOpening);

    connect(pButtonSelectAll, &QPushButton::clicked, this, &DlgSelectGroupTypes::selectAllHdl);
    connect(pButtonDeselectAll, &QPushButton::clicked, this, &DlgSelectGroupTypes::deselectHdl);
    connect(pButtonReset, &QPushButton::clicked, this, &DlgSelectGroupTypes::resetHdl);
    connect(pButtonOK, &QPushButton::clicked, this, &DlgSelectGroupTypes::accept);
    connect(pButtonCancel, &QPushButton::clicked, this, &DlgSelectGroupTypes::reject);
    // Connected last: the opening selection above is not handed on.
    connect(pListWidget, &QListWidget::itemSelectionChanged, this, &DlgSelectGroupTypes::selectHdl);
    QM_GUARD_END_VOID
}

DlgSelectGroupTypes::~DlgSelectGroupTypes()
{
    // Runs however the dialog was closed, so the size is kept after Cancel too. An exception that
    // left a destructor would end the program, hence the catch.
    try
    {
        QSettings().setValue(sizeKey(), size());
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

QStringList DlgSelectGroupTypes::getSelectedEntries() const
{
    QM_GUARD_BEGIN
    QStringList strListEntries;
    for (const QListWidgetItem* pItem : pListWidget->selectedItems())
        strListEntries.append(pItem->text());
    return strListEntries;
    QM_GUARD_END(QStringList())
}

// Unless the caller blocks the list's signals, a connected selectHdl runs for the clearing and
// again for each row selected.
void DlgSelectGroupTypes::selectEntries(const QStringList& strListEntries)
{
    QM_GUARD_BEGIN
    pListWidget->clearSelection();
    // A type the database no longer knows has no row and is skipped.
    for (int i = strListEntries.count() - 1; i >= 0; --i)
    {
        const QList<QListWidgetItem*> aListFound = pListWidget->findItems(strListEntries.at(i), Qt::MatchExactly);
        // In the extended selection mode this adds the row to those already selected.
        if (!aListFound.isEmpty())
            aListFound.first()->setSelected(true);
    }
    QM_GUARD_END_VOID
}

// Hands over the whole selection, not the difference. An empty one is passed on as well, and the
// next opening then shows it as every type selected.
void DlgSelectGroupTypes::selectHdl()
{
    QM_GUARD_BEGIN
    if (pOrgaDB)
        pOrgaDB->setHighlightedGroupTypes(getSelectedEntries());
    QM_GUARD_END_VOID
}

void DlgSelectGroupTypes::selectAllHdl()
{
    QM_GUARD_BEGIN
    {
        // One change for the database, not one per row.
        const QSignalBlocker aBlocker(pListWidget);
        pListWidget->selectAll();
    }
    pListWidget->viewport()->update();
    // The blocked list sent no signal, so the database is told here.
    selectHdl();
    QM_GUARD_END_VOID
}

void DlgSelectGroupTypes::deselectHdl()
{
    QM_GUARD_BEGIN
    {
        const QSignalBlocker aBlocker(pListWidget);
        pListWidget->clearSelection();
    }
    pListWidget->viewport()->update();
    selectHdl();
    QM_GUARD_END_VOID
}

// Returns to what was shown at opening. If the database's list was empty then, this hands it every
// type, which reject has to correct afterwards.
void DlgSelectGroupTypes::resetHdl()
{
    QM_GUARD_BEGIN
    {
        const QSignalBlocker aBlocker(pListWidget);
        selectEntries(strListOpening);
    }
    pListWidget->viewport()->update();
    selectHdl();
    QM_GUARD_END_VOID
}

void DlgSelectGroupTypes::accept()
{
    QDialog::accept();
}

// With types A and B and an empty list at opening, resetHdl hands over A and B and the call after
// it hands over the empty list, so the order of the two matters.
void DlgSelectGroupTypes::reject()
{
    QM_GUARD_BEGIN
    resetHdl();
    // The shown selection is back at its opening state; the database gets
    // exactly the list it held then, also when that was empty.
    if (pOrgaDB)
        pOrgaDB->setHighlightedGroupTypes(strListDatabaseOpening);
    done(QMessageBox::Cancel);
    QM_GUARD_END_VOID
}

void DlgSelectGroupTypes::resizeEvent(QResizeEvent* pEvent)
{
    try
    {
        // The OK button is the last child the constructor creates, so testing it covers the list
        // and the other buttons as well.
        if (pEvent && pButtonOK)
        {
            const QSize aSize = pEvent->size();
            // The buttons keep their height and follow the right edge, and the list takes the
            // rest. At 296 by 253, with a Cancel button 92 wide and the list at y = 2, the buttons
            // move to x = 202 and the list becomes 198 by 249.
            const int iX = aSize.width() - pButtonCancel->width() - 2;
            for (QPushButton* pButton :
                 {pButtonSelectAll, pButtonDeselectAll, pButtonReset, pButtonCancel, pButtonOK})
                pButton->move(iX, pButton->y());
            pListWidget->resize(pButtonOK->x() - 4, aSize.height() - 2 * pListWidget->y());
        }
        QDialog::resizeEvent(pEvent);
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}
