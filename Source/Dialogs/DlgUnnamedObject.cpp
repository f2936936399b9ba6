/*
 * Asks for the name of a record that came without one and shows the record's fields, so that a
 * name can be picked from them. The constructor fills the left list from the data set; selecting a
 * field loads its value into the right list, and selecting a value there copies it to the name
 * edit. Values are read anew at each selection, so the data set, which is not deleted here, must
 * live as long as the dialog is in use. The caller learns the outcome from the result code and
 * reads the name with getName().
 */
#include "Dialogs/DlgUnnamedObject.h"

#include "AppWin/AppWin.h"
#include "DBInterfaces/DataSet.h"
#include "log4cxx/LogMacros.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

namespace
{
// The display word of a field type code as the record lists it.
QString dataTypeWord(int iType)
{
    // fieldSelectHdl() switches over the same codes to choose how a value is loaded, so a new code
    // needs a case in both places. The class's tr() puts the words into the dialog's translation
    // context, which a free function does not have by itself.
    switch (iType)
    {
    case 1:
        return DlgUnnamedObject::tr("Text");
    case 2:
        return DlgUnnamedObject::tr("Text List");
    case 3:
        return DlgUnnamedObject::tr("Number");
    case 4:
        return DlgUnnamedObject::tr("Number Range");
    case 5:
        return DlgUnnamedObject::tr("Time");
    case 6:
        return DlgUnnamedObject::tr("Time Range");
    case 7:
        return DlgUnnamedObject::tr("Rich-Text");
    default:
        return DlgUnnamedObject::tr("Unknown");
    }
}

// The quotes make blanks at the ends and empty texts visible in the list. fieldValueSelectHdl()
// takes them off again before the text is used as a name.
QString quoted(const QString& str)
{
    return QLatin1Char('"') + str + QLatin1Char('"');
}

// The first line of the value list that holds a value (after field name,
// data type, length or entry count, and an empty line).
constexpr int iFirstValueRow = 4;
} // namespace

// The parent and the database interface passed in are ignored; the dialog belongs to the main
// window. The person's texts are set first and serve as the default that setStrings() replaces for
// the other kinds, so the buttons and labels must exist before that call.
DlgUnnamedObject::DlgUnnamedObject(QWidget*, DBInterface*, DataSet* pDataSetIn, UNNAMED_OBJECTS_TYPE eType)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , pDataSet(pDataSetIn)
{
    QM_GUARD_BEGIN
    setFixedSize(331, 243);
    setWindowTitle(tr("Person Without a Name"));

    pIconLabel = new QLabel(this);
    pIconLabel->setGeometry(0, 0, 46, 43);
    pIconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(46, 43));

    pQuestionLabel = new QLabel(tr("There is no user name given for this person.\nPlease insert one:"), this);
    pQuestionLabel->setWordWrap(true);
    pQuestionLabel->setGeometry(64, 5, 262, 49);

    pNameEdit = new QLineEdit(this);
    pNameEdit->setGeometry(7, 57, 317, 20);

    pInfoBox = new QGroupBox(tr("Info"), this);
    pInfoBox->setGeometry(9, 95, 313, 107);

    pFieldList = new QListWidget(this);
    pFieldList->setAlternatingRowColors(true);
    pFieldList->setGeometry(14, 110, 145, 87);

    pValueList = new QListWidget(this);
    pValueList->setAlternatingRowColors(true);
    pValueList->setGeometry(166, 110, 149, 87);

    pDeleteButton = new QPushButton(tr("&Delete the person"), this);
    pDeleteButton->setGeometry(35, 211, 195, 22);
    pDeleteButton->setAutoDefault(false);

    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pOKButton->setGeometry(248, 211, 71, 22);
    pOKButton->setDefault(true);

    setStrings(eType);

    if (pDataSet)
        fillFields(pDataSet->getAllFields());
    else
        pFieldList->clear();
    if (pFieldList->count() > 0)
        pFieldList->setCurrentRow(0);
    // Called by hand, because the selection signal is connected further down and the row selected
    // above has not been reported. Connecting earlier would load the first field twice.
    fieldSelectHdl();
    pNameEdit->setFocus();

    connect(pNameEdit, &QLineEdit::textEdited, this, &DlgUnnamedObject::editModifiedHdl);
    connect(pOKButton, &QPushButton::clicked, this, &DlgUnnamedObject::accept);
    connect(pDeleteButton, &QPushButton::clicked, this, &DlgUnnamedObject::reject);
    connect(pFieldList, &QListWidget::itemSelectionChanged, this, &DlgUnnamedObject::fieldSelectHdl);
    connect(pValueList, &QListWidget::itemSelectionChanged, this, &DlgUnnamedObject::fieldValueSelectHdl);
    QM_GUARD_END_VOID
}

