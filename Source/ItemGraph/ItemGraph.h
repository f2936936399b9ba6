#pragma once
// The item relations graph: one object (an item, a keyword or category, a
// country or a language) in the centre and the things related to it as cards
// on rings around it, laid on a plane that is wrapped over a dome, so that
// outer rings shrink and vanish; dragging a card shifts the plane, and an
// idle pass loads what grows into view. The cards decide what is related;
// the graph decides how deep to load, which kinds appear, when to reload,
// and paints, hit-tests and exports.
//
// Loading and arranging let the event loop run now and then. Nothing
// replaces or deletes the card tree under such a walk: requests that would
// (a new centre, a reset, an arrangement) wait until it has returned, and a
// graph destroyed meanwhile leaves the tree to the walk, which frees it.
//
// ItemGraph.cpp: construction, centre, queries, reactions to the database;
// ItemGraphLoading.cpp: loading a centre, the idle pass, reset;
// ItemGraphGeometry.cpp: screen ellipse, dome, projection, arranging, shift, keys;
// ItemGraphPaint.cpp: painting and the shaded ellipse;
// ItemGraphBands.cpp: the fast paint, prepared on one thread and drawn in bands;
// ItemGraphMouse.cpp: mouse, popup menu, property box;
// ItemGraphDrops.cpp: drags and drops;
// ItemGraphPictures.cpp: the off-screen copy, picture file and clipboard;
// ItemGraphSettings.cpp: the settings group "ItemGraph" and the skins.

#include "BusinessCards/CardCover.h"
#include "BusinessCards/CardFonts.h"
#include "BusinessCards/RelationLinePieces.h"
#include "DirtyMarker/DirtyMarker.h"
#include "Graph/PaintBands.h"
#include "Graph/HighlightItems.h"
#include "ItemGraph/DomeWalk.h"
#include "Items/Item.h"
#include "Tagging/Tag.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class BusinessCardControl;
class BusinessCardControlItemGraph;
class Country;
class ExplorerMDI;
class Item;
class Language;
class OrganizationDB;
class QMenu;
class Tag;

class ItemGraph : public QFrame, public DirtyMarker
{
    Q_OBJECT

public:
    // The width of a card at full size.
    static constexpr int BUSINESS_CARD_WIDTH = 130;
    // A plane or screen point that has no value.
    static constexpr float UNSET = -32000000.0f;

    ItemGraph(QWidget* pParent, ExplorerMDI* pExplorerMDI);
    // The off-screen copy for a picture of the source graph.
    ItemGraph(ItemGraph* pSource, int iLevels, int iDistance, bool bWhiteBackground, bool bShowEllipse);
    ~ItemGraph() override;

    OrganizationDB* getOrgaDB() const;
    ExplorerMDI* getExplorerMDI() const { return pExplorerMDI; }

    // ---- the centre ----
    bool setItem(Item* pItem);
    bool setTag(Tag* pTag);
    bool setCountry(Country* pCountry);
    bool setLanguage(Language* pLanguage);
    Item* getCurrentItem() const;
    Tag* getCurrentTag() const;
    Country* getCurrentCountry() const;
    Language* getCurrentLanguage() const;
    // Counts the call and reloads the centre once the burst of changes that
    // called it is over.
    bool refresh();
    int getRefreshCount() const { return iRefreshCount; }
    BusinessCardControlItemGraph* getStartBusinessCardControl() const { return pStartBusinessCardControl; }
    // The cards the last load of a centre made (the centre's card
    // included), before the arrangement pruned any.
    int getLoadedCardCount() const { return iLoadedCardCount; }

