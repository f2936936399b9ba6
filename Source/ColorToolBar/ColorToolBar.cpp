/*
 * Keeps one checkable button per colour and turns the checked one into the main window's colour
 * mode. Colours come from the settings through loadColorsAsList, become buttons in rebuildButtons
 * and are read back from the buttons by getCurrentColors, so the bar's own actions are the only
 * colour list between loading and saving. Changes to that list set the dirty mark, which save
 * checks, at the latest in the destructor. Colours of an opened database and the result of the
 * manage dialog take the same route, through addColors and rebuildButtons.
 */
#include "ColorToolBar/ColorToolBar.h"

#include "AppWin/AppWin.h"
#include "ColorToolBar/ColorToolBarDialog.h"
#include "MySettings/MySettings.h"
#include "log4cxx/LogMacros.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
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

// Compares the 8-bit channels only. QColor's own == also looks at alpha and colour model, so a red
// of (255, 0, 0) with alpha 128 equals the opaque red here but not there.
bool sameRgb(const QColor& rFirst, const QColor& rSecond)
{
    return rFirst.red() == rSecond.red() && rFirst.green() == rSecond.green() && rFirst.blue() == rSecond.blue();
}

// "More.png" gives ":/images/win/colortoolbar/Resources/More.png", a path into the compiled-in Qt
// resources.
QString resourceIcon(const char* pszName)
{
    return QStringLiteral(":/images/win") + QStringLiteral("/colortoolbar/Resources/") + QLatin1String(pszName);
}
} // namespace

ColorToolBar::ColorToolBar(QWidget* pParent) : QToolBar(pParent)
{
    QM_GUARD_BEGIN
    setWindowTitle(tr("Color Tool Bar"));
    // QMainWindow's saveState and restoreState recognise a tool bar by its object name, so a
    // layout saved under this name is not applied to the bar after a rename.
    setObjectName(QStringLiteral("ColorToolBar"));
    const QString strTip = tr("Shows colors that can be used to colorize items.");
    setStatusTip(strTip);
    setToolTip(strTip);
    setWhatsThis(strTip);
    setFloatable(true);
    setIconSize(QSize(21, 21));
    // With tracking on, mouse moves reach the bar even while no mouse button is held.
    setMouseTracking(true);

    pActionManageColors = new QAction(QIcon(resourceIcon("More.png")), tr("Manage colors"), this);
    pActionManageColors->setStatusTip(tr("Add or remove colors"));
    pActionManageColors->setToolTip(tr("Add or remove colors"));
    pActionClose = new QAction(tr("Close"), this);
    pActionClose->setStatusTip(tr("Close this toolbar"));
    pActionClose->setToolTip(tr("Close this toolbar"));
    pActionGrabColor = new QAction(QIcon(resourceIcon("GrabColor.png")), tr("Grab Color"), this);
    pActionGrabColor->setStatusTip(tr("Grab a color from somewhere on the desktop."));
    pActionGrabColor->setToolTip(tr("Grab a color from somewhere on the desktop."));
    connect(pActionManageColors, &QAction::triggered, this, &ColorToolBar::manageColors);
    connect(pActionClose, &QAction::triggered, this, &ColorToolBar::close);
    connect(pActionGrabColor, &QAction::triggered, this, &ColorToolBar::grabAColor);

    setColorButtons(loadColorsAsList());
    QM_GUARD_END_VOID
}

ColorToolBar::~ColorToolBar()
{
    // An exception that leaves a destructor ends the program, so it is logged here instead.
    try
    {
        save();
        if (pAppWin)
            for (QAction* pAction : actions())
                if (pAction->isCheckable() && pAction->isChecked())
                {
                    pAppWin->setDefiningColorMode(false, QColor());
                    break;
                }
    }
    catch (const std::exception& rException)
    {
        logFatalException(rException, "", __FILE__, Q_FUNC_INFO, __LINE__);
    }
}

bool ColorToolBar::save()
{
    QM_GUARD_BEGIN
    if (isDirty())
        writeColorsToConfig();
    resetDirty();
    return true;
    QM_GUARD_END(false)
}

// The dirty mark is cleared only after the settings took the colours; on a false return it is
// still set.
bool ColorToolBar::writeColorsToConfig()
{
    QM_GUARD_BEGIN
    QList<QColor> aListColors = getCurrentColors();
    MySettings aSettings;
    if (!aSettings.saveColorToolBarColors(&aListColors))
        return false;
    resetDirty();
    return true;
    QM_GUARD_END(false)
}

// Predefined colours are appended behind the stored ones, not put in their place: 4 stored colours
// become 30, while 5 stay 5. The two default graph colours follow if they are valid and not yet in
// the list.
QList<QColor> ColorToolBar::loadColorsAsList()
{
    QM_GUARD_BEGIN
    MySettings aSettings;
    QList<QColor> aListColors = aSettings.loadColorToolBarColors();
    if (aListColors.count() < 5)
        addPredefinedColors(&aListColors);
    for (const QColor& rDefault : {aSettings.getDefaultDepartmentGraphBkdBrush().color(),
                                   aSettings.getDefaultWorkgroupGraphBkdBrush().color()})
        if (rDefault.isValid() && !aListColors.contains(rDefault))
            aListColors.append(rDefault);
    return aListColors;
    QM_GUARD_END(QList<QColor>())
}

