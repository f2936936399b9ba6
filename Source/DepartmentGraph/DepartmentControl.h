#pragma once
// One box of the organisation chart: the rounded rectangle that stands for
// one department. The canvas creates, places, paints and deletes it; the box
// is a plain object (no widget, no parent) that measures itself from its
// department and the graph's format, holds the department's member cards
// and its expand/collapse field, and answers the per-box rules of the
// layout. Every position, size and most flags exist twice: the graph value
// and the preview value (bPreview selects).
//
// DepartmentControl.cpp: construction, accessors, reactions to changes;
// DepartmentControlMeasure.cpp: measuring and painting one box;
// DepartmentControlArrangement.cpp: the arrangement rules and layout
// measures; DepartmentControlCards.cpp: member cards and the field;
// DepartmentControlMouse.cpp: the mouse and the drag of departments;
// DepartmentControlMenu.cpp: the box menu and its commands;
// DepartmentControlDrops.cpp: what is dropped on the box.

#include "DepartmentGraph/DepartmentGraphTypes.h"
#include "Graph/HighlightItems.h"
#include "Items/Group/Department.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class BusinessCardControl;
class Country;
class DepartmentGraph;
class DepartmentGraphWorkspace;
class ExplorerMDI;
class Item;
class Language;
class OnOffField;
class OrganizationDB;
class Person;
class QDragMoveEvent;
class QDropEvent;
class QMenu;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QTimer;
class QWidget;
class Tag;

class DepartmentControl : public QObject
{
    Q_OBJECT

public:
    DepartmentControl(Department* pDepartment, DepartmentGraphWorkspace* pWorkspace, OrganizationDB* pNewOrgaDB);
    ~DepartmentControl() override;
    // Clears the department's box pointer, takes the box out of the canvas
    // with bRemoveFromWorkspace, and deletes the box. The caller must not
    // touch it afterwards.
    bool doDelete(bool bArrange, bool bRemoveFromWorkspace);
    // The department object goes away before the box: the box forgets it.
    void departmentDestroyed();

    // ---- accessors ----
    QPoint pos(bool bPreview) const { return bPreview ? aPosPreview : aPos; }
    QSize size(bool bPreview) const { return bPreview ? aSizePreview : aSize; }
    QRect rect(bool bPreview) const { return QRect(pos(bPreview), size(bPreview)); }
    // Stores the position, then places the member cards of that set.
    void move(const QPoint& aNewPos, bool bPreview, bool bUnused1 = false, bool bUnused2 = false);
    void resize(const QSize& aNewSize, bool bPreview);
    bool isVisible(bool bPreview) const { return bPreview ? bVisiblePreview : bVisible; }
    void setVisible(bool bNewVisible, bool bPreview);
    QPoint getMiddlePoint(bool bPreview) const;
    Department* getDepartment() const { return pRepresentedDepartment; }
    Person* getManager() const;
    QString getName() const;
    QString getManagerName() const;
    bool isStaffPosition() const;
    DepartmentGraph* getDepartmentGraph() const;
    DepartmentGraphWorkspace* getDepartmentGraphWorkspace() const { return pDepartmentGraphWorkspace; }
    OrganizationDB* getOrgaDB() const { return pOrgaDB; }
    ExplorerMDI* getExplorerMDI() const;
    // The database's document window while it is valid, else null (logged).
    static ExplorerMDI* getValidExplorerMDI(OrganizationDB* pOrgaDB);
    QPixmap getPixmap(bool bUnused = false) const;
    DepartmentControl* getParentControl() const;
    bool hasSubDepartment() const;
    bool isShowHierarchicalNameParts() const;
    bool isShowSubs(bool bPreview) const { return bPreview ? bShowSubsPreview : bShowSubs; }
    bool isShowMembers(bool bPreview) const { return bPreview ? bShowMembersPreview : bShowMembers; }
    bool isArrangedOnTheLeftOfTheParent(bool bPreview) const
    {
        return bPreview ? bArrangedOnTheLeftPreview : bArrangedOnTheLeft;
    }
    void setArrangedOnTheLeft(bool bLeft, bool bPreview);
    // Desired levels of 100 or more count as 99: the level tables end there.
    int getDesiredHierarchicalLevel() const;
    int getLevel() const;
    // The number of parent boxes up to the canvas's root.
    int getBoxDepth() const;
    QRect getZoomedRect(const QRect& aRect) const;
    bool isLotusNotesDatabase() const;
    int getPhotoWidth() const { return iPhotoWidth; }
    QString getToolTipText() const { return strToolTip; }
    ITEM_DISPLAY_STATE getItemDisplayState() const { return eDisplayState; }
    bool isMouseOver() const { return bMouseOver; }

