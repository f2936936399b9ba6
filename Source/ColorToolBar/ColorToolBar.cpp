#include "ColorToolBar/ColorToolBar.h"

#include "AppWin.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QPixmap>

namespace
{
const QList<QColor>& predefinedColors()
{
    static const QList<QColor> aColors = {
        {0, 0, 0},       {132, 0, 0},     {191, 96, 0},    {255, 0, 0},     {255, 130, 0},   {255, 182, 0},
        {252, 185, 112}, {242, 219, 143}, {252, 237, 198}, {255, 255, 173}, {255, 255, 0},   {206, 207, 140},
        {201, 213, 170}, {0, 206, 0},     {173, 255, 173}, {8, 247, 198},   {82, 173, 181},  {130, 178, 188},
        {0, 0, 255},     {156, 150, 255}, {222, 223, 222}, {214, 207, 189}, {198, 199, 198}, {165, 166, 165},
        {139, 143, 165}, {255, 255, 255}};
    return aColors;
}
} // namespace

ColorToolBar::ColorToolBar(QWidget* pParent) : QToolBar(pParent)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Color Tool Bar"));
    setObjectName(QStringLiteral("ColorToolBar"));
    const QString strTip = tr("Shows colors that can be used to colorize items.");
    setStatusTip(strTip);
    setToolTip(strTip);
    setWhatsThis(strTip);
    setFloatable(true);
    setIconSize(QSize(21, 21));
    for (const QColor& rColor : loadColorsAsList())
        createAction(rColor);
    QM_GUARD_END_VOID
}

ColorToolBar::~ColorToolBar()
{
    for (QAction* pAction : actions())
        if (pAction->isChecked() && pAppWin)
        {
            pAppWin->setDefiningColorMode(false, QColor());
            break;
        }
}

QList<QColor> ColorToolBar::loadColorsAsList()
{
    QM_GUARD_BEGIN
    QList<QColor> aListColors;
    if (pAppWin)
        aListColors = pAppWin->aSettings.loadColorToolBarColors();
    if (aListColors.count() < 5)
        aListColors.append(predefinedColors());
    return aListColors;
    QM_GUARD_END(predefinedColors())
}

QList<QColor> ColorToolBar::getCurrentColors() const
{
    QList<QColor> aListColors;
    for (const QAction* pAction : actions())
        if (pAction->isCheckable())
            aListColors.append(pAction->data().value<QColor>());
    return aListColors;
}

QAction* ColorToolBar::createAction(const QColor& aColor)
{
    QPixmap aPixmap(21, 21);
    aPixmap.fill(aColor);
    QAction* pAction = addAction(QIcon(aPixmap), aColor.name());
    pAction->setCheckable(true);
    pAction->setData(aColor);
    const QString strTip = tr("R: %1, G: %2, B: %3").arg(aColor.red()).arg(aColor.green()).arg(aColor.blue());
    pAction->setStatusTip(strTip);
    pAction->setToolTip(strTip);
    connect(pAction, &QAction::toggled, this, &ColorToolBar::colorButtonPressed);
    return pAction;
}

void ColorToolBar::colorButtonPressed(bool bChecked)
{
    QM_GUARD_BEGIN
    QAction* pPressed = qobject_cast<QAction*>(sender());
    const QColor aColor = pPressed ? pPressed->data().value<QColor>() : QColor();
    if (pAppWin)
    {
        if (bChecked && aColor.isValid())
            pAppWin->setDefiningColorMode(true, aColor);
        else
            pAppWin->setDefiningColorMode(false, QColor());
    }
    // At most one colour button stays pressed.
    for (QAction* pAction : actions())
        if (pAction != pPressed && pAction->isCheckable() && pAction->isChecked())
        {
            const bool bBlocked = pAction->blockSignals(true);
            pAction->setChecked(false);
            pAction->blockSignals(bBlocked);
        }
    QM_GUARD_END_VOID
}
