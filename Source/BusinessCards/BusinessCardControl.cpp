#include "BusinessCards/BusinessCardControl.h"

#include <QPainter>

BusinessCardControl::BusinessCardControl(Item* pNewItem, const QSize& aNewSize, bool bManagerCard,
                                         DepartmentGraphWorkspace* pNewWorkspace,
                                         DepartmentControl* pNewDepartmentControl)
    : pDepartmentGraphWorkspace(pNewWorkspace), pDepartmentControl(pNewDepartmentControl), pItem(pNewItem),
      bManager(bManagerCard), aSize(aNewSize.width() == 0 ? QSize(130, 33) : aNewSize)
{
}

void BusinessCardControl::move(const QPoint& aNewPos, bool bPreview)
{
    (bPreview ? aPreviewPos : aPos) = aNewPos;
}

void BusinessCardControl::resize(const QSize& aNewSize, bool bPreview)
{
    (bPreview ? aPreviewSize : aSize) = aNewSize;
}

bool BusinessCardControl::resetPreviewValues()
{
    aPreviewPos = aPos;
    aPreviewSize = aSize;
    return true;
}

void BusinessCardControl::doPaint(QPainter* pPainter, bool bPreview)
{
    if (!pPainter)
        return;
    pPainter->drawRect(QRect(pos(bPreview), size(bPreview)));
}
