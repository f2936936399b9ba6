/*
 * Lets the user tick which relations and properties go along when items are pasted. One box exists
 * per PASTE_BOX value, and the item type given at construction decides in setTexts which of them
 * are hidden and how the question reads. The ticks are the only record of the choice; callers read
 * them through isChecked. Clicks and the two bulk buttons end in checked, which enables or
 * disables the bulk buttons according to the boxes not hidden.
 */
#include "Dialogs/DlgAskWhatToPaste.h"

#include "AppWin/AppWin.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

// The parent is the application window pAppWin, whatever widget the caller passes.
DlgAskWhatToPaste::DlgAskWhatToPaste(QWidget*, ORGA_ITEM_TYPE eNewItemType)
    : QDialog(pAppWin, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), eItemType(eNewItemType)
{
    QM_GUARD_BEGIN
    setObjectName(QStringLiteral("DlgAskWhatToPaste"));
    setFixedSize(300, 280);

    pQuestionLabel = new QLabel(this);
    pQuestionLabel->setWordWrap(true);
    pQuestionLabel->setGeometry(5, 5, 290, 50);

    // The position in this array is the PASTE_BOX value, so the texts must follow the order of the
    // enum. A missing text would leave a null pointer at the end. QT_TR_NOOP only marks the texts
    // for translation; tr in the loop looks them up.
    const char* const apszBoxes[PB_COUNT] = {
        QT_TR_NOOP("...roles"),      QT_TR_NOOP("...workgroups"), QT_TR_NOOP("...departments"),
        QT_TR_NOOP("...members"),    QT_TR_NOOP("...categories"), QT_TR_NOOP("...keywords"),
        QT_TR_NOOP("...stand-ins")};
    for (int i = 0; i < PB_COUNT; ++i)
    {
        apBoxes[i] = new QCheckBox(tr(apszBoxes[i]), this);
        // Rows are 25 pixels apart: the first lies at 55, the seventh at 205. The places are
        // fixed, so a hidden box leaves a gap.
        apBoxes[i]->setGeometry(10, 55 + 25 * i, 340, 20);
        // clicked is sent for user actions but not for setChecked, so code that changes boxes must
        // call checked itself.
        connect(apBoxes[i], &QCheckBox::clicked, this, &DlgAskWhatToPaste::checked);
    }
    // No item type hides this box. With it ticked and the others not, both bulk buttons are
    // rightly enabled from the start; a default of all or none would need a call of checked here.
    apBoxes[PB_KEYWORDS]->setChecked(true);

    pCheckAllButton = new QPushButton(tr("<- Check &all"), this);
    pCheckAllButton->setGeometry(200, 119, 90, 22);
    // Push buttons in a dialog become the default when focused. Switching this off keeps Enter on
    // OK.
    pCheckAllButton->setAutoDefault(false);
    pUncheckAllButton = new QPushButton(tr("<- &Uncheck all"), this);
    pUncheckAllButton->setGeometry(200, 159, 90, 22);
    pUncheckAllButton->setAutoDefault(false);
    pOKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), tr("&OK"), this);
    pOKButton->setGeometry(140, 255, 70, 22);
    pOKButton->setDefault(true);
    pCancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), tr("&Cancel"), this);
    pCancelButton->setGeometry(215, 255, 70, 22);
    pCancelButton->setAutoDefault(false);

    // The two buttons beside the boxes are as wide as their texts need in
    // the font in use (in a wider font "<- Uncheck all" lost its last
    // letters); they keep their right edge.
    for (QPushButton* pButton : {pCheckAllButton, pUncheckAllButton})
    {
        const QRect aRect = pButton->geometry();
        const int iWidth = qMax(aRect.width(), pButton->sizeHint().width());
        // right() is x + width - 1, hence the + 1. From x 200 and width 90 the right edge is 289;
        // a needed width of 110 moves x to 180 and leaves that edge in place.
        pButton->setGeometry(aRect.right() + 1 - iWidth, aRect.top(), iWidth, aRect.height());
    }

    connect(pCheckAllButton, &QPushButton::clicked, this, &DlgAskWhatToPaste::checkAll);
    connect(pUncheckAllButton, &QPushButton::clicked, this, &DlgAskWhatToPaste::uncheckAll);
    connect(pOKButton, &QPushButton::clicked, this, &DlgAskWhatToPaste::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &DlgAskWhatToPaste::reject);

    // Must come after the label and the boxes are created, as it changes both.
    setTexts();
    QM_GUARD_END_VOID
}