    // ---- measuring (DepartmentControlMeasure.cpp) ----
    static int calculateOptimalWidth(DepartmentGraph* pDepartmentGraph, int iMaxChars, bool bPreview,
                                     bool bCanBeWider, bool bUnused1, bool bShowManager, bool bUnused2,
                                     const QString& strName, const QString& strManagerName,
                                     bool bShowHierarchicalNameParts, bool bStaffPosition);
    static int calculateOptimalHeight(bool bPreview, DepartmentGraph* pDepartmentGraph, bool bMultiLines,
                                      bool bCanBeHigher, const QString& strName, const QString& strManagerName,
                                      bool bShowHierarchicalNameParts);
    static QSize calculateOptimalSize(bool bPreview, DepartmentGraph* pDepartmentGraph, int iMaxChars,
                                      bool bCanBeWider, bool bMultiLines, bool bCanBeHigher, bool bShowManager,
                                      bool bUnused, const QString& strName, const QString& strManagerName,
                                      bool bShowHierarchicalNameParts, bool bStaffPosition);
    int calculateOptimalWidth(int iMaxChars, bool bPreview, bool bCanBeWider, bool bUnused);
    int calculateOptimalHeight(bool bPreview, bool bMultiLines, bool bCanBeHigher);
    QSize calculateOptimalSize(bool bPreview, int iMaxChars, bool bCanBeWider, bool bMultiLines, bool bCanBeHigher);
    // Re-measures with the graph values, whatever the flag.
    bool stretchToOptimalSize(bool bUnused = false);
    static QString getManagerLabel(const QString& strManagerName, bool bShowHierarchicalNameParts);
    static QString getMemberCountText(int iMemberCount);
    // The name line as painted, before it is elided to the box's width.
    static QString getPaintedName(const QString& strName, bool bStaffPosition, bool bCanBeWider, int iMaxChars);

    // ---- painting (DepartmentControlMeasure.cpp) ----
    void paintEvent(QPaintEvent* pEvent, QPainter* pPainter, bool bPreview);
    static void myPaint(QPainter* pPainter, const QPoint& aPos, const QSize& aSize, bool bStaffPosition,
                        bool bSelected, int iUnused, const QColor& aFillColor, const QColor& aFontColor,
                        int iMemberCount, const QString& strName, const QString& strManagerName, bool bShowManager,
                        bool bShowMemberCount, bool bCanBeWider, bool bMultiLines, bool bCanBeHigher,
                        int iMaxChars, const QPixmap& aPhoto, bool bShowHierarchicalNameParts,
                        ITEM_DISPLAY_STATE eState, bool bMouseOver);
    void update();
    void forcePaint();
    void repaint();

    // ---- selection and display state ----
    bool isSelected() const;
    void setSelected(bool bSelect, bool bUnselectMemberCards, bool bExclusive);
    void setItemDisplayState(ITEM_DISPLAY_STATE eState);
    void setMemberDisplayState(ITEM_DISPLAY_STATE eState);
    bool refreshHighlights(HighlightItems* pHighlightItems);
    void setMouseOverFlag(bool bOver);
    void highlightAsDropTarget(bool bHighlight);

    // ---- reactions to changes of the department ----
    void nameChanged();
    void managerChanged();
    bool membersChanged();
    void staffPositionChanged();
    void photoChanged();
    void setBkdColor(const QColor& aColor);

    bool resetPreviewValues();

