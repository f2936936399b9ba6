// The perspective graph window's imports and box commands: what the import
// page and the document window ask for, handed to the canvas.

#include "MatrixGraph/MatrixGraph.h"

#include "Matrix/Cell.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"

// Hands the window's import and box commands to the canvas pWorkspace and returns its answer,
// keeping no state of its own. The pointer is tested before each call, so without a canvas a
// command reports failure instead of dereferencing null.
bool MatrixGraph::importAllOrgaItems()
{
    return pWorkspace && pWorkspace->importAllOrgaItems();
}

bool MatrixGraph::importDepartmentStructure()
{
    return pWorkspace && pWorkspace->importDepartmentStructure();
}

bool MatrixGraph::importDepartmentsFlat()
{
    return pWorkspace && pWorkspace->importDepartmentsFlat();
}

bool MatrixGraph::importWorkgroupStructure()
{
    return pWorkspace && pWorkspace->importWorkgroupStructure();
}

bool MatrixGraph::importWorkgroupsFlat()
{
    return pWorkspace && pWorkspace->importWorkgroupsFlat();
}

bool MatrixGraph::importByKeywords(const QStringList& strListPaths)
{
    return pWorkspace && pWorkspace->importByKeywords(strListPaths);
}

bool MatrixGraph::importByCategories(const QStringList& strListPaths)
{
    return pWorkspace && pWorkspace->importByCategories(strListPaths);
}

// The axis loads return a number, so a missing canvas gives 0 where the bool commands give false.
int MatrixGraph::loadMatrixItemsXAxis(int iKind, bool bWithMembers)
{
    return pWorkspace ? pWorkspace->loadMatrixItemsXAxis(iKind, bWithMembers) : 0;
}

int MatrixGraph::loadMatrixItemsYAxis(int iKind, bool bWithMembers)
{
    return pWorkspace ? pWorkspace->loadMatrixItemsYAxis(iKind, bWithMembers) : 0;
}

bool MatrixGraph::createTextBox(const QPoint& aPos)
{
    // Cell() goes along with the position in place of a real cell; the last argument is the only
    // difference from createPictureBox, 0 here and 1 there.
    return pWorkspace && pWorkspace->createTextBox(Cell(), aPos, 0);
}

bool MatrixGraph::createPictureBox(const QPoint& aPos)
{
    return pWorkspace && pWorkspace->createTextBox(Cell(), aPos, 1);
}
