/*
 * Creates child widgets of a given parent, gives each its fixed rectangle and returns it, and
 * supplies the sample names and default graph brushes. The parent owns what is created, so callers
 * get plain pointers that they must not keep beyond the parent's life. Nothing is connected here
 * and no state is kept, so the order of calls matters only for stacking.
 */
#include "PropertyBox/PropertyTab/FormatPageControls.h"

#include "MySettings/SettingsKeys.h"
#include "PropertyBox/PropertyTab/PropertyTab.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

namespace FormatPageControls
{
QGroupBox* addGroupBox(QWidget* pParent, const QString& strTitle, const QRect& aRect)
{
    auto* pBox = new QGroupBox(strTitle, pParent);
    // Coordinates are relative to pParent, not to a group box, because the controls inside the
    // frame are its siblings and not its children.
    pBox->setGeometry(aRect);
    // Drawn behind the controls placed over it.
    pBox->lower();
    return pBox;
}

QLabel* addLabel(QWidget* pParent, const QString& strText, const QRect& aRect)
{
    auto* pLabel = new QLabel(strText, pParent);
    pLabel->setGeometry(aRect);
    // The fitting compares the text with the label's width, so it must follow setGeometry.
    PropertyTab::fitTextToWidth(pLabel);
    return pLabel;
}

QCheckBox* addCheckBox(QWidget* pParent, const QString& strText, const QRect& aRect)
{
    auto* pCheckBox = new QCheckBox(strText, pParent);
    pCheckBox->setGeometry(aRect);
    return pCheckBox;
}

QSpinBox* addSpinBox(QWidget* pParent, int iMinimum, int iMaximum, const QRect& aRect)
{
    auto* pSpinBox = new QSpinBox(pParent);
    pSpinBox->setRange(iMinimum, iMaximum);
    pSpinBox->setSingleStep(1);
    pSpinBox->setGeometry(aRect);
    return pSpinBox;
}

QPushButton* addIconButton(QWidget* pParent, const QString& strResource, const QRect& aRect)
{
    auto* pButton = new QPushButton(pParent);
    const QPixmap aPixmap(strResource);
    pButton->setIcon(QIcon(aPixmap));
    // Without this the style's default icon size would apply and a larger picture would be scaled
    // down.
    pButton->setIconSize(aPixmap.size());
    pButton->setGeometry(aRect);
    return pButton;
}

QPushButton* addButton(QWidget* pParent, const QString& strText, const QRect& aRect)
{
    auto* pButton = new QPushButton(strText, pParent);
    pButton->setGeometry(aRect);
    return pButton;
}

QString sampleDepartmentName()
{
    // Free functions have no tr(), so the translation context is named explicitly.
    return QCoreApplication::translate("FormatPageControls", "Marketing - Women's Shoes - South America");
}

QString sampleManagerName()
{
    return QCoreApplication::translate("FormatPageControls", "Carla Mendes/Marketing/Quillmont/BR");
}

QBrush predefinedDepartmentGraphBrush()
{
    // Alpha 255 makes the brush fully opaque.
    return QBrush(QColor(SettingsKeys::DEFAULT_UNIT_GRAPH_BKG_RED, SettingsKeys::DEFAULT_UNIT_GRAPH_BKG_GREEN,
                         SettingsKeys::DEFAULT_UNIT_GRAPH_BKG_BLUE, 255),
                  Qt::SolidPattern);
}

QBrush predefinedWorkgroupGraphBrush()
{
    return QBrush(QColor(SettingsKeys::DEFAULT_WG_GRAPH_BKG_RED, SettingsKeys::DEFAULT_WG_GRAPH_BKG_GREEN,
                         SettingsKeys::DEFAULT_WG_GRAPH_BKG_BLUE, 255),
                  Qt::SolidPattern);
}
} // namespace FormatPageControls
