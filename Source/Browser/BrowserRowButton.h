#pragma once
// The vertical header item of every table row: the row number counted from
// 1, or, for a row that defines a new item, the edit picture that the user
// clicks to create the item.

#include <QTableWidgetItem>

class Browser;

class BrowserRowButton : public QTableWidgetItem
{
public:
    enum { BROWSER_ROW_BUTTON_TYPE = QTableWidgetItem::UserType + 1 };

    BrowserRowButton();

    QVariant data(int iRole) const override;
    // The row whose header this is; -1 outside a table.
    int getRow() const;
    // True when the row defines a new item (it has no item).
    bool isDefiningNewItem(int iRow) const;

private:
    friend class Browser;
    Browser* getBrowser() const;
    // Where the table last found this header; checked before it is trusted.
    mutable int iRowHint = -1;
};
