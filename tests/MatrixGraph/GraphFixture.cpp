#include "GraphFixture.h"

#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspectives.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPainter>

namespace
{
// A drag of the program has no source in a test: the flag stands for it.
struct InternalDrag
{
    explicit InternalDrag(bool bInternal) : bWas(pAppWin->bDragInProgress) { pAppWin->bDragInProgress = bInternal; }
    ~InternalDrag() { pAppWin->bDragInProgress = bWas; }
    bool bWas;
};

// Straight to the canvas: the application delivers drag events only while
// a real drag runs over a shown window.
void deliver(QWidget* pWidget, QEvent* pEvent)
{
    static_cast<QObject*>(pWidget)->event(pEvent);
}
} // namespace

GraphFixture::GraphFixture()
{
    pPerspective = db()->getPerspectives().createPerspective(QStringLiteral("Plan"), QStringLiteral("K-plan"));
}

GraphFixture::~GraphFixture()
{
    pGraph.reset();
}

MatrixGraph* GraphFixture::graph()
{
    if (!pGraph)
    {
        pGraph = std::make_unique<MatrixGraph>(nullptr, nullptr, db(), pPerspective);
        pGraph->resize(800, 600);
    }
    return pGraph.get();
}

QImage GraphFixture::paint()
{
    MatrixGraphWorkspace* pCanvas = canvas();
    QImage aImage(pCanvas->size(), QImage::Format_RGB32);
    aImage.fill(Qt::magenta);
    pCanvas->render(&aImage);
    return aImage;
}

void GraphFixture::fillAxes()
{
    matrix()->put(new MatrixItem(MatrixFixture::ann(db())), Cell(1, 0));
    matrix()->put(new MatrixItem(MatrixFixture::bob(db())), Cell(2, 0));
    matrix()->put(new MatrixItem(MatrixFixture::sales(db())), Cell(0, 1));
    matrix()->put(new MatrixItem(MatrixFixture::team(db())), Cell(0, 2));
}

QPoint GraphFixture::inside(MatrixGraphWorkspace* pCanvas, const Cell& aCell)
{
    const QPolygon p = pCanvas->getFieldPolygon(aCell.getRow(), aCell.getColumn(), 0, 0);
    return pCanvas->getZoomedPoint((p.point(0) + p.point(1) + p.point(2) + p.point(3)) / 4);
}

bool GraphFixture::dragMove(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData)
{
    const InternalDrag aDrag(bInternal);
    const QMimeData aEmpty;
    QDragMoveEvent aEvent(aPos, Qt::MoveAction, pMimeData ? pMimeData : &aEmpty, Qt::LeftButton, Qt::NoModifier);
    aEvent.ignore();
    deliver(canvas(), &aEvent);
    return aEvent.isAccepted();
}

bool GraphFixture::drop(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData, Qt::DropAction eAction)
{
    const InternalDrag aDrag(bInternal);
    const QMimeData aEmpty;
    QDropEvent aEvent(aPos, eAction, pMimeData ? pMimeData : &aEmpty, Qt::LeftButton, Qt::NoModifier);
    aEvent.ignore();
    deliver(canvas(), &aEvent);
    return aEvent.isAccepted();
}