// A kind without a case is logged and keeps the texts for a person.
void DlgUnnamedObject::setStrings(UNNAMED_OBJECTS_TYPE eType)
{
    QM_GUARD_BEGIN
    switch (eType)
    {
    case UOT_DEPARTMENT:
        setWindowTitle(tr("Department Without Name"));
        pQuestionLabel->setText(tr("There is no name given for this department.\nPlease insert one:"));
        pDeleteButton->setText(tr("Delete the department"));
        break;
    case UOT_PERSON:
        break; // The constructor's texts stay.
    case UOT_WORKGROUP:
        setWindowTitle(tr("Workgroup Without Name"));
        pQuestionLabel->setText(tr("There is no name given for this workgroup.\nPlease insert one:"));
        pDeleteButton->setText(tr("Delete the workgroup"));
        break;
    case UOT_ROLE:
        setWindowTitle(tr("Role Without Name"));
        pQuestionLabel->setText(tr("There is no name given for this role.\nPlease insert one:"));
        pDeleteButton->setText(tr("Delete the role"));
        break;
    case UOT_MATERIAL:
        setWindowTitle(tr("Material Resource Without Name"));
        pQuestionLabel->setText(tr("There is no name given for this material resource.\nPlease insert one:"));
        pDeleteButton->setText(tr("Delete the material resource"));
        break;
    case UOT_SERVER:
        setWindowTitle(tr("Server Without Name"));
        pQuestionLabel->setText(tr("There is no name given for this server.\nPlease insert one:"));
        pDeleteButton->setText(tr("Delete the server"));
        break;
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled eObjectsType: %1").arg(int(eType)));
        break;
    }
    QM_GUARD_END_VOID
}

void DlgUnnamedObject::fillFields(const QStringList& strListFieldsAndTypes)
{
    QM_GUARD_BEGIN
    pFieldList->clear();
    // The list alternates between field name and type code: "Name", "1", "Age", "3" gives two
    // rows. The bound i + 1 drops a last name that has no code.
    for (int i = 0; i + 1 < strListFieldsAndTypes.size(); i += 2)
    {
        auto* pItem = new QListWidgetItem(strListFieldsAndTypes.at(i), pFieldList);
        // The code travels with the row, so fieldSelectHdl() needs no second lookup. A text that
        // is not a number becomes 0 and is shown as "Unknown".
        pItem->setData(Qt::UserRole, strListFieldsAndTypes.at(i + 1).toInt());
    }
    QM_GUARD_END_VOID
}

// Adds the count and an empty line below the two lines fieldSelectHdl() has already written. The
// first entry thus lands in row 4, which is iFirstValueRow; a further heading line here or there
// would have to change that constant too.
void DlgUnnamedObject::insertTextListInListBox(QListWidget* pListWidget, const QString& strFieldName, bool bQuoted)
{
    QM_GUARD_BEGIN
    if (!pDataSet || !pListWidget)
        return;
    const QSignalBlocker aBlocker(pListWidget);
    const QStringList strListEntries = pDataSet->loadTextList2(strFieldName);
    pListWidget->addItem(tr("Entries: %L1").arg(strListEntries.size()));
    pListWidget->addItem(QString());
    for (const QString& strEntry : strListEntries)
        pListWidget->addItem(bQuoted ? quoted(strEntry) : strEntry);
    QM_GUARD_END_VOID
}

