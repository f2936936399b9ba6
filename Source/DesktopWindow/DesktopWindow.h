#pragma once
// The start desktop "Recent Items": a sub-window of the main window's MDI
// area with three rows of icons, one per recent list (recent databases,
// recently viewed items, recently dropped Notes objects). An icon opens,
// removes or clears through the main window; the desktop takes dropped
// Notes shortcuts and colours from the colour tool bar, and keeps its own
// background in the settings.
//
// Split: DesktopWindow.cpp (construction, rows, layout, keyboard),
// DesktopWindowBackground.cpp (background, painting, mouse, menu, closing,
// drag and drop), DesktopWindowShortcuts.cpp (reading dropped shortcuts).

#include "DesktopWindow/DesktopWindowRow.h"
#include "Graph/LRange.h"

#include <QBrush>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QWidget>

class DesktopWindowItem;
class Item;
class NotesLink;
class QAction;
class QMenu;
class QScrollBar;

class DesktopWindow : public QWidget
{
    Q_OBJECT

public:
    // The geometry of the rows and icons, in window pixels.
    static const int ITEM_WIDTH = 101;
    static const int ITEM_HEIGHT = 103;
    static const int ITEM_PITCH = 109;
    static const int ITEM_LEFT = 8;
    static const int NEW_ITEM_LEFT = 17;
    static const int ROW_BAND_HEIGHT = 162;
    static const int SCROLL_BAR_HEIGHT = 18;
    static int getCaptionTop(int iRow);
    static int getIconTop(int iRow);
    static QColor getDefaultBkdColor() { return QColor(252, 237, 198); }
    static QFont makeLabelFont();
    static QFont makeTypeFont();

    explicit DesktopWindow(QWidget* pParent = nullptr);
    // Deletes the icons and tells the main window that it has no desktop.
    ~DesktopWindow() override;

    // --- Rows
    bool reloadItems(DESKTOP_WINDOW_ROW eRow);
    bool addNewFirstItem(DESKTOP_WINDOW_ROW eRow);
    // A document window recorded an object in the row's recent list.
    bool itemAdded(DESKTOP_WINDOW_ROW eRow);
    bool updateRow(DESKTOP_WINDOW_ROW eRow);
    // An item's photo changed: the rows that show it are reloaded.
    bool photoChanged(Item* pItem);
    bool doesRowContainThisItem(DESKTOP_WINDOW_ROW eRow, Item* pItem);
    QList<DesktopWindowItem*>* getRowList(int iRow);
    bool clearDesktopWindowItemList(int iRow);

    // --- Selection and keyboard
    DesktopWindowItem* getSelectedItem(int iRow);
    // The selected icon of row 1, else 2, else 0; null when none is.
    DesktopWindowItem* getCurrentDesktopWindowItem();
    // Deselects every icon but pExcept (null: all); the flag is not read.
    void selectAll(bool bUnused, DesktopWindowItem* pExcept);
    // Clears every icon's hover mark; the arguments are not read.
    void setMouseOverItems(bool bUnused, DesktopWindowItem* pUnused);
    bool moveFocus(int iRowDelta, int iColumnDelta);
    bool ensureVisible(DesktopWindowItem* pItem, int iRow);
    // The first and last wholly visible icon of the row; (-1, -1) for none.
    LRange getVisibleItems(int iRow);

    // --- Layout
    void arrange();
    void setScrollBarMaximum();
    int getMaxDesktopItemExtend();
    int getHorizontalOffset() const { return iHorizontalOffset; }
    QScrollBar* getScrollBar() const { return pScrollBar; }

    // --- Background
    QBrush setBkdBrush(const QBrush& aBrush, bool bStore, bool bTextured);
    QBrush getDesktopItemShadowBrush() const;
    void setShowTexture(bool bShow);
    bool isTextured() const { return bTextured; }
    bool changeToColorCursor(bool bColorCursor);
    QFont getLabelFont() const { return aLabelFont; }
    QFont getTypeFont() const { return aTypeFont; }
    // The background menu as it would open; the caller owns it.
    QMenu* createPopupMenu();
    // Opens the menu at the widget's position and lets it delete itself.
    static void popUpMenu(QMenu* pMenu, const QWidget* pWidget, const QPoint& aPosition);

    // --- Dropped Notes shortcuts
    bool dropLotusNotesShortcutFile(const QString& strFile);
    bool dropLotusNotesXMLShortcut(const QString& strXMLContent);
    // A new link owned by the caller, or null.
    static NotesLink* getNotesLinkFromURLFile(const QString& strFile);
    static NotesLink* getNotesLinkFromSHBFile(const QString& strSHBFile);
    static QString correctNotesUNID(const QString& strGroup);

public slots:
    void toggleShowTexture();
    void setDefaultBkdColor();
    void chooseBkdColor();
    void scrollHdl(int iNewValue);
    void openDatabase();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void executePopupMenu(const QPoint& aPosition);
    // The row's caption rectangle for the painter's font.
    QRect getCaptionRect(const QFontMetrics& rMetrics, int iRow) const;
    DesktopWindowItem* createItem(const QString& strKey, DESKTOP_WINDOW_ROW eRow, int x);
    // Databases of one title in the row of recent databases carry their
    // file names behind it.
    void distinguishSameTitles(DESKTOP_WINDOW_ROW eRow);
    static QPixmap makeTexture();

    QPixmap aTexture;
    bool bTextured = false;
    QList<DesktopWindowItem*> aRows[3];
    QScrollBar* pScrollBar = nullptr;
    int iHorizontalOffset = 0;
    QFont aLabelFont;
    QFont aTypeFont;
    QBrush aShadowBrush;
    QAction* pActionOpenDatabase = nullptr;
    QAction* pActionTexture = nullptr;
    QAction* pActionDefaultColor = nullptr;
    QAction* pActionChooseColor = nullptr;
};
