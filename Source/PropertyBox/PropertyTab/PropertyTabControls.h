#pragma once
// The small builders that the item pages share: controls at fixed pixel
// positions, item lists in the colour of their kind, and list entries that
// carry their item.

#include <QAbstractItemView>
#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class Item;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QWidget;

namespace PropertyTabControls
{
// The alternate row colours of lists of one kind.
QColor personColor();
QColor materialColor();
QColor departmentColor();
QColor workgroupColor();
QColor roleColor();

// Any control at its place: placed(new QCheckBox(tr("..."), this), QRect(...)).
template <class T>
T* placed(T* pControl, const QRect& aRect)
{
    pControl->setGeometry(aRect);
    return pControl;
}
QLabel* label(QWidget* pParent, const QString& strText, const QRect& aRect, bool bTopAligned = false);
QLineEdit* lineEdit(QWidget* pParent, const QRect& aRect);
// A plain-text field with undo and redo.
QTextEdit* textEdit(QWidget* pParent, const QRect& aRect);
QPushButton* button(QWidget* pParent, const QString& strText, const QRect& aRect);
// A list with alternating rows; an invalid colour keeps the default one.
QListWidget* list(QWidget* pParent, const QRect& aRect, QAbstractItemView::SelectionMode eMode,
                  const QColor& aAlternateColor = QColor());

// Appends an entry that shows the item's photo (or the standard picture of
// its kind) and the text, and carries the item.
void appendEntry(QListWidget* pList, Item* pItem, const QString& strText);
// The items that a picker returned, without the null entries.
QList<Item*> pickedItems(const QList<void*>& listPicked);
// The picker's result is an acceptance (the dialog's own or an OK button).
bool isAccepted(int iResult);
} // namespace PropertyTabControls
