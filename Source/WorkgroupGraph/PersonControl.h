#pragma once
// One tile of a workgroup box: its manager, a stand-in or a member, showing
// one person or one material resource by its photo or icon. The box makes,
// places and paints its tiles and deletes them (doDelete); a tile has no Qt
// parent. Positions and sizes are at 100 %; the canvas's painter zooms.

#include "Graph/HighlightItems.h"

#include <QBrush>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

class Item;
class Material;
class OrganizationDB;
class Person;
class QPainter;
class WorkgroupControl;
class WorkgroupGraph;
class WorkgroupGraphWorkspace;

class PersonControl : public QObject
{
    Q_OBJECT

public:
    // The brush is not kept: a tile paints with its box's brush.
    PersonControl(WorkgroupControl* pNewWorkgroupControl, Person* pNewPerson, Material* pNewMaterial,
                  bool bNewManager, const QSize& aNewSize, const QBrush& aUnusedBrush);
    ~PersonControl() override = default;

    WorkgroupControl* getWorkgroupControl() const { return pWorkgroupControl; }
    Person* getPerson() const { return pPerson; }
    Material* getMaterial() const { return pMaterial; }
    // The person, else the material resource.
    Item* getItem() const;
    bool showsThis(const Item* pItem) const;
    bool isManager() const { return bManager; }
    QString getName() const { return strName; }
    QPixmap getPixmap() const;
    WorkgroupGraph* getWorkgroupGraph() const;
    WorkgroupGraphWorkspace* getWorkgroupGraphWorkspace() const;
    OrganizationDB* getOrgaDB() const;

    // Relative to the box, at 100 %.
    QPoint getPosition() const { return aPosition; }
    void setPosition(const QPoint& aNewPosition) { aPosition = aNewPosition; }
    QSize getSize() const { return aSize; }

    // "Manager: " for the manager tile, then the person's first full name,
    // or the material resource's name.
    void setName();
    ITEM_DISPLAY_STATE getItemDisplayState() const { return eItemDisplayState; }
    void setItemDisplayState(ITEM_DISPLAY_STATE eState);
    bool isSelected() const { return bSelected; }
    // Repaints the tile at once and tells the main window whether anything
    // is selected now.
    void setSelected(bool bSelect);
    // Asks the box to repaint this tile.
    void update();
    // On the canvas's painter, at the box position + offset.
    void paint(QPainter* pPainter, const QPoint& aOffset, bool bHighlightDrop);
    // Deletes the tile; true.
    bool doDelete();

private:
    WorkgroupControl* pWorkgroupControl = nullptr; // Not owned: the owner.
    Person* pPerson = nullptr;                     // Not owned.
    Material* pMaterial = nullptr;                 // Not owned.
    bool bManager = false;
    QPoint aPosition{-100, -100};
    QSize aSize;
    QString strName;
    bool bSelected = false;
    ITEM_DISPLAY_STATE eItemDisplayState = IDS_NORMAL;
};
