/*
 * Shows the basic data of a matrix view's perspective and lets the user rename it. setMatrixGraph
 * takes the perspective from the view and fills the widgets, typing in the name edit offers Apply,
 * and apply hands the typed name to the perspective. The perspective may refuse the name, and
 * apply then returns false. The page remembers the perspective but not the view, so a view that
 * changes its perspective has to be set again.
 */
#include "PropertyBox/PropertyTab/PropertyTabPerspectiveBasics.h"

#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "PropertyBox/PropertyBox.h"
#include "PropertyBox/PropertyTab/PropertyTabControls.h"
#include "log4cxx/LogMacros.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
// Builds a value label that starts empty, as setMatrixGraph supplies the text. With bWrapped a
// long value continues on a second line, for which the caller has to leave room in aRect.
QLabel* valueLabel(QWidget* pParent, const QRect& aRect, bool bWrapped)
{
    QLabel* pLabel = PropertyTabControls::label(pParent, QString(), aRect, bWrapped);
    pLabel->setWordWrap(bWrapped);
    // Read-only, but the user may copy the key.
    pLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return pLabel;
}
} // namespace

PropertyTabPerspectiveBasics::PropertyTabPerspectiveBasics(PropertyBox* pPropertyBox, MatrixGraph* pMatrixGraph)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    bIgnoreChanges = true;
    pCaptionName = PropertyTabControls::label(this, tr("Name"), QRect(12, 18, 89, 16));
    pCaptionKey = PropertyTabControls::label(this, tr("Key"), QRect(12, 51, 89, 16));
    pCaptionAuthor = PropertyTabControls::label(this, tr("Author"), QRect(12, 84, 89, 16));
    pCaptionCreated = PropertyTabControls::label(this, tr("Created"), QRect(12, 116, 89, 16));
    pCaptionLastModified = PropertyTabControls::label(this, tr("Last modified"), QRect(12, 149, 89, 16));
    pCaptionAccessRights = PropertyTabControls::label(this, tr("Your access rights"), QRect(12, 182, 89, 16));
    // The captions end at x = 101 (12 + 89) and the values begin at 113, so a longer translated
    // caption has no room to grow.
    for (QLabel* pCaption : {pCaptionName, pCaptionKey, pCaptionAuthor, pCaptionCreated, pCaptionLastModified,
                             pCaptionAccessRights})
        fitTextToWidth(pCaption);
    pEditName = PropertyTabControls::lineEdit(this, QRect(113, 15, 304, 20));
    pLabelKey = valueLabel(this, QRect(113, 51, 304, 33), true);
    pLabelAuthor = valueLabel(this, QRect(113, 84, 304, 33), true);
    pLabelCreated = valueLabel(this, QRect(113, 116, 304, 16), false);
    pLabelLastModified = valueLabel(this, QRect(113, 149, 304, 16), false);
    // As wide as the other values: the reading text would be cut off.
    pLabelAccessRights = valueLabel(this, QRect(113, 182, 304, 16), false);
    setMatrixGraph(pMatrixGraph);
    // textEdited is emitted for typing but not for setText, so filling the edit from
    // setMatrixGraph does not count as a change by the user.
    connect(pEditName, &QLineEdit::textEdited, this, &PropertyTabPerspectiveBasics::editModifiedHdl);
    bIgnoreChanges = false;
    QM_GUARD_END_VOID
}

Perspective* PropertyTabPerspectiveBasics::getPerspective() const
{
    return pPerspective;
}

void PropertyTabPerspectiveBasics::setMatrixGraph(MatrixGraph* pMatrixGraph)
{
    QM_GUARD_BEGIN
    const bool bWasFilling = bIgnoreChanges;
    bIgnoreChanges = true;
    pPerspective = pMatrixGraph ? pMatrixGraph->getPerspective() : nullptr;
    // A view without a perspective disables the page just as a missing view does.
    setEnabled(pMatrixGraph != nullptr && pPerspective);
    if (!pPerspective)
    {
        pEditName->clear();
        pLabelKey->clear();
        pLabelAuthor->clear();
        pLabelCreated->clear();
        pLabelLastModified->clear();
        pLabelAccessRights->setText(tr("not evaluable"));
    }
    else
    {
        pEditName->setText(pPerspective->getDisplayName());
        pLabelKey->setText(pPerspective->getKey());
        pLabelAuthor->setText(pPerspective->getAuthor(false));
        pLabelCreated->setText(pPerspective->getCreatedWhen());
        pLabelLastModified->setText(pPerspective->getLastModifiedWhen());
        // Only a database that can be saved keeps a change of the perspective.
        if (PropertyBox::canBeEdited(pPerspective->getOrgaDB()))
            pLabelAccessRights->setText(tr("You can edit this perspective."));
        else
            pLabelAccessRights->setText(tr("You can only read this perspective."));
    }
    // Whatever was typed for the previous perspective is dropped here, so a caller that wants to
    // keep it has to call apply first.
    resetDirty();
    bIgnoreChanges = bWasFilling;
    QM_GUARD_END_VOID
}

void PropertyTabPerspectiveBasics::editModifiedHdl(const QString&)
{
    showApplyButton(true);
}

// Returns true when nothing is left to do: no change, a perspective deleted in the meantime, or an
// accepted name. Only a refused name gives false here, and the user can then correct it and apply
// again.
bool PropertyTabPerspectiveBasics::apply()
{
    QM_GUARD_BEGIN
    if (!isDirty())
        return true;
    // A refused name (another perspective has it) keeps the page dirty and
    // the typed name in the edit.
    const bool bResult = !pPerspective || pPerspective->setDisplayName(pEditName->text());
    if (bResult)
        resetDirty();
    return bResult;
    QM_GUARD_END(false)
}
