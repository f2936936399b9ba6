#pragma once
// The list inside a drag-and-drop tool window. Dragging from it fills the
// main window's drag pool with the selected entries and runs a drag that
// carries no data of its own: the drop target reads the pool.
//
// A row's user data is the item, country or language pointer, the
// address-book name of a header row, or the key ("note ID;address book")
// of an address-book entry. Rows of items also keep a guarded pointer, so
// that an item deleted before the next refill is never dragged.

#include <QListWidget>
#include <QStringList>

class Country;
class DragListDlg;
class Item;
class Language;

class DragListWidget : public QListWidget
{
    Q_OBJECT

public:
    // The role that holds the guarded item pointer of an item row.
    static constexpr int GUARDED_ITEM_ROLE = Qt::UserRole + 1;

    explicit DragListWidget(DragListDlg* pDragListDlg);

    // A header row: a double quote, the title, a colon and a double quote.
    static bool isAddressbook(const QString& strText);
    // Text and user data (as text) of a row; false for a row that is not there.
    bool myGetEntry(int iRow, QString* pStrText, QString* pStrData) const;
    // Gives every item row its guarded pointer; the window calls it after a fill.
    void guardItems();

    QList<Item*> getSelectedItemsAsList() const;
    QList<Language*> getSelectedLanguagesAsList() const;
    Country* getSelectedCountry() const;
    // Names and keys of the selected rows, in selection order.
    bool addSelectedItems(QStringList* pStrListNames, QStringList* pStrListKeys) const;
    // All entries of the address book whose header is that row.
    bool getThisAddressBookAsStringLists(int iRow, QStringList* pStrListNames, QStringList* pStrListKeys);

    // The drag of the current selection (what startDrag runs).
    void startDragOfSelection();

protected:
    void startDrag(Qt::DropActions eSupportedActions) override;

private:
    // The item of a row, null when it holds none or the item is gone.
    static Item* itemOf(const QListWidgetItem* pEntry);
    static void* pointerOf(const QListWidgetItem* pEntry);
    // Fills the pool for the window's mode; false when no drag may start.
    bool fillDragPool(const QListWidgetItem* pCurrent, QCursor* pMoveCursor, QCursor* pCopyCursor);

    DragListDlg* pDragListDlg = nullptr; // Not owned: the parent.
};
