// The group cells of the perspective graph: a department, workgroup or
// role with its name at the top and small pictures of its members (the
// manager on a line of its own), recorded in the cell so that hovering
// names the member under the mouse.

#include "MatrixGraph/MatrixGraphWorkspace.h"

#include "AppWin/AppWin.h"
#include "Functions/Functions.h"
#include "Items/Group/Department.h"
#include "Items/Group/Role.h"
#include "Items/Group/Workgroup.h"
#include "Items/Material.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "log4cxx/LogMacros.h"

#include <QPainter>

namespace
{
// The cell polygons are read as four points in a fixed order: 0 top left, 1 bottom left, 2 bottom
// right, 3 top right. A left side slanting from x 10 to x 20 has its middle at 15.
int leftMiddle(const QPolygon& p) { return (p.point(0).x() + p.point(1).x()) >> 1; }
int rightMiddle(const QPolygon& p) { return (p.point(2).x() + p.point(3).x()) >> 1; }
// Mean of the bottom and the top edge: 80 below and 100 above give 90.
int meanWidth(const QPolygon& p)
{
    return ((p.point(2).x() - p.point(1).x()) + (p.point(3).x() - p.point(0).x())) >> 1;
}
// Measured on the left side alone; the right side is taken to be as high.
int cellHeightOf(const QPolygon& p) { return p.point(1).y() - p.point(0).y(); }
// The widest extent of the slanted shape. Both end pixels count, hence the + 1: x from 10 to 19 is
// 10 wide.
int boxWidth(const QPolygon& p)
{
    return std::max(p.point(2).x(), p.point(3).x()) - std::min(p.point(0).x(), p.point(1).x()) + 1;
}
int boxHeight(const QPolygon& p) { return p.point(1).y() - p.point(0).y() + 1; }

// The item type decides the cast, so pMember must not be null.
QString memberLabel(const Item* pMember)
{
    if (pMember->getItemType() == ORGA_ITEM_PERSON)
        return static_cast<const Person*>(pMember)->getCommonName();
    return pMember->getName(false, false, false);
}
} // namespace

// Returns the height the name took, so that the members can be placed below it. The width is
// reported as -1, which leaves the whole cell width to the members. A font made smaller here stays
// set on the painter; the caller has to put its own back.
QSize MatrixGraphWorkspace::paintName(QPainter* pPainter, const QPolygon& aPoly, const QString& strText)
{
    QM_GUARD_BEGIN
    QSize aText = cellTextSize(pPainter, strText);
    int y = aPoly.point(0).y();
    const int iCellHeight = cellHeightOf(aPoly);
    // QFont::pixelSize() is -1 for a font sized in points; such a font is left as it is.
    if (aText.height() > iCellHeight && pPainter->font().pixelSize() > 0)
    {
        QFont aFont = pPainter->font();
        // Scaled by the ratio of cell height to text height: size 12 with text 16 high in a cell
        // of 8 gives 6. setPixelSize needs a value above zero, hence the minimum of 1 for very
        // flat cells.
        aFont.setPixelSize(std::max(1, int(float(aFont.pixelSize()) * float(iCellHeight) / float(aText.height()))));
        pPainter->setFont(aFont);
        aText = cellTextSize(pPainter, strText);
        y = aPoly.point(0).y() - 1;
    }
    // When the left side leans inwards on its way down, the text starts at the middle of that
    // side, otherwise at the top left corner. The right limit is the middle of the right side in
    // both cases.
    const int x = aPoly.point(0).x() < aPoly.point(1).x() ? leftMiddle(aPoly) : aPoly.point(0).x();
    const int a = rightMiddle(aPoly) - x;
    // A name that fits is centred; one as wide as the space or wider starts at the left and is
    // elided. As the text is aligned to the top, the rectangle's height of 500 does not move it.
    if (aText.width() < a)
        drawCellText(pPainter, QRect(x, y, a, 500), Qt::AlignHCenter | Qt::AlignTop, strText);
    else
        drawCellText(pPainter, QRect(x, y, a, 500), Qt::AlignLeft | Qt::AlignTop,
                     elidedCellText(pPainter, strText, std::max(0, a)));
    return QSize(-1, aText.height());
    QM_GUARD_END(QSize(-1, pPainter ? pPainter->fontMetrics().height() : 0))
}

