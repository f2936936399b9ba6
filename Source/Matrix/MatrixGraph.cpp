/*
 * A thin widget that answers questions about the perspective it shows and reports its own end to
 * the property box. The perspective is held weakly, so the getters cope with it being destroyed
 * before the window.
 */
#include "Matrix/MatrixGraph.h"

#include "AppWin.h"
#include "Matrix/Matrix.h"
#include "Matrix/MatrixTextBox.h"
#include "Matrix/Perspective.h"
#include "PropertyBox/PropertyBox.h"
#include "log4cxx/LogMacros.h"

MatrixGraph::MatrixGraph(Perspective* pNewPerspective, QWidget* pParent)
    : QWidget(pParent), pPerspective(pNewPerspective)
{
}

MatrixGraph::~MatrixGraph()
{
    // Cleared before the property box is told, so that isValid already gives false during that
    // call.
    bValid = false;
    if (pAppWin)
        if (PropertyBox* pPropertyBox = pAppWin->getPropertyBox(false))
            pPropertyBox->perspectiveClosed(this);
}

Perspective* MatrixGraph::getPerspective() const
{
    return pPerspective;
}

OrganizationDB* MatrixGraph::getOrgaDB() const
{
    return pPerspective ? pPerspective->getOrgaDB() : nullptr;
}

MatrixTextBox* MatrixGraph::getOnlySelectedTextBox() const
{
    QM_GUARD_BEGIN
    if (!pPerspective)
        return nullptr;
    MatrixTextBox* pSelected = nullptr;
    for (MatrixTextBox* pTextBox : pPerspective->getMatrix()->getTextBoxes())
    {
        if (!pTextBox || !pTextBox->isSelected())
            continue;
        // A second selected box settles the answer as null, so the rest need not be looked at.
        if (pSelected)
            return nullptr;
        pSelected = pTextBox;
    }
    return pSelected;
    QM_GUARD_END(nullptr)
}
