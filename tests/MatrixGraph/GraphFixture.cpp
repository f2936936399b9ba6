#include "GraphFixture.h"

#include "Items/Group/Department.h"
#include "Items/Group/Workgroup.h"
#include "Items/Person.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspectives.h"

#include <QPainter>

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
