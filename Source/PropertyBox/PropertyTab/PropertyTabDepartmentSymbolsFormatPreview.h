#pragma once
// The strip on top of the "&Department Symbols" page: one sample box with
// the page's values, measured and painted as the chart does it.

#include <QPen>
#include <QPointer>
#include <QSize>
#include <QWidget>

class DepartmentGraph;
class PropertyTabDepartmentSymbolsFormat;

class PropertyTabDepartmentSymbolsFormatPreview : public QWidget
{
    Q_OBJECT

public:
    PropertyTabDepartmentSymbolsFormatPreview(QWidget* pParent, DepartmentGraph* pNewDepartmentGraph);

    void setPen(const QPen& aNewPen) { aPen = aNewPen; }
    // The size the sample box gets with the page's values; empty without a
    // graph or a page.
    QSize getSampleSize() const;
    static QPoint getSamplePosition() { return QPoint(18, 16); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    PropertyTabDepartmentSymbolsFormat* page() const;

    QPointer<DepartmentGraph> pDepartmentGraph; // Not owned.
    QPen aPen;
    // A page without a graph says so once, not on every paint.
    bool bMissingGraphLogged = false;
};