    // ---- arrangement rules (DepartmentControlArrangement.cpp) ----
    SUB_DEPARTMENT_ALIGNMENT getSubDepartmentAlignment(bool bPreview) const;
    bool setSubDepartmentAlignment(SUB_DEPARTMENT_ALIGNMENT eAlignment, bool bUnused, bool bPreview);
    // 1, 2 or 3; 0 only on failure.
    SUB_DEPARTMENT_ALIGNMENT getEffectiveSubDepartmentAlignment(bool bPreview);
    bool areAllSubDepartmentsCollapsed(bool bPreview) const;
    bool doSubDepartmentsHaveSubDepartments() const;
    MEMBER_ALIGNMENT whereToShowMembers(bool bPreview);
    void arrangeBusinessCardControls(bool bPreview);
    void arrangeBusinessCardControlsStretched(bool bUnused, BusinessCardControl* pCard);
    int getMaxSubDepartmentX(bool bPreview);
    int getHeightWithStaffSubDepartments(bool bPreview) const;
    int getMaxBusinessCardX(bool bPreview);
    int getMaxBusinessCardY(bool bPreview);
    int getBusinessCardsWidth(bool bPreview) const;
    int calculateHeightWithBusinessCardsAndStaffDepartments(bool bPreview);
    int getSubDepartmentsCenter(bool bPreview, bool bStaffOnly);
    DepartmentControl* getLowestStaffDepartment(bool bPreview) const;
    DepartmentControl* getLowestSubDepartment(bool bPreview) const;
    // The same rules on plain values: the arrangement of a whole chart
    // reads each box once into a compact copy and answers them from there.
    static SUB_DEPARTMENT_ALIGNMENT effectiveAlignmentFor(SUB_DEPARTMENT_ALIGNMENT eOwn,
                                                         ENUM_DEPARTMENT_GRAPH_ALIGNMENT eGraph, bool bHasSubs,
                                                         bool bAllCollapsed, int iNonStaffSubs, bool bAnySubHasSubs);
    static MEMBER_ALIGNMENT memberAlignmentFor(ENUM_DEPARTMENT_GRAPH_ALIGNMENT eGraph,
                                               SUB_DEPARTMENT_ALIGNMENT eParent, bool bHasSubs, bool bStaff,
                                               bool bLeft);
    // iCards counts only when the box shows its members; eAlignment only
    // when it has cards.
    static int cardsRightFor(int x, int w, int iCards, int iGraphMinWidth, MEMBER_ALIGNMENT eAlignment);
    static int cardsBottomFor(int y, int h, int iCards, int iCardHeight, MEMBER_ALIGNMENT eAlignment);
    // Places the cards for a known card alignment, as the box's move does.
    void placeBusinessCardControls(MEMBER_ALIGNMENT eAlignment, bool bPreview);
    // The cards came, went, moved or changed their size outside a
    // placement: the next arrangement places them again.
    void cardsChanged()
    {
        aCardPlacement[0].bValid = aCardPlacement[1].bValid = false;
        layoutValuesChanged();
    }
    // Stores the position only; the caller places the cards.
    void setPosition(const QPoint& aNewPos, bool bPreview);
    // Something an arrangement reads of the box changed (place, size,
    // flags, field, cards): an arrangement that keeps a copy of the boxes
    // reads this one again.
    void layoutValuesChanged();
    void setShowSubDepartments(bool bShow, bool bPreview);
    // Only the flag: the arrangement that follows hides what it does not
    // place.
    void presetShowSubDepartments(bool bShow, bool bPreview);
    void hideSubDepartments(bool bPreview);

