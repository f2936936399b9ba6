#pragma once
// The node card of the item relations graph: it shows an item, a tag, a
// country or a language, owns its sub cards one ring further out (the
// objects related to its own, with the strength and direction of the
// relation), loads them level by level or lazily, places them on the rings
// and draws the relation lines to them. The item graph owns the centre card
// and drives everything from there; every operation below works down the
// tree from the card it is called on.
//
// A card never owns the object it shows: a dummy role shown here belongs to
// the navigator node that made it.
//
// BusinessCardControlItemGraph.cpp: construction, what the card shows, queries;
// BusinessCardControlItemGraphLoading.cpp: related objects, loading, lazy loading;
// BusinessCardControlItemGraphGeometry.cpp: angles, rings, screen positions, pruning, hit test;
// BusinessCardControlItemGraphLines.cpp: relation lines, direction marks, painting of the sub tree;
// BusinessCardControlItemGraphMenu.cpp: mouse move, selection, highlights, tagging, menu and commands.

#include "BusinessCards/BusinessCardControl.h"

#include <QLine>
#include <QPointF>
#include <QVarLengthArray>
#include <QVector>

#include <functional>
#include <vector>

struct RelationLinePiece;
class CardCover;
class ItemGraph;
class PaintBands;

enum ENUM_CONNECTION_TYPE
{
    CT_NO_DIRECTION = 0,
    CT_PARENT_OF_THIS = 1, // the parent card's object is the parent of this card's object
    CT_CHILD_OF_THIS = 2   // the other way, or an item tagged with the parent card's tag
};

class BusinessCardControlItemGraph : public BusinessCardControl
{
    Q_OBJECT

public:
    BusinessCardControlItemGraph(Item* pNewItem, ItemGraph* pNewItemGraph, BusinessCardControlItemGraph* pParentCard,
                                 int iNewLevel, int iNewStrength, ENUM_CONNECTION_TYPE eNewConnectionType);
    BusinessCardControlItemGraph(Tag* pNewTag, ItemGraph* pNewItemGraph, BusinessCardControlItemGraph* pParentCard,
                                 int iNewLevel, int iNewStrength, ENUM_CONNECTION_TYPE eNewConnectionType);
    BusinessCardControlItemGraph(Country* pNewCountry, ItemGraph* pNewItemGraph,
                                 BusinessCardControlItemGraph* pParentCard, int iNewLevel, int iNewStrength,
                                 ENUM_CONNECTION_TYPE eNewConnectionType);
    BusinessCardControlItemGraph(Language* pNewLanguage, ItemGraph* pNewItemGraph,
                                 BusinessCardControlItemGraph* pParentCard, int iNewLevel, int iNewStrength,
                                 ENUM_CONNECTION_TYPE eNewConnectionType);
    ~BusinessCardControlItemGraph() override;

    // ---- the virtual table of the base card, in its order ----
    void executePopupMenu(const QPoint& aPoint) override;
    QWidget* parent() const override;
    bool rearrangeParentWindow() override;
    bool isThereMoreToPaint() const override;
    QSize getRegularBusinessCardSize() const override;
    bool isShowBCRectangle() const override;
    QBrush brush() const override;
    QPixmap getStandardBitmap() const override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    // The screen position (top-left), rounded to whole pixels.
    QPoint pos(bool bPreview) const override;
    // Sets the point on the plane of the ellipses.
    void move(const QPoint& aNewPos, bool bPreview) override;
    OrganizationDB* getOrgaDB() const override;
    QString getName() const override;
    bool computeDisplayName() override;
    QString getItemTypeName() override;
    bool isShowDepartmentName() const override;
    bool isShowHierarchicalNameParts() const override;
    bool isShowEMailAddresses() const override;
    bool isShowInitials() const override;
    bool isShowMobileNumbers() const override;
    bool isShowEmployeeIDs() const override;
    bool isShowSalutations() const override;
    bool isShowShortNames() const override;
    bool isShowStatus() const override;
    bool isShowTelephoneNumbers() const override;
    QMenu* createPopupMenu() override;

    // ---- what the card shows ----
    ItemGraph* getItemGraph() const { return pItemGraph; }
    Tag* getTag() const { return pTag; }
    Country* getCountry() const { return pCountry; }
    Language* getLanguage() const { return pLanguage; }
    bool showsThis(Item* pOtherItem) const { return pOtherItem && pOtherItem == pItem; }
    bool showsThis(Tag* pOtherTag) const { return pOtherTag && pOtherTag == pTag; }
    bool showsThis(Country* pOtherCountry) const { return pOtherCountry && pOtherCountry == pCountry; }
    bool showsThis(Language* pOtherLanguage) const { return pOtherLanguage && pOtherLanguage == pLanguage; }
    bool showsAKeyword() const;
    bool showsACategory() const;
    // Whether the given card shows this card's object.
    bool showsSameThing(const BusinessCardControlItemGraph* pOther) const;
    bool isItemInPathToTheCenter(const Item* pOtherItem) const;
    bool isTagInPathToTheCenter(const Tag* pOtherTag) const;
    bool isCountryInPathToTheCenter(const Country* pOtherCountry) const;
    bool isLanguageInPathToTheCenter(const Language* pOtherLanguage) const;
    static ENUM_CONNECTION_TYPE computeParentConnectionType(const Item* pParentItem, const Item* pSubItem);
    static ENUM_CONNECTION_TYPE computeParentConnectionType(const Item* pParentItem, const Tag* pSubTag);
    static ENUM_CONNECTION_TYPE computeParentConnectionType(const Tag* pParentTag, const Tag* pSubTag);

