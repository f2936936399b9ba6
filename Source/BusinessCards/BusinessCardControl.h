#pragma once
// The card that shows one item (a department's manager or member, or a node
// of the item relations graph) inside a graph. It is no widget: the canvas
// that owns it hands it a painter and forwards the mouse to it; every
// rectangle exists twice, the graph value and the preview value (bPreview
// selects). Which person attributes a card shows is not the card's: it is
// the department graph's nine card fields, which every card reads and every
// card's menu toggles for the whole graph.
//
// The card has no QObject parent (the canvas is only where it paints; its
// department box deletes it). The virtual operations form a table that the
// item relations graph's card overrides; their order is part of that
// contract. Note that parent() below answers the painting widget and hides
// QObject::parent().
//
// BusinessCardControl.cpp: construction, geometry, look-ups, forwarding;
// BusinessCardControlPaint.cpp: names, pictures and painting;
// BusinessCardControlMouse.cpp: selection, mouse and drag;
// BusinessCardControlMenu.cpp: the popup menu and its commands.

#include "BusinessCards/CardFonts.h"
#include "BusinessCards/CardTextLayout.h"
#include "Graph/HighlightItems.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QVector>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

struct CardLookPaint;
class CardTextLayout;
class Country;
class DepartmentControl;
class DepartmentGraph;
class DepartmentGraphWorkspace;
class ExplorerMDI;
class Item;
class Language;
class OrganizationDB;
class QColor;
class QMenu;
class QMouseEvent;
class QPainter;
class QTimer;
class QWidget;
class Tag;

class BusinessCardControl : public QObject
{
    Q_OBJECT

public:
    BusinessCardControl(Item* pNewItem, const QSize& aNewSize, bool bManagerCard,
                        DepartmentGraphWorkspace* pNewWorkspace, DepartmentControl* pNewDepartmentControl);
    ~BusinessCardControl() override;

    // ---- the virtual table (kept in this order for the derived cards) ----
    virtual void executePopupMenu(const QPoint& aPoint);
    // The widget the card paints on and asks for repaints.
    virtual QWidget* parent() const;
    virtual bool rearrangeParentWindow();
    virtual bool isThereMoreToPaint() const;
    virtual QSize getRegularBusinessCardSize() const;
    virtual bool isShowBCRectangle() const;
    virtual QBrush brush() const;
    virtual QPixmap getStandardBitmap() const;
    virtual QPixmap getPixmap(bool bStandardIfNone) const;
    virtual bool isValid() const;
    virtual void mouseMoveEvent(QMouseEvent* pEvent);
    virtual QPoint pos(bool bPreview) const;
    virtual void move(const QPoint& aNewPos, bool bPreview);
    virtual void moveTo(const QPoint& aNewPos);
    virtual OrganizationDB* getOrgaDB() const;
    virtual QString getName() const;
    virtual bool computeDisplayName();
    virtual QString getItemTypeName();
    virtual bool isShowDepartmentName() const;
    virtual bool isShowHierarchicalNameParts() const;
    virtual bool isShowEMailAddresses() const;
    virtual bool isShowInitials() const;
    virtual bool isShowMobileNumbers() const;
    virtual bool isShowEmployeeIDs() const;
    virtual bool isShowSalutations() const;
    virtual bool isShowShortNames() const;
    virtual bool isShowStatus() const;
    virtual bool isShowTelephoneNumbers() const;
    virtual void toggleShowHierarchicalNameParts();
    virtual void toggleShowSalutations();
    virtual void toggleShowInitials();
    virtual void toggleShowShortNames();
    virtual void toggleShowStatus();
    virtual void toggleShowEmployeeIDs();
    virtual void toggleShowTelephoneNumbers();
    virtual void toggleShowMobileNumbers();
    virtual void toggleShowEMailAddresses();
    virtual void setShowSalutations(bool bShow);
    virtual void setShowInitials(bool bShow);
    virtual void setShowShortNames(bool bShow);
    virtual void setShowStatus(bool bShow);
    virtual void setShowEmployeeIDs(bool bShow);
    virtual void setShowTelephoneNumbers(bool bShow);
    virtual void setShowMobileNumbers(bool bShow);
    virtual void setShowEMailAddresses(bool bShow);

    // ---- geometry ----
    QSize size(bool bPreview) const;
    // Stores the size; no repaint.
    void resize(const QSize& aNewSize, bool bPreview);
    QRect rect(bool bPreview) const { return QRect(pos(bPreview), size(bPreview)); }
    bool resetPreviewValues();
    // Asks the painting widget to repaint the card with frame and shadow.
    void update();