    // ---- member cards and field (DepartmentControlCards.cpp) ----
    bool loadMembers();
    bool deleteBusinessCards();
    const QList<BusinessCardControl*>& getBusinessCards() const { return aListBusinessCards; }
    int getBusinessCardHeight() const;
    bool resizeBusinessCards(int iHeight);
    void paintBusinessCardControls(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview);
    bool selectBusinessCards(bool bSelect);
    bool areThereSelectedBusinessCards() const;
    int countSelectedBusinessCards() const;
    int countHighlightedBusinessCards() const;
    // The card at a point of the canvas (unzoomed), the later of two
    // overlapping ones; null unless the box shows members. The flag is
    // not used.
    BusinessCardControl* getBusinessCardControl(const QPoint& aPoint, bool bUnused) const;
    // A card of the box got a new graph rectangle: the hit test's bounds
    // of all cards grow to hold it (they shrink at the next placement).
    void extendBusinessCardBounds(const QRect& aCardRect) { aCardBounds = aCardBounds.united(aCardRect); }
    // Each passes its argument to every selected card and answers the AND
    // of their results (true when none is selected).
    bool addLanguagesToSelectedBusinessCards(const QList<Language*>& aListLanguages);
    bool addCountryToSelectedBusinessCards(Country* pCountry);
    bool addCategoriesToSelectedBusinessCards(const QList<Tag*>& aListTags);
    bool addKeywordsToSelectedBusinessCards(const QList<Tag*>& aListTags);
    void updateBusinessCard(Item* pItem);
    bool isThisTheManager(Item* pItem) const;
    // Takes the item out of the department's members and reloads the cards.
    bool removeMemberItem(Item* pItem);
    // The members' names, sorted without regard to case; the flag is not used.
    QStringList getMembersAsStringList(bool bUnused) const;
    void setShowMembers(bool bShow, bool bPreview, bool bArrange);
    void setShowManagerBusinessCardsOnly(bool bOnly, bool bPreview, bool bUnused = false);
    OnOffField* createOnOffField(QWidget* pUnused = nullptr);
    OnOffField* getOnOffField() const { return pOnOffField; }
    void deleteOnOffField();
    void paintPlusMinusSymbol(const QRect& aUpdateRect, QPainter* pPainter, bool bPreview);
    // The drag timer of the box, made on first use: single shot, 1 ms.
    QTimer* getDragTimer();

    // ---- mouse and drag (DepartmentControlMouse.cpp), in canvas coordinates ----
    void mousePressEvent(QMouseEvent* pEvent);
    void mouseMoveEvent(QMouseEvent* pEvent);
    void mouseReleaseEvent(QMouseEvent* pEvent);
    void mouseDoubleClickEvent(QMouseEvent* pEvent);
    void showProperties(bool bForce);

    // ---- drops (DepartmentControlDrops.cpp) ----
    void dragMoveEvent(QDragMoveEvent* pEvent);
    void dropEvent(QDropEvent* pEvent);
    bool dropSubDepartments(Qt::DropAction eAction);
    bool dropPersonsAsMembers(Qt::DropAction eAction);
    bool dropMaterials(Qt::DropAction eAction);
    bool dropManager(Qt::DropAction eAction);
    bool dropPictureFile(const QString& strFileName);

    // ---- the box menu (DepartmentControlMenu.cpp) ----
    // The menu, not yet shown; the caller owns it. Null without a canvas.
    QMenu* createPopupMenu();
    void executePopupMenu(const QPoint& aPoint);
    void expandSubDepartmentTree(bool bArrange);

public slots:
    void dragTimerHdl();
    void showProperties();
    void openItemInLotusNotes();
    void createSubDepartment();
    void openRelationsGraph();
    void showSubTree();
    void expandNextLevel();
    void setShowMembers();
    void toggleShowHierarchicalNameParts();
    void rearrangeBusinessCards();
    void expandSubDepartmentTree();
    void arrangeSubDeptsSideBySide();
    void arrangeSubDeptsOneBelowEachOther();
    void arrangeSubDeptsIn2Columns();
    void openDragAndDropTool();
    void deleteDepartment();
    void editCut();
    void editCopy();
    void editPaste();
    void showPersonOrMaterialProperties();

private:
    // The effective alignment of a box that shows its sub-departments and
    // has some, from its own alignment.
    SUB_DEPARTMENT_ALIGNMENT computeOwnEffectiveAlignment(SUB_DEPARTMENT_ALIGNMENT eOwn, bool bPreview);
    // What this pass of the arrangement computed, forgotten when a
    // sub-department's expansion changes.
    void forgetEffectiveAlignment(bool bPreview);
    int cardHeightSum(bool bPreview, int iDepth);
    // The number of ancestors, walking up; see getLevel.
    int countAncestors(bool bArranging, int iPass) const;
    int getMinimumWidth(bool bPreview) const;
    void buildToolTip();
    template <typename Operation>
    bool forSelectedBusinessCards(Operation aOperation);
    void arrangeCanvas();
    // The drag itself, from the filled drag pool to the end of the drop.
    void runDrag();
    // Sets the alignment of the department's sub-departments and arranges.
    void arrangeSubDepartments(SUB_DEPARTMENT_ALIGNMENT eAlignment);
    // The dragged items of the pool of a kind, as items of this database:
    // its own as they are, another database's cloned here (those it has
    // already are left out); found or made by name when the pool holds
    // names.
    QList<Item*> takeDroppedItems(ORGA_ITEM_TYPE eKind, bool bFirstOnly);

