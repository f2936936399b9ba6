#pragma once
// Chooses the editor of a table cell by its column's edit mode, fills it
// with the cell's value and hands the edited value back to the cell.
// Owned by its table.

#include <QStyledItemDelegate>

class Browser;

class BrowserEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit BrowserEditDelegate(Browser* pBrowser);

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& rOption,
                          const QModelIndex& rIndex) const override;
    void setEditorData(QWidget* pEditor, const QModelIndex& rIndex) const override;
    void setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& rIndex) const override;
    void updateEditorGeometry(QWidget* pEditor, const QStyleOptionViewItem& rOption,
                              const QModelIndex& rIndex) const override;

    // The largest capacity the number field takes.
    static constexpr double MAX_CAPACITY = 999999999.99;

private:
    Browser* pBrowser = nullptr; // Not owned.
};