    // ---- the tree ----
    BusinessCardControlItemGraph* getParentCard() const { return pParentBusinessCard; }
    int getLevel() const { return iLevel; }
    int getStrength() const { return iStrength; }
    ENUM_CONNECTION_TYPE getConnectionType() const { return eConnectionType; }
    int countSubBusinessCards() const { return aListSubBusinessCards.size(); }
    BusinessCardControlItemGraph* getSubBusinessCard(int i) const { return aListSubBusinessCards.value(i); }
    // This card and every card below it.
    int countAllBusinessCards() const;
    bool areSubsLoaded() const { return bSubsLoaded; }
    bool areSubsArranged() const { return bSubsArranged; }
    bool isSubTreeShown() const { return bShowSubTree; }
    float getStartAngle() const { return fStartAngle; }
    float getEndAngle() const { return fEndAngle; }
    QPoint getEllipsePoint() const { return aEllipsePoint; }
    QPointF getScreenPoint() const { return aScreenPoint; }

    // ---- loading ----
    bool loadSubBusinessCards(const int iLevelsToGo, int* piLoaded);
    bool lazyLoadSubBusinessCards(int* piLoaded, QPointF ptReference, float fDistance, int iNextLevel);
    bool createSubItemBusinessCards(QList<Item*> aListSubItems, const int iLevelsToGo, int* piLoaded);
    bool createSubTagBusinessCards(const QList<Tag*>* pListSubTags, const int iLevelsToGo, int* piLoaded);
    bool createSubCountryBusinessCards(Country* pSubCountry, const int iLevelsToGo, int* piLoaded);
    bool createSubLanguageBusinessCards(const QList<Language*>& aListLanguages, const int iLevelsToGo,
                                        int* piLoaded);
    QList<Item*> getSubItems() const;
    QList<Tag*> getSubTags() const;
    Tag* getParentTag() const;
    bool deleteSubBusinessCards();
    bool clearSubBusinessCardList();
    bool hasBeenArranged() const;

    // ---- geometry ----
    bool computeAngles(const float fStart, const float fEnd);
    bool arrangeSubBusinessCards(bool bForce);
    bool computeEllipseCoordinatesAndSizes(bool bForce, int* piCount, QPointF ptReference, float fParentDistance);
    QPointF computeScreenSizeAndPosition();
    // Whether the walk of computeEllipseCoordinatesAndSizes deletes this
    // card's sub cards: the card has shrunk to a line and lies farther
    // from ptReference than its parent card (fParentDistance, 0 for the
    // start card). *pfDistance: its own distance, for its sub cards.
    bool isShrunkAway(QPointF ptReference, float fParentDistance, float* pfDistance) const;
    // That walk for a sub tree, on any thread: places every card the walk
    // reaches and, instead of deleting sub cards, appends the cards whose
    // sub cards it would delete to pShrunk, in the walk's order. Writes
    // the places of its own cards only.
    void placeSubTree(QPointF ptReference, float fParentDistance, std::vector<BusinessCardControlItemGraph*>* pShrunk);
    void move(const QPointF& aNewPoint, bool bPreview);
    void moveBy(QPointF aDelta);
    BusinessCardControlItemGraph* getBusinessCardControl(const QPoint& aPoint);