    // ---- what is loaded ----
    bool setMaxLevel(int iNewMaxLevel, bool bUnused);
    int getMaxLevel() const { return iMaxLevel; }
    bool setShowValues(bool bMaterials, bool bDepartments, bool bWorkgroups, bool bRoles, bool bKeywords,
                       bool bCategories, bool bCountries, bool bLanguages, bool bPersons, bool bCountDepartments,
                       bool bCountWorkgroups, bool bCountRoles, bool bCountKeywords, bool bCountCategories,
                       bool bCountCountries, bool bCountLanguages, int iOnlyLinesThickerThan);
    void showDefaultItemTypes();
    void showDefaultRelationTypes();
    bool isLoadThisItemType(ORGA_ITEM_TYPE eType) const;
    bool isLoadPersonsOnly() const;
    int askReduceMaxLevel();
    bool calculateBusinessCardHeight();
    bool deleteBusinessCards();
    void selectAllBusinessCards(bool bSelect);

    bool isShowPersons() const { return bShowPersons; }
    bool isShowMaterials() const { return bShowMaterials; }
    bool isShowRoles() const { return bShowRoles; }
    bool isShowKeywords() const { return bShowKeywords; }
    bool isShowCategories() const { return bShowCategories; }
    bool isShowDepartments() const { return bShowDepartments; }
    bool isShowWorkgroups() const { return bShowWorkgroups; }
    bool isShowCountries() const { return bShowCountries; }
    bool isShowLanguages() const { return bShowLanguages; }
    bool isCountDepartments() const { return bCountDepartments; }
    bool isCountWorkgroups() const { return bCountWorkgroups; }
    bool isCountRoles() const { return bCountRoles; }
    bool isCountKeywords() const { return bCountKeywords; }
    bool isCountCategories() const { return bCountCategories; }
    bool isCountCountries() const { return bCountCountries; }
    bool isCountLanguages() const { return bCountLanguages; }
    int getOnlyLinesThickerThan() const { return iOnlyLinesThickerThan; }

    // ---- reactions to the database ----
    bool itemsHaveBeenTagged(const QList<Item*>& aListItems, const QList<Tag*>& aListTags);
    bool keywordRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    bool categoryRenamed(Tag* pTag, const QString& strOldPath, const QString& strNewPath);
    bool showsThisKeyword(Tag* pTag, const QString& strPath) const;
    bool showsThisCategory(Tag* pTag, const QString& strPath) const;
    bool showsAKeyword() const;
    bool showsACategory() const;
    bool addKeywordsToSelectedBusinessCards(const QStringList& strListKeywords);
    bool addCategoriesToSelectedBusinessCards(const QStringList& strListCategories);
    bool addCountryToSelectedBusinessCards(Country* pCountry);
    bool addLanguagesToSelectedBusinessCards(const QList<Language*>& aListLanguages);
    bool dropVisitCardFiles(const QStringList& strListFiles);
    bool isCutPossible() const;
    bool isCopyPossible() const;
    bool isDeletePossible() const;
    bool resetHighlights();
    bool refreshHighlights();
    HighlightItems* getHighlightItems() { return &aHighlightItems; }

    // ---- geometry ----
    bool computeCenter();
    QPointF getMidpoint() const { return aMidpoint; }
    float getRadiusX() const { return fRadiusX; }
    float getRadiusY() const { return fRadiusY; }
    QPointF getShift() const { return aShift; }
    int getBusinessCardHeight() const { return iBusinessCardHeight; }
    QPointF point2DToScreen(QPointF aPoint2D) const;
    QSize computeBusinessCardSizeForThisPosition(QPointF aScreenPoint) const;
    float getZoomFactorForThisPosition(QPointF aScreenPoint, bool bUnused) const;
    float getZCoordinate(float x, float y) const;
    static float getYOnEllipse(float a, float b, float x);
    // The ground distance at which the walk down the dome's curve has
    // covered fLength (tabulated per dome; the walk itself is below).
    float getXOnEllipse(float a, float b, float fLength) const;
    static float getXOnEllipseByWalking(float a, float b, float fLength);
    bool isOutsideScreenEllipse(QPointF aPoint) const;
    bool shiftControls(float dx, float dy, QPoint aUnused);
    bool recomputeCirclesAndControlPositions();
    bool computeEllipseCoordinatesAndSizes(bool bUnused);
    // The walk of computeEllipseCoordinatesAndSizes (screen places and
    // sizes, pruning), the sub trees below a ring of many cards on the
    // band threads; false when it was not done (one core, an off-screen
    // copy), *pbResult whether the pruning went well when it was.
    bool placeAndPruneOnThreads(bool* pbResult);
    // Tests compare the places and the pruning of the threads with those
    // of the walk alone.
    static void setScreenPlacesOnOneThreadForTests(bool bOneThread);
    bool arrange();
    bool setZHeightEllipsoid(int iHeight, bool bArrange);
    float getZHeightEllipsoid() const { return fZHeightEllipsoid; }
    bool setDistanceBetweenLevels(int iDistance, bool bUnused);
    int getDistanceBetweenLevels() const { return iDistanceBetweenLevels; }

