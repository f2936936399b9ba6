#pragma once
// A small organisation (the matrix tests' fixture) with one perspective and
// its perspective graph window of a fixed size, not shown on a screen.

#include "../Matrix/MatrixFixture.h"

#include "Matrix/Matrix.h"
#include "Matrix/Perspective.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"

#include <QImage>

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

private:
    MatrixFixture aBase;
    Perspective* pPerspective = nullptr; // Not owned: the database's.
    std::unique_ptr<MatrixGraph> pGraph;
};