    // ---- content and state ----
    void doPaint(QPainter* pPainter, bool bPreview);
    // Where a paint of the card puts what, in canvas coordinates.
    struct PaintParts
    {
        bool bPainted = false;  // false: the card paints nothing at all
        bool bCovering = false; // aFrame and aShadow end opaque, whatever lay below
        QRect aBounds;          // every pixel the paint may touch
        QRect aFrame;
        QRect aShadow;
        QRect aPicture;
        QRect aNameInk; // where the name's pixels may lie; empty when unknown
    };
    // doPaint in steps, for painters of several threads (the relation
    // graph's fast paint), measured with pPainter's device: beginLook finds
    // where the card paints what (for the covering pass, which then marks
    // the parts the card may leave out) and its fonts, numbered and
    // measured in pFonts (begun for pPainter's frame); finishLook does the
    // rest that changes the card or belongs to this thread (the name's
    // lines, the picture as an image) with those fonts and the painter's
    // layout direction, false when the card paints nothing. drawLook then
    // only reads the card and draws with aListFonts, the drawing thread's
    // copies of pFonts' fonts. beginLook may change the painter's font.
    PaintParts beginLook(QPainter* pPainter, CardFonts* pFonts);
    // beginLook in two steps, for a frame of thousands of cards whose
    // first step runs on several threads. startLookApart reads only the
    // card, its graph's look, its object's name and rFonts, writes only
    // the card and logs nothing, so that any thread may take it for cards
    // of its own while no other thread changes them; false
    // when rFonts lacks one of the card's fonts (then beginLook, on the
    // painter's thread). placeLook, on the application's thread, fetches
    // the picture and ends with beginLook's parts.
    bool startLookApart(const CardFonts& rFonts);
    PaintParts placeLook();
    // placeLook on any thread, for a card whose picture placeLook fetched
    // before and whose inputs have not changed since: reads only the card
    // and its item, writes only the card, logs nothing. False when the
    // picture must be fetched anew (then placeLook, on the application's
    // thread).
    bool placeLookApart(PaintParts* pParts);
    // With bBreakLater, a name whose lines must be broken anew is left to
    // breakNameLines (needsNameBreak), which any thread may call before
    // drawLook, writing only this card. With bNameLater, the name is left
    // whole to finishName.
    bool finishLook(const CardFonts& rFonts, Qt::LayoutDirection eDirection, bool bBreakLater = false,
                    bool bNameLater = false);
    bool needsNameBreak() const;
    // aListFonts: the calling thread's copies of the frame's fonts.
    bool breakNameLines(const QVector<CardFonts::ThreadFont>& aListFonts);
    // The name that finishLook left with bNameLater: its lines found as
    // finishLook finds them and broken, when they must be, as
    // breakNameLines breaks them. Any thread, before drawLook; writes only
    // this card and logs nothing. rFonts: those finishLook had.
    bool finishName(const CardFonts& rFonts, Qt::LayoutDirection eDirection,
                    const QVector<CardFonts::ThreadFont>& aListFonts);
    // The name's lines as prepared for drawLook.
    QVector<CardTextLayout::PreparedLine> getPreparedNameLines() const;
    // rPaint: the drawing thread's painter, fonts and pens (CardLookPaint).
    void drawLook(CardLookPaint& rPaint) const;
    // A walk over thousands of cards (the relation graph's frame) asks
    // for the fields beginLook reads and writes some cards ahead, so that
    // they are at hand when it comes to the card.
    void prefetchLook() const;
    // Where the prepared look may put pixels; invalid when that is not known.
    const QRect& getLookBounds() const { return aLook.aBounds; }
    // Parts the following paints leave out, since cards painted after this
    // one paint over them (the relation graph decides).
    enum HIDDEN_PARTS
    {
        HP_NONE = 0,
        HP_PICTURE = 1,
        HP_NAME = 2,
        HP_ALL = 4
    };
    void setHiddenParts(int iParts) { iHiddenParts = iParts; }
    int getHiddenParts() const { return iHiddenParts; }
    Item* getItem() const { return pItem; }
    bool showsThis(Item* pOtherItem) const;
    bool isManagerCard() const { return bManager; }
    void setManagerCard(bool bManagerCard) { bManager = bManagerCard; }
    QString getDisplayName() const { return strDisplayName; }
    bool isSelected() const { return bSelected; }
    void setSelected(bool bSelect);
    ITEM_DISPLAY_STATE getItemDisplayState() const { return eDisplayState; }
    void setItemDisplayState(ITEM_DISPLAY_STATE eState);
    // The font of the last paint (its point size follows the card height).
    QFont getFont() const { return aFont; }
    // The point size a card of this height paints its texts in.
    static int getPointSizeForHeight(int iHeight);
    bool dropPictureFile(const QString& strFileName);
    bool setBkdColor(const QColor& aColor);
    bool addLanguages(const QList<Language*>& aListLanguages);
    bool addCountry(Country* pCountry);
    bool addCategories(const QList<Tag*>& aListTags);
    bool addKeywords(const QList<Tag*>& aListTags);
    DepartmentGraph* getDepartmentGraph() const { return pDepartmentGraph; }
    DepartmentGraphWorkspace* getDepartmentGraphWorkspace() const { return pDepartmentGraphWorkspace; }
    DepartmentControl* getDepartmentControl() const { return pDepartmentControl; }
    ExplorerMDI* getExplorerMDI() const;
    bool isLotusNotesDatabase() const;
    // Lets the department box re-arrange its cards around this one.
    void arrangeBusinessCardControlsStretched();
    // The card's menu, not yet shown; the caller owns it. Null without a
    // canvas.
    virtual QMenu* createPopupMenu();

