#pragma once
// The card that shows one item (a department's manager or member) inside a
// graph: a plain object painted by the canvas that owns it, with a graph
// and a preview rectangle. So far only its geometry and states: department
// boxes create no cards yet.

#include "HighlightItems.h"

#include <QObject>
#include <QPoint>
#include <QSize>

class DepartmentControl;
class DepartmentGraphWorkspace;
class Item;
class QPainter;

class BusinessCardControl : public QObject
{
    Q_OBJECT

public:
    BusinessCardControl(Item* pNewItem, const QSize& aSize, bool bManagerCard,
                        DepartmentGraphWorkspace* pNewWorkspace, DepartmentControl* pNewDepartmentControl);
    ~BusinessCardControl() override = default;

    Item* getItem() const { return pItem; }
    bool showsThis(Item* pOtherItem) const { return pOtherItem && pOtherItem == pItem; }
    bool isManagerCard() const { return bManager; }

    QPoint pos(bool bPreview) const { return bPreview ? aPreviewPos : aPos; }
    void move(const QPoint& aNewPos, bool bPreview);
    // Moves the graph value.
    void moveTo(const QPoint& aNewPos) { move(aNewPos, false); }
    QSize size(bool bPreview) const { return bPreview ? aPreviewSize : aSize; }
    void resize(const QSize& aNewSize, bool bPreview);
    bool resetPreviewValues();

    bool isSelected() const { return bSelected; }
    void setSelected(bool bSelect) { bSelected = bSelect; }
    ITEM_DISPLAY_STATE getItemDisplayState() const { return eDisplayState; }
    void setItemDisplayState(ITEM_DISPLAY_STATE eState) { eDisplayState = eState; }

    void doPaint(QPainter* pPainter, bool bPreview);

private:
    DepartmentGraphWorkspace* pDepartmentGraphWorkspace = nullptr; // Not owned.
    DepartmentControl* pDepartmentControl = nullptr;               // Not owned.
    Item* pItem = nullptr;                                         // Not owned.
    bool bManager = false;
    bool bSelected = false;
    ITEM_DISPLAY_STATE eDisplayState = IDS_NORMAL;
    QPoint aPos;
    QPoint aPreviewPos;
    QSize aSize;
    QSize aPreviewSize{-1, -1};
};
