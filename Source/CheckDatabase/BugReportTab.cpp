/*
 * Gives the pages of the statistics window their common controls and reactions to the list. A page
 * makes its controls with the helpers here, fills them and then calls connectCommon, which ties
 * the signals to slots the page overrides. From a selection, the line's text goes through a finder
 * to an item, which is shown in the property box and selected in the database. The list and the
 * focus timer are shared by these steps, so makeList has to come before the list is filled,
 * connected or resized.
 */
#include "CheckDatabase/BugReportTab.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Functions/Placed.h"
#include "Items/Item.h"
#include "OrganizationDB/OrganizationDB.h"
#include "PropertyBox/PropertyBox.h"
#include "Startup/ApplicationInfo.h"
#include "log4cxx/LogMacros.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpinBox>

#include <algorithm>

BugReportTab::BugReportTab(QWidget* pParent, OrganizationDB* pNewOrgaDB) : QWidget(pParent), pOrgaDB(pNewOrgaDB)
{
    resize(531, 235);
    // Starting the timer again while it runs restarts it, so quick selections in a row end in one
    // change of focus.
    aFocusTimer.setSingleShot(true);
    aFocusTimer.setInterval(3);
}

QStringList BugReportTab::getLines() const
{
    return Functions::getAllEntries(pList);
}

void BugReportTab::grabFocusTimerHdl()
{
    QM_GUARD_BEGIN
    pList->setFocus(Qt::OtherFocusReason);
    QM_GUARD_END_VOID
}

// The list keeps its top left corner, and its x serves as the margin on the right and at the
// bottom too. A list at (0, 131) in a page of 531 by 235 becomes 531 by 104.
void BugReportTab::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QWidget::resizeEvent(pEvent);
    const int iX = pList->x();
    const int iY = pList->y();
    pList->resize(width() - 2 * iX, height() - iY - iX);
    QM_GUARD_END_VOID
}

QSpinBox* BugReportTab::makeSpinBox(int iX, int iY, int iWidth, int iHeight)
{
    QSpinBox* pSpinBox = placed(new QSpinBox(this), iX, iY, iWidth, iHeight);
    pSpinBox->setRange(0, 500000);
    return pSpinBox;
}

QLabel* BugReportTab::makePicture(const char* strResource, int iX, int iY, int iWidth, int iHeight)
{
    QLabel* pLabel = placed(new QLabel(this), iX, iY, iWidth, iHeight);
    pLabel->setPixmap(
        QPixmap(QString::fromLatin1(ApplicationInfo::RESOURCE_PREFIX) + QString::fromLatin1(strResource)));
    return pLabel;
}

void BugReportTab::makeTotalLabel(int iX, int iY, int iWidth, int iHeight)
{
    pLabelTotal = placed(new QLabel(this), iX, iY, iWidth, iHeight);
    pLabelTotal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void BugReportTab::makeList(int iX, int iY, int iWidth, int iHeight, bool bSorted)
{
    pList = placed(new QListWidget(this), iX, iY, iWidth, iHeight);
    pList->setSortingEnabled(bSorted);
    pList->setAlternatingRowColors(true);
    pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Needs the radio button's final text and font. With a button at x 16 and a text 100 pixels wide,
// the button gets 120, a spin box 44 wide goes to 141 and the label to 190.
void BugReportTab::layoutSentence(QRadioButton* pRadio, QSpinBox* pSpinBox, QLabel* pLabel)
{
    pRadio->resize(QFontMetrics(pRadio->font()).horizontalAdvance(pRadio->text()) + 20, pRadio->height());
    pSpinBox->move(pRadio->x() + pRadio->width() + 5, pSpinBox->y());
    pLabel->move(pSpinBox->x() + pSpinBox->width() + 5, pLabel->y());
}

QString BugReportTab::membersText(int iMembers, int iGroups)
{
    return iMembers == 0 ? tr("members (empty): %L1").arg(iGroups) : tr("members: %L1").arg(iGroups);
}

// Uses clicked, which setChecked does not emit, so code that checks a button has to fill the list
// itself.
void BugReportTab::connectCommon(const QList<QRadioButton*>& aListRadios)
{
    for (QRadioButton* pRadio : aListRadios)
        connect(pRadio, &QRadioButton::clicked, this, &BugReportTab::radioClickedHdl);
    connect(pList, &QListWidget::itemSelectionChanged, this, &BugReportTab::listBoxSelectHdl);
    connect(pList, &QListWidget::itemDoubleClicked, this, &BugReportTab::listBoxDoubleClickHdl);
    connect(&aFocusTimer, &QTimer::timeout, this, &BugReportTab::grabFocusTimerHdl);
}

// Appends without clearing the list. The lines carry no item, so itemOf gives null for them. Only
// blanks are cut, not tabs, and a name of nothing but blanks becomes an empty line.
void BugReportTab::addPlainLines(const QStringList& strListNames, bool bRemoveLeadingBlanks)
{
    QM_GUARD_BEGIN
    for (QString strName : strListNames)
    {
        if (bRemoveLeadingBlanks)
        {
            int i = 0;
            while (i < strName.size() && strName.at(i) == QLatin1Char(' '))
                ++i;
            strName.remove(0, i);
        }
        pList->addItem(strName);
    }
    QM_GUARD_END_VOID
}

// Qt keeps the checked button of an auto-exclusive set checked, so setChecked(false) works only
// while the property is off.
void BugReportTab::uncheck(QRadioButton* pRadio)
{
    pRadio->setAutoExclusive(false);
    pRadio->setChecked(false);
    pRadio->setAutoExclusive(true);
}

// A null item leaves the box as it is, so the result of a lookup can be passed unchecked.
void BugReportTab::showInPropertyBox(Item* pItem, bool bCreate)
{
    QM_GUARD_BEGIN
    if (!pItem || !pAppWin)
        return;
    if (PropertyBox* pBox = pAppWin->getPropertyBox(bCreate))
        pBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, bCreate, false, 0);
    QM_GUARD_END_VOID
}

// The cast from void* adjusts nothing, so a filler must store the pointer as an Item*, not as a
// pointer to a derived class.
Item* BugReportTab::itemOf(const QListWidgetItem* pEntry)
{
    return pEntry ? static_cast<Item*>(pEntry->data(Qt::UserRole).value<void*>()) : nullptr;
}

// Sorted by row because selectedItems promises no order. The entries still belong to the list and
// die when it is cleared.
QList<QListWidgetItem*> BugReportTab::selectedLines() const
{
    QList<QListWidgetItem*> aList = pList->selectedItems();
    std::sort(aList.begin(), aList.end(),
              [this](QListWidgetItem* pA, QListWidgetItem* pB) { return pList->row(pA) < pList->row(pB); });
    return aList;
}

// An empty selection still clears the database's selection. fnSelect never gets null, as lines
// without an item are skipped.
void BugReportTab::selectNamedItems(const std::function<Item*(const QString&)>& fnFind,
                                    const std::function<void(Item*)>& fnSelect)
{
    QM_GUARD_BEGIN
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return;
    }
    const QList<QListWidgetItem*> aListSelected = selectedLines();
    if (!aListSelected.isEmpty())
        showInPropertyBox(fnFind(aListSelected.first()->text()), false);
    pOrgaDB->unselectEverything();
    for (const QListWidgetItem* pEntry : aListSelected)
        if (Item* pItem = fnFind(pEntry->text()))
            fnSelect(pItem);
    aFocusTimer.start();
    QM_GUARD_END_VOID
}