// Common to departments, workgroups and roles; pGroup must not be null. Without pMatrixItem the
// cell counts as not selected and shows no members, as there is no cell to record them in. The
// brush stays changed on return.
void MatrixGraphWorkspace::paintGroupCell(QPainter* pPainter, Item* pGroup, const QPolygon& aPoly,
                                          MatrixItem* pMatrixItem)
{
    const QColor aBackground = pGroup->getBkdColor();
    pPainter->setBrush(QBrush(aBackground, Qt::SolidPattern));
    drawCellTop(pPainter, aPoly);
    const bool bSelected = pMatrixItem && pMatrixItem->isSelected();
    QString strName = pGroup->getName(false, false, false);
    // A role shows its parameter with its name and has a small picture in the corner, the disabled
    // one when a filter is in use and the role is not selected.
    if (pGroup->getItemType() == ORGA_ITEM_ROLE)
    {
        strName = static_cast<Role*>(pGroup)->getNameAndParameter();
        if (pAppWin)
        {
            const CellPicture aIcon =
                cellPicture(nullptr, isFilterUsed() && !bSelected ? PICTURE_DISABLED_ROLE : PICTURE_ROLE);
            // The larger of the two left x values keeps the picture inside a slanted side: with
            // corners at 10 and 20 it starts at 20.
            const int iInnerLeft = std::max(aPoly.point(0).x(), aPoly.point(1).x());
            drawCellPicture(pPainter,
                            QRect(QPoint(iInnerLeft, aPoly.point(0).y()),
                                  Functions::getPictureSize(QSize(12, 12), aIcon.size())),
                            aIcon);
        }
    }
    const QColor aOldColor = pPainter->pen().color();
    // Set after drawCellTop, which still draws with the caller's pen. It stays set while the
    // members are painted, so slots drawn as plain rectangles are outlined in it too.
    pPainter->setPen(getColorForMatrixItemLabel(bSelected, aBackground));
    const QFont aOldFont = pPainter->font();
    const QSize aNameSize = paintName(pPainter, aPoly, strName);
    pPainter->setFont(aOldFont);
    // Members need more than 8 pixels below the name: a cell 30 high with a name of 14 leaves 16
    // and shows them, one 22 high leaves 8 and does not. With the name's width at -1, the second
    // test asks for a cell at least 8 wide.
    if (boxHeight(aPoly) - aNameSize.height() > 8 && boxWidth(aPoly) - aNameSize.width() > 8)
    {
        if (pGroup->getItemType() == ORGA_ITEM_ROLE)
            paintRoleHolders(pPainter, aPoly, static_cast<Role*>(pGroup), aNameSize, pMatrixItem);
        else
            paintGroupMembers(pPainter, aPoly, pGroup, aNameSize, pMatrixItem);
    }
    pPainter->setPen(aOldColor);
}

// The null test belongs here, as paintGroupCell uses its item without one.
void MatrixGraphWorkspace::paintDepartment(QPainter* pPainter, Department* pDepartment, const QPolygon& aPoly,
                                           MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_ERROR("pDepartment is NULL");
        return;
    }
    paintGroupCell(pPainter, pDepartment, aPoly, pMatrixItem);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::paintWorkgroup(QPainter* pPainter, Workgroup* pWorkgroup, const QPolygon& aPoly,
                                          MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("pWorkgroup is NULL");
        return;
    }
    paintGroupCell(pPainter, pWorkgroup, aPoly, pMatrixItem);
    QM_GUARD_END_VOID
}

// Only null is refused here. An invalid role still gets its background and name; paintRoleHolders
// is where validity is tested.
void MatrixGraphWorkspace::paintRole(QPainter* pPainter, Role* pRole, const QPolygon& aPoly, MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pRole)
    {
        QM_LOG_ERROR("pRole is NULL");
        return;
    }
    paintGroupCell(pPainter, pRole, aPoly, pMatrixItem);
    QM_GUARD_END_VOID
}

