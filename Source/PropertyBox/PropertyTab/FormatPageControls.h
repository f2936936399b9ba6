#pragma once
// The builders the graph format pages share: their controls at fixed pixel
// positions, and the few values that more than one page puts in.

#include <QBrush>
#include <QRect>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace FormatPageControls
{
QGroupBox* addGroupBox(QWidget* pParent, const QString& strTitle, const QRect& aRect);
QLabel* addLabel(QWidget* pParent, const QString& strText, const QRect& aRect);
QCheckBox* addCheckBox(QWidget* pParent, const QString& strText, const QRect& aRect);
QSpinBox* addSpinBox(QWidget* pParent, int iMinimum, int iMaximum, const QRect& aRect);
// A button that shows only the picture, at the picture's own size.
QPushButton* addIconButton(QWidget* pParent, const QString& strResource, const QRect& aRect);
QPushButton* addButton(QWidget* pParent, const QString& strText, const QRect& aRect);

// The sample department of the previews: its name and its manager's
// hierarchical name.
QString sampleDepartmentName();
QString sampleManagerName();

// The predefined backgrounds of the two graphs.
QBrush predefinedDepartmentGraphBrush();
QBrush predefinedWorkgroupGraphBrush();
} // namespace FormatPageControls
