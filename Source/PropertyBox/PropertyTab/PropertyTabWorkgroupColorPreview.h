#pragma once
// The box of one workgroup as the workgroup graph paints it, in the colour
// the "&Color" page edits; a sample box for a workgroup without a name.

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QWidget>

class Workgroup;
class WorkgroupGraph;

class PropertyTabWorkgroupColorPreview : public QWidget
{
    Q_OBJECT

public:
    PropertyTabWorkgroupColorPreview(QWidget* pParent, Workgroup* pNewWorkgroup, WorkgroupGraph* pNewWorkgroupGraph);

    // The workgroup shown (null: the sample, disabled); the graph stays.
    void setWorkgroup(Workgroup* pNewWorkgroup);
    void setWorkgroupColor(const QColor& aColor);
    QColor getWorkgroupColor() const { return aColor; }
    QSize getBoxSize() const;
    static QPoint getBoxPosition() { return QPoint(3, 16); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QPointer<Workgroup> pWorkgroup; // Not owned.
    QPointer<WorkgroupGraph> pWorkgroupGraph; // Not owned.
    QColor aColor{Qt::white};
    // 230 wide, five and a half lines of the font high.
    QSize aBoxSize{-1, -1};
};
