#pragma once
// One tile of a workgroup box: its manager, a stand-in or a member, showing
// one person or one material resource by its photo or icon. The box makes,
// places and paints its tiles and deletes them (doDelete); a tile has no Qt
// parent. Positions and sizes are at 100 %; the canvas's painter zooms.
//
// PersonControl.cpp: the tile, its text and painting;
// PersonControlMouse.cpp: the mouse, the drag of its item, its menu and
// the commands behind it.

#include "Graph/HighlightItems.h"

#include <QBrush>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

class Item;
class QMenu;
class QMouseEvent;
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
    ~PersonControl() override;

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
    // A picture file for the tile's person or material resource.
    bool dropPictureFile(const QString& strFileName);
    bool isLotusNotesDatabase() const;
    // The names of the members of the box's workgroup.
    QStringList getCoWorkers() const;

    // ---- the mouse, handed on by the box (PersonControlMouse.cpp) ----
    void mousePressEvent(QMouseEvent* pEvent);
    void mouseMoveEvent(QMouseEvent* pEvent);
    void mouseReleaseEvent(QMouseEvent* pEvent);
    void mouseDoubleClickEvent(QMouseEvent* pEvent);
    const QTimer& getClickDownTimer() const { return aClickDownTimer; }
    const QTimer& getDragTimer() const { return aDragTimer; }
    // The popup menu, not yet shown; the caller owns it.
    QMenu* createPopupMenu();
    void executePopupMenu(const QPoint& aPoint);
    // The property box shows the tile's item; opened only with bOpen.
    void showProperties(bool bOpen, bool bFlag);

public slots:
    void dragTimerHdl();
    void clickDownHdl();
    void showProperties();
    void openInLotusNotes();
    void openRelationsGraph();
    void openDragAndDropTool();
    void deletePerson();
    void showPersonOrMaterialProperties();

private:
    void runDrag();

    WorkgroupControl* pWorkgroupControl = nullptr; // Not owned: the owner.
    Person* pPerson = nullptr;                     // Not owned.
    Material* pMaterial = nullptr;                 // Not owned.
    bool bManager = false;
    QPoint aPosition{-100, -100};
    QSize aSize;
    QString strName;
    QTimer aClickDownTimer;
    QPoint aMousePressPos;
    QTimer aDragTimer;
    bool bNoModifierAtPress = true;
    bool bSelected = false;
    ITEM_DISPLAY_STATE eItemDisplayState = IDS_NORMAL;
};