    // ---- state ----
    bool isBusy() const { return iWalks > 0; }
    bool isStopLoading() const { return bStopLoading; }
    void setStopLoading(bool bStop) { bStopLoading = bStop; }
    bool isArranging() const { return bArranging; }
    bool isOffscreenCopy() const { return bOffscreenCopy; }
    QTimer* getIdleTimer() { return &aIdleTimer; }
    QTimer* getArrangeTimer() { return &aArrangeTimer; }
    QTimer* getHighlightTimer() { return &aHighlightTimer; }
    void setDirty() override;
    // The idle passes of all graphs share one deferral counter; tests
    // start it anew.
    static void resetIdleDeferralsForTests();

    // ---- look, painting ----
    bool myPaint(QPainter* pPainter, const QRect& aRect);
    // The fast paint (with the paint shortcuts on) in two steps: the
    // preparation changes all there is to change (what the cards cover,
    // the cards' fonts, names and pictures, the relation lines to draw)
    // for the part aRect, with pPainter's device; the drawing only reads
    // the graph and its cards, so that painters of several threads draw
    // at once, each its band of the frame (an invalid aBand: all of it).
    // myPaint is both on this thread. False when there is nothing to draw
    // this way (then myPaint paints as it always did). The relation lines
    // to draw are worked out, and the names whose lines change broken, on
    // the threads that draw iBands bands, the names each in the thread's
    // own copy of the card's font.
    bool prepareFrame(QPainter* pPainter, const QRect& aRect, int iBands = 1);
    // Tests compare the names' lines with those the painter's own font
    // breaks on this thread, as each card breaks them alone.
    static void setNamesBrokenByThePainterForTests(bool bByThePainter);
    // Tests: the relation lines and the names worked out on the band
    // threads one after the other, as two starts of the threads.
    static void setSeparatePreparePassesForTests(bool bSeparate);
    bool drawFrame(QPainter* pPainter, const QRect& aBand) const;
    // The screen ellipse without 3D, filling a frame of aFrame's size, for
    // the plain paint and the prepared frame alike.
    void drawFlatEllipse(QPainter* pPainter, const QSize& aFrame) const;
    // The prepared frame painted into pFrame (holding what lies below, the
    // graph at aOffset on it) in iBands bands of aRect at once; pFrame's
    // resolution must be the graph's. With bKeepOnFailure, false leaves
    // pFrame as it was.
    bool drawFrameInBands(QImage* pFrame, const QRect& aRect, int iBands, const QPoint& aOffset = QPoint(),
                          bool bKeepOnFailure = false);
    // aArea cut into iBands rows of about the same cost to draw the
    // prepared frame (each card and line counted in every band it
    // reaches, the costliest band as cheap as can be), in order, each at
    // least a row high; fewer when aArea has fewer rows.
    QVector<QRect> frameBandsOfEqualCost(const QRect& aArea, int iBands) const;
    // How many bands the paint event paints aRect in through this painter:
    // 1 unless it is the window's own paint into its backing store at
    // whole pixels and there are cores to share the work.
    int getPaintBandCount(QPainter* pPainter, const QRect& aRect) const;
    // At most this many bands at once, and threads for the preparation
    // (fewer where the machine has fewer cores).
    static constexpr int MAX_PAINT_BANDS = 16;
    // The paint event's paint in bands through its painter on the
    // window's backing store; false when it did not paint.
    bool paintInBands(QPainter* pPainter, const QRect& aArea, int iBands);
    // The threads of the band paint and of the preparation, made on first use.
    PaintBands* paintBands();
    // How many paint events painted in bands so far.
    int getBandPaintCount() const { return iBandPaints; }
    // How many times the preparation of a frame started the band threads.
    int getPreparePassCount() const { return iPreparePasses; }
    bool repaintEllipsoidPixmap();
    const QPixmap& getEllipsoidPixmap() const { return aEllipsoidPixmap; }
    BusinessCardControlItemGraph* getBusinessCardControl(const QPoint& aPoint) const;
    bool changeToColorCursor(bool bColorCursor);
    QMenu* createPopupMenu();
    bool executePopupMenu(const QPoint& aPoint);
    bool exportToPictureFile(const QString& strFile);
    bool copyAsPicture();