// Draws one member and records nothing: the caller adds the slot for hovering. pMember must not be
// null.
void MatrixGraphWorkspace::paintMemberSlot(QPainter* pPainter, const QRect& aSlot, Item* pMember, bool bManager,
                                           bool bGreyed)
{
    // Too low for a picture: a rectangle in the pen and brush the caller has set stands for the
    // member.
    if (aSlot.height() < 8)
    {
        pPainter->drawRect(aSlot);
        return;
    }
    // A person is passed on because the disabled picture depends on the person's sex. Materials
    // share one picture, so they are asked for without an owner and need one cache entry. Without
    // pAppWin the photo is drawn instead.
    if (bGreyed && pAppWin)
    {
        const CellPicture aIcon =
            pMember->getItemType() == ORGA_ITEM_PERSON
                ? cellPicture(pMember, bManager ? PICTURE_DISABLED_MANAGER : PICTURE_DISABLED_PERSON)
                : cellPicture(nullptr, PICTURE_DISABLED_MATERIAL);
        drawCellPicture(pPainter, aSlot, aIcon);
        return;
    }
    const CellPicture aPhoto = cellPicture(pMember, PICTURE_PHOTO);
    drawCellPicture(pPainter, QRect(aSlot.topLeft(), Functions::getPictureSize(aSlot.size(), aPhoto.size())), aPhoto);
}

// Fills a grid of aGrid.first lines and aGrid.second columns below the name. pGroupItem must
// really be a Group, as the cast does not check it.
void MatrixGraphWorkspace::paintGroupMembers(QPainter* pPainter, const QPolygon& aPoly, Item* pGroupItem,
                                             const QSize& aNameSize, MatrixItem* pMatrixItem)
{
    const Group* pGroup = static_cast<const Group*>(pGroupItem);
    const int nP = pGroup->getMembers().countPersons();
    const int nM = pGroup->getMembers().countMaterials();
    const int n = nP + nM;
    if (n == 0 || !pMatrixItem)
        return;
    // Cleared before the grid is known, so that slots of an earlier paint do not remain when the
    // grid turns out to be empty.
    clearMemberSlots(pMatrixItem);
    Person* pManager = pGroup->hasManager() ? pGroup->getManager() : nullptr;
    const bool bHasManager = pManager != nullptr;
    const QPair<int, int> aGrid = computeLinesNeededForMemberBitmaps(n, aPoly, aNameSize, bHasManager);
    // This also protects the two divisions below from a zero divisor.
    if (aGrid.first == 0 || aGrid.second == 0)
        return;
    const int W = meanWidth(aPoly);
    // Whole pixels only: a width of 100 in 5 columns gives slots 20 wide, and a height of 60 less
    // a name of 14 in 2 lines gives 23 high.
    const int w = W / aGrid.second;
    const int h = (cellHeightOf(aPoly) - aNameSize.height()) / aGrid.first;
    pPainter->setBrush(QBrush(Qt::gray, Qt::SolidPattern));
    const bool bGreyed = isFilterUsed() && !pMatrixItem->isSelected();
    const int iLeftMiddle = leftMiddle(aPoly);
    const int p0y = aPoly.point(0).y();
    if (pManager)
    {
        // Centred on the first line: with W 100 and w 20 the slot starts 40 from the left middle.
        // The 2 pixels keep it off the name.
        const QRect aSlot(QPoint(iLeftMiddle + ((W - w) >> 1), p0y + aNameSize.height() + 2), QSize(w, h));
        paintMemberSlot(pPainter, aSlot, pManager, true, bGreyed);
        addMemberSlot(pMatrixItem, aSlot, memberLabel(pManager), pManager);
    }
    // The persons (the manager left out without using a slot), then the
    // material resources.
    QList<Item*> aListMembers = pGroup->getMembers().getMembersAsList(ORGA_ITEM_PERSON, false);
    // The manager already has a slot and would otherwise appear twice.
    aListMembers.removeAll(pManager);
    aListMembers += pGroup->getMembers().getMembersAsList(ORGA_ITEM_MATERIAL, false);
    // Fewer members than columns are moved to the middle: 2 members in 5 columns of 20 leave 60
    // free, so they start 30 further right.
    const int iCentre = n < aGrid.second ? ((aGrid.second - n) * w) >> 1 : 0;
    int iNext = 0;
    for (int l = bHasManager ? 1 : 0; l < aGrid.first && iNext < aListMembers.size(); ++l)
    {
        const int y = p0y + l * h + 2 + aNameSize.height();
        for (int k = 0; k < aGrid.second && iNext < aListMembers.size(); ++k)
        {
            Item* pMember = aListMembers.at(iNext++);
            const QRect aSlot(QPoint(iLeftMiddle + k * w + iCentre, y), QSize(w, h));
            paintMemberSlot(pPainter, aSlot, pMember, false, bGreyed);
            addMemberSlot(pMatrixItem, aSlot, memberLabel(pMember), pMember);
        }
    }
}

