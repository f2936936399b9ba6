#include "Navigator/Navigator.h"

#include "AppWin/AppWin.h"
#include "Navigator/NavigatorTreeItem.h"
#include "Navigator/NavigatorTreeModel.h"
#include "TourBar/TourBar.h"
#include "log4cxx/LogMacros.h"

#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

Navigator::Navigator(QWidget* pParent, OrganizationDB* pNewOrgaDB) : QWidget(pParent), pOrgaDB(pNewOrgaDB)
{
    QM_GUARD_BEGIN
    setMinimumWidth(20);
    pTourBar = new TourBar(this, pOrgaDB);
    pTreeView = new QTreeView(this);
    pModel = new NavigatorTreeModel(pOrgaDB, this);
    pExpandTimer = new QTimer(this);
    // 1.
    setAutoFillBackground(true);
    // 2.
    pTreeView->setUniformRowHeights(true);
    pTreeView->setAnimated(true);
    pTreeView->setAutoExpandDelay(1000);
    pTreeView->setHeaderHidden(true);
    pTreeView->setRootIsDecorated(false);
    pTreeView->setAllColumnsShowFocus(true);
    pTreeView->setStatusTip(tr("Select what to show on the right"));
    pTreeView->setIconSize(QSize(16, 16));
    pTreeView->setIndentation(15);
    pTreeView->setDefaultDropAction(Qt::MoveAction);
    pTreeView->setDropIndicatorShown(true);
    pTreeView->setDragDropMode(QAbstractItemView::DragDrop);
    pTreeView->setDragEnabled(true);
    pTreeView->viewport()->setAcceptDrops(true);
    pTreeView->setAlternatingRowColors(true);
    pTreeView->move(0, 0);
    // 3.
    pTreeView->setModel(pModel);
    expandDatabaseNode();
    // 4.
    pTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    pTreeView->show();
    // 5.
    connect(pTreeView, &QTreeView::activated, pModel, &NavigatorTreeModel::navigatorItemActivated);
    connect(pTreeView, &QTreeView::pressed, pModel, &NavigatorTreeModel::navigatorItemPressed);
    connect(pTreeView, &QTreeView::clicked, pModel, &NavigatorTreeModel::navigatorItemClicked);
    connect(pTreeView, &QTreeView::customContextMenuRequested, this, &Navigator::showContextMenu);
    // 6.
    pExpandTimer->setInterval(10);
    pExpandTimer->setSingleShot(true);
    connect(pExpandTimer, &QTimer::timeout, this, &Navigator::expandNodesTimeoutHdl);
    show();
    QM_GUARD_END_VOID
}

Navigator::~Navigator()
{
    // The view lets go of the model before the model goes.
    if (pTreeView)
        pTreeView->setModel(nullptr);
}

void Navigator::expandDatabaseNode()
{
    pTreeView->setExpanded(pModel->index(0, 0), true);
}

// ---- selection and expansion ----

bool Navigator::selectThisItem(void* pObject, SHOWS_WHAT eShowsWhat)
{
    QM_GUARD_BEGIN
    if (eShowsWhat == SW_PERSPECTIVE)
        expandPerspectivesNode();
    const QModelIndex aIndex = pModel->getIndex(pObject, eShowsWhat);
    if (aIndex.isValid())
    {
        pTreeView->setCurrentIndex(aIndex);
        pTreeView->scrollTo(aIndex, QAbstractItemView::EnsureVisible);
    }
    return true;
    QM_GUARD_END(false)
}

void Navigator::expandNodes(const QList<QModelIndex>& aListIndexes)
{
    // One change of the database often comes as several notifications in a
    // row; a later one finds the tree collapsed by the earlier one's reload.
    // While the expansion is still pending its indexes are kept, so that the
    // tree opens as it was before the first of them.
    if (pExpandTimer->isActive())
        aListNodesToExpand += aListIndexes;
    else
        aListNodesToExpand = aListIndexes;
    pModel->keepSignaturesOf(aListNodesToExpand);
    pExpandTimer->start();
}

void Navigator::expandNodesIfAny(const QList<QModelIndex>& aListIndexes)
{
    if (!aListIndexes.isEmpty())
        expandNodes(aListIndexes);
    else if (!pExpandTimer->isActive())
        pModel->forgetExpansionSnapshot();
}