    // ---- format values ----
    bool getAppDefaultValues();
    bool saveFormatValuesAsAppDefault();
    bool setSkin(int iSkin);
    bool resetFormatValues();
    QColor getColorEllipse() const { return aColorEllipse; }
    QColor getColorEllipse2() const { return aColorEllipse2; }
    QColor getColorEllipseBorder() const { return aColorEllipseBorder; }
    QColor getLineColor() const { return aColorLines; }
    QBrush getBusinessCardBrush() const { return aBrushBusinessCards; }
    bool isShowEllipse() const { return bShowEllipse; }
    bool isShowEllipseBorder() const { return bShowEllipseBorder; }
    bool isDrawEllipseIn3D() const { return bDrawEllipseIn3D; }
    bool isStraightRelationLines() const { return bStraightRelationLines; }
    bool isShowBCRectangles() const { return bShowBCRectangles; }
    bool isColorizeBCs() const { return bColorizeBCs; }
    bool isNativeBCColors() const { return bNativeBCColors; }
    void setShowEllipse(bool bShow);
    void setShowEllipseBorder(bool bShow);
    void setDrawEllipseIn3D(bool bDraw);
    void setColorEllipse(const QColor& aColor);
    void setColorEllipse2(const QColor& aColor);
    void setColorEllipseBorder(const QColor& aColor);
    void setBkdColor(const QColor& aColor);
    // The colour of the window brush the graph is painted on.
    QColor getBkdColor();
    void setLineColor(const QColor& aColor);
    void setStraightRelationLines(bool bStraight);
    void setShowBCRectangles(bool bShow);
    void setColorizeBCs(bool bColorize);
    void setNativeBCColors(bool bNative);
    void setBusinessCardBrush(const QBrush& aBrush);

public slots:
    void reset();
    void showItemGraphProperties();
    void showVisibleItemsProperties();
    void showHighlightProperties();
    void toggleShowRectangles();
    void slotCopyAsPicture();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private slots:
    void idleHandler();
    void arrangeHandler();
    void highlightItemHandler();
    void refreshHandler();
    void runPendingRequest();

private:
    friend class ItemGraphWalk;
    // What a centre is: one of the four kinds.
    struct Centre
    {
        QPointer<Item> pItem;
        QPointer<Tag> pTag;
        Country* pCountry = nullptr;
        Language* pLanguage = nullptr;
        bool isEmpty() const { return !pItem && !pTag && !pCountry && !pLanguage; }
    };
    Centre currentCentre() const;
    bool loadCentre(const Centre& aCentre);
    bool load(BusinessCardControlItemGraph* pNewCard, bool bArrangeOnFailure);
    bool deferWhileWalking(const Centre& aCentre);
    void setupTimers();
    void setupFrame();
    bool renderPicture(const QSize& aSize, int iLevels, int iDistance, bool bWhite, bool bEllipse, QImage* pImage);
    bool isDatabaseChangeable() const;
    bool isBusyDatabase() const;
    void dropEllipsoidPixmap();
    // A plain opaque background is filled by the window's own paint (the
    // bands each their rows), not by the toolkit on one thread before it;
    // any other keeps the toolkit's fill.
    QColor ownBackgroundColor() const;
    void updateOwnBackground();