// Paints the members without the name: aNameSize must hold the height already used at the top of
// the cell.
void MatrixGraphWorkspace::paintDepartmentMembers(QPainter* pPainter, const QPolygon& aPoly, Department* pDepartment,
                                                  const QSize& aNameSize, MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pDepartment)
    {
        QM_LOG_ERROR("pDepartment is NULL");
        return;
    }
    paintGroupMembers(pPainter, aPoly, pDepartment, aNameSize, pMatrixItem);
    QM_GUARD_END_VOID
}

void MatrixGraphWorkspace::paintWorkgroupMembers(QPainter* pPainter, const QPolygon& aPoly, Workgroup* pWorkgroup,
                                                 const QSize& aNameSize, MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pWorkgroup)
    {
        QM_LOG_ERROR("pWorkgroup is NULL");
        return;
    }
    paintGroupMembers(pPainter, aPoly, pWorkgroup, aNameSize, pMatrixItem);
    QM_GUARD_END_VOID
}

// Lays out like paintGroupMembers, but with no line for a manager and without centring: holders
// fill the grid from the left in the order of the array.
void MatrixGraphWorkspace::paintRoleHolders(QPainter* pPainter, const QPolygon& aPoly, Role* pRole,
                                            const QSize& aNameSize, MatrixItem* pMatrixItem)
{
    QM_GUARD_BEGIN
    if (!pRole || !pRole->isValid())
    {
        // A band logs nothing: the paint on one thread does it.
        if (PaintContext* pContext = paintContext(); pContext && pContext->bInBand)
            pContext->bFailed = true;
        else
            QM_LOG_ERROR("pRole is NULL or invalid");
        return;
    }
    const int n = pRole->getMembers().count();
    if (!pMatrixItem || n == 0)
        return;
    const ItemArray aHolders = pRole->getMembers().getMembersAsArray();
    clearMemberSlots(pMatrixItem);
    const QPair<int, int> aGrid = computeLinesNeededForMemberBitmaps(n, aPoly, aNameSize, false);
    if (aGrid.first == 0 || aGrid.second == 0)
        return;
    const int w = meanWidth(aPoly) / aGrid.second;
    const int h = (cellHeightOf(aPoly) - aNameSize.height()) / aGrid.first;
    pPainter->setBrush(QBrush(Qt::gray, Qt::SolidPattern));
    const bool bGreyed = isFilterUsed() && !pMatrixItem->isSelected();
    int iNext = 0;
    for (int l = 0; l < aGrid.first && iNext < aHolders.size(); ++l)
    {
        const int y = aPoly.point(0).y() + l * h + 2 + aNameSize.height();
        for (int k = 0; k < aGrid.second && iNext < aHolders.size(); ++k)
        {
            Item* pHolder = aHolders.at(iNext++);
            // A null entry leaves its column empty, as k moves on all the same.
            if (!pHolder)
                continue;
            const QRect aSlot(QPoint(leftMiddle(aPoly) + k * w, y), QSize(w, h));
            paintMemberSlot(pPainter, aSlot, pHolder, false, bGreyed);
            addMemberSlot(pMatrixItem, aSlot, memberLabel(pHolder), pHolder);
        }
    }
    QM_GUARD_END_VOID
}
