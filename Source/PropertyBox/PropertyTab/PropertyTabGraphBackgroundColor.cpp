/*
 * Lets the user pick a background brush with four buttons that share one path: each handler works
 * out a brush, and putIntoPreview hands it to the subclass, repaints the preview and offers Apply.
 * The preview widget holds the choice, and getPreviewBrush reads it back from there. A subclass
 * has to call setPreview and connectButtons itself, as the constructor does neither.
 */
#include "PropertyBox/PropertyTab/PropertyTabGraphBackgroundColor.h"

#include "Functions/Functions.h"
#include "Prompt/Prompter.h"
#include "PropertyBox/PropertyTab/FormatPageControls.h"
#include "log4cxx/LogMacros.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>

PropertyTabGraphBackgroundColor::PropertyTabGraphBackgroundColor(PropertyBox* pPropertyBox, int x,
                                                                 const QString& strSystemDefault)
    : PropertyTab(pPropertyBox, 248)
{
    QM_GUARD_BEGIN
    resize(427, 248);
    // Still true when the constructor ends, so changeHdl offers no Apply until the flag is
    // cleared.
    bIgnoreChanges = true;
    // The preview ends at 280 and the check box is 138 wide, so x must lie between 280 and 289
    // (289 + 138 = 427, the page width).
    pButtonSystemDefault = FormatPageControls::addButton(this, strSystemDefault, QRect(x, 34, 135, 23));
    pButtonPredefined = FormatPageControls::addButton(this, tr("&Predefined"), QRect(x, 74, 135, 23));
    pButtonChoose = FormatPageControls::addButton(this, tr("Choose &color..."), QRect(x, 113, 135, 23));
    pButtonNoColor = FormatPageControls::addButton(this, tr("&No background color"), QRect(x, 153, 135, 23));
    pCheckBoxUsePermanently = FormatPageControls::addCheckBox(this, tr("Use permanently"), QRect(x, 192, 138, 21));
    QM_GUARD_END_VOID
}

void PropertyTabGraphBackgroundColor::setPreview(QWidget* pNewPreview)
{
    pPreview = pNewPreview;
    if (pPreview)
        pPreview->setGeometry(0, 0, 280, 248);
}

// Call this once: a second call would connect each slot again, and one click would then open the
// colour dialog twice.
void PropertyTabGraphBackgroundColor::connectButtons()
{
    connect(pButtonChoose, &QPushButton::clicked, this, &PropertyTabGraphBackgroundColor::colorClickHdl);
    connect(pButtonPredefined, &QPushButton::clicked, this, &PropertyTabGraphBackgroundColor::appDefaultClickHdl);
    connect(pButtonSystemDefault, &QPushButton::clicked, this, &PropertyTabGraphBackgroundColor::winDefaultClickHdl);
    connect(pButtonNoColor, &QPushButton::clicked, this, &PropertyTabGraphBackgroundColor::noColorClickHdl);
    connect(pCheckBoxUsePermanently, &QCheckBox::clicked, this, &PropertyTabGraphBackgroundColor::changeHdl);
}

QBrush PropertyTabGraphBackgroundColor::getPreviewBrush() const
{
    // Without a preview the default brush is returned, whose colour is black, so the colour dialog
    // then starts at black.
    return pPreview ? Functions::getBkdBrush(pPreview) : QBrush();
}

bool PropertyTabGraphBackgroundColor::isUsePermanently() const
{
    return pCheckBoxUsePermanently->isChecked();
}

void PropertyTabGraphBackgroundColor::putIntoPreview(const QBrush& aBrush)
{
    setPreviewBrush(aBrush);
    if (pPreview)
        pPreview->update();
    // Without a graph nothing can be applied.
    if (hasGraph())
        showApplyButton(true);
}

void PropertyTabGraphBackgroundColor::colorClickHdl()
{
    QM_GUARD_BEGIN
    const QColor aColor = Prompter::getColor(getPreviewBrush().color(), this, QString());
    // An invalid colour leaves the preview and the Apply button as they were.
    if (!aColor.isValid())
        return;
    putIntoPreview(QBrush(aColor, Qt::SolidPattern));
    QM_GUARD_END_VOID
}

void PropertyTabGraphBackgroundColor::appDefaultClickHdl()
{
    QM_GUARD_BEGIN
    putIntoPreview(getPredefinedBrush());
    QM_GUARD_END_VOID
}

void PropertyTabGraphBackgroundColor::winDefaultClickHdl()
{
    QM_GUARD_BEGIN
    putIntoPreview(QBrush(QGuiApplication::palette().color(QPalette::Active, QPalette::Window), Qt::SolidPattern));
    QM_GUARD_END_VOID
}

// "No background colour" is a solid white brush, not Qt::NoBrush, so it cannot be told apart from
// a white chosen in the dialog.
void PropertyTabGraphBackgroundColor::noColorClickHdl()
{
    QM_GUARD_BEGIN
    putIntoPreview(QBrush(Qt::white, Qt::SolidPattern));
    QM_GUARD_END_VOID
}

void PropertyTabGraphBackgroundColor::changeHdl()
{
    QM_GUARD_BEGIN
    if (!bIgnoreChanges && hasGraph())
        showApplyButton(true);
    QM_GUARD_END_VOID
}
