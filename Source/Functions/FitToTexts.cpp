#include "Functions/FitToTexts.h"

#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace
{
// Between the end of a text and the control below it.
const int TEXT_GAP = 2;

QList<QWidget*> directChildren(QWidget* pParent)
{
    return pParent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

// Widens a button that cuts its text: a button in the right half grows to
// the left, one in the left half to the right.
void widenButton(QPushButton* pButton, int iParentWidth)
{
    const int iNeeded = pButton->sizeHint().width();
    if (iNeeded <= pButton->width())
        return;
    const int iGrowth = iNeeded - pButton->width();
    const bool bRightHalf = pButton->geometry().center().x() > iParentWidth / 2;
    pButton->setGeometry(bRightHalf ? pButton->x() - iGrowth : pButton->x(), pButton->y(), iNeeded, pButton->height());
}
} // namespace

void fitToTexts(QWidget* pDialog)
{
    QM_GUARD_BEGIN
    if (!pDialog)
    {
        QM_LOG_NULL(pDialog);
        return;
    }
    QList<QLabel*> aListLabels;
    for (QWidget* pChild : directChildren(pDialog))
        if (auto* pLabel = qobject_cast<QLabel*>(pChild))
            if (pLabel->wordWrap() && !pLabel->text().isEmpty())
                aListLabels << pLabel;
    std::sort(aListLabels.begin(), aListLabels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });

    int iAdded = 0;
    for (QLabel* pLabel : aListLabels)
    {
        // What starts in the lower half of the label's place stands below it;
        // the text must end above the first of those, which the label's own
        // frame may overlap.
        const int iBelow = pLabel->y() + pLabel->height() / 2;
        int iFirstBelow = -1;
        for (QWidget* pChild : directChildren(pDialog))
            if (pChild != pLabel && pChild->y() >= iBelow && (iFirstBelow < 0 || pChild->y() < iFirstBelow))
                iFirstBelow = pChild->y();
        const int iAvailable = iFirstBelow < 0 ? pLabel->height()
                                               : std::min(pLabel->height(), iFirstBelow - pLabel->y() - TEXT_GAP);
        const int iNeeded = pLabel->heightForWidth(pLabel->width());
        if (iNeeded <= iAvailable)
            continue;
        const int iGrowth = iNeeded - iAvailable;
        for (QWidget* pChild : directChildren(pDialog))
            if (pChild != pLabel && pChild->y() >= iBelow)
                pChild->move(pChild->x(), pChild->y() + iGrowth);
        pLabel->resize(pLabel->width(), std::max(iNeeded, pLabel->height()));
        iAdded += iGrowth;
    }
    for (QWidget* pChild : directChildren(pDialog))
        if (auto* pButton = qobject_cast<QPushButton*>(pChild))
            widenButton(pButton, pDialog->width());
    if (iAdded == 0)
        return;
    const bool bFixed = pDialog->minimumSize() == pDialog->maximumSize();
    const int iHeight = pDialog->height() + iAdded;
    if (bFixed)
        pDialog->setFixedSize(pDialog->width(), iHeight);
    else
        pDialog->resize(pDialog->width(), iHeight);
    QM_GUARD_END_VOID
}
