#pragma once
// One cell of an item table. It shows a value of its row's item, worked out
// from the item only when its cache is empty or the item is modified, and
// writes an edited value back through the item's setters. In a row that
// defines a new item it holds the typed value in the row's BrowserEditRow.
//
// BrowserCell.cpp: cache, roles, sorting and icons; BrowserCellPerson.cpp
// and BrowserCellGroups.cpp: the values and setters of each kind.

#include "Browser/BrowserTypes.h"

#include <QIcon>
#include <QTableWidgetItem>
#include <QVariant>

class Browser;
class BrowserEditRow;
class Country;
class Language;
class Item;

class BrowserCell : public QTableWidgetItem
{
public:
    enum { BROWSER_CELL_TYPE = QTableWidgetItem::UserType };
    // The role under which the cell hands out its item (an object pointer).
    static constexpr int ITEM_ROLE = Qt::UserRole;
    // The role the table sorts by: numbers for the count columns, texts
    // for the others.
    static constexpr int SORT_ROLE = Qt::UserRole + 1;

    BrowserCell(Item* pItem, BrowserEditRow* pBrowserEditRow, int iColumn);

    QVariant data(int iRole) const override;
    void setData(int iRole, const QVariant& aValue) override;
    bool operator<(const QTableWidgetItem& rOther) const override;

    bool showsThisItem(const Item* pOtherItem) const { return pItem && pItem == pOtherItem; }
    Item* getItem() const { return pItem; }
    BrowserEditRow* getBrowserEditRow() const { return pBrowserEditRow; }
    int getColumn() const { return iColumn; }
    BROWSER_TYPES getBrowserType() const;
    // Forgets the cached value and icon, so that both are worked out from
    // the item again when the cell is next drawn.
    void invalidate();

    // The value of the column for the kind (text, a count, a capacity).
    QVariant getPersonData() const;
    QVariant getMaterialData() const;
    QVariant getWorkgroupData() const;
    QVariant getDepartmentData() const;
    QVariant getRoleData() const;
    // Writes an edited value; false when refused or not writable.
    bool setPersonData(const QVariant& aValue);
    bool setMaterialData(const QVariant& aValue);
    bool setWorkgroupData(const QVariant& aValue);
    bool setDepartmentData(const QVariant& aValue);
    bool setRoleData(const QVariant& aValue);
    bool getIcon() const;
    // The full name proposed in a new person's row: first name, initials
    // and last name typed so far, joined by single spaces.
    QString computePersonFullNameProposal() const;

    // Names typed as one text: ',' and ';' both separate, every part is
    // trimmed; empty parts are kept or dropped.
    static QStringList splitNames(const QString& strText, bool bKeepEmptyParts);
    // Telephone numbers: only ';' separates, empty parts are kept.
    static QStringList splitTelephoneNumbers(const QString& strText);
    // The language in which countries and languages are named, and the
    // country and language of a typed name (null for an empty text).
    static int applicationLanguage();
    static Country* countryFromText(const QString& strText);
    static Language* languageFromText(const QString& strText);

private:
    friend class Browser;
    // Fills the cache from the item when it is empty or the item modified.
    void ensureValue() const;
    QVariant computeValue() const;
    QIcon computeIcon() const;
    const BrowserColumn* column() const;
    bool isCountColumn() const;

    Item* pItem = nullptr;                     // Not owned.
    BrowserEditRow* pBrowserEditRow = nullptr; // Not owned.
    mutable QVariant aCachedValue;
    mutable QIcon aIcon;
    mutable bool bIconComputed = false;
    int iColumn = 0;
    // Where the table last found this cell (column 0 only); checked before
    // it is trusted, so a stale hint costs one look-up.
    mutable int iRowHint = -1;
};