// Rebuilds the value list for the selected field: name in row 0, type in row 1, length or count in
// row 2, an empty row 3 and the values from row 4. Without a data set the list stays empty.
void DlgUnnamedObject::fieldSelectHdl()
{
    QM_GUARD_BEGIN
    pValueList->clear();
    if (!pDataSet)
        return;
    const QList<QListWidgetItem*> aListSelected = pFieldList->selectedItems();
    if (aListSelected.isEmpty())
    {
        QM_LOG_WARN(QStringLiteral("No selectedd items"));
        return;
    }
    const QString strFieldName = aListSelected.first()->text();
    const int iType = aListSelected.first()->data(Qt::UserRole).toInt();
    pValueList->addItem(tr("Field Name: %1").arg(strFieldName));
    pValueList->addItem(tr("Data type: ") + dataTypeWord(iType));
    QString strValue;
    switch (iType)
    {
    case 1:
    case 7:
        // With its quotes even an empty text is not empty for the test below, so it still gets its
        // row.
        strValue = quoted(pDataSet->getFieldValueString(strFieldName));
        break;
    case 2:
        // The helper writes its own count and entries and leaves strValue empty, which keeps the
        // block at the end from adding a second set of rows.
        insertTextListInListBox(pValueList, strFieldName, true);
        break;
    case 4:
    case 6:
        insertTextListInListBox(pValueList, strFieldName, false);
        break;
    default: // 3, 5 and unknown codes: the value as the record gives it.
        strValue = pDataSet->getFieldValueString(strFieldName);
        break;
    }
    // An empty number or time has nothing to pick, so its list ends after the data type.
    if (!strValue.isEmpty())
    {
        pValueList->addItem(tr("Data length: %L1").arg(strValue.length()));
        pValueList->addItem(QString());
        pValueList->addItem(strValue);
    }
    QM_GUARD_END_VOID
}

// Takes the selected value over as the name. The heading rows, 0 to 3, are ignored, so a click on
// the field name or the count does not overwrite what the user has typed.
void DlgUnnamedObject::fieldValueSelectHdl()
{
    QM_GUARD_BEGIN
    const QList<QListWidgetItem*> aListSelected = pValueList->selectedItems();
    if (aListSelected.isEmpty())
        return;
    if (pValueList->row(aListSelected.first()) < iFirstValueRow)
        return;
    QString strText = aListSelected.first()->text();
    // One quote is removed at each end, so quotes that belong to the value survive: ""Al" Lee"
    // becomes "Al" Lee. For an empty text, shown as two quotes, the first step leaves one and the
    // second none.
    if (strText.startsWith(QLatin1Char('"')))
        strText.remove(0, 1);
    if (strText.endsWith(QLatin1Char('"')))
        strText.chop(1);
    pNameEdit->setText(strText);
    // setText() does not emit textEdited, so the handler is called directly; otherwise OK would
    // keep the state it had before the value was picked.
    editModifiedHdl(strText);
    QM_GUARD_END_VOID
}

void DlgUnnamedObject::editModifiedHdl(const QString& strText)
{
    pOKButton->setEnabled(!strText.isEmpty());
}

void DlgUnnamedObject::accept()
{
    done(QMessageBox::Ok);
}

// Nothing is deleted here. The delete button, Esc and the close box all end with Cancel, and
// acting on it is left to the caller.
void DlgUnnamedObject::reject()
{
    done(QMessageBox::Cancel);
}

// The text is returned as it stands in the edit, without trimming.
QString DlgUnnamedObject::getName() const
{
    return pNameEdit ? pNameEdit->text() : QString();
}
