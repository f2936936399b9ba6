/*
 * Passes news about items, text boxes and graphs on to the property box, provided the main window
 * has one.
 */
#include "PropertyBox/PropertyBoxNotices.h"

#include "AppWin/AppWin.h"
#include "PropertyBox/PropertyBox.h"

namespace
{
// The box when it exists; none is made for a notice.
PropertyBox* existingBox()
{
    return pAppWin ? pAppWin->getPropertyBox(false) : nullptr;
}
} // namespace

namespace PropertyBoxNotices
{
void itemChanged(Item* pItem, bool bShow, bool bForce)
{
    // The test for a null item keeps a box that shows nothing from matching. The final 0 lands in
    // a parameter that setMode declares as unused.
    PropertyBox* pBox = existingBox();
    if (pBox && pItem && pBox->getCurrentObject() == pItem)
        pBox->setMode(pItem, nullptr, nullptr, nullptr, nullptr, bShow, bForce, 0);
}

void itemDeleted(Item* pItem)
{
    if (PropertyBox* pBox = existingBox())
        pBox->itemDeleted(pItem);
}

void textBoxDeleted(MatrixTextBox* pTextBox)
{
    if (PropertyBox* pBox = existingBox())
        pBox->textBoxDeleted(pTextBox);
}

void departmentGraphClosed(DepartmentGraph* pGraph)
{
    if (PropertyBox* pBox = existingBox())
        pBox->departmentGraphClosed(pGraph);
}

void objectGone(const void* pObject)
{
    // Only the address is compared; pObject itself is not accessed here.
    PropertyBox* pBox = existingBox();
    if (pBox && pObject && pBox->getCurrentObject() == pObject)
        pBox->setNoActualItems();
}
} // namespace PropertyBoxNotices