    // ---- painting ----
    // The thin lines of the sub tree that are to be drawn together; the
    // others are drawn at once. Lines and cards outside aRect are skipped.
    // With pCover, lines wholly under the cards painted after them are left
    // out as well.
    QVector<QLine> getOrPaintRelationLines(QPainter* pPainter, const QRect& aRect, bool bStraight,
                                           const CardCover* pCover = nullptr);
    // What getOrPaintRelationLines paints, as pieces in its order (see
    // RelationLinePieces): the walk reads the cards only.
    void collectLinePieces(const QRect& aRect, bool bStraight, const CardCover* pCover,
                           QVector<RelationLinePiece>* pPieces) const;
    // The same pieces, each line worked out by one of pBands' threads
    // (PaintBands::forEach) and gathered in the walk's order. The same
    // threads may do other work at once, started together with the lines:
    // fMore(iFrom, iTo) for the items 0 .. iMore - 1 in pieces of up to
    // iMorePiece, each item writing only its own state and reading nothing
    // the lines write (one start of the threads instead of two). False
    // when a piece of either work failed.
    bool collectLinePiecesOnThreads(const QRect& aRect, bool bStraight, const CardCover* pCover, PaintBands* pBands,
                                    QVector<RelationLinePiece>* pPieces, int iMore = 0, int iMorePiece = 1,
                                    const std::function<bool(int iFrom, int iTo)>& fMore = {}) const;
    bool paintSubControls(const QRect& aRect, QPainter* pPainter);
    void paintDirectedConnection(QPainter* pPainter, const QPoint& aFrom, const QPoint& aTo);
    static QVector<QLine> getDirectedConnectionLines(const QPoint& aFrom, const QPoint& aTo);
    static QPoint getPixelOnLine(QPoint aPoint, QPoint aStart, QPoint aEnd, bool bPerpendicular, int iDistance);
    // The point lines start from: the card's middle with its frame, else the
    // middle of its picture.
    QPoint getAnchor() const;

    // ---- selection, highlights, tagging ----
    bool isSomethingSelected() const;
    bool selectSubBusinessCards(bool bSelect);
    void setItemDisplayState(ITEM_DISPLAY_STATE eState, bool bSubCards, bool bRepaint);
    void highlightCardsShowingSameThing(const BusinessCardControlItemGraph* pCard);
    bool refreshSubBusinessCardHighlights(HighlightItems* pHighlightItems);
    bool addLanguagesToSelectedBusinessCards(const QList<Language*>& aListLanguages);
    bool addCountryToSelectedBusinessCards(Country* pNewCountry);
    bool addCategoriesToSelectedBusinessCards(const QList<Tag*>& aListTags);
    bool addKeywordsToSelectedBusinessCards(const QList<Tag*>& aListTags);

    // The loading steps of all cards share one counter; tests start it anew.
    static void resetYieldCounterForTests();

public slots:
    void openRelationsGraph();
    void hideSubTree();
    void showSubTree();
    void showProperties();
    void createSubTag();
    void actionDelete();
    bool editPaste();

private:
    void initialise(ItemGraph* pNewItemGraph, BusinessCardControlItemGraph* pParentCard, int iNewLevel);
    // One loading step: every 257th lets the toolkit run for up to 50 ms.
    // False when the user cancelled, the graph asked to stop or went away.
    bool yieldLoading();
    // The same after every placed ring, without the counter.
    bool yieldArranging();
    bool pauseAndCheck();
    bool isStopRequested() const;
    bool canChangeDatabase() const;
    bool isCentreCard() const;
    bool addSubCard(BusinessCardControlItemGraph* pCard, const int iLevelsToGo, int* piLoaded);
    // collectLinePieces' walk; thin opaque arcs go together when bBatchArcs.
    void collectLinePieces(const QRect& aRect, bool bStraight, const CardCover* pCover, bool bBatchArcs,
                           QVector<RelationLinePiece>* pPieces) const;
    // Whether the walk goes on to the sub cards and their lines.
    bool drawsLinesToSubCards() const;
    // The pieces of the line from this card to its sub card pSub, at most
    // MAX_PIECES_A_LINE into pLine; how many.
    static constexpr int MAX_PIECES_A_LINE = 2;
    int linePiecesTo(const BusinessCardControlItemGraph* pSub, const QRect& aRect, bool bStraight,
                     const CardCover* pCover, bool bBatchArcs, RelationLinePiece* pLine) const;
    // The lines the walk looks at, in its order.
    struct Line
    {
        const BusinessCardControlItemGraph* pFrom;
        const BusinessCardControlItemGraph* pTo;
    };
    void collectLines(std::vector<Line>* pLines) const;
    // Lines worked out at once by one thread.
    static constexpr int LINES_A_PIECE = 256;

    ItemGraph* pItemGraph = nullptr; // Not owned: the graph owns the centre card.
    Tag* pTag = nullptr;             // Not owned.
    Country* pCountry = nullptr;     // Not owned: the main window's registry.
    Language* pLanguage = nullptr;   // Not owned: the main window's registry.
    QVarLengthArray<BusinessCardControlItemGraph*, 25> aListSubBusinessCards; // Owned.
    BusinessCardControlItemGraph* pParentBusinessCard = nullptr;              // Not owned.
    QPoint aEllipsePoint;
    QPointF aScreenPoint{0.0, 0.0};
    bool bSubsLoaded = false;
    bool bSubsArranged = false;
    int iLevel = 0;
    float fStartAngle = -1.0f;
    float fEndAngle = -1.0f;
    bool bShowSubTree = true;
    int iStrength = 0;
    ENUM_CONNECTION_TYPE eConnectionType = CT_NO_DIRECTION;

    static int iYieldCounter;
};
