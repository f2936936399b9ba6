/*
 * Shows the given server names in a list and answers the one selected. Selecting an entry only
 * enables OK, through selectHdl; OK and a double click both go to accept, after which the caller
 * asks getSelectedServer while the dialog still exists. The constructor and the resize event both
 * use arrangeControls, so there is one set of layout rules.
 */
#include "Dialogs/SelectServerDlg.h"

#include "AppWin/AppWin.h"
#include "Functions/Placed.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

namespace
{
// Margins of the layout rules: to the right edge, between the buttons, and
// below the list.
const int EDGE = 7;
const int BUTTON_GAP = 22;
}

SelectServerDlg::SelectServerDlg(QWidget* pParent, const QStringList& strListServerNames)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    QM_GUARD_BEGIN
    // No busy cursor over a question.
    AppWin::endWait();
    setWindowTitle(tr("Select Server"));
    resize(345, 174);
    setMinimumSize(200, 150);
    setSizeGripEnabled(true);

    pServerLabel = placed(new QLabel(tr("Server:"), this), 9, 8, 165, 16);
    pServerList = placed(new QListWidget(this), 9, 25, 246, 136);
    pServerList->setAlternatingRowColors(true);
    pServerList->setSelectionMode(QAbstractItemView::SingleSelection);
    pServerList->addItems(strListServerNames);
    pServerLabel->setBuddy(pServerList);

    pOKButton = placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this), 266, 25,
                       71, 23);
    // Nothing is selected yet and no selection change has been signalled, so the button has to
    // begin disabled.
    pOKButton->setEnabled(false);
    pCancelButton = placed(
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this), 266, 62, 71, 23);

    connect(pServerList, &QListWidget::itemSelectionChanged, this, &SelectServerDlg::selectHdl);
    // A double click chooses the server at once.
    connect(pServerList, &QListWidget::itemDoubleClicked, this, &SelectServerDlg::accept);
    connect(pOKButton, &QPushButton::clicked, this, &SelectServerDlg::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &SelectServerDlg::reject);
    // The controls must all exist here, as arrangeControls does not test its pointers. The resize
    // call above sends no event before the dialog is shown.
    arrangeControls();
    QM_GUARD_END_VOID
}

QString SelectServerDlg::getSelectedServer() const
{
    QM_GUARD_BEGIN
    const QList<QListWidgetItem*> aListSelected = pServerList->selectedItems();
    return aListSelected.isEmpty() ? QString() : aListSelected.first()->text();
    QM_GUARD_END(QString())
}

void SelectServerDlg::accept()
{
    QDialog::accept();
}

void SelectServerDlg::reject()
{
    QDialog::reject();
}

void SelectServerDlg::selectHdl()
{
    QM_GUARD_BEGIN
    pOKButton->setEnabled(!pServerList->selectedItems().isEmpty());
    QM_GUARD_END_VOID
}

void SelectServerDlg::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QDialog::resizeEvent(pEvent);
    arrangeControls();
    QM_GUARD_END_VOID
}

void SelectServerDlg::arrangeControls()
{
    const int iWidth = width();
    const int iHeight = height();
    pOKButton->move(iWidth - pOKButton->width() - EDGE, pOKButton->y());
    // Cancel follows the OK button just moved, so the order counts. With OK at y 25 and 23 high,
    // Cancel goes to 25 + 23 + 22 = 70.
    pCancelButton->move(pOKButton->x(), pOKButton->y() + pOKButton->height() + BUTTON_GAP);
    pServerLabel->resize(iWidth - 2 * EDGE, pServerLabel->height());
    // At 345 by 174 the list becomes 345 - 71 - 21 = 253 wide and 174 - 25 - 7 = 142 high.
    pServerList->resize(iWidth - pOKButton->width() - 3 * EDGE, iHeight - pServerList->y() - EDGE);
}
