#pragma once
// One icon of the start desktop: a card with a picture, a kind text and a
// wrapped label, standing for one entry of a recent list. Everything it
// knows comes from the entry's key, ';'-separated sections naming the
// database and the object; it holds no pointer to either.
//
// Split: DesktopWindowItem.cpp (the key, the kind, the labels, matching),
// DesktopWindowItemView.cpp (painting, mouse, context menu, requests).

#include "DBInterfaces/InterfaceType.h"
#include "DesktopWindow/DesktopWindowRow.h"
#include "ExplorerMDI/HistoryGroupTypes.h"
#include "RecentThings/RecentThing.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

class DesktopWindow;
class Item;
class NotesLink;
class QAction;
class QMenu;
class QPainter;

class DesktopWindowItem : public QWidget
{
    Q_OBJECT

public:
    // eType DESKTOP_ITEM_UNKNOWN lets the icon take its kind from the key; a
    // null picture lets it take the kind's default picture.
    DesktopWindowItem(const QWidget* pParent, const QString& strKey, RECENT_ITEM_TYPE eType, const QPixmap& aPicture,
                      DESKTOP_WINDOW_ROW eRow);

    // The key's sections, each read back with the recent list's own rule.
    static QStringList splitKey(const QString& strKey);

    // --- The key
    QString getDBTitle() const { return getSection(0); }
    QString getDBServer() const;
    QString getDBPathAndFilename() const;
    QString getDBMappingFile() const { return getSection(2); }
    QString getDBReplicaID() const;
    INTERFACE_TYPE getDBInterfaceType() const;
    QString getName() const { return getSection(5); }
    ENUM_SEX getSex() const;
    QString getPerspectiveKey() const { return getSection(7); }
    ORGA_ITEM_TYPE getItemType() const;
    QString getDocumentUNID() const;
    int getCountryCode() const;
    int getLanguageCode() const;
    // The entry's text as the recent list stores it.
    QString getKey() const { return strKey; }
    static HISTORY_GROUP_TYPES getHistoryGroupType(DESKTOP_WINDOW_ROW eRow);

    RECENT_ITEM_TYPE getType() const { return eType; }
    DESKTOP_WINDOW_ROW getRow() const { return eRow; }
    QPixmap getPixmap() const { return bmpRaw; }
    bool isClone() const { return bClone; }
    bool isSelected() const { return bSelected; }
    bool isMouseOver() const { return bMouseOver; }
    // A person, material resource, workgroup, department, role or server.
    bool isItemKind() const;

    QString getDesktopItemTypeAsString();
    bool setDefaultBitmap(RECENT_ITEM_TYPE eKind, ENUM_SEX eSex, INTERFACE_TYPE eDBType);
    // bFull: the whole name (a department with its path); bWithDetails: the
    // server on the same line, the database path and mapping file.
    QString getLabel(bool bFull, bool bWithDetails);
    // Shown behind a database's title (its file name), when the row holds
    // several databases of that title; empty for none.
    void setTitleSuffix(const QString& strSuffix);
    // Chooses the label's point size (at least 8) so that the label, wrapped
    // to the width, fits the height.
    void computeLabel(const QSize& aSize);
    // Where the label is drawn: below the picture, inside the card.
    QRect getLabelRect() const;
    // The label's font at the size the fitting chose.
    QFont getFittedLabelFont() const;
    // The lines the card shows, fitting the label first when it is not yet.
    QStringList getLabelLines();
    int getLabelPointSize() const { return iLabelPointSize; }
    static bool areAllWordsWithinThisWidth(QPainter* pPainter, const QString& strText, int iWidth);

    void setSelected(bool bSelect);
    // Clears the hover mark; the argument is not read.
    void setMouseOver(bool bUnused);
    // A parentless copy; whoever takes it deletes it.
    DesktopWindowItem* clone() const;

    // Whether the icon stands for the entry of these (decoded) key sections.
    bool showsThis(const QStringList& strListSections) const;
    // Whether the icon may stand for the item: of its kind, with its UNID,
    // or of its database, or with its name.
    bool showsThis(Item* pItem) const;
    // The link that opens the entry in IBM Notes; an empty one for kinds
    // that have none there.
    NotesLink getNotesLink() const;

    // The context menu as it would open; the caller owns it.
    QMenu* createPopupMenu();
    QAction* getOpenAction() const { return pActionOpen; }
    QAction* getRemoveAction() const { return pActionRemove; }
    QAction* getClearRowAction() const { return pActionClearRow; }

public slots:
    void open();
    void openDatabaseInLotusNotes();
    void openItemInLotusNotes();
    void removeMe();
    void clearRow();

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void enterEvent(QEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QString getSection(int iSection) const;
    RECENT_ITEM_TYPE getTypeFromKey() const;
    void executePopupMenu(const QPoint& aPosition);
    void paintShadow(QPainter* pPainter);
    // The desktop the icon stands on; a clone has none.
    DesktopWindow* getDesktopWindow() const;
    bool isDesktopTextured() const;
    QFont getLabelFont() const;
    NotesLink makeNotesLink(bool bWithDocument) const;

    RECENT_ITEM_TYPE eType = DESKTOP_ITEM_UNKNOWN;
    DESKTOP_WINDOW_ROW eRow = DESKTOP_ROW_UNDEFINED;
    QString strTypeText;
    QString strName;
    QString strKey;
    QStringList strListSections;
    bool bSelected = false;
    bool bMouseOver = false;
    QPixmap bmpRaw;
    bool bClone = false;
    int iSection10 = 0;
    QString strLabel;
    QString strTitleSuffix;
    int iLabelPointSize = 9;
    QAction* pActionOpen = nullptr;
    QAction* pActionOpenDatabaseInNotes = nullptr;
    QAction* pActionOpenItemInNotes = nullptr;
    QAction* pActionRemove = nullptr;
    QAction* pActionClearRow = nullptr;
};