    QPointer<OrganizationDB> pOrgaDB;
    ExplorerMDI* pExplorerMDI = nullptr; // Not owned: the document window holds the graph.
    BusinessCardControlItemGraph* pStartBusinessCardControl = nullptr; // Owned.

    // Loading
    bool bShowPersons = true;
    bool bShowMaterials = true;
    bool bShowRoles = false;
    bool bShowKeywords = true;
    bool bShowCategories = true;
    bool bShowDepartments = true;
    bool bShowWorkgroups = true;
    bool bShowCountries = true;
    bool bShowLanguages = true;
    bool bCountDepartments = true;
    bool bCountWorkgroups = true;
    bool bCountRoles = false;
    bool bCountKeywords = false;
    bool bCountCategories = false;
    bool bCountCountries = false;
    bool bCountLanguages = false;
    int iOnlyLinesThickerThan = 0;
    int iMaxLevel = 3;

    // Geometry
    int iDistanceBetweenLevels = 130;
    float fZHeightEllipsoid = 500.0f;
    int iBusinessCardHeight = 36;
    QPointF aMidpoint;
    float fRadiusX = 0.0f;
    float fRadiusY = 0.0f;
    QPointF aShift;
    mutable DomeWalk aDomeWalk;

    // Look
    bool bShowEllipse = false;
    bool bShowEllipseBorder = false;
    QColor aColorEllipseBorder;
    QColor aColorEllipse;
    QColor aColorEllipse2;
    bool bDrawEllipseIn3D = false;
    QColor aColorLines;
    bool bStraightRelationLines = false;
    bool bShowBCRectangles = true;
    QBrush aBrushBusinessCards;
    bool bColorizeBCs = true;
    bool bNativeBCColors = false;

    HighlightItems aHighlightItems;
    QPointer<BusinessCardControlItemGraph> pGrabbedBusinessCard;
    bool bPressHighlighted = false;
    QPixmap aEllipsoidPixmap;
    // The prepared frame, and the band paint's picture and threads, kept
    // between paints.
    CardFonts aFrameFonts;
    // Kept, so that its mask's memory is reused: fresh pages written at
    // every frame cost page faults that stop every drawing thread.
    CardCover aFrameCover;
    std::vector<BusinessCardControlItemGraph*> aListPaintedCards;
    QVector<RelationLinePiece> aListFramePieces;
    std::vector<const BusinessCardControl*> aListFrameCards;
    std::vector<BusinessCardControlItemGraph*> aListBreakCards;
    QImage aFrameEllipse;
    QSize aFrameSize;
    // The background colour the frame starts with, when the window's paint
    // fills its own background (invalid: the frame draws on what it finds).
    QColor aFrameBackground;
    Qt::LayoutDirection eFrameDirection = Qt::LeftToRight;
    QImage aFrameImage;
    std::unique_ptr<PaintBands> pPaintBands;
    int iBandPaints = 0;
    int iPreparePasses = 0;
    bool bStopLoading = false;
    bool bArranging = false;
    bool bLoading = false;
    bool bOffscreenCopy = false;
    int iWalks = 0;
    // A request that came while a walk ran, carried out after it.
    Centre aPendingCentre;
    bool bPendingRefresh = false;
    bool bPendingArrange = false;
    bool bPendingReset = false;
    int iRefreshCount = 0;
    int iLoadedCardCount = 0;
    QTimer aIdleTimer;
    QTimer aArrangeTimer;
    QTimer aHighlightTimer;
    QTimer aRefreshTimer;

    static int iIdleDeferrals;
};