    // The compact arrangement reads and writes the box's fields directly.
    friend class DepartmentLayoutPass;

    Department* pRepresentedDepartment = nullptr; // Not owned.
    // What every arrangement reads and writes stands together, so that a
    // box costs the arrangement of a large chart few cache lines.
    DepartmentGraphWorkspace* pDepartmentGraphWorkspace = nullptr; // Not owned.
    OnOffField* pOnOffField = nullptr;                            // Owned.
    QList<BusinessCardControl*> aListBusinessCards;               // Owned.
    QPoint aPos;
    QPoint aPosPreview;
    QSize aSize{-1, -1};
    QSize aSizePreview{-1, -1};
    bool bVisible = false;
    bool bVisiblePreview = false;
    bool bArrangedOnTheLeft = false;
    bool bArrangedOnTheLeftPreview = false;
    bool bShowSubs = true;
    bool bShowSubsPreview = true;
    bool bShowMembers = true;
    bool bShowMembersPreview = true;
    SUB_DEPARTMENT_ALIGNMENT eSubDepartmentAlignmentPreview = SDA_FOLLOW_GRAPH;
    // The pass of the compact arrangement that last copied the box.
    int iCopiedInPass = -1;
    // Holds every card's graph rectangle, so that a hit test of a chart of
    // thousands of boxes passes most boxes at once.
    QRect aCardBounds;
    // What the member cards were last placed from, per value set (graph,
    // preview). The layout places them again only when one of these
    // differs, or when the cards changed since (cardsChanged).
    struct CardPlacement
    {
        QPoint aBoxPos;
        QSize aBoxSize;
        int iCardWidth = 0;
        int iCardHeight = 0;
        int iCount = 0;
        MEMBER_ALIGNMENT eAlignment = MA_RIGHT;
        bool bValid = false;
    };
    CardPlacement aCardPlacement[2];
    // The box's node in the compact arrangement's copy, and whether the
    // arrangement has been told of a change since it read the box.
    int iLayoutNode = -1;
    bool bLayoutChanged = false;
    DepartmentGraph* pDepartmentGraph = nullptr; // Not owned.
    OrganizationDB* pOrgaDB = nullptr;           // Not owned.
    QString strToolTip;
    QPoint aPressPoint;
    bool bSelectedAtPress = false;
    int iPhotoWidth = 0;
    bool bPlainClick = false;
    ITEM_DISPLAY_STATE eDisplayState = IDS_NORMAL;
    bool bMouseOver = false;
    bool bManagerBCOnly = false;
    bool bManagerBCOnlyPreview = false;
    QTimer* pDragTimer = nullptr; // A child of the box, made on first use.
    struct EffectiveAlignment
    {
        int iPass = -1;
        SUB_DEPARTMENT_ALIGNMENT eAlignment = SDA_FOLLOW_GRAPH;
    };
    EffectiveAlignment aEffective[2];
    // What an arrangement pass learnt about the box's place in the tree:
    // a box's count is its parent's plus one, so a pass that meets the
    // parents first walks up no chain.
    mutable int iLevelPass = -1;
    mutable int iAncestorCount = 0;
    mutable int iDepthPass = -1;
    mutable int iBoxDepth = 0;
};