bool Navigator::expandNode(const QModelIndex& aIndex)
{
    QM_GUARD_BEGIN
    // A later refresh of the same notification may have freed the node of
    // an index an earlier one returned: only a node still in the tree is
    // expanded, through an index made afresh.
    const QModelIndex aValid = pModel->revalidate(aIndex);
    if (!aValid.isValid())
    {
        // Its node went with a later refresh: nothing to expand, no fault.
        QM_LOG_DEBUG("aIndex is not valid.");
        return false;
    }
    for (QModelIndex aUp = aValid; aUp.isValid(); aUp = aUp.parent())
        pTreeView->expand(aUp);
    return true;
    QM_GUARD_END(false)
}

void Navigator::expandNodesTimeoutHdl()
{
    QM_GUARD_BEGIN
    for (const QModelIndex& rIndex : qAsConst(aListNodesToExpand))
        expandNode(rIndex);
    expandDatabaseNode();
    pModel->forgetExpansionSnapshot();
    QM_GUARD_END_VOID
}

bool Navigator::expandKeywordsNode()
{
    QM_GUARD_BEGIN
    expandNodes(QList<QModelIndex>() << pModel->getIndex(nullptr, SW_KEYWORDS));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::expandPerspectivesNode()
{
    QM_GUARD_BEGIN
    expandNodes(QList<QModelIndex>() << pModel->getIndex(nullptr, SW_PERSPECTIVES));
    return true;
    QM_GUARD_END(false)
}

bool Navigator::refreshSubNodeCounts()
{
    QM_GUARD_BEGIN
    const bool bResult = pModel->refreshSubNodeCounts(nullptr);
    update();
    pTreeView->viewport()->update();
    return bResult;
    QM_GUARD_END(false)
}

// ---- menus, enabling, resizing ----

void Navigator::showContextMenu(const QPoint& rPoint)
{
    QM_GUARD_BEGIN
    NavigatorTreeItem* pNode = pModel->getNodeFromIndex(pTreeView->indexAt(rPoint));
    if (pNode)
        pNode->showContextMenu(rPoint, pTreeView);
    QM_GUARD_END_VOID
}

void Navigator::setDisabled(bool bSet)
{
    pTreeView->setDisabled(bSet);
    pTreeView->blockSignals(bSet);
    QWidget::setDisabled(bSet);
}

void Navigator::setEnabled(bool bSet)
{
    pTreeView->setEnabled(bSet);
    pTreeView->blockSignals(!bSet);
    QWidget::setEnabled(bSet);
}

int Navigator::getWidthForTexts() const
{
    QM_GUARD_BEGIN
    // Measured from the nodes, not through the view or the model's texts:
    // both would count the nodes' children now, before their time. A count
    // of up to five digits is allowed for beside each label below the
    // database.
    if (!pModel || !pModel->getRootItem())
        return 0;
    const QStyle* pStyle = pTreeView->style();
    const int iIcon = pTreeView->iconSize().isValid() ? pTreeView->iconSize().width()
                                                     : pStyle->pixelMetric(QStyle::PM_SmallIconSize, nullptr, pTreeView);
    // Icon, text and the item's margins on both sides.
    const int iItemExtra = iIcon + 4 * (pStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pTreeView) + 1);
    const QFontMetrics aMetrics = pTreeView->fontMetrics();
    const int iCount = aMetrics.horizontalAdvance(QStringLiteral(" (%L1)").arg(99999));
    const int iIndent = pTreeView->indentation();
    int iWidest = 0;
    const NavigatorTreeItem* pRoot = pModel->getRootItem();
    for (int iDatabase = 0; iDatabase < pRoot->childCount(); ++iDatabase)
    {
        const NavigatorTreeItem* pDatabase = pRoot->child(iDatabase);
        iWidest = qMax(iWidest, iIndent + aMetrics.horizontalAdvance(pDatabase->getLabel(false)));
        for (int iRow = 0; iRow < pDatabase->childCount(); ++iRow)
            iWidest = qMax(iWidest, 2 * iIndent + aMetrics.horizontalAdvance(pDatabase->child(iRow)->getLabel(false)) +
                                        iCount);
    }
    return iWidest + iItemExtra + 2 * pTreeView->frameWidth() +
           pStyle->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pTreeView);
    QM_GUARD_END(0)
}

void Navigator::resizeEvent(QResizeEvent* pEvent)
{
    QM_GUARD_BEGIN
    QWidget::resizeEvent(pEvent);
    const int iBarHeight = pTourBar->height();
    pTourBar->setGeometry(0, height() - iBarHeight, width(), iBarHeight);
    pTreeView->setGeometry(0, 0, width(), height() - iBarHeight);
    if (pAppWin)
        pAppWin->myWait(false, tr("Width: %L1 pixels").arg(width()), 3000);
    QM_GUARD_END_VOID
}
