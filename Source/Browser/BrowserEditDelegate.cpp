/*
 * Opens the input widget for a table cell, fills it with the cell's value and hands the entry back
 * to the model. Qt calls createEditor first, then setEditorData, and setModelData when the entry
 * is committed. The edit mode of the column decides in createEditor which widget is built and how
 * its list is filled; the later steps go mainly by the type of the widget. A new mode that uses a
 * line edit, a list or a spin box therefore usually needs only a new case in createEditor.
 */
#include "Browser/BrowserEditDelegate.h"

#include "AppWin/AppWin.h"
#include "Browser/Browser.h"
#include "ItemGroup/DepartmentGroup.h"
#include "ItemGroup/PersonGroup.h"
#include "ItemGroup/RoleGroup.h"
#include "ItemGroup/WorkgroupGroup.h"
#include "OrganizationDB/OrganizationDB.h"
#include "log4cxx/LogMacros.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace
{
// The box belongs to pParent. Its size hint follows its entries, which the callers add afterwards.
// An editable list also accepts a text that is not among its entries; one that is not editable
// limits the user to them.
QComboBox* newList(QWidget* pParent, bool bEditable)
{
    QComboBox* pBox = new QComboBox(pParent);
    pBox->setEditable(bEditable);
    pBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return pBox;
}
} // namespace

// The browser is also the Qt parent and so deletes the delegate. A null browser is only logged
// here and the object is still built, which is why the methods that use pBrowser test it again.
BrowserEditDelegate::BrowserEditDelegate(Browser* pNewBrowser) : QStyledItemDelegate(pNewBrowser), pBrowser(pNewBrowser)
{
    if (!pBrowser)
        QM_LOG_ERROR(QStringLiteral("pBrowser should not be NULL"));
}

// Returns a new widget, or null when the cell is not to be edited. The lists are filled each time
// an editor is opened, so they show what the database holds at that moment.
QWidget* BrowserEditDelegate::createEditor(QWidget* pParent, const QStyleOptionViewItem&,
                                           const QModelIndex& rIndex) const
{
    QM_GUARD_BEGIN
    if (!pBrowser)
    {
        QM_LOG_NULL(pBrowser);
        return nullptr;
    }
    OrganizationDB* pOrgaDB = pBrowser->getOrgaDB();
    if (!pOrgaDB)
    {
        QM_LOG_NULL(pOrgaDB);
        return nullptr;
    }
    // The mode depends on the column alone, so all rows of a column get the same kind of editor.
    const int iMode = pBrowser->getEditModeForThisColumn(rIndex.column());
    switch (iMode)
    {
    case EM_NONE:
        return nullptr;
    case EM_LINE_EDIT:
        return new QLineEdit(pParent);
    case EM_YES_NO:
    {
        QComboBox* pBox = new QComboBox(pParent);
        pBox->setInsertPolicy(QComboBox::InsertAlphabetically);
        pBox->addItems({tr("yes"), tr("no")});
        return pBox;
    }
    case EM_SEX:
    {
        QComboBox* pBox = newList(pParent, false);
        pBox->setInsertPolicy(QComboBox::InsertAlphabetically);
        // The "-" entry stands for no sex. setEditorData searches for the same translated text, so
        // the two must stay equal.
        pBox->addItems({tr("female"), tr("male"), tr("-")});
        return pBox;
    }
    case EM_PERSON_STATUS:
    {
        QComboBox* pBox = newList(pParent, false);
        // The blank entry, here and in the lists below, lets the user clear the value. As the
        // first one added it is also the current entry of a list that can't be typed into, and it
        // stays so when the cell is empty.
        pBox->addItem(QString());
        pOrgaDB->addPersonStatusLabels(pBox);
        return pBox;
    }
    case EM_COUNTRY:
    {
        QComboBox* pBox = newList(pParent, false);
        if (pAppWin)
            pAppWin->addCountriesToComboBox(pBox);
        else
            pBox->addItem(QString());
        return pBox;
    }
    case EM_LANGUAGE:
    {
        QComboBox* pBox = newList(pParent, false);
        if (pAppWin)
            pAppWin->getLanguages().addLanguagesToComboBox(pBox, true);
        else
            pBox->addItem(QString());
        return pBox;
    }
    case EM_DEPARTMENT:
    {
        // Departments, workgroups, roles and persons get lists that can be typed into, so a name
        // can be entered without searching for it.
        QComboBox* pBox = newList(pParent, true);
        pBox->addItem(QString());
        pOrgaDB->getDepartments().addDepartments(pBox, true, nullptr);
        return pBox;
    }
    case EM_WORKGROUP:
    {
        QComboBox* pBox = newList(pParent, true);
        pBox->addItem(QString());
        pOrgaDB->getWorkgroups().addWorkgroups(pBox);
        return pBox;
    }
    case EM_ROLE:
    {
        QComboBox* pBox = newList(pParent, true);
        pBox->addItem(QString());
        pOrgaDB->getRoles().addRoles(pBox);
        return pBox;
    }
    case EM_WORKGROUP_TYPE:
    {
        QComboBox* pBox = newList(pParent, false);
        pBox->addItem(QString());
        pOrgaDB->addWorkgroupTypes(pBox, false);
        return pBox;
    }
    case EM_MATERIAL_TYPE:
    {
        QComboBox* pBox = newList(pParent, false);
        pBox->addItem(QString());
        pOrgaDB->addMaterialTypes(pBox);
        return pBox;
    }
    case EM_PERSON:
    {
        QComboBox* pBox = newList(pParent, true);
        pBox->addItem(QString());
        pOrgaDB->getPersons().addPersonsToComboBox(pBox, false);
        return pBox;
    }
    case EM_DOUBLE:
    {
        // Every stored capacity fits; the lowest value, shown empty, is the
        // stored "no capacity".
        QDoubleSpinBox* pBox = new QDoubleSpinBox(pParent);
        // Qt shows the special text only while the value equals the minimum, so the range has to
        // start at exactly -1.0 for "no capacity" to look empty. The text is a space because an
        // empty one would switch this feature off.
        pBox->setRange(-1.0, MAX_CAPACITY);
        pBox->setSpecialValueText(QStringLiteral(" "));
        return pBox;
    }
    // An unknown mode is logged, but the cell can still be edited as plain text.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled EM_xxx: %1").arg(iMode));
        return new QLineEdit(pParent);
    }
    QM_GUARD_END(nullptr)
}

