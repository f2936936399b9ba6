/*
 * Builds the labels, fields, buttons and coloured item lists of the property pages, and turns
 * items into list entries and picker results back into items. Each builder makes its widget a
 * child of the given parent, which therefore owns and deletes it, and returns it for further
 * set-up. Positions are pixels in the parent's coordinates, and no state is kept between calls.
 */
#include "PropertyBox/PropertyTab/PropertyTabControls.h"

#include "Functions/Functions.h"
#include "Items/Item.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

namespace PropertyTabControls
{
QColor personColor()
{
    return QColor(216, 255, 217);
}

QColor materialColor()
{
    return QColor(255, 198, 121);
}

QColor departmentColor()
{
    return QColor(212, 212, 246);
}

QColor workgroupColor()
{
    return QColor(249, 246, 168);
}

QColor roleColor()
{
    return QColor(225, 225, 239);
}

QLabel* label(QWidget* pParent, const QString& strText, const QRect& aRect, bool bTopAligned)
{
    auto* pLabel = new QLabel(strText, pParent);
    pLabel->setGeometry(aRect);
    if (bTopAligned)
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return pLabel;
}

QLineEdit* lineEdit(QWidget* pParent, const QRect& aRect)
{
    auto* pEdit = new QLineEdit(pParent);
    pEdit->setGeometry(aRect);
    return pEdit;
}

QTextEdit* textEdit(QWidget* pParent, const QRect& aRect)
{
    auto* pEdit = new QTextEdit(pParent);
    pEdit->setGeometry(aRect);
    pEdit->setAcceptRichText(false);
    pEdit->setUndoRedoEnabled(true);
    return pEdit;
}

QPushButton* button(QWidget* pParent, const QString& strText, const QRect& aRect)
{
    auto* pButton = new QPushButton(strText, pParent);
    pButton->setGeometry(aRect);
    return pButton;
}

QListWidget* list(QWidget* pParent, const QRect& aRect, QAbstractItemView::SelectionMode eMode,
                  const QColor& aAlternateColor)
{
    auto* pList = new QListWidget(pParent);
    pList->setGeometry(aRect);
    pList->setSelectionMode(eMode);
    pList->setAlternatingRowColors(true);
    if (aAlternateColor.isValid())
        Functions::setAlternateBkdBrush(pList, QBrush(aAlternateColor));
    return pList;
}

void appendEntry(QListWidget* pList, Item* pItem, const QString& strText)
{
    if (!pList || !pItem)
        return;
    // Blocks the list's own signals until the function returns, so that slots connected to the
    // list do not run while it is being filled.
    const QSignalBlocker aBlocker(pList);
    // Made without a list, so that the entry already carries its item when addItem hands it over;
    // from then on the list owns the entry.
    auto* pEntry = new QListWidgetItem(QIcon(pItem->getPhoto(true, false, false)), strText);
    PropertyTab::setEntryItem(pEntry, pItem);
    pList->addItem(pEntry);
}

QList<Item*> pickedItems(const QList<void*>& listPicked)
{
    QList<Item*> listItems;
    // The cast is unchecked: each pointer must have been an Item* when it became a void*. Order
    // and duplicates are kept.
    for (void* pPicked : listPicked)
        if (pPicked)
            listItems << static_cast<Item*>(pPicked);
    return listItems;
}

bool isAccepted(int iResult)
{
    // Both values are needed because they differ: QDialog::Accepted is 1, QMessageBox::Ok is 1024.
    return iResult == QDialog::Accepted || iResult == QMessageBox::Ok;
}
} // namespace PropertyTabControls