void ColorToolBar::addPredefinedColors(QList<QColor>* pListColors)
{
    if (pListColors)
        pListColors->append(predefinedColors());
}

bool ColorToolBar::setColorButtons(const QList<QColor>& aListColors)
{
    QM_GUARD_BEGIN
    if (aListColors.isEmpty())
        return true;
    rebuildButtons(aListColors);
    return true;
    QM_GUARD_END(false)
}

void ColorToolBar::rebuildButtons(const QList<QColor>& aListColors)
{
    // A colour mode started by a button that goes away ends with it.
    for (QAction* pAction : actions())
        if (pAction->isCheckable() && pAction->isChecked() && pAppWin)
        {
            pAppWin->setDefiningColorMode(false, QColor());
            break;
        }
    // clear() only detaches the actions, which stay children of the bar. The list is therefore
    // taken first, and the old colour buttons and separators are deleted from it; the fixed
    // actions survive because the members and their connections are used again.
    const QList<QAction*> aListOld = actions();
    clear();
    for (QAction* pAction : aListOld)
        if (pAction != pActionManageColors && pAction != pActionGrabColor && pAction != pActionClose)
            delete pAction;
    // It must not go on pointing at a button that was just deleted.
    pPreviewAction = nullptr;
    addAction(pActionManageColors);
    addAction(pActionGrabColor);
    for (const QColor& rColor : aListColors)
        createAction(rColor);
    setDirty();
}

// Being checkable is what marks a colour button: separators and the fixed actions are not
// checkable and drop out.
QList<QColor> ColorToolBar::getCurrentColors() const
{
    QM_GUARD_BEGIN
    QList<QColor> aListColors;
    for (const QAction* pAction : actions())
        if (pAction->isCheckable() && pAction != pActionManageColors && pAction != pActionGrabColor)
            aListColors.append(getActionColor(pAction));
    return aListColors;
    QM_GUARD_END(QList<QColor>())
}

QIcon ColorToolBar::createIcon(const QColor& aColor)
{
    QPixmap aPixmap(21, 21);
    aPixmap.fill(aColor);
    return QIcon(aPixmap);
}

// Scaling to a single pixel is enough because createIcon fills the whole icon with one colour. A
// null icon gives an invalid colour.
QColor ColorToolBar::getIconColor(const QIcon& aIcon)
{
    QM_GUARD_BEGIN
    if (aIcon.isNull())
        return QColor();
    const QImage aImage = aIcon.pixmap(1, 1).toImage();
    if (aImage.isNull())
        return QColor();
    return aImage.pixelColor(0, 0);
    QM_GUARD_END(QColor())
}

QColor ColorToolBar::getActionColor(const QAction* pAction) const
{
    if (!pAction || pAction->icon().isNull())
        return QColor();
    // The colour is kept beside the icon as well: reading it back from a
    // scaled icon would cost a render per button.
    const QColor aColor = pAction->data().value<QColor>();
    return aColor.isValid() ? aColor : getIconColor(pAction->icon());
}

// Connected to toggled rather than triggered, so a check state set by code also reaches
// colorButtonPressed unless signals are blocked.
QAction* ColorToolBar::newColorButton(const QColor& aColor)
{
    auto* pAction = new QAction(createIcon(aColor), aColor.name(), this);
    pAction->setCheckable(true);
    pAction->setData(aColor);
    connect(pAction, &QAction::toggled, this, &ColorToolBar::colorButtonPressed);
    return pAction;
}

// Appends without looking for duplicates, so a rebuild shows the list exactly as given. The tip
// for (255, 130, 0) reads "R: 255, G: 130, B: 0", where addColor would show "#ff8200".
QAction* ColorToolBar::createAction(const QColor& aColor)
{
    QM_GUARD_BEGIN
    QAction* pAction = newColorButton(aColor);
    const QString strTip = tr("R: %1, G: %2, B: %3").arg(aColor.red()).arg(aColor.green()).arg(aColor.blue());
    pAction->setStatusTip(strTip);
    pAction->setToolTip(strTip);
    addAction(pAction);
    return pAction;
    QM_GUARD_END(nullptr)
}

QAction* ColorToolBar::addColor(const QColor& aColor, QAction* pBefore)
{
    QM_GUARD_BEGIN
    if (QAction* pExisting = getActionWithThisColor(aColor))
        return pExisting;
    QAction* pAction = newColorButton(aColor);
    pAction->setStatusTip(aColor.name());
    pAction->setToolTip(aColor.name());
    if (pBefore)
        insertAction(pBefore, pAction);
    else
        addAction(pAction);
    setDirty();
    return pAction;
    QM_GUARD_END(nullptr)
}