// Only hides boxes and does not show any again, so it suits a single call per dialog and not a
// later change of the item type.
void DlgAskWhatToPaste::setTexts()
{
    QM_GUARD_BEGIN
    QString strQuestion;
    QList<PASTE_BOX> aListHidden;
    switch (eItemType)
    {
    case ORGA_ITEM_PERSON:
        setWindowTitle(tr("Pasting Persons..."));
        strQuestion = tr("What shall be pasted with the persons?");
        aListHidden = {PB_MEMBERS};
        break;
    case ORGA_ITEM_MATERIAL:
        setWindowTitle(tr("Pasting Materials..."));
        strQuestion = tr("What shall be pasted with the material ressources?");
        aListHidden = {PB_ROLES, PB_MEMBERS};
        break;
    case ORGA_ITEM_WORKGROUP:
        setWindowTitle(tr("Pasting Workgroups..."));
        strQuestion = tr("What shall be pasted with the workgroups?");
        aListHidden = {PB_ROLES, PB_WORKGROUPS, PB_DEPARTMENTS};
        break;
    case ORGA_ITEM_DEPARTMENT:
        setWindowTitle(tr("Pasting Departments..."));
        strQuestion = tr("What shall be pasted with the departments?");
        aListHidden = {PB_ROLES, PB_WORKGROUPS, PB_DEPARTMENTS};
        break;
    case ORGA_ITEM_ROLE:
    case ORGA_ITEM_DUMMY_ROLE:
        setWindowTitle(tr("Pasting Roles..."));
        strQuestion = tr("What shall be pasted with the roles?");
        aListHidden = {PB_ROLES, PB_WORKGROUPS, PB_DEPARTMENTS};
        // Only the text changes; the choice is still read as PB_MEMBERS.
        apBoxes[PB_MEMBERS]->setText(tr("...holders"));
        break;
    // An unexpected type is logged and the dialog stays usable, with no box hidden.
    default:
        QM_LOG_WARN(QStringLiteral("Unhandled ORGA_ITEM_xxx: ") + QString::number(int(eItemType)));
        setWindowTitle(tr("Pasting Items..."));
        strQuestion = tr("Shall the items be inserted with their memberships, keywords, etc.?");
        break;
    }
    pQuestionLabel->setText(strQuestion + QStringLiteral("\n\n") + tr("Paste with their..."));
    for (PASTE_BOX eBox : qAsConst(aListHidden))
        apBoxes[eBox]->hide();
    QM_GUARD_END_VOID
}

// Returns null for values outside the enum's range, PB_COUNT included.
QCheckBox* DlgAskWhatToPaste::getCheckBox(PASTE_BOX eBox) const
{
    return eBox >= 0 && eBox < PB_COUNT ? apBoxes[eBox] : nullptr;
}

bool DlgAskWhatToPaste::isChecked(PASTE_BOX eBox) const
{
    QM_GUARD_BEGIN
    const QCheckBox* pBox = getCheckBox(eBox);
    return pBox && pBox->isChecked();
    QM_GUARD_END(false)
}

// Uses isHidden and not isVisible: before the dialog is shown all its children count as not
// visible, while isHidden reports just the boxes hidden explicitly.
bool DlgAskWhatToPaste::isNothingChecked() const
{
    QM_GUARD_BEGIN
    for (const QCheckBox* pBox : apBoxes)
        if (!pBox->isHidden() && pBox->isChecked())
            return false;
    return true;
    QM_GUARD_END(false)
}

// Hidden boxes do not count. For persons, ticking the boxes on show is enough, even if the hidden
// members box is unticked.
bool DlgAskWhatToPaste::areAllChecked() const
{
    QM_GUARD_BEGIN
    for (const QCheckBox* pBox : apBoxes)
        if (!pBox->isHidden() && !pBox->isChecked())
            return false;
    return true;
    QM_GUARD_END(false)
}

// Changes the hidden boxes as well. setChecked sends no clicked signal, so the bulk buttons are
// updated once after the loop.
void DlgAskWhatToPaste::setAllChecked(bool bChecked)
{
    QM_GUARD_BEGIN
    for (QCheckBox* pBox : apBoxes)
        pBox->setChecked(bChecked);
    checked();
    QM_GUARD_END_VOID
}

void DlgAskWhatToPaste::checkAll()
{
    setAllChecked(true);
}

void DlgAskWhatToPaste::uncheckAll()
{
    setAllChecked(false);
}

// A mixed selection enables both buttons. After checkAll only Uncheck all stays enabled, after
// uncheckAll only Check all.
void DlgAskWhatToPaste::checked()
{
    QM_GUARD_BEGIN
    pCheckAllButton->setEnabled(!areAllChecked());
    pUncheckAllButton->setEnabled(!isNothingChecked());
    QM_GUARD_END_VOID
}