// Takes the value under EditRole and not the text drawn in the cell. A widget of none of the types
// tested here is left to the base class.
void BrowserEditDelegate::setEditorData(QWidget* pEditor, const QModelIndex& rIndex) const
{
    QM_GUARD_BEGIN
    const QVariant aValue = rIndex.data(Qt::EditRole);
    if (QLineEdit* pLineEdit = qobject_cast<QLineEdit*>(pEditor))
    {
        pLineEdit->setText(aValue.toString());
        return;
    }
    if (QComboBox* pBox = qobject_cast<QComboBox*>(pEditor))
    {
        QString strText = aValue.toString();
        // The gender list opens on "-" for a person without sex, never on
        // its first entry.
        if (strText.isEmpty() && pBrowser &&
            pBrowser->getEditModeForThisColumn(rIndex.column()) == EM_SEX)
            strText = tr("-");
        // The box then keeps the entry it was created with, which is the blank one in the lists
        // that start with it.
        if (strText.isEmpty())
            return;
        if (pBox->isEditable())
            pBox->setEditText(strText);
        else
        {
            // The entry must match in full and in case. findText gives -1 for a text that is not
            // listed, and that is not passed on, because setCurrentIndex(-1) would leave the box
            // without a current entry.
            const int iIndex = pBox->findText(strText, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (iIndex >= 0)
                pBox->setCurrentIndex(iIndex);
        }
        return;
    }
    if (QDoubleSpinBox* pBox = qobject_cast<QDoubleSpinBox*>(pEditor))
    {
        // Any negative value is set to the minimum: a stored -1 becomes -1.0 and is shown blank,
        // while 12.5 is set as it is.
        pBox->setValue(aValue.toDouble() < 0 ? pBox->minimum() : aValue.toDouble());
        return;
    }
    if (QSpinBox* pBox = qobject_cast<QSpinBox*>(pEditor))
    {
        pBox->setValue(aValue.toInt());
        return;
    }
    QStyledItemDelegate::setEditorData(pEditor, rIndex);
    QM_GUARD_END_VOID
}

// Reads the widget by its type: a text from a line edit or a list, a number from a spin box.
// Whether the value is accepted is decided behind the model's setData, not here.
void BrowserEditDelegate::setModelData(QWidget* pEditor, QAbstractItemModel* pModel, const QModelIndex& rIndex) const
{
    QM_GUARD_BEGIN
    if (!pEditor)
    {
        QM_LOG_NULL(pEditor);
        return;
    }
    QVariant aValue;
    if (QLineEdit* pLineEdit = qobject_cast<QLineEdit*>(pEditor))
        aValue = pLineEdit->text();
    else if (QComboBox* pBox = qobject_cast<QComboBox*>(pEditor))
        aValue = pBox->currentText();
    else if (QDoubleSpinBox* pBox = qobject_cast<QDoubleSpinBox*>(pEditor))
    {
        // Typed text may not have become the value yet, so it is interpreted before value() is
        // read. A blank entry gives -1.0, which setMaterialData stores as no capacity.
        pBox->interpretText();
        aValue = pBox->value();
    }
    else if (QSpinBox* pBox = qobject_cast<QSpinBox*>(pEditor))
    {
        pBox->interpretText();
        aValue = pBox->value();
    }
    else
    {
        // Nothing is written for an unknown widget, so the model keeps its value; the class name
        // in the log tells which one it was.
        QM_LOG_ERROR(QStringLiteral("Unhandled editor: %1").arg(QLatin1String(pEditor->metaObject()->className())));
        return;
    }
    pModel->setData(rIndex, aValue, Qt::EditRole);
    QM_GUARD_END_VOID
}

// Lays the editor over the full rectangle of the cell, without asking the style for a smaller text
// area as the base class does.
void BrowserEditDelegate::updateEditorGeometry(QWidget* pEditor, const QStyleOptionViewItem& rOption,
                                               const QModelIndex&) const
{
    if (pEditor)
        pEditor->setGeometry(rOption.rect);
}
