#pragma once
// The box of one department as the chart paints it, in the colour the
// "&Color" page edits; a sample box for a department without a name.

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QSize>

class Department;
class DepartmentGraph;

class PropertyTabDepartmentColorPreview : public QFrame
{
    Q_OBJECT

public:
    PropertyTabDepartmentColorPreview(QWidget* pParent, Department* pNewDepartment,
                                      DepartmentGraph* pNewDepartmentGraph);

    // Takes the format from the graph (the stored defaults without one) and
    // the colour from the department.
    void setDepartment(Department* pNewDepartment, DepartmentGraph* pNewDepartmentGraph);
    void setDepartmentColor(const QColor& aColor);
    QColor getDepartmentColor() const { return aDepartmentColor; }
    // Where and how large the box is painted.
    static QPoint getBoxPosition() { return QPoint(18, 16); }
    QSize getBoxSize() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QColor aDepartmentColor{Qt::white};
    QColor aFontColor{Qt::black};
    QPointer<Department> pDepartment; // Not owned.
    QPointer<DepartmentGraph> pDepartmentGraph; // Not owned.
    bool bShowManager = true;
    bool bShowMemberCount = true;
    bool bCanBeWider = true;
    int iMaxChars = -1;
    bool bMultiLines = false;
    bool bCanBeHigher = false;
    QSize aMinSize{-1, -1};
    bool bShowHierarchicalNameParts = false;
};
