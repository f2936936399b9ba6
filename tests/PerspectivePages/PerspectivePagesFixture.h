#pragma once
// A perspective of the sample in a perspective graph, shown in the property
// box: what the perspective's page tests share.

#include "../PropertyBox/PropertyBoxFixture.h"

#include "Matrix/Matrix.h"
#include "Matrix/MatrixItem.h"
#include "Matrix/Perspective.h"
#include "Matrix/Perspectives.h"
#include "MatrixGraph/MatrixGraph.h"
#include "MatrixGraph/MatrixGraphWorkspace.h"

#include <QPushButton>

#include <functional>
#include <memory>

class PerspectivePagesFixture
{
public:
    PerspectivePagesFixture() = default;
    ~PerspectivePagesFixture()
    {
        // The graph goes before the box and the database.
        f.box()->setNoActualItems();
        pGraph.reset();
    }
    PerspectivePagesFixture(const PerspectivePagesFixture&) = delete;
    PerspectivePagesFixture& operator=(const PerspectivePagesFixture&) = delete;

    // Loads the sample and opens a graph on its first perspective, or on
    // the one of the key; a read-only database when asked.
    bool open(bool bReadOnly = false, const QString& strKey = QString())
    {
        if (!f.loadSample())
            return false;
        if (bReadOnly)
            f.pOrgaDB->getDatabaseACLPointer()->setValues(3, 0);
        const QList<Perspective*> listPerspectives = f.pOrgaDB->getPerspectives().getPerspectivesAsList();
        if (listPerspectives.count() < 2)
            return false;
        pPerspective = listPerspectives.at(0);
        if (!strKey.isEmpty())
            pPerspective = f.pOrgaDB->getPerspectives().getPerspectiveByKey(strKey);
        if (!pPerspective)
            return false;
        pOther = listPerspectives.at(pPerspective == listPerspectives.at(0) ? 1 : 0);
        pGraph = std::make_unique<MatrixGraph>(nullptr, nullptr, f.pOrgaDB, pPerspective);
        pGraph->resize(800, 600);
        return pGraph->getWorkspace() != nullptr;
    }

    // The box in the perspective mode for the graph, its pages built.
    bool showBox()
    {
        PropertyBox* pBox = f.box();
        pBox->setMode(pGraph.get(), true, true, -1);
        return QTest::qWaitFor([&]() { return !pBox->isRequestPending() && pBox->countPropertyTabs() > 0; }) &&
               pBox->getCurrentMode() == PROP_PERSPECTIVE;
    }

    bool openAndShow(bool bReadOnly = false, const QString& strKey = QString())
    {
        return open(bReadOnly, strKey) && showBox();
    }

    // The sample's perspective with persons on its Y axis.
    static QString personsKey() { return QStringLiteral("sample-kinds"); }
    // One of the sample's perspectives without a background picture.
    static QString withoutPictureKey() { return QStringLiteral("sample-boxes"); }

    template <class T>
    T* page() const
    {
        return f.page<T>();
    }

    bool applyShown() const { return f.box()->getApplyButton()->isVisibleTo(f.box()); }

    // The first cell (row, column) whose content passes the test.
    static Cell findCell(const Matrix* pMatrix, const std::function<bool(const MatrixItem*)>& isWanted)
    {
        for (int iRow = 0; iRow < pMatrix->getRowCount(); ++iRow)
            for (int iColumn = 0; iColumn < pMatrix->getColumnCount(); ++iColumn)
                if (const MatrixItem* pCell = pMatrix->get(iRow, iColumn))
                    if (isWanted(pCell))
                        return Cell(iRow, iColumn);
        return Cell(-1, -1);
    }

    static int countSelectedCells(const Matrix* pMatrix)
    {
        int iCount = 0;
        for (int iRow = 0; iRow < pMatrix->getRowCount(); ++iRow)
            for (int iColumn = 0; iColumn < pMatrix->getColumnCount(); ++iColumn)
                if (const MatrixItem* pCell = pMatrix->get(iRow, iColumn))
                    iCount += pCell->isSelected() ? 1 : 0;
        return iCount;
    }

    PropertyBoxFixture f;
    std::unique_ptr<MatrixGraph> pGraph;
    Perspective* pPerspective = nullptr;
    Perspective* pOther = nullptr;
};
