#pragma once
// A small organisation (the matrix tests' fixture) with one perspective and
// its perspective graph window of a fixed size, not shown on a screen.

#include "../Matrix/MatrixFixture.h"

#include "Matrix/Matrix.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"

#include <QImage>
#include <QMimeData>

#include <memory>

class GraphFixture
{
public:
    GraphFixture();
    ~GraphFixture();

    OrganizationDB* db() const { return aBase.db(); }
    Perspective* perspective() const { return pPerspective; }
    Matrix* matrix() const { return pPerspective->getMatrix(); }
    // Made at the first call, 800 x 600 with its scroll bars.
    MatrixGraph* graph();
    MatrixGraphWorkspace* canvas() { return graph()->getWorkspace(); }
    void closeGraph() { pGraph.reset(); }
    // The canvas painted into a picture of its size, as the screen shows it.
    QImage paint();
    // Ann and Bob on the Y axis, Sales and Team on the X axis.
    void fillAxes();
    // The middle of a cell's base, in widget coordinates.
    static QPoint inside(MatrixGraphWorkspace* pCanvas, const Cell& aCell);
    QPoint inside(const Cell& aCell) { return inside(canvas(), aCell); }
    // A drag over the canvas and a drop on it; bInternal stands for a drag
    // of the program (which a test cannot give a source). Both answer
    // whether the canvas accepted.
    bool dragMove(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData = nullptr);
    bool drop(const QPoint& aPos, bool bInternal, const QMimeData* pMimeData = nullptr,
              Qt::DropAction eAction = Qt::MoveAction);

private:
    MatrixFixture aBase;
    Perspective* pPerspective = nullptr; // Not owned: the database's.
    std::unique_ptr<MatrixGraph> pGraph;
};
