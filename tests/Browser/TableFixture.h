#pragma once
// The document window's fixture with one item of every kind beside the
// persons, departments and workgroups, the tables it shows, and edits made
// the way the user makes them: through the cell's editor.

#include "../ExplorerMDI/WindowFixture.h"

#include "Browser/Browser.h"
#include "Browser/BrowserCell.h"
#include "Items/Group/Role.h"
#include "Items/Material.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QStyleOptionViewItem>

#include <memory>

class TableFixture : public WindowFixture
{
public:
    TableFixture()
    {
        // The lists of the country and language editors.
        window()->initializeCountries();
        window()->initializeLanguages();
        explorerWindow();
    }

    ExplorerMDI* explorerWindow()
    {
        if (!explorer())
            openWindow(false);
        return explorer();
    }
    Role* role(const QString& strName, const QString& strParameter = QString())
    {
        Role* pRole = new Role(database(), strName, strParameter);
        pRole->resetDirty();
        database()->insertRoleSorted(pRole, false, false);
        return pRole;
    }
    Material* material(const QString& strName, double fCapacity = -1.0)
    {
        Material* pMaterial = new Material(database(), strName, QStringList(strName.left(3).toUpper()));
        pMaterial->setCapacity(fCapacity);
        pMaterial->resetDirty();
        database()->insertMaterialSorted(pMaterial, false, false);
        return pMaterial;
    }
    // The table of a window type (3 to 7), shown at once.
    Browser* table(EXPLORER_WINDOW_TYPES eType)
    {
        explorerWindow()->showThis(nullptr, eType, true, true, HGT_RECENTLY_VIEWED_ITEMS, false);
        return explorer()->getBrowser();
    }
};

// Opens the cell's editor, puts the value in (a text, a number, or "#n" for
// the n-th entry of a list; an invalid value leaves the editor as it
// opened) and commits it. The text the editor held is returned, empty when
// no editor opened.
inline QString editThroughEditor(Browser* pTable, int iRow, int iColumn, const QVariant& aValue)
{
    const QModelIndex aIndex = pTable->model()->index(iRow, iColumn);
    QAbstractItemDelegate* pDelegate = pTable->itemDelegate();
    const QStyleOptionViewItem aOption;
    std::unique_ptr<QWidget> pEditor(pDelegate->createEditor(pTable->viewport(), aOption, aIndex));
    if (!pEditor)
        return QString();
    pDelegate->setEditorData(pEditor.get(), aIndex);
    QString strText;
    const QString strValue = aValue.toString();
    if (QLineEdit* pLine = qobject_cast<QLineEdit*>(pEditor.get()))
    {
        if (aValue.isValid())
            pLine->setText(strValue);
        strText = pLine->text();
    }
    else if (QComboBox* pBox = qobject_cast<QComboBox*>(pEditor.get()))
    {
        if (strValue.startsWith(QLatin1Char('#')))
            pBox->setCurrentIndex(strValue.mid(1).toInt());
        else if (aValue.isValid() && pBox->isEditable())
            pBox->setEditText(strValue);
        else if (aValue.isValid())
            pBox->setCurrentIndex(pBox->findText(strValue));
        strText = pBox->currentText();
    }
    else if (QDoubleSpinBox* pSpin = qobject_cast<QDoubleSpinBox*>(pEditor.get()))
    {
        if (aValue.isValid())
            pSpin->setValue(aValue.toDouble());
        strText = pSpin->text();
    }
    pDelegate->setModelData(pEditor.get(), pTable->model(), aIndex);
    return strText.isEmpty() ? QStringLiteral(" ") : strText;
}

inline QString cellText(Browser* pTable, int iRow, int iColumn)
{
    return pTable->model()->index(iRow, iColumn).data(Qt::DisplayRole).toString();
}