    // ---- mouse, in canvas coordinates ----
    void mousePressEvent(QMouseEvent* pEvent);
    void mouseReleaseEvent(QMouseEvent* pEvent);
    void mouseDoubleClickEvent(QMouseEvent* pEvent);
    // The single-shot 1 ms drag timer, made on first use: charts hold
    // tens of thousands of cards.
    QTimer* getDragTimer();

public slots:
    void dragTimerHdl();
    void showProperties();
    bool editCut();
    bool editCopy();
    bool editPaste();
    void openRelationsGraph();
    void showOrHideHierarchicalNameParts();
    void showOrHideSalutations();
    void showOrHideInitials();
    void showOrHideShortNames();
    void showOrHideStatus();
    void showOrHideEmployeeIDs();
    void showOrHideTelephoneNumbers();
    void showOrHideMobileNumbers();
    void showOrHideEMailAddresses();
    void resetWhatIsShown();
    void openItemInLotusNotes();

protected:
    DepartmentGraphWorkspace* pDepartmentGraphWorkspace = nullptr; // Not owned.
    DepartmentGraph* pDepartmentGraph = nullptr;                   // Not owned.
    DepartmentControl* pDepartmentControl = nullptr;               // Not owned.
    QFont aFont;
    bool bSelected = false;
    ITEM_DISPLAY_STATE eDisplayState = IDS_NORMAL;
    QTimer* pDragTimer = nullptr; // A child of the card, made on first use.
    bool bManager = false;
    Item* pItem = nullptr; // Not owned.
    QString strDisplayName;
    QPoint aPos;
    QPoint aPreviewPos;
    QSize aSize;
    QSize aPreviewSize{-1, -1};
    QPoint aPressPoint;
    bool bValid = true;
    QString strItemTypeName;
    int iHiddenParts = HP_NONE;

private:
    // The display name's shaped text, kept between paints; made on first paint.
    CardTextLayout& nameLayout();
    // The rows of details below the name, in their order: whether the
    // format shows each, its label and the item's value.
    void forEachDetailRow(const std::function<void(bool, const QString&, const QString&)>& fRow) const;
    // The picture the card shows and its size in a card of height h.
    QPixmap getShownPixmap() const;
    static QSize getShownPictureSize(const QPixmap& aPixmap, int h);
    // The same for a picture of this size, invalid for a null picture.
    static QSize getShownPictureSize(const QSize& aPicture, int h);
    static QRect nameRect(int x, int y, int w, int h, int iPictureWidth, int iLineHeight);
    std::unique_ptr<CardTextLayout> pNameLayout;
    // What the card's picture is fetched from (getShownPixmap): a card
    // that shows a picture of its kind keeps the picture between frames
    // while these stay. The card's item and kind never change; a photo is
    // not kept (its pixels may change with it), nor the picture of a card
    // without an item. False when the picture cannot be kept. Any thread:
    // reads only the card and its item, logs nothing.
    struct PictureInputs
    {
        const void* pWindow = nullptr;
        int iKind = 0;
        int iVariant = 0;
        bool bManager = false;
        bool bSkill = false;
        bool operator==(const PictureInputs& r) const
        {
            return pWindow == r.pWindow && iKind == r.iKind && iVariant == r.iVariant &&
                   bManager == r.bManager && bSkill == r.bSkill;
        }
    };
    bool getPictureInputs(PictureInputs* pInputs) const;
    // placeLook's parts for a begun look, with the picture in aLook.
    PaintParts placeStarted();
    // beginLook's first step: with pPainter, a font that pFonts lacks is
    // added to it; without, one that rFonts lacks ends the step (false).
    bool startLook(QPainter* pPainter, CardFonts* pFonts, const CardFonts& rFonts);
    // What beginLook and finishLook found for drawLook.
    struct Look
    {
        bool bStarted = false;
        QRect aBounds;
        QPixmap aPixmap;
        int iLineHeight = 0;
        QRect aNameRect;
        QRect aCard;
        bool bSmall = false;
        bool bFramed = false;
        bool bOpaque = false;
        qreal fOpacity = 1.0;
        QBrush aFill;
        // The picture as an image, for the drawing threads, whether or not
        // a card painted later hides it.
        QImage aShownPicture;
        // aPixmap and aShownPicture were fetched from these; the size of
        // aPixmap, invalid when it is null.
        bool bPictureKept = false;
        PictureInputs aPictureInputs;
        QSize aPictureSize;
        // The name's letters stay beside and above and below its rectangle
        // by these many pixels at most; negative when that is not known.
        int iNameSide = -1;
        QImage aPicture;
        QRect aPictureRect;
        bool bName = false;
        // The name is left to finishName.
        bool bNamePending = false;
        int iNameFont = -1;
        int iTextFont = -1;
        bool bMore = false;
        QLine aMoreLine;
        struct Row
        {
            QRect aLabel;
            QString strLabel;
            QRect aValue;
            QString strValue;
        };
        QVector<Row> aListRows;
    };
    Look aLook;
    // The drag itself, from the filled drag pool to the end of the drop.
    void runDrag();
};