void ColorToolBar::setActionColor(QAction* pAction, const QColor& aColor)
{
    if (!pAction)
        return;
    pAction->setIcon(createIcon(aColor));
    pAction->setData(aColor);
}

QAction* ColorToolBar::getActionWithThisColor(const QColor& aColor) const
{
    // The two fixed actions have icons but no stored colour, so getActionColor would return a
    // pixel of their picture; they are skipped to keep that from matching.
    QM_GUARD_BEGIN
    for (QAction* pAction : actions())
        if (pAction != pActionManageColors && pAction != pActionGrabColor && !pAction->isSeparator() &&
            getActionColor(pAction).isValid() && sameRgb(getActionColor(pAction), aColor))
            return pAction;
    return nullptr;
    QM_GUARD_END(nullptr)
}

// After a rebuild, places 0 and 1 hold "Manage colors" and "Grab Color", so the first colour is at
// index 2 and a bar with fewer than three actions has none.
QAction* ColorToolBar::getFirstColorAction() const
{
    const QList<QAction*> aListActions = actions();
    return aListActions.count() < 3 ? nullptr : aListActions.at(2);
}

// The direction matters: only colours of aList that aListCurrent lacks count, and an empty aList
// gives false.
bool ColorToolBar::areThereNewColorsInList2(const QList<QColor>& aListCurrent, const QList<QColor>& aList)
{
    for (const QColor& rColor : aList)
        if (!aListCurrent.contains(rColor))
            return true;
    return false;
}

bool ColorToolBar::checkOrgaDBIn(OrganizationDB*, const QList<QColor>& aListDepartmentColors,
                                 const QList<QColor>& aListWorkgroupColors)
{
    QM_GUARD_BEGIN
    const QList<QColor> aListCurrent = getCurrentColors();
    if (!areThereNewColorsInList2(aListCurrent, aListDepartmentColors) &&
        !areThereNewColorsInList2(aListCurrent, aListWorkgroupColors))
        return true;
    if (aListDepartmentColors.isEmpty() && aListWorkgroupColors.isEmpty())
        return true;
    addSeparator();
    bool bResult = addColors(aListDepartmentColors);
    // The call stands left of && so that the workgroup colours are added even if the department
    // colours failed.
    bResult = addColors(aListWorkgroupColors) && bResult;
    return bResult;
    QM_GUARD_END(false)
}

// Each colour is checked against the bar as it is by then, so one that occurs twice, or in both
// database lists, gets a single button. Invalid colours are skipped.
bool ColorToolBar::addColors(const QList<QColor>& aListColors)
{
    QM_GUARD_BEGIN
    for (const QColor& rColor : aListColors)
        if (rColor.isValid() && !isThisColorIn(rColor))
            addColor(rColor, pActionManageColors);
    return true;
    QM_GUARD_END(false)
}

// Relies on sender(), so it has to run from a button's signal. With A checked, pressing B starts
// the mode with B's colour and then unchecks A; pressing B again arrives with false and ends the
// mode.
void ColorToolBar::colorButtonPressed(bool bChecked)
{
    QM_GUARD_BEGIN
    QAction* pPressed = qobject_cast<QAction*>(sender());
    const QColor aColor = getActionColor(pPressed);
    if (pAppWin)
    {
        if (bChecked && aColor.isValid())
            pAppWin->setDefiningColorMode(true, aColor);
        else
            pAppWin->setDefiningColorMode(false, QColor());
    }
    setAllChecked(false, pPressed);
    QM_GUARD_END_VOID
}

void ColorToolBar::setAllChecked(bool bChecked, QAction* pExcept)
{
    for (QAction* pAction : actions())
        if (pAction != pExcept && pAction->isCheckable() && pAction->isChecked() != bChecked)
        {
            // Without the block, unchecking the previous button would re-enter colorButtonPressed
            // with false and switch off the mode that the new button has just started. The earlier
            // block state is put back afterwards.
            const bool bBlocked = pAction->blockSignals(true);
            pAction->setChecked(bChecked);
            pAction->blockSignals(bBlocked);
        }
}

// Calls rebuildButtons directly because setColorButtons ignores an empty list. Leaving the dialog
// any other way than by accepting it keeps the buttons as they are.
void ColorToolBar::manageColors()
{
    QM_GUARD_BEGIN
    ColorToolBarDialog aDialog(this);
    if (aDialog.exec() != QDialog::Accepted)
        return;
    // What "&OK" stored is what the bar shows, an empty list included:
    // otherwise the bar would write its old colours back at exit.
    rebuildButtons(aDialog.getColorsAsList());
    setDirty();
    QM_GUARD_END_VOID
}

bool ColorToolBar::close()
{
    return QToolBar::close();
}

// Accepting lets close() succeed and hide the bar. The colours are not written here but by save.
void ColorToolBar::closeEvent(QCloseEvent* pEvent)
{
    pEvent->accept();
}
